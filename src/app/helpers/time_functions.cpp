/*
 * Reads ISO 8601 texts into QDateTime values and writes moments back as display texts.
 * parseDateTime is the shared entry: formatDate and elapsedSince both read through it, and
 * calculateTime puts the result of elapsedSince into words. A text that does not parse travels up
 * as an empty optional, which formatDate and calculateTime answer with the text they were given.
 * No state is kept apart from the compiled pattern.
 */
#include "app/helpers/time_functions.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>
#include <cstdlib>

namespace time_functions {

namespace {

// Date, optional time after "T" or a blank, optional zone after the time.
const QRegularExpression &isoPattern()
{
    // Groups: 1 year, 2 month, 3 day, 4 hour, 5 minute, 6 second, 7 fraction, 8 whole zone, 9 zone
    // sign, 10 zone hours, 11 zone minutes. parseDateTime reads them by number, so a new group
    // must not shift these. The zone sits inside the optional time part, so "2024-04-22Z" does not
    // match.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d))"
                       R"((?:[ Tt](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
                       R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    return pattern;
}

// A group that took no part in the match counts as 0, so "2024-04-22T10" reads as 10:00:00.
int capturedInt(const QRegularExpressionMatch &match, int group)
{
    return match.hasCaptured(group) ? match.captured(group).toInt() : 0;
}

qint64 rounded(double value)
{
    return static_cast<qint64>(std::llround(value));
}

// The tests run from small to large, and each relies on the earlier ones having failed. The limits
// keep a rounded count at 2 or more: 90 seconds are 1.5 minutes and give 2 minutes, 60 days give 2
// months. A negative span, a moment still ahead, falls under the first test and counts as a
// moment.
Elapsed elapsedOf(qint64 elapsedMilliseconds)
{
    using Unit = Elapsed::Unit;
    const double seconds = elapsedMilliseconds / 1000.0;
    const double minutes = seconds / 60;
    const double hours = minutes / 60;
    const double days = hours / 24;
    if (seconds < 45)
        return {Unit::moment, 1};
    if (seconds < 90)
        return {Unit::minute, 1};
    if (minutes < 45)
        return {Unit::minutes, rounded(minutes)};
    if (minutes < 90)
        return {Unit::hour, 1};
    if (hours < 24)
        return {Unit::hours, rounded(hours)};
    if (hours < 48)
        return {Unit::day, 1};
    if (days < 30)
        return {Unit::days, rounded(days)};
    if (days < 60)
        return {Unit::month, 1};
    if (days < 365)
        return {Unit::months, rounded(days / 30)};
    // 700 days are still one year; 730 days are the first to give 2 years.
    if (days / 365 < 2)
        return {Unit::year, 1};
    return {Unit::years, rounded(days / 365)};
}

QString englishPhrase(const Elapsed &elapsed)
{
    using Unit = Elapsed::Unit;
    const QString count = QString::number(elapsed.count);
    switch (elapsed.unit) {
    case Unit::moment:
        return QStringLiteral("a moment");
    case Unit::minute:
        return QStringLiteral("a minute");
    case Unit::minutes:
        return count + QStringLiteral(" minutes");
    case Unit::hour:
        return QStringLiteral("about an hour");
    case Unit::hours:
        return count + QStringLiteral(" hours");
    case Unit::day:
        return QStringLiteral("a day");
    case Unit::days:
        return count + QStringLiteral(" days");
    case Unit::month:
        return QStringLiteral("about a month");
    case Unit::months:
        return count + QStringLiteral(" months");
    case Unit::year:
        return QStringLiteral("about a year");
    // Leaves the switch for the return below it, so that every path returns a value.
    case Unit::years:
        break;
    }
    return count + QStringLiteral(" years");
}

} // namespace

QString getDate(const QString &text)
{
    // Exactly two dashes: what follows the first one.
    const qsizetype first = text.indexOf(QLatin1Char('-'));
    const qsizetype second = first < 0 ? -1 : text.indexOf(QLatin1Char('-'), first + 1);
    if (second < 0 || text.indexOf(QLatin1Char('-'), second + 1) >= 0)
        return text;
    // "2024-04-22" has its dashes at 4 and 7, so the text from index 5 on, "04-22", is returned.
    return text.mid(first + 1);
}

std::optional<QDateTime> parseDateTime(const QString &text, const QDateTime &localZoneOf)
{
    const QRegularExpressionMatch match = isoPattern().match(text);
    if (!match.hasMatch())
        return std::nullopt;

    const QDate date(match.captured(1).toInt(), capturedInt(match, 2), capturedInt(match, 3));
    // Fractions beyond milliseconds are dropped: the clock has no finer unit.
    const int millis =
        match.hasCaptured(7) ? match.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt() : 0;
    // The fraction is cut or padded on the right to three digits: ".5" becomes 500 ms and
    // ".123456" becomes 123 ms.
    const QTime time(capturedInt(match, 4), capturedInt(match, 5), capturedInt(match, 6), millis);
    // The pattern checks only how many digits there are; the ranges are checked here, so month 13,
    // 30 February and hour 24 are refused.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;

    // No zone in the text: the wall-clock time is placed in the zone of localZoneOf. A valid date
    // and a valid time can still make an invalid QDateTime in a zone, hence the second check.
    if (!match.hasCaptured(8)) {
        const QDateTime local = localZoneOf.timeSpec() == Qt::LocalTime
                                    ? QDateTime(date, time)
                                    : QDateTime(date, time, localZoneOf.timeZone());
        return local.isValid() ? std::optional(local) : std::nullopt;
    }
    int offsetSeconds = 0;
    // Group 9 is missing for "Z", which leaves the offset at 0. "-03:30" gives (3 * 60 + 30) * 60
    // = 12600, then -12600.
    if (match.hasCaptured(9)) {
        const int hours = capturedInt(match, 10);
        const int minutes = capturedInt(match, 11);
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        offsetSeconds = (hours * 60 + minutes) * 60;
        if (match.captured(9) == QLatin1String("-"))
            offsetSeconds = -offsetSeconds;
    }
    return QDateTime(date, time, QTimeZone(offsetSeconds));
}

QString formatDate(const QString &text)
{
    if (text.isEmpty())
        return text;
    // A text without a zone is read as universal time so that its wall-clock
    // value is written as it stands (no daylight-saving gap can swallow it); a
    // text with a zone is turned into universal time.
    const std::optional<QDateTime> parsed = parseDateTime(text, QDateTime::currentDateTimeUtc());
    if (!parsed)
        return text;
    // "2024-04-22T23:30-03:00" moves to the next day here and is written "2:30 AM April 23, 2024".
    const QDateTime shown = parsed->toUTC();

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QTime time = shown.time();
    const QDate date = shown.date();
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3 %4 %5, %6")
        .arg(hour12)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? english.amText() : english.pmText())
        .arg(english.monthName(date.month(), QLocale::LongFormat))
        .arg(date.day())
        .arg(date.year());
}

