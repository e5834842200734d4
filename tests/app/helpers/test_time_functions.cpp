/*
 * Checks the texts made from dates and times: month and day cut from a date, the English date
 * pattern, the signed UTC offset and the "how long ago" wording. Most tests hand in a fixed moment
 * with a fixed offset; those for the defaults compare against the device clock instead. Server
 * times are given as wall-clock text without a zone, so their meaning depends on the server offset
 * that is passed or held in the session. main() sets the device zone before the application object
 * exists.
 */
#include "app/helpers/time_functions.h"

#include "app/helpers/static_storage_functions.h"
#include "support/test_case.h"

#include <QTest>
#include <QTimeZone>

using namespace time_functions;

namespace {

// A fixed "now" in a zone of the given offset, so no test depends on the
// machine's clock or zone.
QDateTime fixedNow(int offsetMinutes)
{
    // QTimeZone takes its offset in seconds, hence the factor.
    return QDateTime(QDate(2026, 3, 14), QTime(12, 0, 0), QTimeZone(offsetMinutes * 60));
}

// Leaves the zone out of the text, so calculateTime has to place the moment by the server's
// offset.
QString wallClockText(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace

class TimeFunctionsTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // The text is cut at its dashes, and the first piece is dropped just when there are exactly
    // three; other texts come back whole.
    void getDateTakesMonthAndDay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("date") << "2024-04-22"
                              << "04-22";
        // The time contains no dash, so it stays attached to the day in the third piece.
        QTest::newRow("date-time") << "2024-04-22T10:00:00"
                                   << "04-22T10:00:00";
        QTest::newRow("slashes") << "22/04/2024"
                                 << "22/04/2024";
        QTest::newRow("four pieces") << "2024-04-22-01"
                                     << "2024-04-22-01";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("two pieces") << "2024-04"
                                    << "2024-04";
        // Two dashes part three empty pieces; the last two joined again leave one dash.
        QTest::newRow("empty pieces") << "--"
                                      << "-";
    }
    void getDateTakesMonthAndDay()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(getDate(text), expected);
    }

    void formatDateWritesEnglishPattern_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("afternoon") << "2024-03-07 15:05:00"
                                   << "3:05 PM March 7, 2024";
        QTest::newRow("morning") << "2024-01-05 09:07:00"
                                 << "9:07 AM January 5, 2024";
        QTest::newRow("midnight") << "2024-12-31T00:30:00"
                                  << "12:30 AM December 31, 2024";
        QTest::newRow("noon") << "2024-06-01T12:00"
                              << "12:00 PM June 1, 2024";
        QTest::newRow("date only") << "2024-02-29"
                                   << "12:00 AM February 29, 2024";
        // A text with a zone is shown in UTC, not in the device's zone: Berlin's clock would read
        // 4:05 PM here.
        QTest::newRow("utc zone") << "2024-03-07T15:05:00Z"
                                  << "3:05 PM March 7, 2024";
        // 15:05 at two hours ahead of UTC is 13:05 UTC.
        QTest::newRow("zone to utc") << "2024-03-07T15:05:00+02:00"
                                     << "1:05 PM March 7, 2024";
        // Also covers a fraction of a second and an offset without a colon: 01:00 at three hours
        // behind UTC is 04:00 UTC.
        QTest::newRow("zone crosses day") << "2024-03-07T01:00:00.123-0300"
                                          << "4:00 AM March 7, 2024";
        // Berlin's clocks jump from 2:00 to 3:00 that night, so this time does not exist in the
        // zone set by main(). Read as local time it could be shifted or refused.
        QTest::newRow("in a daylight-saving gap") << "2024-03-31 02:30:00"
                                                  << "2:30 AM March 31, 2024";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("not a date") << "yesterday"
                                    << "yesterday";
        // 2023 was no leap year. The text has the right shape but names no day, so it is returned
        // unchanged.
        QTest::newRow("impossible day") << "2023-02-29 10:00:00"
                                        << "2023-02-29 10:00:00";
    }
    void formatDateWritesEnglishPattern()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(formatDate(text), expected);
    }

    void formatDateIgnoresInterfaceLanguage()
    {
        // A QLocale made without arguments is the current default. It is put back before the
        // comparison, because a failing QCOMPARE returns at once and would leave Arabic set.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        const QString shown = formatDate(QStringLiteral("2024-03-07 15:05:00"));
        QLocale::setDefault(previous);
        QCOMPARE(shown, QStringLiteral("3:05 PM March 7, 2024"));
    }

    void utcOffsetStringIsSignedHoursAndMinutes_data()
    {
        QTest::addColumn<int>("offsetSeconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("+5:30") << (5 * 60 + 30) * 60 << "+05:30";
        QTest::newRow("-3:30") << -(3 * 60 + 30) * 60 << "-03:30";
        // The whole hours are zero here, so the minus has to come from the full offset and not
        // from the hour number.
        QTest::newRow("-0:30") << -30 * 60 << "-00:30";
        QTest::newRow("0") << 0 << "+00:00";
        QTest::newRow("+14") << 14 * 3600 << "+14:00";
        QTest::newRow("-12:45") << -(12 * 60 + 45) * 60 << "-12:45";
    }
    void utcOffsetStringIsSignedHoursAndMinutes()
    {
        QFETCH(int, offsetSeconds);
        QFETCH(QString, expected);
        const QDateTime now(QDate(2026, 1, 1), QTime(8, 0), QTimeZone(offsetSeconds));
        QCOMPARE(getUtcOffset(now), std::chrono::seconds(offsetSeconds));
        QCOMPARE(getUTCOffSetString(now), expected);
    }

    void utcOffsetDefaultsToDeviceClock()
    {
        // Taken from the same clock and zone that the call without an argument uses.
        const int expected = QDateTime::currentDateTime().offsetFromUtc();
        QCOMPARE(getUtcOffset().count(), expected);
    }

    void relativeTimeThresholds_data()
    {
        QTest::addColumn<qint64>("elapsedSeconds");
        QTest::addColumn<QString>("expected");
        // Typed as qint64 so that the products match the column, whose type QTest checks; the bare
        // numbers below are converted for the same reason.
        const qint64 minute = 60, hour = 3600, day = 86400;
        // A server time that lies ahead counts as just now and gives no negative number.
        QTest::newRow("future") << -hour << "a moment ago";
        QTest::newRow("now") << qint64(0) << "a moment ago";
        QTest::newRow("44 s") << qint64(44) << "a moment ago";
        QTest::newRow("45 s") << qint64(45) << "a minute ago";
        QTest::newRow("89 s") << qint64(89) << "a minute ago";
        // 90 seconds are one and a half minutes and round up to 2; 150 seconds are two and a half
        // and round up to 3.
        QTest::newRow("90 s") << qint64(90) << "2 minutes ago";
        QTest::newRow("149 s") << qint64(149) << "2 minutes ago";
        QTest::newRow("150 s rounds up") << qint64(150) << "3 minutes ago";
        // The limit is tested on the elapsed time and the number rounded afterwards, so "45
        // minutes" still appears just before the step to an hour.
        QTest::newRow("44 min 59 s") << 44 * minute + 59 << "45 minutes ago";
        QTest::newRow("45 min") << 45 * minute << "about an hour ago";
        QTest::newRow("89 min") << 89 * minute << "about an hour ago";
        QTest::newRow("90 min") << 90 * minute << "2 hours ago";
        QTest::newRow("23 h 59 min") << 24 * hour - minute << "24 hours ago";
        QTest::newRow("24 h") << 24 * hour << "a day ago";
        // Days are not rounded: 47 hours are nearly two days but still count as one.
        QTest::newRow("47 h") << 47 * hour << "a day ago";
        QTest::newRow("48 h") << 48 * hour << "2 days ago";
        QTest::newRow("29 d") << 29 * day << "29 days ago";
        QTest::newRow("30 d") << 30 * day << "about a month ago";
        QTest::newRow("59 d") << 59 * day << "about a month ago";
        QTest::newRow("60 d") << 60 * day << "2 months ago";
        // 364 days over 30 are 12.1, so twelve months can appear before the first year is full.
        QTest::newRow("364 d") << 364 * day << "12 months ago";
        QTest::newRow("365 d") << 365 * day << "about a year ago";
        QTest::newRow("400 d") << 400 * day << "about a year ago";
        QTest::newRow("729 d") << 729 * day << "about a year ago";
        QTest::newRow("730 d") << 730 * day << "2 years ago";
        QTest::newRow("800 d") << 800 * day << "2 years ago";
        // 1278 over 365 is 3.501, the first whole number of days that rounds up to 4.
        QTest::newRow("1278 d rounds up") << 1278 * day << "4 years ago";
    }
    void relativeTimeThresholds()
    {
        QFETCH(qint64, elapsedSeconds);
        QFETCH(QString, expected);
        // Server and device share the zone, so the text is the moment itself.
        const QDateTime now = fixedNow(60);
        // The negative seconds of the "future" row turn this into a time one hour after now.
        const QString serverTime = wallClockText(now.addSecs(-elapsedSeconds));
        QCOMPARE(calculateTime(serverTime, 60, now), expected);
    }

    void relativeTimeMovesServerTimeOntoDeviceClock_data()
    {
        QTest::addColumn<int>("hoursAheadOfDevice");
        QTest::addColumn<QString>("expected");
        QTest::newRow("3 h ahead is now") << 3 << "a moment ago";
        // 12:00 on the server's clock is 09:00 on the device's, three hours before its noon. One
        // hour ahead, 13:00 becomes 10:00, two hours before.
        QTest::newRow("same wall clock") << 0 << "3 hours ago";
        QTest::newRow("1 h ahead") << 1 << "2 hours ago";
    }
    void relativeTimeMovesServerTimeOntoDeviceClock()
    {
        QFETCH(int, hoursAheadOfDevice);
        QFETCH(QString, expected);
        // Server at +240 min, device at +60 min.
        const QDateTime now = fixedNow(60);
        const QString serverTime = wallClockText(now.addSecs(hoursAheadOfDevice * 3600));
        QCOMPARE(calculateTime(serverTime, 240, now), expected);
    }

    void relativeTimeDefaultsToSessionTimezoneAndDeviceClock_data()
    {
        QTest::addColumn<int>("serverAheadMinutes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("same zone") << 0 << "a moment ago";
        // The device's own wall clock is passed as server time; read three hours further east, it
        // names a moment three hours earlier.
        QTest::newRow("server 3 h ahead") << 180 << "3 hours ago";
    }
    void relativeTimeDefaultsToSessionTimezoneAndDeviceClock()
    {
        QFETCH(int, serverAheadMinutes);
        QFETCH(QString, expected);
        const int previous = static_storage_functions::gUserTimezone();
        const QDateTime deviceNow = QDateTime::currentDateTime();
        SessionValues::current().userTimezone = deviceNow.offsetFromUtc() / 60 + serverAheadMinutes;
        const QString shown = calculateTime(wallClockText(deviceNow));
        // Restored before the comparison, which may leave the function.
        SessionValues::current().userTimezone = previous;
        QCOMPARE(shown, expected);
    }

    void relativeTimeWithZoneUsesTheInstant()
    {
        const QDateTime now = fixedNow(0);
        // The Z fixes the instant in the text itself, so no server offset is needed to place it.
        const QString serverTime = now.addSecs(-10 * 60).toUTC().toString(Qt::ISODate);
        QVERIFY(serverTime.endsWith(QLatin1Char('Z')));
        QCOMPARE(calculateTime(serverTime, 0, now), QStringLiteral("10 minutes ago"));
    }

    void relativeTimeLeavesUnreadableText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("words") << "just now";
        QTest::newRow("slashes") << "14/03/2026 10:00";
        // The shape is right but the month is not, so a check of the pattern alone would not catch
        // it.
        QTest::newRow("month 13") << "2026-13-01 10:00:00";
    }
    void relativeTimeLeavesUnreadableText()
    {
        QFETCH(QString, text);
        QCOMPARE(calculateTime(text, 240, fixedNow(60)), text);
    }
};

// The device zone has daylight saving, so local-time handling is exercised
// whatever zone the test machine runs in.
int main(int argc, char **argv)
{
    // Set before anything asks for local time, since the zone may be read once and kept. The
    // ready-made QTest main leaves no place for this.
    qputenv("TZ", "Europe/Berlin");
    QCoreApplication app(argc, argv);
    TimeFunctionsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_time_functions.moc"
