#pragma once

#include "app/helpers/static_storage_functions.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

// Date and time texts. Every function that depends on the clock takes the
// current moment as a parameter (defaulting to the device clock) so callers and
// tests can pin it; the device's UTC offset is read from that moment.
namespace time_functions {

// "2024-04-22" -> "04-22": the second and third "-" pieces when there are
// exactly three; anything else unchanged.
QString getDate(const QString &text);

// Reads an ISO 8601 date-time: a date, optionally a time after "T" or a blank,
// optionally a zone ("Z" or +hh[:mm]). A text without a zone is taken in the
// zone of `localZoneOf`. Returns nothing for a text that does not read.
std::optional<QDateTime> parseDateTime(const QString &text,
                                       const QDateTime &localZoneOf = QDateTime::currentDateTime());

// "h:mm a MMMM d, y" in en_US whatever the interface language; a text with a
// zone is written in universal time. Empty in, empty out; a text that does not
// read as a date-time is returned unchanged.
QString formatDate(const QString &text);

// The device's offset from universal time at `now`.
std::chrono::seconds getUtcOffset(const QDateTime &now = QDateTime::currentDateTime());

// The offset as "+05:30", "-03:30", "-00:30", "+00:00".
QString getUTCOffSetString(const QDateTime &now = QDateTime::currentDateTime());

// How long ago a moment was, in the unit a relative-time text names:
// "a moment", "a minute", "N minutes", "about an hour", "N hours", "a day",
// "N days", "about a month", "N months", "about a year", "N years".
struct Elapsed {
    enum class Unit { moment, minute, minutes, hour, hours, day, days, month, months, year, years };
    Unit unit;
    qint64 count; // for the plural units; 1 otherwise
};

// The time since a server time (see calculateTime), or nothing for a text
// that does not read as a date-time.
std::optional<Elapsed> elapsedSince(const QString &text,
                                    int serverOffsetMinutes = static_storage_functions::gUserTimezone(),
                                    const QDateTime &now = QDateTime::currentDateTime());

// A server time as an English relative-time text ("a moment ago", "45 minutes
// ago"). `serverOffsetMinutes` is the server's time-zone offset, the session's
// by default. A text that does not read as a date-time is returned unchanged.
QString calculateTime(const QString &text,
                      int serverOffsetMinutes = static_storage_functions::gUserTimezone(),
                      const QDateTime &now = QDateTime::currentDateTime());

} // namespace time_functions
