// The three stores of the dashboards: per-user reads, orders, counts, the
// refresh and deletion updates, and what is written.

#include "../data/box/box_test_env.h"

#include "app/data/box/load_full_notification_image_model_box.h"
#include "app/data/box/on_demand_user_notification_list_model_box.h"
#include "app/data/box/user_notification_model_box.h"
#include "app/data/model/dashboard/user_dashboard_model.h"
#include "support/test_case.h"

#include <QTest>

namespace {

// Builds an unsaved record; the kind is stored as decimal text in typeId, so kind 1 becomes "1".
// Fields not set here keep the model's defaults, and a test that needs another one sets it before
// storing the record.
std::shared_ptr<OnDemandUserNotificationListModel> definition(qint64 id, int kind, qint64 user,
                                                              qint64 count = 0)
{
    auto record = std::make_shared<OnDemandUserNotificationListModel>();
    record->notificationId = id;
    record->typeId = QString::number(kind);
    record->userId = user;
    record->countUserNotifications = count;
    return record;
}

// The argument order is the snapshot's own id, then the definition it belongs to, then its owner:
// snapshot(103, 6, 5) is snapshot 103 of definition 6, owned by user 5.
std::shared_ptr<UserNotificationModel> snapshot(qint64 id, qint64 definitionId, qint64 user)
{
    auto record = std::make_shared<UserNotificationModel>();
    record->userNotificationId = id;
    record->notificationId = definitionId;
    record->userId = user;
    return record;
}

// Copies one id field out of the rows through a member pointer and keeps their order, so a
// comparison with a literal list checks the sorting as well as the content.
template <class R> QList<qint64> ids(const std::vector<std::shared_ptr<R>> &rows, qint64 R::*field)
{
    QList<qint64> result;
    for (const auto &row : rows)
        result.append((*row).*field);
    return result;
}

// Looked up at each call and not kept, since every test builds its own BoxTestEnv.
OnDemandUserNotificationListModelBox &definitions()
{
    return core::Registry::find<OnDemandUserNotificationListModelBox>();
}
UserNotificationModelBox &snapshots()
{
    return core::Registry::find<UserNotificationModelBox>();
}

// User 5 has dashboards 3, 12, 7, frame 20 and slide 30; user 6 has dashboard 40.
void storeDefinitions()
{
    // The ids go in as 3, 12, 7, neither rising nor falling, so a sorted result can't be mere
    // insertion order. Only 12 starts with a non-zero count.
    for (const auto &row : {definition(3, 1, 5), definition(12, 1, 5, 4), definition(7, 1, 5),
                            definition(20, 2, 5), definition(30, 3, 5), definition(40, 1, 6)})
        definitions().putData(row);
}

} // namespace

