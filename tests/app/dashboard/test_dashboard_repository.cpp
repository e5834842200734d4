// The dashboard repository against the local operations server and its demo
// data: local-first reads, server loads and what they replace, sync checks,
// refreshes, the full-screen cache and deletions.

#include "dashboard_env.h"
#include "history_answer.h"

#include "app/data/model/dashboard/user_dashboard_model.h"
#include "app/helpers/off_ui_thread.h"
#include "boxstore/box_store.h"
#include "boxstore/type_adapter.h"
#include "support/test_case.h"
#include "support/thread_pool_hold.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QThread>

#include <atomic>
#include <malloc.h>

using namespace dashtest;
using testsession::run;

namespace {

// The ids keep the order of the rows, so comparing the result with a list checks the sorting as
// well as the content.
QList<qint64> definitionIds(const std::vector<DashboardRepository::Definition> &rows)
{
    QList<qint64> ids;
    for (const auto &row : rows)
        ids.append(row->notificationId);
    return ids;
}

// Takes the snapshot's own id; notificationId would give the definition it belongs to, which is
// the same for a whole history.
QList<qint64> snapshotIds(const std::vector<DashboardRepository::Snapshot> &rows)
{
    QList<qint64> ids;
    for (const auto &row : rows)
        ids.append(row->userNotificationId);
    return ids;
}

// Two rows of the current user and one of another.
QByteArray threeRows()
{
    // The ids are deliberately neither rising nor falling, and 6 belongs to user 2. For user 1 the
    // expected result is 8, 4: the other user's row dropped and the highest id first.
    return R"([{"notification_id":4,"type_id":"1","user_id":1},{"notification_id":8,"type_id":"1","user_id":1},{"notification_id":6,"type_id":"1","user_id":2}])";
}

// The app's snapshot adapter, counting the snapshots it encodes, and those
// it encodes on the test's own thread (the UI thread).
class CountingSnapshotAdapter : public boxstore::TypeAdapterFor<UserNotificationModel> {
public:
    // The counters are static, so they outlast a single adapter and must be set to zero before a
    // measurement. They are atomic because write may run on several threads at once.
    static inline std::atomic<int> encoded{0};
    static inline std::atomic<int> onUiThread{0};

    // Reports the wrapped adapter's type id, so this one can take its place in a store; for the
    // same reason the bytes are left to the wrapped adapter. Two adapters with this id must not be
    // registered side by side.
    int typeId() const override { return _adapter.typeId(); }
    void write(boxstore::BinaryWriter &writer, const UserNotificationModel &value) const override
    {
        ++encoded;
        // The application object is created in main, on the thread the test slots run on, so its
        // thread is the one standing for the UI thread.
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            ++onUiThread;
        _adapter.write(writer, value);
    }
    UserNotificationModel read(boxstore::BinaryReader &reader) const override
    {
        return _adapter.read(reader);
    }
    void skipObject(boxstore::BinaryReader &reader) const override { _adapter.skipObject(reader); }

private:
    UserNotificationModelAdapter _adapter;
};

QByteArray inData(const QByteArray &rows)
{
    return R"({"status":true,"data":)" + rows + "}";
}

// The bytes the heap has given out and not taken back, every thread's.
qint64 heapInUse()
{
    // glibc counts blocks it maps singly, as it does for large requests, apart from those in its
    // arenas. Both are added, or a big buffer would be missing from the sum.
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

} // namespace

// Each test builds its own DashboardEnv, so stored records, prepared replies and counted requests
// do not carry over. The helpers take definition(id, kind, user, count of snapshots) and
// snapshot(id, definition id, user). run drives a repository call to its end and gives an outcome:
// a value on success, apiMessage for an error answer of the server, otherError for any other
// failure.
class TestDashboardRepository : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void aKindWithStoredDefinitionsIsReadWithoutARequest()
    {
        DashboardEnv env;
        env.definitions().putData(definition(3, 1, 1));
        env.definitions().putData(definition(9, 1, 1));
        // The second argument asks for the local store first; the tests that pass false go to the
        // server even when rows are stored. The rows were put in as 3, 9 and must come back as 9,
        // 3.
        const auto outcome = run(env.repository->getOnDemandUserNotificationList(1, true));
        QVERIFY(outcome.value);
        QCOMPARE(definitionIds(*outcome.value), (QList<qint64>{9, 3}));
        QVERIFY(env.server().requestsTo(QStringLiteral("/on-demand-user-notification")).isEmpty());
    }