std::chrono::seconds getUtcOffset(const QDateTime &now)
{
    return std::chrono::seconds(now.offsetFromUtc());
}

QString getUTCOffSetString(const QDateTime &now)
{
    const qint64 offsetSeconds = getUtcOffset(now).count();
    // The sign is written apart from the digits: at -1800 seconds the hour part is 0 and would
    // lose the minus. -12600 gives 12600 / 3600 = 3 and 3600-remainder 1800 / 60 = 30, so
    // "-03:30".
    const qint64 magnitude = std::llabs(offsetSeconds);
    return QStringLiteral("%1%2:%3")
        .arg(offsetSeconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(magnitude / 3600, 2, 10, QLatin1Char('0'))
        .arg(magnitude % 3600 / 60, 2, 10, QLatin1Char('0'));
}

std::optional<Elapsed> elapsedSince(const QString &text, int serverOffsetMinutes, const QDateTime &now)
{
    const std::optional<QDateTime> parsed = parseDateTime(text, now);
    if (!parsed)
        return std::nullopt;
    // The server writes its own wall-clock time; move it onto the device's.
    const qint64 deviceOffsetMinutes = getUtcOffset(now).count() / 60;
    // With the device at +120 and the server at 0, "10:00" was read as 10:00 device time, which is
    // 08:00 universal; adding 120 minutes gives the 10:00 universal the server meant.
    const QDateTime moment = parsed->addSecs((deviceOffsetMinutes - serverOffsetMinutes) * 60);
    return elapsedOf(moment.msecsTo(now));
}

QString calculateTime(const QString &text, int serverOffsetMinutes, const QDateTime &now)
{
    const std::optional<Elapsed> elapsed = elapsedSince(text, serverOffsetMinutes, now);
    // "ago" is added whatever the sign of the span, so a server time slightly ahead of the device
    // reads "a moment ago".
    return elapsed ? englishPhrase(*elapsed) + QStringLiteral(" ago") : text;
}

} // namespace time_functions
