/*
 * Checks the counting queries of two holders against rows put straight into their boxes. A test
 * opens the boxes for server 12 and user 5, writes records through a typed box of the same name,
 * then asks the holder from the registry. The typed box and the holder share the stored rows, so
 * the name's ending must match the server code given to the environment.
 */
#include "box_test_env.h"

#include "app/data/box/app_remote_message_model_box.h"
#include "app/data/box/on_demand_user_notification_list_model_box.h"
#include "boxstore/box_error.h"
#include "support/test_case.h"

#include <QtTest>

namespace {

std::shared_ptr<OnDemandUserNotificationListModel> definition(qint64 id, const QString &kind, qint64 user)
{
    auto record = std::make_shared<OnDemandUserNotificationListModel>();
    record->notificationId = id;
    record->typeId = kind;
    record->userId = user;
    return record;
}

// The user id is passed as a stored value rather than as text, because entries may carry it as
// text or as a number and the tests need both.
std::shared_ptr<AppRemoteMessageModel> message(const QString &id, const boxstore::Value &user, bool viewed)
{
    auto entry = std::make_shared<AppRemoteMessageModel>();
    entry->messageId = id;
    entry->isViewed = viewed;
    entry->data = {{boxstore::Value("notification_id"), boxstore::Value("1")},
                   {boxstore::Value("user_id"), user}};
    return entry;
}

} // namespace

class TestHolderQueries : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void operationsBeforeOpeningFail()
    {
        BoxTestEnv env(12, 5);
        QVERIFY_THROWS_EXCEPTION(boxstore::BoxError,
                                 core::Registry::find<OnDemandUserNotificationListModelBox>().getCounts(1));
        QVERIFY_THROWS_EXCEPTION(boxstore::BoxError,
                                 core::Registry::find<AppRemoteMessageModelBox>().unViewedCount());
    }

    void definitionCountsAndLastIdPerKindAndUser_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("lastId");
        // Of the rows put below, ids 40, 3 and 12 have kind 1 and user 5, so the count is 3. The
        // last id is the highest one, 40, although it is put first; 90 is higher but belongs to
        // user 6.
        QTest::newRow("dashboards") << 1 << 3 << qint64(40);
        QTest::newRow("frames") << 2 << 1 << qint64(7);
        QTest::newRow("slides: none") << 3 << 0 << qint64(0);
    }

    void definitionCountsAndLastIdPerKindAndUser()
    {
        QFETCH(int, kind);
        QFETCH(int, count);
        QFETCH(qint64, lastId);
        BoxTestEnv env(12, 5);
        QCoro::waitFor(box_functions::openBoxes());
        auto box = env.store().typedBox<OnDemandUserNotificationListModel>(
            QStringLiteral("OnDemandUserNotificationListModelBoxUpdateV3_12"));
        box.put(40, definition(40, "1", 5));
        box.put(3, definition(3, "1", 5));
        box.put(12, definition(12, "1", 5));
        box.put(90, definition(90, "1", 6)); // another user's
        box.put(7, definition(7, "2", 5));
        // The kind is compared as text. Read as a number, this row would raise the count for kind
        // 2 from 1 to 2 and its last id from 7 to 8.
        box.put(8, definition(8, " 2", 5)); // not the decimal text of a kind

        auto &holder = core::Registry::find<OnDemandUserNotificationListModelBox>();
        QCOMPARE(holder.getCounts(kind), count);
        QCOMPARE(holder.getLastNotificationId(kind), lastId);
    }

    void theCurrentUserIsReadAtEachCall()
    {
        BoxTestEnv env(12, 5);
        QCoro::waitFor(box_functions::openBoxes());
        auto box = env.store().typedBox<OnDemandUserNotificationListModel>(
            QStringLiteral("OnDemandUserNotificationListModelBoxUpdateV3_12"));
        box.put(1, definition(1, "1", 5));
        box.put(2, definition(2, "1", 6));
        auto &holder = core::Registry::find<OnDemandUserNotificationListModelBox>();
        QCOMPARE(holder.getLastNotificationId(1), 1);
        // The same holder is asked again without reopening anything: a user id remembered from the
        // first call would give 1 once more instead of 2.
        env.preferences->setInt(QStringLiteral("user_id"), 6);
        QCOMPARE(holder.getLastNotificationId(1), 2);
    }

    void unViewedCountSeesTheCurrentUsersUnopenedEntries()
    {
        BoxTestEnv env(12, 5);
        QCoro::waitFor(box_functions::openBoxes());
        auto box =
            env.store().typedBox<AppRemoteMessageModel>(QStringLiteral("AppRemoteMessageModelBoxV4_12"));
        auto &holder = core::Registry::find<AppRemoteMessageModelBox>();
        QCOMPARE(holder.unViewedCount(), 0);

        box.put("a", message("a", boxstore::Value("5"), false));
        box.put("b", message("b", boxstore::Value(5), false)); // a mirrored alert's number
        box.put("c", message("c", boxstore::Value("5"), true));
        box.put("d", message("d", boxstore::Value("6"), false));
        box.put("e", message("e", boxstore::Value("five"), false));
        // Only a and b count, one with the user id as text and one as a number. c is viewed, d
        // belongs to user 6, and the text in e is no number, which must leave the entry out rather
        // than fail the query.
        QCOMPARE(holder.unViewedCount(), 2);

        // Changes the record the box holds, with no put afterwards; the next count must see it,
        // leaving only b.
        box.get("a")->isViewed = true;
        QCOMPARE(holder.unViewedCount(), 1);
    }
};

QTEST_GUILESS_MAIN(TestHolderQueries)
#include "test_holder_queries.moc"