    void aKindWithoutStoredDefinitionsLoadsTheFirstPageFromTheServer()
    {
        DashboardEnv env;
        // Only the requested kind counts as stored: this definition of kind 2 must not keep a
        // request for kind 1 from going to the server.
        env.definitions().putData(definition(3, 2, 1)); // a frame: another kind
        const auto outcome = run(env.repository->getOnDemandUserNotificationList(1, true));
        QVERIFY(outcome.value);
        QCOMPARE(definitionIds(*outcome.value), (QList<qint64>{108, 107, 106, 105, 104, 103, 102, 101}));
        const auto requests = env.server().requestsTo(QStringLiteral("/on-demand-user-notification"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).query.queryItemValue(QStringLiteral("type_id")), QStringLiteral("1"));
        QCOMPARE(requests.at(0).query.queryItemValue(QStringLiteral("per_page")), QStringLiteral("1000"));
        QCOMPARE(requests.at(0).header("Authorization"), QByteArray("Bearer token-1"));
        // The stored rows carry their pictures and widgets.
        const auto first = env.definitions().getData(108);
        // fromBase64 skips characters outside the alphabet instead of failing, so the check on the
        // decoded bytes shows that the text holds some Base64 data, not that it is a picture.
        QVERIFY(!first->lastImage.isEmpty());
        QVERIFY(!QByteArray::fromBase64(first->lastImage.toLatin1()).isEmpty());
        QCOMPARE(env.definitions().getData(106)->chartData.size(), size_t(3));
        // A load replaces the stored definitions of its own kind and no others. Clearing the whole
        // box would bring this count to 0.
        QCOMPARE(env.definitions().getCounts(2), 1); // the frame stays
    }

