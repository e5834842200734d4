/*
 * Turns cell texts into numbers in stages, where a stage that meets something it can't account for
 * gives up instead of guessing. A text is first normalized, then split into sign, body and unit;
 * after that the decimal point is chosen, the thousands groups are checked and the value is built.
 * decimalPointOf runs the first two stages over many texts to find the hint that readNumber then
 * takes for ambiguous ones.
 */
#include "app/helpers/number_text.h"

#include <QStringView>

#include <cmath>

namespace number_text {

namespace {

constexpr char16_t kArabicDecimal = u'\u066B';
constexpr char16_t kArabicGroup = u'\u066C';

// Units and currencies that may stand before or after a number, lower case.
// A unit is matched whole, so "Tower 9" or "Block A 3" stay texts.
const QStringView kUnits[] = {
    u"%",     u"‰",     u"kwh",  u"mwh", u"gwh", u"wh",  u"kw",  u"mw",    u"kva",  u"kvah",
    u"kvar",  u"kvarh", u"kv",   u"hz",  u"m³",  u"m3",  u"m²",  u"m2",    u"sq",   u"sqm",
    u"sq m",  u"sq ft", u"sqft", u"ft²", u"ltr", u"lt",  u"kl",  u"gal",   u"°c",   u"°f",
    u"kg",    u"ton",   u"ppm",  u"lux", u"kpa", u"bar", u"hrs", u"sar",   u"aed",  u"qar",
    u"kwd",   u"bhd",   u"omr",  u"egp", u"jod", u"usd", u"eur", u"gbp",   u"chf",  u"inr",
    u"ك.و.س", u"ك.و",   u"م3",   u"م²",  u"م2",  u"لتر", u"ر.س", u"ر.س.",  u"ريال", u"د.إ",
    u"د.إ.",  u"درهم",  u"ر.ق",  u"د.ك", u"د.ب", u"ر.ع", u"ج.م", u"دينار", u"جنيه", u"كيلوواط ساعة"};

bool isUnit(QStringView text)
{
    // A lone currency symbol such as "€" passes by its Unicode category, so it needs no entry in
    // kUnits.
    if (text.size() == 1 && text.front().category() == QChar::Symbol_Currency)
        return true;
    for (QStringView unit : kUnits)
        if (text.compare(unit, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isSign(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('+');
}

bool isGroupMark(QChar c)
{
    // No-break and thin spaces are missing here because normalized has already made them blanks.
    return c == QLatin1Char(' ') || c == QLatin1Char('\'') || c == u'\u2019' || c == kArabicGroup;
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(',') || c == kArabicDecimal || isGroupMark(c);
}

// Direction marks dropped, digits of every script as ASCII, minus signs as
// "-", the Arabic percent sign as "%", the no-break spaces as a blank.
QString normalized(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Direction marks belong to this category; left in, one could stand between a sign and its
        // digits and spoil the split.
        if (c.category() == QChar::Other_Format)
            continue;
        if (c.isDigit() && c.digitValue() >= 0)
            out += QChar(u'0' + c.digitValue());
        else if (c == u'\u2212' || c == u'\uFE63' || c == u'\uFF0D')
            out += QLatin1Char('-');
        else if (c == u'\u066A')
            out += QLatin1Char('%');
        else if (c == u'\u00A0' || c == u'\u202F' || c == u'\u2009' || c == u'\u2007')
            out += QLatin1Char(' ');
        else
            out += c;
    }
    return out.trimmed();
}

// The sign is kept apart from the body, so the later stages deal with magnitudes only.
struct Parts {
    int sign = 1;
    QString body; // digits and separators only
};

// Splits a normalized text into sign, digits and at most one unit; none when
// anything else is left over.
std::optional<Parts> split(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && !text.at(start).isDigit())
        ++start;
    if (start == text.size())
        return std::nullopt;
    // ".5": a point just before the first digit belongs to the number.
    if (start > 0 && (text.at(start - 1) == QLatin1Char('.') || text.at(start - 1) == QLatin1Char(',') ||
                      text.at(start - 1) == kArabicDecimal))
        --start;
    // Blanks are separators too, so for "12 kWh" the run ends after the blank and the body is
    // trimmed to "12".
    qsizetype end = start;
    while (end < text.size() && (text.at(end).isDigit() || isSeparator(text.at(end))))
        ++end;
    Parts parts;
    parts.body = text.mid(start, end - start).trimmed();
    QString before = text.left(start).trimmed();
    QString after = text.mid(end).trimmed();
    bool hasSign = false;
    // The sign may stand outside or inside a leading unit: "-€5" and "€ -5" both leave "€" as the
    // unit and -1 as the sign.
    if (!before.isEmpty() && isSign(before.front())) {
        parts.sign = before.front() == QLatin1Char('-') ? -1 : 1;
        before = before.mid(1).trimmed();
        hasSign = true;
    } else if (!before.isEmpty() && isSign(before.back())) {
        parts.sign = before.back() == QLatin1Char('-') ? -1 : 1;
        before.chop(1);
        before = before.trimmed();
        hasSign = true;
    }
    // A minus after the number, as some Arabic layouts write it.
    if (!hasSign && !after.isEmpty() && after.front() == QLatin1Char('-')) {
        parts.sign = -1;
        after = after.mid(1).trimmed();
    }
    // A unit on both sides, as in "SAR 5 kWh", is refused. A date fails at the next check:
    // "2024-03-01" leaves "03-01" after its minus, which is no unit.
    if (!before.isEmpty() && !after.isEmpty())
        return std::nullopt;
    const QString &unit = before.isEmpty() ? after : before;
    if (!unit.isEmpty() && !isUnit(unit))
        return std::nullopt;
    return parts;
}

qsizetype digitsAfter(const QString &body, qsizetype at)
{
    qsizetype count = 0;
    for (qsizetype i = at + 1; i < body.size() && body.at(i).isDigit(); ++i)
        ++count;
    return count;
}

// Whether a lone '.' or ',' at `at` can group thousands: one to three digits
// before it, not starting with 0, and exactly three after.
bool canGroup(const QString &body, qsizetype at)
{
    // For "1,234" the mark is at 1 and the size is 5, so it can group. "0,123" and "1234,567"
    // can't, which leaves their mark as the decimal point.
    return at >= 1 && at <= 3 && body.front() != QLatin1Char('0') && digitsAfter(body, at) == 3 &&
           at + 4 == body.size();
}

// The decimal point a body uses, or a null char when it has none.
QChar decimalOf(const QString &body, QChar hint)
{
    if (body.contains(kArabicDecimal))
        return kArabicDecimal;
    const qsizetype dot = body.lastIndexOf(QLatin1Char('.'));
    const qsizetype comma = body.lastIndexOf(QLatin1Char(','));
    // With both marks present the later one is the decimal point: ',' in "1.234,5" and '.' in
    // "1,234.5".
    if (dot >= 0 && comma >= 0)
        return dot > comma ? QLatin1Char('.') : QLatin1Char(',');
    if (dot < 0 && comma < 0)
        return {};
    const QChar mark = dot >= 0 ? QLatin1Char('.') : QLatin1Char(',');
    const qsizetype at = qMax(dot, comma);
    // A number has one decimal point at most, so a repeated mark must be grouping, as in
    // "1.234.567".
    if (body.count(mark) > 1)
        return {};
    // The hint matters only when both readings are possible: "1,234" has a decimal comma with the
    // hint ',' and none with '.', while "12,5" has one either way.
    return mark == hint || !canGroup(body, at) ? mark : QChar();
}

// Digits grouped by one kind of mark in threes after the first group.
std::optional<QString> ungrouped(const QString &whole)
{
    QChar mark;
    QString digits;
    qsizetype group = 0;
    bool grouped = false;
    for (const QChar c : whole) {
        if (c.isDigit()) {
            digits += c;
            ++group;
            continue;
        }
        // Blanks and apostrophes count as one kind, so "1 234'567" passes; a mix such as "1.234
        // 567" doesn't.
        const QChar kind = isGroupMark(c) && c != kArabicGroup ? QChar(u' ') : c;
        // The first group has one to three digits and later ones exactly three, so "1234 567"
        // stops here. Digits without marks may be of any length.
        if (group == 0 || (grouped && group != 3) || (!grouped && group > 3) ||
            (!mark.isNull() && kind != mark))
            return std::nullopt;
        if (!grouped && digits.front() == QLatin1Char('0'))
            return std::nullopt;
        mark = kind;
        grouped = true;
        group = 0;
    }
    // The last group has no mark after it, so it is checked here: "12 34" fails.
    if (grouped && group != 3)
        return std::nullopt;
    return digits;
}

std::optional<double> bodyValue(const QString &body, QChar hint)
{
    const QChar point = decimalOf(body, hint);
    QString whole = body;
    QString fraction;
    if (!point.isNull()) {
        // The point must occur once and be followed by digits only; grouping is accepted just in
        // the whole part.
        const qsizetype at = body.indexOf(point);
        if (body.indexOf(point, at + 1) >= 0)
            return std::nullopt;
        whole = body.left(at);
        fraction = body.mid(at + 1);
        if (fraction.isEmpty())
            return std::nullopt;
        for (const QChar c : fraction)
            if (!c.isDigit())
                return std::nullopt;
    }
    QString digits;
    if (!whole.isEmpty()) {
        const std::optional<QString> plain = ungrouped(whole);
        if (!plain)
            return std::nullopt;
        digits = *plain;
    }
    if (digits.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    QString number = digits.isEmpty() ? QStringLiteral("0") : digits;
    if (!fraction.isEmpty())
        number += QLatin1Char('.') + fraction;
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> readNumber(const QString &text, QChar decimalPoint)
{
    // "−12,7 %" is normalized to "-12,7 %" and split into sign -1, body "12,7" and unit "%"; the
    // body gives 12.7 and the result is -12.7.
    if (const std::optional<Parts> parts = split(normalized(text))) {
        if (const std::optional<double> magnitude = bodyValue(parts->body, decimalPoint))
            return parts->sign * *magnitude;
    }
    // A number in scientific notation, as a server may send it ("1e3").
    bool plain = false;
    const double value = text.toDouble(&plain);
    if (plain && std::isfinite(value))
        return value;
    return std::nullopt;
}

QChar decimalPointOf(const QStringList &texts)
{
    int commas = 0;
    int points = 0;
    for (const QString &text : texts) {
        const std::optional<Parts> parts = split(normalized(text));
        if (!parts)
            continue;
        const QString &body = parts->body;
        const qsizetype dot = body.lastIndexOf(QLatin1Char('.'));
        const qsizetype comma = body.lastIndexOf(QLatin1Char(','));
        // Stays null, and so counts for neither side, when the text doesn't settle the matter, as
        // with "1,234" alone.
        QChar shown;
        if (dot >= 0 && comma >= 0)
            shown = dot > comma ? QLatin1Char('.') : QLatin1Char(',');
        else if (dot >= 0 || comma >= 0) {
            const QChar mark = dot >= 0 ? QLatin1Char('.') : QLatin1Char(',');
            const qsizetype at = qMax(dot, comma);
            // A repeated mark groups, so the other one must be the decimal point: "1.234.567"
            // counts for the comma.
            if (body.count(mark) > 1)
                shown = mark == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
            else if (!canGroup(body, at))
                shown = mark;
        }
        if (shown == QLatin1Char(','))
            ++commas;
        else if (shown == QLatin1Char('.'))
            ++points;
    }
    // The comma needs a majority; a tie, or texts that show nothing, gives '.'.
    return commas > points ? QLatin1Char(',') : QLatin1Char('.');
}

} // namespace number_text
