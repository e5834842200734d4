/*
 * Converts between QTime and the 12-hour text of the preferences, with a strict pattern on the way
 * back.
 */
#include "app/controller/settings/time_of_day.h"

#include <QRegularExpression>

namespace time_of_day {

QString format(const QTime &time)
{
    const int hour = time.hour();
    const int periodHour = (hour == 0 || hour == 12) ? 12 : hour % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(periodHour)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(hour > 11 ? QStringLiteral("PM") : QStringLiteral("AM"));
}

std::optional<QTime> parse(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(1[0-2]|[1-9]):([0-5][0-9]) (AM|PM)$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // The remainder turns 12 into 0 before PM adds 12: "12:05 AM" gives 0:05, "12:30 PM" gives
    // 12:30 and "11:00 PM" gives 23:00.
    int hour = match.captured(1).toInt() % 12;
    if (match.captured(3) == QLatin1String("PM"))
        hour += 12;
    return QTime(hour, match.captured(2).toInt());
}

} // namespace time_of_day