    // The list may come bare or under "data". An empty list is a valid answer and not a failure,
    // so it also replaces what was stored and leaves nothing.
    void bothAnswerFormsGiveTheSameRows_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("a list") << threeRows() << QList<qint64>{8, 4};
        QTest::newRow("an object with data") << inData(threeRows()) << QList<qint64>{8, 4};
        QTest::newRow("an empty list") << QByteArray("[]") << QList<qint64>{};
        QTest::newRow("an object with an empty list") << QByteArray(R"({"data":[]})") << QList<qint64>{};
    }

    void bothAnswerFormsGiveTheSameRows()
    {
        QFETCH(QByteArray, body);
        QFETCH(QList<qint64>, ids);
        DashboardEnv env;
        // Has an id that none of the answers contain, so it shows whether an answer replaces the
        // stored rows or is merged into them. Merging would leave 99 in the list checked at the
        // end.
        env.definitions().putData(definition(99, 1, 1));
        env.server().setReply("GET", QStringLiteral("/on-demand-user-notification"), ops::Reply::json(body));
        const auto outcome = run(env.repository->getOnDemandUserNotificationList(1, false));
        QVERIFY(outcome.value);
        QCOMPARE(definitionIds(*outcome.value), ids);
        QCOMPARE(definitionIds(env.definitions().getList(1)), ids); // 99 is gone
    }

    // A load that fails keeps what was stored, so the list still shows it.
    void aFailedLoadKeepsTheStoredDefinitions_data()
    {
        // apiFailure tells the two ways of failing apart: an error status gives apiMessage, while
        // an answer with status 200 that cannot be read gives otherError.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("apiFailure");
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"down"})") << true;
        // The first row is complete and the second has no type_id. One bad row fails the whole
        // answer, and it must do so before anything is written: otherwise row 1 would have taken
        // the place of the stored definition 3.
        QTest::newRow("a row without its kind")
            << 200 << QByteArray(R"([{"notification_id":1,"type_id":"1"},{"notification_id":2}])") << false;
        QTest::newRow("neither list nor data") << 200 << QByteArray(R"({"status":true})") << false;
    }

    void aFailedLoadKeepsTheStoredDefinitions()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, apiFailure);
        DashboardEnv env;
        env.definitions().putData(definition(3, 1, 1));
        env.server().setReply("GET", QStringLiteral("/on-demand-user-notification"),
                              ops::Reply::json(body, status));
        const auto outcome = run(env.repository->getOnDemandUserNotificationList(1, false));
        QVERIFY(!outcome.value);
        QCOMPARE(bool(outcome.apiMessage), apiFailure);
        QCOMPARE(bool(outcome.otherError), !apiFailure);
        QCOMPARE(definitionIds(env.definitions().getList(1)), (QList<qint64>{3}));
    }

    void syncChecksSendTheHighestStoredId()
    {
        DashboardEnv env;
        // The second argument is the highest id the caller has stored, 0 when it has none. With 0
        // the server reports something to load; with 206 it reports nothing new.
        auto outcome = run(env.repository->getOnDemandUserNotificationSync(2, 0));
        QVERIFY(outcome.value);
        QVERIFY(outcome.value->sync); // the server has frames, none stored
        outcome = run(env.repository->getOnDemandUserNotificationSync(2, 206));
        QVERIFY(outcome.value && !outcome.value->sync);
        const auto requests = env.server().requestsTo(QStringLiteral("/on-demand-user-notification"));
        QCOMPARE(requests.at(0).query.queryItemValue(QStringLiteral("sync_notification_id")),
                 QStringLiteral("0"));
        QCOMPARE(requests.at(1).query.queryItemValue(QStringLiteral("sync_notification_id")),
                 QStringLiteral("206"));
        // A sync check asks for a yes or no, not for rows, so it goes to the same path as a load
        // but without a page size.
        QVERIFY(!requests.at(0).query.hasQueryItem(QStringLiteral("per_page")));
    }

    void aRefreshKeepsItsFullImageOnlyWhenTheServerMadeOne_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("kept");
        // A full image is stored when two conditions hold: the status is true and the answer names
        // its snapshot. The rows below each break one of them.
        QTest::newRow("made")
            << QByteArray(R"({"status":true,"user_notification_id":55,"image":"aW1n","notification_id":3})")
            << true;
        QTest::newRow("refused") << QByteArray(R"({"status":false,"user_notification_id":56})") << false;
        QTest::newRow("no snapshot id") << QByteArray(R"({"status":true,"image":"aW1n"})") << false;
    }

    void aRefreshKeepsItsFullImageOnlyWhenTheServerMadeOne()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, kept);
        DashboardEnv env;
        env.server().setReply("GET", QStringLiteral("/user-dashboard"), ops::Reply::json(body));
        const auto outcome = run(env.repository->getUserDashboard(5003));
        QVERIFY(outcome.value);
        QCOMPARE(env.server()
                     .requestsTo(QStringLiteral("/user-dashboard"))
                     .at(0)
                     .query.queryItemValue(QStringLiteral("notification_user_id")),
                 QStringLiteral("5003"));
        // The id is read from the answer because the request carries a different one, 5003. In the
        // row without a snapshot id it is 0, and an image stored under 0 would belong to no
        // snapshot.
        const qint64 id = outcome.value->userNotificationId;
        QCOMPARE(env.fullImages().getIterable().size(), size_t(kept ? 1 : 0));
        if (kept)
            QCOMPARE(env.fullImages().getData(id)->image, QStringLiteral("aW1n"));
    }

    void aFullImageIsAskedForOnceAndThenServedFromTheStore()
    {
        DashboardEnv env;
        // The snapshot is stored for user 1 first, because a stored full image is served only when
        // its snapshot is known to be the current user's. Without this line the second call would
        // go to the server too.
        env.snapshots().putData(snapshot(10814, 108, 1));
        auto first = run(env.repository->getLoadFullNotificationImage(10814));
        QVERIFY(first.value && (*first.value)->status);
        QVERIFY(!(*first.value)->image.isEmpty());
        auto second = run(env.repository->getLoadFullNotificationImage(10814));
        QVERIFY(second.value);
        QCOMPARE(env.server().requestsTo(QStringLiteral("/load-full-notification-image")).size(), 1);
    }

    void aRefusedFullImageIsAskedForAgain()
    {
        DashboardEnv env;
        env.snapshots().putData(snapshot(31, 3, 1));
        env.server().setReply("GET", QStringLiteral("/load-full-notification-image"),
                              ops::Reply::json(R"({"status":false,"user_notification_id":31})"));
        // A refusal still reaches the caller as a value, with its status false, but it is not
        // stored. The second call therefore asks again, which makes two requests, and a picture
        // the server makes later can still be fetched.
        QVERIFY(run(env.repository->getLoadFullNotificationImage(31)).value);
        QVERIFY(run(env.repository->getLoadFullNotificationImage(31)).value);
        QCOMPARE(env.server().requestsTo(QStringLiteral("/load-full-notification-image")).size(), 2);
        QVERIFY(!env.fullImages().isExist(31));
    }

    // The full-screen store carries no user: an entry that is not one of the
    // current user's snapshots is left to the server.
    void anotherUsersFullImageCountsAsAbsent()
    {
        DashboardEnv env;
        // The image is in the store, yet its snapshot belongs to user 2, so the call for user 1
        // has to make a request. That request is the one still counted at the end of the test.
        env.fullImages().putData(fullImage(10814));
        env.snapshots().putData(snapshot(10814, 108, 2)); // user 2's snapshot
        const auto outcome = run(env.repository->getLoadFullNotificationImage(10814));
        QVERIFY(outcome.value);
        QCOMPARE(env.server().requestsTo(QStringLiteral("/load-full-notification-image")).size(), 1);
        // The current user's own snapshot is served from the store.
        env.fullImages().putData(fullImage(4242));
        // Snapshot 4242 itself is not stored. It counts as the user's own because one of the
        // user's definitions names it as its latest, so its image comes from the store and the
        // number of requests stays at 1.
        auto mine = definition(42, 1, 1);
        mine->lastUserNotificationId = 4242;
        env.definitions().putData(mine);
        QVERIFY(run(env.repository->getLoadFullNotificationImage(4242)).value);
        QCOMPARE(env.server().requestsTo(QStringLiteral("/load-full-notification-image")).size(), 1);
    }

    void historyIsLocalOnlyWhenTheStoreHoldsTheWholeHistory()
    {
        DashboardEnv env;
        // The last argument says that the server holds 2 snapshots of this definition. Two are
        // stored below, so the history is complete and no request is needed.
        env.definitions().putData(definition(103, 1, 1, 2));
        env.snapshots().putAll({snapshot(10301, 103, 1), snapshot(10302, 103, 1)});
        auto local = run(env.repository->getUserNotificationList(103, true));
        QVERIFY(local.value);
        QCOMPARE(snapshotIds(*local.value), (QList<qint64>{10302, 10301}));
        QVERIFY(env.server().requestsTo(QStringLiteral("/user-notification")).isEmpty());

        // Changes the stored record through the pointer that getData returns. The definition now
        // speaks of 3 snapshots while 2 are stored, so the same call has to load the history from
        // the server.
        env.definitions().getData(103)->countUserNotifications = 3;
        auto server = run(env.repository->getUserNotificationList(103, true));
        QVERIFY(server.value);
        QCOMPARE(snapshotIds(*server.value), (QList<qint64>{10303, 10302, 10301}));
        const auto request = env.server().requestsTo(QStringLiteral("/user-notification")).at(0);
        QCOMPARE(request.query.queryItemValue(QStringLiteral("notification_id")), QStringLiteral("103"));
        QCOMPARE(request.query.queryItemValue(QStringLiteral("user_notification_id")), QStringLiteral("0"));
        // Three and not five: the two snapshots already stored are not kept a second time beside
        // the loaded ones.
        QCOMPARE(env.snapshots().getCounts(103), 3);
    }

    // The user reports have no definition: they come from the server.
    void theUsersReportsAreLoadedFromTheServer()
    {
        DashboardEnv env;
        // Definition id 0 stands for the user reports. Although local reading is asked for, no
        // definition gives a count to compare the store with, so the call goes to the server.
        const auto outcome = run(env.repository->getUserNotificationList(0, true));
        QVERIFY(outcome.value);
        QCOMPARE(outcome.value->size(), size_t(24));
        // all_of is true for an empty range, so this check means something only after the size has
        // been verified above.
        QVERIFY(std::all_of(outcome.value->begin(), outcome.value->end(),
                            [](const auto &row) { return row->moduleId != 0; }));
        const auto request = env.server().requestsTo(QStringLiteral("/user-notification")).at(0);
        QCOMPARE(request.query.queryItemValue(QStringLiteral("notification_id")), QStringLiteral("0"));
    }

    // A key that carries a direction control is another key: it stands in
    // for neither the snapshot's id nor its name, whichever comes last.
    void aKeyWithADirectionControlStandsForNoOther()
    {
        DashboardEnv env;
        env.server().setReply(
            "GET", QStringLiteral("/user-notification"),
            ops::Reply::json(R"([{"user_notification_id":990002,"notification_id":0,"user_id":1,)"
                             R"("module_id":12,"frequency_special_type":2,"notification_name":"Chiller",)"
                             R"("user_notification\u2066_id":990003,"notification_\u202Ename":"X"}])"));
        const auto outcome = run(env.repository->getUserNotificationList(0, true));
        QVERIFY(outcome.value);
        // Joins id and name into one text, so a single comparison covers both. It is applied to
        // the returned rows and to the stored ones, since either could have taken the wrong key.
        const auto named = [](const std::vector<DashboardRepository::Snapshot> &rows) {
            QStringList out;
            for (const auto &row : rows)
                out << QString::number(row->userNotificationId) + QLatin1Char(' ') + row->notificationName;
            return out;
        };
        QCOMPARE(named(*outcome.value), QStringList{"990002 Chiller"});
        QCOMPARE(named(env.snapshots().getList(0)), QStringList{"990002 Chiller"});
    }

    // The snapshots of a server answer reach the UI thread with their box
    // frames made: its write appends their bytes and encodes none of them.
    void snapshotsFromTheServerAreEncodedOffTheUiThread()
    {
        DashboardEnv env;
        // A second store in its own folder of the session's directory, because the counting
        // adapter has to take the place of the ordinary one from the start.
        boxstore::BoxStore store(env.session.dir.filePath(QStringLiteral("counted")));
        auto counting = std::make_shared<CountingSnapshotAdapter>();
        // All the app's adapters are registered except the one with the snapshots' type id, which
        // is left free for the counting adapter registered after the loop.
        for (auto &adapter : box_functions::recordAdapters())
            if (adapter->typeId() != counting->typeId())
                store.registerAdapter(std::move(adapter));
        store.registerAdapter(counting);
        // Moves the snapshot box to the counted store, so the repository writes there without
        // knowing of it. The adapters must be in place by then.
        env.snapshots().openBoxIn(store);
        CountingSnapshotAdapter::encoded = 0;
        CountingSnapshotAdapter::onUiThread = 0;
        const auto outcome = run(env.repository->getUserNotificationList(0, true));
        QVERIFY(outcome.value);
        QCOMPARE(outcome.value->size(), size_t(24));
        // Shows that the snapshots did reach the box; without it, a count of 0 on the UI thread
        // could simply mean that nothing was written.
        QCOMPARE(env.snapshots().getList(0).size(), size_t(24));
        QCOMPARE(CountingSnapshotAdapter::onUiThread.load(), 0);
        // 24 encodings for 24 snapshots: each was encoded once, on a worker, and the write into
        // the box reused those bytes.
        QCOMPARE(CountingSnapshotAdapter::encoded.load(), 24);
    }

    void aConfirmedDeletionRemovesTheSnapshotLocally()
    {
        DashboardEnv env;
        // The count is 3 while two snapshots are stored, so the 2 expected after the deletion must
        // come from lowering the definition's count. Counting the stored rows would give 1.
        env.definitions().putData(definition(103, 1, 1, 3));
        env.snapshots().putAll({snapshot(10302, 103, 1), snapshot(10303, 103, 1)});
        env.fullImages().putData(fullImage(10303));
        const auto outcome = run(env.repository->deleteUserNotification(10303, 103));
        QVERIFY(outcome.value && outcome.value->status);
        const auto request = env.server().requestsTo(QStringLiteral("/user-notification")).at(0);
        QCOMPARE(request.method, QByteArray("POST"));
        // Compared as objects and not as text, so the order of the keys in the body does not
        // matter.
        QCOMPARE(QJsonDocument::fromJson(request.body).object(),
                 (QJsonObject{{QStringLiteral("user_notification_id"), 10303},
                              {QStringLiteral("is_deleted"), 1}}));
        QCOMPARE(snapshotIds(env.snapshots().getList(103)), (QList<qint64>{10302}));
        QCOMPARE(env.definitions().getCountUserNotifications(103), 2);
        // The full image has a store of its own and would otherwise remain there after its
        // snapshot is gone.
        QVERIFY(!env.fullImages().isExist(10303));
    }

    void aRefusedDeletionChangesNothing()
    {
        DashboardEnv env;
        env.definitions().putData(definition(103, 1, 1, 1));
        env.snapshots().putData(snapshot(10301, 103, 1));
        env.server().setReply("POST", QStringLiteral("/user-notification"),
                              ops::Reply::json(R"({"status":false})"));
        // A refusal is a readable answer with a false status, so it arrives as a value and not as
        // an error. The caller has to look at the status, and the message is the default because
        // the answer has none.
        const auto outcome = run(env.repository->deleteUserNotification(10301, 103));
        QVERIFY(outcome.value && !outcome.value->status);
        QCOMPARE(outcome.value->message, QStringLiteral("Internal Error!"));
        QCOMPARE(env.snapshots().getCounts(103), 1);
        QCOMPARE(env.definitions().getCountUserNotifications(103), 1);
    }

    void aSnapshotIsReadFromTheStoreFirst()
    {
        DashboardEnv env;
        env.snapshots().putData(snapshot(10305, 103, 1));
        // 10305 is in the store and is answered without a request. 10501 is not, so it is fetched
        // and then stored under the definition its answer names, 105, since the call itself passes
        // only the snapshot's id.
        QVERIFY(run(env.repository->getUserNotification(10305)).value);
        QVERIFY(env.server().requestsTo(QStringLiteral("/user-notification")).isEmpty());
        const auto fetched = run(env.repository->getUserNotification(10501));
        QVERIFY(fetched.value);
        QCOMPARE((*fetched.value)->notificationId, 105);
        QCOMPARE(env.snapshots().getCounts(105), 1);
    }

    // Stored under 0 it would stand for a snapshot that does not exist.
    void aSnapshotAnswerWithoutItsIdIsNotStored()
    {
        DashboardEnv env;
        env.server().setReply("GET", QStringLiteral("/user-notification"),
                              ops::Reply::json(R"({"notification_id":105,"user_id":1})"));
        // The missing id makes the call fail with otherError, as the server did answer, but not
        // with a usable snapshot.
        const auto outcome = run(env.repository->getUserNotification(10599));
        QVERIFY(!outcome.value);
        QVERIFY(outcome.otherError);
        // The length of the whole box is checked, not the list of definition 105, so a record
        // stored under any key would be noticed.
        const auto box = core::Registry::find<boxstore::BoxStore>().box(env.snapshots().getBoxName());
        QCOMPARE(box->length(), 0);
    }

    // An answer read for a session that has ended (a sign-out, then the
    // other user signed in) is never stored nor handed on, and the records
    // read from it are freed on a worker, as the list a page replaces is:
    // here they are still held while the workers that free them wait.
    void theAnswerOfAnEndedSessionIsFreedOnAWorker()
    {
        DashboardEnv env;
        const QByteArray body = chartHistory(3000);
        const std::shared_ptr<boxstore::Box> box =
            core::Registry::find<boxstore::BoxStore>().box(env.snapshots().getBoxName());
        const qsizetype storedBefore = box->length();
        // Occupies the worker pool before the task is made, so the reading of the answer waits
        // there until release() below. This gives the test time to change the user in between.
        testsupport::ThreadPoolHold worker(&off_ui_thread::pool());
        QCoro::Task<testsession::Outcome<std::vector<DashboardRepository::Snapshot>>> kept =
            testsession::catching(env.repository->keepSnapshots(
                ApiResponse::received(200, body, ListAnswer::byElement), BaseRepository::answerOwner()));
        // The owner of the answer was taken above, while user 1 was signed in. Changing the user
        // now, before the reading has begun, makes the answer belong to an ended session by the
        // time it is read.
        env.setUser(2);
        {
            // What is let go waits in the global pool, which nothing here paints with.
            testsupport::ThreadPoolHold freeing;
            // Measured while the reading is still held back: the body is already in memory and
            // does not count, and what is added from here on is chiefly the records read from it.
            const qint64 before = heapInUse();
            worker.release();
            const auto outcome = QCoro::waitFor(std::move(kept));
            // The call ends with the error for a changed session, so the caller gets no rows. The
            // type is recognised by its text, since the outcome keeps only the message.
            QCOMPARE(outcome.otherError, QString::fromUtf8(SessionChangedError().what()));
            // Taken while the global pool is still held, so a release handed to it cannot have
            // run. The records of 3000 rows should then still fill more than 4 MiB (4194304
            // bytes); had they been freed on this thread, the difference would be small.
            const qint64 held = heapInUse() - before;
            QVERIFY2(
                held > 4 * 1024 * 1024,
                qPrintable(
                    QStringLiteral("the records read were freed on the UI thread: %1 bytes held").arg(held)));
        }
        // The hold ended with the block, so the waiting release can run now. The test waits for
        // it, up to 30 seconds, so that no work is left running when the environment is torn down.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
        QCOMPARE(box->length(), storedBefore);
    }
};

// A QCoreApplication is enough here: it provides the event loop the awaited calls need and the
// thread that CountingSnapshotAdapter compares with.
QTEST_GUILESS_MAIN(TestDashboardRepository)
#include "test_dashboard_repository.moc"
