#pragma once

// The mute period's times as the preferences keep them: "h:mm AM" / "h:mm PM"
// (hour 1 to 12 without a leading zero, two-digit minutes).

#include <QString>
#include <QTime>

#include <optional>

namespace time_of_day {

// 23:00 -> "11:00 PM", 08:00 -> "8:00 AM", 00:05 -> "12:05 AM", 12:30 -> "12:30 PM".
QString format(const QTime &time);
// The inverse; none for a text of another form.
std::optional<QTime> parse(const QString &text);

} // namespace time_of_day
