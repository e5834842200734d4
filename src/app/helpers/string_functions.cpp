/*
 * Reworks texts for display and makes random colours. The number functions read in the C locale
 * and write in the user's format, and hand the text back unchanged when it does not have the
 * expected shape. The direction functions add or strip invisible Unicode controls. Functions that
 * must not split a character walk the text by graphemes. The random colours start from a palette
 * entry, whose channels nearColorHexString() then shifts.
 */
#include "app/helpers/string_functions.h"

#include "app/constants/app_global.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace string_functions {

namespace {

// Asked anew at each call, so a changed setting takes effect at once: 1234.5 with two decimals is
// "1.234,50" for id 2 and "1,234.50" otherwise.
QLocale userNumberLocale()
{
    return app_global::gUserNumberFormat().id == 2 ? QLocale(QLocale::German, QLocale::Germany)
                                                   : QLocale(QLocale::English, QLocale::UnitedStates);
}

// The number in `numberText` with two decimals, or an empty text when there is
// no non-zero finite number to format.
QString formattedNumber(const QString &numberText)
{
    QLocale plain = QLocale::c();
    // A text with group separators, such as "1,234", fails to parse and so stays as it is.
    plain.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = plain.toDouble(numberText, &ok);
    if (!ok || !std::isfinite(value) || value == 0)
        return {};
    return userNumberLocale().toString(value, 'f', 2);
}

// Swapping only the number inside the text keeps the spaces around it.
QString replaceFirst(QString text, const QString &before, const QString &after)
{
    const qsizetype at = text.indexOf(before);
    if (at >= 0)
        text.replace(at, before.size(), after);
    return text;
}

} // namespace

QString formatNumberText(const QString &text, int textType)
{
    if (text.isEmpty())
        return text;
    // Type 1 is a bare number; any other type is read as "label: value".
    if (textType == 1) {
        const QString number = text.trimmed();
        const QString formatted = formattedNumber(number);
        return formatted.isEmpty() ? text : replaceFirst(text, number, formatted);
    }
    // Exactly one colon is expected: "Total: 1234.5" becomes "Total: 1,234.50" in the US format,
    // while "12:30:00" has three pieces and is left alone.
    const QStringList pieces = text.split(QLatin1Char(':'));
    if (pieces.size() != 2)
        return text;
    const QString number = pieces[1].trimmed();
    const QString formatted = formattedNumber(number);
    if (formatted.isEmpty())
        return text;
    // Only the value part: a label may carry the same digits ("Floor 12: 12").
    return pieces[0] + QLatin1Char(':') + replaceFirst(pieces[1], number, formatted);
}

QString formatPercentText(const QString &text)
{
    // Sign, digits and percent sign are captured apart, so the sign (also U+2212) and the spaces
    // return as they came. Decimals are required: "12%" does not match.
    static const QRegularExpression percentage(
        QStringLiteral("^(\\s*[-+\\x{2212}]?)(\\d+)\\.(\\d+)(\\s*%\\s*)$"));
    const QRegularExpressionMatch match = percentage.match(text);
    if (!match.hasMatch())
        return text;
    bool ok = false;
    const double value = QLocale::c().toDouble(match.captured(2) + QLatin1Char('.') + match.captured(3), &ok);
    if (!ok || !std::isfinite(value))
        return text;
    // Keeps as many decimals as were given: "-1234.500 %" becomes "-1.234,500 %" in the German
    // format.
    return match.captured(1) + userNumberLocale().toString(value, 'f', int(match.captured(3).size())) +
           match.captured(4);
}

QString isolated(const QString &serverText)
{
    // An empty text stays empty, so the caller can still test for that.
    if (serverText.isEmpty())
        return serverText;
    // U+2068 lets the text take its direction from its own first strong character, and U+2069 ends
    // that, so the text around it is not reordered.
    return QChar(0x2068) + serverText + QChar(0x2069);
}

