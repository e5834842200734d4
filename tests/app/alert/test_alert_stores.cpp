// The alert, attachment and notification-centre stores: what the current
// user sees, orders, the highest id, de-duplication, counts, the app-icon
// badge, focus flags and clearing; a sliced write of alerts taken back.

#include "app/alert/alert_env.h"
#include "app/alert/large_answer.h"
#include "support/disk_full.h"

#include "boxstore/box_store.h"
#include "support/test_case.h"

#include <QtTest>

using alerttest::AlertEnv;
using alerttest::entry;

namespace {

// Exercises the alert, attachment and entry stores that AlertEnv hands out, calling them directly
// and making no server request. What the alert and entry stores show depends on pref_keys::userId,
// so tests change user by setting that key on the same open stores. Expected lists are written in
// the order the store returns them, which makes the order part of each check. The two helpers here
// serve the last test, where overlapping sliced writes are taken back one after the other.
std::shared_ptr<UserAlertNotificationListModel> alertOf(qint64 id, int type)
{
    return std::make_shared<UserAlertNotificationListModel>(
        UserAlertNotificationListModel::fromJson(alerttest::alertJson(id, 1, type)));
}

// A QCoro::Task starts at the call, so the frames are prepared and the write has begun by the time
// the caller holds the task. The rows are passed by value, but alerts is a reference, so the store
// must outlive the task. The resulting Written is what can later take the write back.
QCoro::Task<UserAlertNotificationModelBox::Written>
putInSlices(UserAlertNotificationModelBox &alerts,
            std::vector<std::shared_ptr<UserAlertNotificationListModel>> rows)
{
    boxstore::PreparedFrames frames = alerts.prepareFrames();
    for (const auto &row : rows)
        UserAlertNotificationModelBox::addFrame(frames, row);
    co_return co_await alerts.putPreparedInSlices(std::move(frames));
}

} // namespace