class TestDashboardStores : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void definitionsOfAKindHighestFirstForTheCurrentUser()
    {
        BoxTestEnv env(12, 5);
        // The boxes must be open before any store is used. A failed QVERIFY returns from the test
        // function, so nothing below runs on unopened boxes.
        QVERIFY(!openBoxesFailure());
        storeDefinitions();
        QCOMPARE(ids(definitions().getList(1), &OnDemandUserNotificationListModel::notificationId),
                 (QList<qint64>{12, 7, 3}));
        QCOMPARE(definitions().getLastNotificationId(1), 12);
        QCOMPARE(definitions().getCounts(1), 3);
        QCOMPARE(definitions().getCounts(2), 1);
        QCOMPARE(definitions().getCountUserNotifications(12), 4);
        QVERIFY(definitions().isNotEmpty(3));
        // The stores take the current user from this preference on each read: changing it is
        // enough to switch users, with no box reopened.
        env.preferences->setInt(QStringLiteral("user_id"), 6);
        QCOMPARE(ids(definitions().getList(1), &OnDemandUserNotificationListModel::notificationId),
                 (QList<qint64>{40}));
        // User 6 has nothing of kind 2. The last id and the count then answer 0, while getData
        // below throws for an id it can't give.
        QCOMPARE(definitions().getLastNotificationId(2), 0);
        QCOMPARE(definitions().getCounts(2), 0);
        QVERIFY(!definitions().isNotEmpty(2));
        QVERIFY_THROWS_EXCEPTION(NoElementError, definitions().getData(12));
    }

    void clearingAKindKeepsOtherKindsAndOtherUsers()
    {
        BoxTestEnv env(12, 5);
        QVERIFY(!openBoxesFailure());
        storeDefinitions();
        // Gives user 6 a row of the kind about to be cleared. Without it the last check could not
        // tell clearing by kind and user from clearing by kind alone.
        definitions().putData(definition(21, 2, 6));
        definitions().clearBoxData(2);
        QCOMPARE(definitions().getCounts(2), 0);
        QCOMPARE(definitions().getCounts(1), 3);
        QCOMPARE(definitions().getCounts(3), 1);
        env.preferences->setInt(QStringLiteral("user_id"), 6);
        QCOMPARE(definitions().getCounts(2), 1);
    }

    void updateLastDataChangesTheRecordOnScreen()
    {
        BoxTestEnv env(12, 5);
        QVERIFY(!openBoxesFailure());
        storeDefinitions();
        // Keeps the shared record itself, so the checks below see changes made in place without
        // reading the store again.
        const auto shown = definitions().getList(1).front(); // 12
        UserDashboardModel answer;
        answer.notificationId = 12;
        answer.userNotificationId = 900;
        answer.createdTime = QStringLiteral("2026-12-14 08:00:00");
        answer.lastImage = QStringLiteral("bmV3");
        answer.isChartData = false;
        // The update also counts the new snapshot: 12 goes from 4 to 5, and decreaseHistoryCount
        // then brings it back to 4.
        definitions().updateLastData(answer);
        QCOMPARE(shown->lastUserNotificationId, 900);
        QCOMPARE(shown->countUserNotifications, 5);
        QCOMPARE(shown->lastImage, QStringLiteral("bmV3"));
        QCOMPARE(shown->lastNotificationTime, QStringLiteral("2026-12-14 08:00:00"));
        definitions().decreaseHistoryCount(12);
        QCOMPARE(shown->countUserNotifications, 4);

        answer.notificationId = 40; // user 6's
        QVERIFY_THROWS_EXCEPTION(NoElementError, definitions().updateLastData(answer));
        env.preferences->setInt(QStringLiteral("user_id"), 6);
        // The answer still carried snapshot id 900, so 0 here shows that the refused update threw
        // before touching the other user's record.
        QCOMPARE(definitions().getData(40)->lastUserNotificationId, 0);
    }

    // The refreshing flag is the screen's: the box file never holds it as true.
    void theRefreshingFlagIsNeverWritten()
    {
        BoxTestEnv env(12, 5);
        QVERIFY(!openBoxesFailure());
        auto row = definition(9, 1, 5);
        row->isRefreshing = true;
        definitions().putData(row);
        QVERIFY(row->isRefreshing); // the object on screen keeps it
        auto fresh = definition(10, 1, 5);
        fresh->isRefreshing = true;
        // Replaces the whole kind, so row 9 goes and only row 10 is left for the file to hold.
        definitions().replaceKind(1, {fresh});
        // Closed first, so that the second store over the same folder reads what was written and
        // not the live objects, whose flag is still true.
        env.store().box(definitions().getBoxName())->close();
        boxstore::BoxStore reopened(env.storeFolder());
        // The adapters must be registered before the typed box is opened, because they decode its
        // records.
        for (auto &adapter : box_functions::recordAdapters())
            reopened.registerAdapter(std::move(adapter));
        const auto stored =
            reopened.openTypedBox<OnDemandUserNotificationListModel>(definitions().getBoxName()).values();
        QCOMPARE(stored.size(), size_t(1));
        QCOMPARE(stored.front()->notificationId, 10);
        QVERIFY(!stored.front()->isRefreshing);
    }

    void replacingAKindPutsTheNewRowsAndDropsTheMissingOnes()
    {
        BoxTestEnv env(12, 5);
        QVERIFY(!openBoxesFailure());
        storeDefinitions();
        // Row 12 is in both sets, 50 is new, and 3 and 7 are missing from the new set, which
        // leaves 50 and 12.
        definitions().replaceKind(1, {definition(12, 1, 5), definition(50, 1, 5)});
        QCOMPARE(ids(definitions().getList(1), &OnDemandUserNotificationListModel::notificationId),
                 (QList<qint64>{50, 12}));
        QCOMPARE(definitions().getCounts(2), 1);
        // User 6's dashboard 40 is of the replaced kind too, and must survive.
        env.preferences->setInt(QStringLiteral("user_id"), 6);
        QCOMPARE(definitions().getCounts(1), 1);
    }

    void snapshotsPerUserAndDefinitionNewestFirst()
    {
        BoxTestEnv env(12, 5);
        QVERIFY(!openBoxesFailure());
        // Snapshot 103 differs in definition and 104 in user, so each filter has one row to leave
        // out. The order expected below is by falling id.
        snapshots().putAll(
            {snapshot(101, 5, 5), snapshot(105, 5, 5), snapshot(103, 6, 5), snapshot(104, 5, 6)});
        QCOMPARE(ids(snapshots().getList(), &UserNotificationModel::userNotificationId),
                 (QList<qint64>{105, 103, 101}));
        QCOMPARE(ids(snapshots().getList(5), &UserNotificationModel::userNotificationId),
                 (QList<qint64>{105, 101}));
        QCOMPARE(snapshots().getCounts(5), 2);
        QCOMPARE(snapshots().getLastUserNotificationId(5), 105);
        QCOMPARE(snapshots().getLastUserNotificationId(7), 0);
        snapshots().deleteData(105);
        snapshots().deleteData(999); // absent: nothing happens
        // With 105 gone the last id falls back to 101, so it follows the rows still stored.
        QCOMPARE(snapshots().getLastUserNotificationId(5), 101);
        env.preferences->setInt(QStringLiteral("user_id"), 6);
        QCOMPARE(ids(snapshots().getList(), &UserNotificationModel::userNotificationId),
                 (QList<qint64>{104}));
    }

    // A refresh looks its definition and its snapshot up by id: found by
    // key, only the current user's, and an id no key can hold is simply absent.
    void lookUpsByIdFindOnlyTheCurrentUsersRow_data()
    {
        // The column names and types must match the QFETCH calls in the test, which runs once per
        // row with a new environment.
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("found");
        QTest::newRow("own") << qint64(12) << true;
        QTest::newRow("another user's") << qint64(40) << false;
        QTest::newRow("absent") << qint64(13) << false;
        QTest::newRow("negative") << qint64(-12) << false;
        // The value is 4294967308, whose low 32 bits are 12. A key cut to 32 bits would wrongly
        // find the user's own row.
        QTest::newRow("past 32 bits") << (qint64(1) << 32 | 12) << false;
    }

    void lookUpsByIdFindOnlyTheCurrentUsersRow()
    {
        QFETCH(qint64, id);
        QFETCH(bool, found);
        BoxTestEnv env(12, 5);
        QVERIFY(!openBoxesFailure());
        storeDefinitions();
        // The snapshots reuse ids 12 and 40 with the same owners as the definitions, so one id
        // column drives both stores.
        snapshots().putAll({snapshot(12, 3, 5), snapshot(40, 3, 6)});
        if (found) {
            QCOMPARE(definitions().getData(id)->notificationId, id);
            QVERIFY(snapshots().getData(id));
            QCOMPARE(snapshots().getData(id)->userNotificationId, id);
        } else {
            // The two stores report a miss differently: definitions throw, snapshots return null.
            QVERIFY_THROWS_EXCEPTION(NoElementError, definitions().getData(id));
            QVERIFY(!snapshots().getData(id));
        }
    }

    void fullImagesAreFoundByTheirId()
    {
        BoxTestEnv env(12, 5);
        QVERIFY(!openBoxesFailure());
        auto &fullImages = core::Registry::find<LoadFullNotificationImageModelBox>();
        auto record = std::make_shared<LoadFullNotificationImageModel>();
        record->userNotificationId = 77;
        record->status = true;
        fullImages.putData(record);
        QVERIFY(fullImages.isExist(77));
        QVERIFY(!fullImages.isExist(78));
        QVERIFY(!fullImages.isExist(-1));
        // Compares the pointers, so the store must hand back the very object that was put in, not
        // an equal copy.
        QCOMPARE(fullImages.getData(77).get(), record.get());
        fullImages.deleteData(77);
        QVERIFY(!fullImages.isExist(77));
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestDashboardStores)
#include "test_dashboard_stores.moc"
