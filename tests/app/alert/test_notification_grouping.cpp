// The sections of a notification-centre tab: time sections with the server's
// and the device's offsets, names by data text, the source filter, first
// collapse and the order of a pile.

#include "app/alert/alert_env.h"

#include "app/ui/view/notification/notification_grouping.h"
#include "support/test_case.h"

#include <QTimeZone>
#include <QtTest>

using namespace notification_grouping;
using alerttest::entry;

namespace {

// Expects "yyyy-MM-dd HH:mm:ss": the first ten characters are the date, the character at index 10
// is skipped and the rest is the time. The fixed offset from UTC keeps results independent of the
// time zone of the machine running the tests.
QDateTime at(const QString &text, int offsetSeconds)
{
    return QDateTime(QDate::fromString(text.left(10), Qt::ISODate), QTime::fromString(text.mid(11), Qt::ISODate),
                     Qt::OffsetFromUTC, offsetSeconds);
}

QStringList namesOf(const std::vector<Section> &sections)
{
    QStringList names;
    for (const Section &section : sections)
        names << section.name;
    return names;
}

// Reads the ids from the entries' data text, in the order the section holds them, so a comparison
// checks order as well as membership.
QStringList idsOf(const Section &section)
{
    QStringList ids;
    for (const auto &item : section.entries)
        ids << item->dataText("notification_id");
    return ids;
}

} // namespace

// The grouping functions are called directly on entries built in place, without a store or server.
// The current time is passed in, so no result depends on the day of the run.
class TestNotificationGrouping : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void timeSections_data()
    {
        QTest::addColumn<QString>("created");
        QTest::addColumn<int>("deviceOffset"); // seconds
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("section");
        // The server offset is 240 minutes and the device's is 0, so the stamp moves back four
        // hours, to 22:30 on 30 April.
        QTest::newRow("shifted into yesterday") << "2024-05-01 02:30:00" << 0 << "2024-05-01 12:00:00" << "Yesterday";
        QTest::newRow("still today") << "2024-05-01 05:00:00" << 0 << "2024-05-01 12:00:00" << "Today";
        // 19800 seconds are 330 minutes; less the server's 240 that leaves +90, and 23:00 becomes
        // 00:30 on 2 May, the day of "now".
        QTest::newRow("+05:30 moves +90 minutes") << "2024-05-01 23:00:00" << 19800 << "2024-05-02 09:00:00"
                                                  << "Today";
        QTest::newRow("+04:00 stays") << "2024-05-01 23:00:00" << 14400 << "2024-05-02 09:00:00" << "Yesterday";
        QTest::newRow("two days back") << "2024-04-29 12:00:00" << 0 << "2024-05-01 12:00:00" << "Older";
        // Text that is no time, or is empty, must still land in a section, so the entry stays
        // listed.
        QTest::newRow("not a time") << "soon" << 0 << "2024-05-01 12:00:00" << "Older";
        QTest::newRow("missing") << "" << 0 << "2024-05-01 12:00:00" << "Older";
    }
    void timeSections()
    {
        QFETCH(QString, created);
        QFETCH(int, deviceOffset);
        QFETCH(QString, now);
        QFETCH(QString, section);
        // The server offset is given in minutes, while the device's offset travels in seconds
        // inside the "now" value.
        QCOMPARE(timeSectionOf(created, 240, at(now, deviceOffset)), section);
    }

    void sectionsFollowTheGroupingAndTheSource()
    {
        std::vector<Entry> entries = {entry("a", 1, 1, "t"), entry("b", 2, 1, "t"), entry("c", 3, 1, "t"),
                                      entry("d", 4, 1, "t", false, 1, "8")};
        entries[1]->data[5].value = boxstore::Value(""); // device_name
        entries[2]->data[5].value = boxstore::Value("Boiler B1");
        QHash<QString, bool> collapsed{{"Chiller 2", false}};
        const auto sections =
            categorize(entries, NotificationUserType::user, NotificationGroupBy::deviceName, collapsed, 240,
                       at("2024-05-01 12:00:00", 0));
        // Sections come in the order their names first appear in the entries, not alphabetically,
        // and an empty name is listed as "Unknown".
        QCOMPARE(namesOf(sections), (QStringList{"Chiller 2", "Unknown", "Boiler B1"}));
        QCOMPARE(collapsed.value("Chiller 2"), false); // a known name keeps its state
        QCOMPARE(collapsed.value("Unknown"), true);    // a new one starts collapsed
        const auto admin = categorize(entries, NotificationUserType::admin, NotificationGroupBy::deviceName,
                                      collapsed, 240, at("2024-05-01 12:00:00", 0));
        // Entry "a" has the same device name but is left out: the source decides before names are
        // grouped, and just "d", built with "8", passes.
        QCOMPARE(namesOf(admin), QStringList{"Chiller 2"});
        QCOMPARE(idsOf(admin[0]), QStringList{"4"});
    }

    void aCollapsedSectionIsOrderedByIdAsText()
    {
        std::vector<Entry> entries = {entry("a", 12, 1, "t"), entry("b", 9, 1, "t"), entry("c", 100, 1, "t")};
        QHash<QString, bool> collapsed;
        auto sections = categorize(entries, NotificationUserType::user, NotificationGroupBy::alertType, collapsed,
                                   240, at("2024-05-01 12:00:00", 0));
        // As text "100" sorts before "12" because '0' is less than '2', and "9" comes last.
        QCOMPARE(idsOf(sections.at(0)), (QStringList{"100", "12", "9"}));
        // The state is keyed by section name; the first call stored this one as collapsed, so it
        // is overwritten here.
        collapsed["High Consumption"] = false;
        sections = categorize(entries, NotificationUserType::user, NotificationGroupBy::alertType, collapsed, 240,
                              at("2024-05-01 12:00:00", 0));
        // Once expanded, the section keeps the order in which the entries were passed in.
        QCOMPARE(idsOf(sections.at(0)), (QStringList{"12", "9", "100"}));
    }

    void pileInsets()
    {
        QList<int> insets;
        for (int position = 0; position < 8; ++position)
            insets << pileInset(position);
        // Position 0 has the full inset of 15; from position 1 it is three per step, reaching 15
        // at position 5 and staying there.
        QCOMPARE(insets, (QList<int>{15, 3, 6, 9, 12, 15, 15, 15}));
    }

    void reportsOfferTimeAndAlertTypeOnly()
    {
        QList<NotificationGroupBy> offered;
        for (NotificationGroupBy groupBy : allGroupings())
            if (isOffered(groupBy, 2))
                offered << groupBy;
        // The expected order is that of allGroupings(), since the loop just filters it.
        QCOMPARE(offered, (QList<NotificationGroupBy>{NotificationGroupBy::time, NotificationGroupBy::alertType}));
        QVERIFY(isOffered(NotificationGroupBy::deviceType, 1));
    }
};

QTEST_MAIN(TestNotificationGrouping)
#include "test_notification_grouping.moc"