class TestAlertStores : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void alertsAreListedHighestFirstForTheirUserOnly()
    {
        AlertEnv env(false);
        // Stored out of order, so that neither listing can pass by returning insertion order.
        for (qint64 id : {5, 12, 7})
            env.storeAlert(id);
        env.storeAlert(30, 2); // another user of the server
        QCOMPARE(AlertEnv::idsOf(env.alerts().getList()), (QList<qint64>{12, 7, 5}));
        // getIterable runs from the lowest id up, the reverse of getList.
        QCOMPARE(AlertEnv::idsOf(env.alerts().getIterable()), (QList<qint64>{5, 7, 12}));
        // User 2's 30 is higher but does not count.
        QCOMPARE(env.alerts().getLastNotificationAlertId(), 12);

        // Changing the preference is enough; the box is not reopened.
        env.prefs->set(pref_keys::userId, 2);
        QCOMPARE(AlertEnv::idsOf(env.alerts().getList()), QList<qint64>{30});
        env.prefs->set(pref_keys::userId, 3);
        QVERIFY(!env.alerts().isNotEmpty());
        // Without rows the highest id is 0, not an error.
        QCOMPARE(env.alerts().getLastNotificationAlertId(), 0);
    }

    void clearingRemovesOnlyTheCurrentUsersAlerts()
    {
        AlertEnv env(false);
        env.storeAlert(5);
        env.storeAlert(30, 2);
        env.alerts().clearData();
        QVERIFY(!env.alerts().isNotEmpty());
        // The highest id follows the rows that are left, so after a clear it is back to 0.
        QCOMPARE(env.alerts().getLastNotificationAlertId(), 0);
        env.prefs->set(pref_keys::userId, 2);
        QCOMPARE(AlertEnv::idsOf(env.alerts().getList()), QList<qint64>{30});
        env.prefs->set(pref_keys::userId, 1);
        env.storeAlert(6);
        QCOMPARE(env.alerts().getLastNotificationAlertId(), 6);
    }

    void anAttachmentExistsOnceStored()
    {
        AlertEnv env(false);
        QVERIFY(!env.attachments().isExist(4));
        // Reading an absent attachment throws, so a caller has to ask isExist first or handle
        // BoxError.
        QVERIFY_THROWS_EXCEPTION(boxstore::BoxError, env.attachments().getData(4));
        auto attachment = std::make_shared<AlertAttachmentsModel>();
        attachment->attachmentId = 4;
        attachment->attachment = QStringLiteral("aGVsbG8=");
        env.attachments().putData(attachment);
        QVERIFY(env.attachments().isExist(4));
        QCOMPARE(env.attachments().getData(4)->attachment, QStringLiteral("aGVsbG8="));
    }

    void entriesComeNewestFirst()
    {
        AlertEnv env(false);
        env.messages().putData(entry("a", 1, 1, "2024-05-02 08:00:00"));
        env.messages().putData(entry("b", 2, 1, "2024-05-03 07:00:00"));
        env.messages().putData(entry("c", 3, 2, "2024-05-01 23:00:00"));
        // The time decides, not the id: b is of 3 May, a of 2 May and c of 1 May, although c has
        // the highest id. The local notification ids follow the same order.
        QCOMPARE(AlertEnv::messageIdsOf(env.messages().getList()), (QStringList{"b", "a", "c"}));
        QCOMPARE(env.messages().getLocalNotificationIds(), (std::vector<qint64>{2, 1, 3}));
    }

    // addData tells by its result whether the entry was stored. addAll returns how many were: of
    // its three entries here e takes id 50, f repeats 50 and g repeats the 41 of a, which leaves
    // 1.
    void addDataSkipsAnIdTheUserHasWhateverItsType()
    {
        AlertEnv env(false);
        QVERIFY(env.messages().addData(entry("a", 41, 1, "2024-05-01 10:00:00")));
        // The same server id as a report of this user: skipped.
        QVERIFY(!env.messages().addData(entry("b", 41, 2, "2024-05-01 11:00:00")));
        // The same id of another user does not count.
        QVERIFY(env.messages().addData(entry("c", 42, 1, "2024-05-01 12:00:00", false, 2)));
        // User 2 already has an entry with id 42, but this user has none.
        QVERIFY(env.messages().addData(entry("d", 42, 1, "2024-05-01 12:00:00")));
        QCOMPARE(AlertEnv::messageIdsOf(env.messages().getList()), (QStringList{"d", "a"}));
        // Several in one go see each other.
        QCOMPARE(
            env.messages().addAll({entry("e", 50, 1, "x"), entry("f", 50, 2, "y"), entry("g", 41, 1, "z")}),
            1);
    }

    void addDataOfAnIdThatIsNotDecimalStoresNothing()
    {
        AlertEnv env(false);
        auto bad = entry("a", 1, 1, "2024-05-01");
        // The unreadable id has to stop addData before it writes, so the list is still empty
        // afterwards.
        bad->data[4].value = boxstore::Value("x1");
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, env.messages().addData(bad));
        QVERIFY(env.messages().getList().empty());
    }

    void theUnviewedCountAndTheBadgeFollowTheUsersEntries()
    {
        AlertEnv env(false);
        // Mobile is forced because the badge is not touched on desktop.
        platform::forceMobile(true);
        env.messages().putData(entry("a", 1, 1, "2024-05-01", false));
        env.messages().putData(entry("b", 2, 2, "2024-05-02", true));
        auto last = entry("c", 3, 1, "2024-05-03", false);
        env.messages().putData(last);
        env.messages().putData(entry("d", 4, 1, "2024-05-03", false, 2));
        // a and c are unviewed, b is viewed and d belongs to user 2, which gives 2.
        QCOMPARE(env.messages().unViewedCount(), 2);
        env.messages().updateView(last);
        QCOMPARE(env.messages().unViewedCount(), 1);
        QCOMPARE(env.fakes.badge->counts.last(), 1);
        // Deleting an unviewed entry lowers the count and refreshes the badge, just as viewing one
        // does.
        env.messages().deleteData(QStringLiteral("a"));
        QCOMPARE(env.messages().unViewedCount(), 0);
        QCOMPARE(env.fakes.badge->counts.last(), 0);
    }

    void theBadgeIsLeftAloneOnDesktop()
    {
        AlertEnv env(false);
        platform::forceMobile(false);
        env.messages().putData(entry("a", 1, 1, "2024-05-01", false));
        // Called directly, so the empty list of badge values cannot be due to a missing update.
        env.messages().updateCount();
        QVERIFY(env.fakes.badge->counts.isEmpty());
    }

    void focusedEntriesComeNewestFirstAndLeaveOneByOne()
    {
        AlertEnv env(false);
        auto older = entry("a", 1, 1, "2024-05-01");
        auto newer = entry("b", 2, 1, "2024-05-02");
        env.messages().putData(older);
        env.messages().putData(newer);
        // The newest entry is never focused and must stay out of the focused list.
        env.messages().putData(entry("c", 3, 1, "2024-05-03"));
        env.messages().setFocused(older);
        env.messages().setFocused(newer);
        QCOMPARE(AlertEnv::messageIdsOf(env.messages().getFocused()), (QStringList{"b", "a"}));
        // Despite its name, this lets go only of the entry it is given: a stays focused.
        env.messages().removeAllFocused(newer);
        QCOMPARE(AlertEnv::messageIdsOf(env.messages().getFocused()), QStringList{"a"});
    }

    // A focus flag the full disk refuses, set or let go, is not kept in
    // memory either: the entry reads as its file has it.
    void aFocusFlagTheDiskRefusesIsNotKept()
    {
        AlertEnv env(false);
        auto message = entry("a", 1, 1, "2024-05-01");
        env.messages().putData(message);
        {
            const testsupport::ScopedDiskFull full(alerttest::boxOf(env.messages())->path());
            // With no descriptor redirected the write would succeed and the test would prove
            // nothing, so it stops here.
            QVERIFY2(full.redirected() > 0, "no descriptor of the box file to redirect");
            QVERIFY_THROWS_EXCEPTION(std::exception, env.messages().setFocused(message));
        }
        // The flag is checked on the caller's own object as well as in the store's list.
        QVERIFY(!message->isFocused);
        QVERIFY(env.messages().getFocused().empty());
        // The same call works once the disk has room again, so the refusal leaves the store
        // usable.
        env.messages().setFocused(message);
        QCOMPARE(AlertEnv::messageIdsOf(env.messages().getFocused()), QStringList{"a"});
        // Nor a focus let go that the disk refuses: the entry stays focused.
        {
            const testsupport::ScopedDiskFull full(alerttest::boxOf(env.messages())->path());
            QVERIFY2(full.redirected() > 0, "no descriptor of the box file to redirect");
            QVERIFY_THROWS_EXCEPTION(std::exception, env.messages().removeAllFocused(message));
        }
        QVERIFY(message->isFocused);
        QCOMPARE(AlertEnv::messageIdsOf(env.messages().getFocused()), QStringList{"a"});
    }

    void clearingRemovesOnlyTheCurrentUsersEntries()
    {
        AlertEnv env(false);
        env.messages().putData(entry("a", 1, 1, "2024-05-01"));
        env.messages().putData(entry("b", 2, 1, "2024-05-01", false, 2));
        env.messages().clearData();
        QVERIFY(env.messages().getList().empty());
        QCOMPARE(env.messages().unViewedCount(), 0);
        // Reuses the id of the cleared entry a: clearing also frees the ids that addData checks
        // for duplicates.
        QVERIFY(env.messages().addData(entry("c", 1, 1, "2024-05-01")));
        env.prefs->set(pref_keys::userId, 2);
        QCOMPARE(AlertEnv::messageIdsOf(env.messages().getList()), QStringList{"b"});
    }

    void anEntryKeepsItsDataThroughTheBox()
    {
        AlertEnv env(false);
        env.messages().putData(entry("a", 1, 1, "2024-05-01"));
        auto &store = core::Registry::find<boxstore::BoxStore>();
        store.box(env.messages().getBoxName())->close();
        QCoro::waitFor(env.messages().openBox());
        const auto back = env.messages().getList().at(0);
        // Compared with a freshly built entry, so all data items count, including their order.
        QCOMPARE(back->data, entry("a", 1, 1, "2024-05-01")->data);
        QCOMPARE(back->dataValue(QStringLiteral("notification_type_id")), boxstore::Value(11));
    }

    // A sliced write taken back leaves each row as it found it, where the
    // row is still the one it wrote: a second write that began while the
    // first was under way found the first's rows.
    void aTakenBackWriteLeavesTheRowsItFound()
    {
        AlertEnv env(false);
        env.storeAlert(5);
        QCoro::Task<UserAlertNotificationModelBox::Written> first =
            putInSlices(env.alerts(), {alertOf(5, 2), alertOf(6, 1)});
        // Makes sure the two writes overlap; if the first had already ended, the case under test
        // would not arise.
        QVERIFY(core::Registry::find<boxstore::BoxStore>().box(env.alerts().getBoxName())->isWritingSlices());
        QCoro::Task<UserAlertNotificationModelBox::Written> second =
            putInSlices(env.alerts(), {alertOf(6, 2), alertOf(7, 1)});
        const UserAlertNotificationModelBox::Written firstWritten = QCoro::waitFor(std::move(first));
        const UserAlertNotificationModelBox::Written secondWritten = QCoro::waitFor(std::move(second));
        const auto typesOf = [&env] {
            QList<int> types;
            // Packs id and type into one number: alert 5 of type 2 becomes 52.
            for (const auto &alert : env.alerts().getList())
                types << int(alert->notificationAlertId) * 10 + alert->notificationType;
            return types;
        };
        // The first write gave 5 type 2 and 6 type 1. The second then gave 6 type 2 and added 7.
        QCOMPARE(typesOf(), (QList<int>{71, 62, 52}));

        secondWritten.takeBack();
        // 7 had no row before the second write and goes. 6 returns to the type 1 that the first
        // write had given it.
        QCOMPARE(typesOf(), (QList<int>{61, 52}));
        // A later write of 5 is not the first's to take back.
        const auto later = alertOf(5, 1);
        env.alerts().putData(later);
        firstWritten.takeBack();
        // 6 goes because the first write found no such row, while 5 keeps the later row.
        QCOMPARE(typesOf(), (QList<int>{51}));
        // Compares pointers, since 51 alone would not tell this alert from another 5 of type 1.
        QCOMPARE(env.alerts().getList().front(), later);
    }
};

QTEST_MAIN(TestAlertStores)
#include "test_alert_stores.moc"