bool isDirectionControl(char32_t c)
{
    // The embeddings and overrides, then the isolates. The marks U+200E and U+200F are not among
    // them.
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

QString withoutDirectionControls(const QString &serverText)
{
    QString kept = serverText;
    // Testing single UTF-16 units is enough: these controls lie below U+10000, so no surrogate
    // pair is split.
    kept.removeIf([](QChar c) { return isDirectionControl(c.unicode()); });
    return kept;
}

QString leftToRight(const QString &text)
{
    return QChar(0x2066) + text + QChar(0x2069);
}

QString breakableLongWords(const QString &text, int maxRun)
{
    // A text has no more graphemes than UTF-16 units, so a short one needs no walk. The test of
    // maxRun also keeps the division below from dividing by zero.
    if (text.size() <= maxRun || maxRun < 1)
        return text;
    QString out;
    out.reserve(text.size() + text.size() / maxRun);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int run = 0;
    qsizetype from = 0;
    for (qsizetype to = graphemes.toNextBoundary(); to != -1; to = graphemes.toNextBoundary()) {
        const QStringView piece = QStringView(text).mid(from, to - from);
        if (piece.front().isSpace()) {
            run = 0;
        } else if (++run > maxRun) {
            out += QChar(0x200B);
            run = 1;
        }
        out += piece;
        from = to;
    }
    return out;
}

QString convertToTitleCase(const QString &text)
{
    if (text.isEmpty())
        return text;
    QStringList pieces = text.split(QLatin1Char('_'));
    for (QString &piece : pieces) {
        if (piece.isEmpty())
            continue;
        // A first character outside the basic plane takes two units, which must be upper-cased
        // together.
        const int firstLength = piece.front().isHighSurrogate() && piece.size() > 1 ? 2 : 1;
        piece = piece.left(firstLength).toUpper() + piece.mid(firstLength);
    }
    return pieces.join(QLatin1Char(' '));
}

QString truncateCharString(const QString &text, int n)
{
    // The dots come on top of n: "abcdefgh" with n 5 gives "abcde...", eight characters.
    if (n > 0 && n < text.size())
        return text.left(n) + QStringLiteral("...");
    return text;
}

QString truncateString(const QString &text)
{
    const QStringList pieces = text.split(QLatin1Char(' '));
    // Two spaces in a row make an empty piece, which counts towards the four.
    if (pieces.size() <= 4)
        return text;
    return pieces.mid(0, 4).join(QLatin1Char(' ')) + QStringLiteral("...");
}

QString randomColorHexString()
{
    return randomColorHexString(*QRandomGenerator::global());
}

QString randomColorHexString(QRandomGenerator &generator)
{
    // The upper bound is exclusive, so the index stays inside the palette, which must not be
    // empty.
    const QString &base = colorPalette.at(generator.bounded(static_cast<int>(colorPalette.size())));
    return nearColorHexString(base, generator);
}

QString nearColorHexString(const QString &paletteColor, QRandomGenerator &generator)
{
    const QString digits = paletteColor.startsWith(QLatin1Char('#')) ? paletteColor.mid(1) : paletteColor;
    QString result = QStringLiteral("#");
    for (int channel = 0; channel < 3; ++channel) {
        const int base = digits.mid(channel * 2, 2).toInt(nullptr, 16);
        // The shift runs from -16 to 16, as 17 is excluded; f8 (248) moved by 16 would be 264 and
        // is held at 255.
        const int moved = std::clamp(base + generator.bounded(-16, 17), 0, 255);
        // Padded to two digits, so 5 becomes "05" and the colour keeps its seven characters.
        result += QStringLiteral("%1").arg(moved, 2, 16, QLatin1Char('0'));
    }
    return result;
}

} // namespace string_functions

QString string_functions::firstVisibleCharacter(const QString &text)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary()) {
        const QString grapheme = text.mid(start, end - start);
        start = end;
        // Skips leading spaces and invisible controls, so a text wrapped by isolated() gives its
        // first letter, not U+2068. One visible unit is enough for the whole grapheme.
        const bool visible = std::any_of(grapheme.cbegin(), grapheme.cend(), [](QChar c) {
            const QChar::Category category = c.category();
            return !c.isSpace() && category != QChar::Other_Format && category != QChar::Other_Control;
        });
        if (visible)
            return grapheme;
    }
    return {};
}
