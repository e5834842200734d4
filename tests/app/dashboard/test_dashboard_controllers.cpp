// The history, refresh and full-screen controllers against the local
// operations server: load states, the sync flag, insertions, deletions and
// the focused report.

#include "dashboard_env.h"

#include "app/controller/dashboard/load_full_notification_image_controller.h"
#include "app/controller/dashboard/user_dashboard_controller.h"
#include "app/controller/dashboard/user_notification_controller.h"
#include "app/navigation/navigator.h"
#include "support/test_case.h"

#include <QStackedWidget>
#include <QTest>

#include <boost/json.hpp>

using namespace dashtest;

namespace {

// Returns the ids in list order, so one comparison checks both the contents and the sorting.
QList<qint64> listed(const UserNotificationController &controller)
{
    QList<qint64> ids;
    for (const auto &row : controller.userNotificationList())
        ids.append(row->userNotificationId);
    return ids;
}

// A notification-centre entry of user 1; entries made later are newer.
std::shared_ptr<AppRemoteMessageModel> message(const QString &id, const char *type, qint64 snapshotId, bool focused,
                                               const char *createdTime)
{
    auto entry = std::make_shared<AppRemoteMessageModel>();
    entry->messageId = id;
    entry->isFocused = focused;
    // Ids are stored as text here. In these tests type "2" is a report and "1" an alert.
    entry->data = {{boxstore::Value("notification_type"), boxstore::Value(QString::fromLatin1(type))},
                   {boxstore::Value("notification_id"), boxstore::Value(QString::number(snapshotId))},
                   {boxstore::Value("user_id"), boxstore::Value("1")},
                   {boxstore::Value("created_time"), boxstore::Value(QString::fromLatin1(createdTime))}};
    return entry;
}

// Writes straight into the box behind the holder, with the message id as key. The store and the
// holder come from the registry, so a DashboardEnv must exist first.
void putMessage(const std::shared_ptr<AppRemoteMessageModel> &entry)
{
    auto &messages = core::Registry::find<AppRemoteMessageModelBox>();
    boxstore::TypedBox<AppRemoteMessageModel> box =
        core::Registry::find<boxstore::BoxStore>().typedBox<AppRemoteMessageModel>(messages.getBoxName());
    box.put(entry->messageId, entry);
}

} // namespace

// Each test builds its own DashboardEnv and runs the controllers' coroutines to their end with
// QCoro::waitFor. Where the server's own data does not fit the case, setReply() puts a fixed
// answer in its place.
class TestDashboardControllers : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void aCompleteStoredHistoryIsShownThenCheckedWithTheServer()
    {
        DashboardEnv env;
        // The count of 2 matches the two snapshots stored below, which makes the stored history
        // complete, so the call with true can answer from the store.
        env.definitions().putData(definition(103, 1, 1, 2));
        env.snapshots().putAll({snapshot(10301, 103, 1), snapshot(10302, 103, 1)});
        UserNotificationController controller(env.repository);
        controller.setNotificationId(103);
        QCoro::waitFor(controller.getUserNotificationList(true));
        QCOMPARE(controller.status().kind, LoadState::success);
        // The rows were stored in ascending order but are listed newest first.
        QCOMPARE(listed(controller), (QList<qint64>{10302, 10301}));
        // The server holds 10303: newer than the last stored one.
        QTRY_VERIFY(controller.isSyncing());
        // The check goes on after the awaited call has returned, so the log is read only once the
        // sync flag is up. A single request shows that the list itself did not come from the
        // server.
        const auto requests = env.server().requestsTo(QStringLiteral("/user-notification"));
        QCOMPARE(requests.size(), 1);
        // The newest stored id goes along, so the server can tell whether it holds anything later.
        QCOMPARE(requests.at(0).query.queryItemValue(QStringLiteral("sync_user_notification_id")),
                 QStringLiteral("10302"));

        // With false the history is fetched from the server. That brings in 10303 and, on success,
        // lowers the flag.
        QCoro::waitFor(controller.getUserNotificationList(false));
        QCOMPARE(listed(controller), (QList<qint64>{10303, 10302, 10301}));
        QVERIFY(!controller.isSyncing());
    }

    void anEmptyServerHistoryShowsTheEmptyStateAndKeepsTheSyncFlag()
    {
        DashboardEnv env;
        env.server().setReply("GET", QStringLiteral("/user-notification"), ops::Reply::json("[]"));
        UserNotificationController controller(env.repository);
        controller.setNotificationId(103);
        // Raised by hand, so that the last check proves the empty answer left it alone.
        controller.setSyncing(true);
        QCoro::waitFor(controller.getUserNotificationList(false));
        QCOMPARE(controller.status().kind, LoadState::empty);
        QVERIFY(controller.isSyncing());
    }

    void aFailedHistoryShowsTheMessage()
    {
        DashboardEnv env;
        // Valid JSON, but an object where a list of snapshots is expected.
        env.server().setReply("GET", QStringLiteral("/user-notification"), ops::Reply::json(R"({"x":1})"));
        UserNotificationController controller(env.repository);
        controller.setNotificationId(103);
        QCoro::waitFor(controller.getUserNotificationList(false));
        QCOMPARE(controller.status().kind, LoadState::error);
        QVERIFY(!controller.status().message.isEmpty());
    }

    // The store keeps one row per id, its later copy: a history answer that
    // holds an id twice lists that row once, where the id first came.
    void anIdAnsweredTwiceIsListedOnce()
    {
        DashboardEnv env;
        const auto row = [](qint64 id, const char *name) {
            return boost::json::object{{"user_notification_id", id},
                                       {"notification_id", 103},
                                       {"notification_name", name},
                                       {"created_time", "2026-12-10 06:00:00"},
                                       {"user_id", 1}};
        };
        // 10305 comes at positions 0 and 2. The list keeps position 0 but takes the name from
        // position 2, which leaves three rows out of four.
        const boost::json::array rows{row(10305, "First copy"), row(10304, "Other"), row(10305, "Later copy"),
                                      row(10303, "Oldest")};
        env.server().setReply("GET", QStringLiteral("/user-notification"),
                              ops::Reply::json(QByteArray::fromStdString(boost::json::serialize(rows))));
        UserNotificationController controller(env.repository);
        controller.setNotificationId(103);
        QCoro::waitFor(controller.getUserNotificationList(false));
        QCOMPARE(controller.status().kind, LoadState::success);
        QCOMPARE(listed(controller), (QList<qint64>{10305, 10304, 10303}));
        QCOMPARE(controller.userNotificationList().front()->notificationName, QStringLiteral("Later copy"));
        // The box must agree with the list, in the number of rows as well as in the copy kept.
        const auto stored = env.snapshots().getList(103);
        QCOMPARE(stored.size(), size_t(3));
        QCOMPARE(stored.front()->notificationName, QStringLiteral("Later copy"));
    }

    void aNewSnapshotIsListedOnce()
    {
        DashboardEnv env;
        UserNotificationController controller(env.repository);
        QCoro::waitFor(controller.addUserNotification(10501));
        // The second call finds the id already listed and must not add another row.
        QCoro::waitFor(controller.addUserNotification(10501));
        QCOMPARE(listed(controller), QList<qint64>{10501});
    }

    void deletionsLeaveTheListOnlyWhenTheServerAgrees()
    {
        DashboardEnv env;
        QStackedWidget stack;
        // Refusals are shown as snackbars, and the checks below read them from this navigator.
        core::Registry::put<navigation::Navigator>(std::make_shared<navigation::Navigator>(&stack));
        // The record claims three snapshots while none are stored. The history is incomplete, so
        // the call with true has to go to the server.
        env.definitions().putData(definition(103, 1, 1, 3));
        UserNotificationController controller(env.repository);
        controller.setNotificationId(103);
        QCoro::waitFor(controller.getUserNotificationList(true));
        QCOMPARE(listed(controller), (QList<qint64>{10303, 10302, 10301}));

        // The server answers but refuses: the row stays, and its message reaches the user.
        env.server().setReply("POST", QStringLiteral("/user-notification"),
                              ops::Reply::json(R"({"status":false,"message":"Kept by policy"})"));
        QVERIFY(!QCoro::waitFor(controller.deleteUserNotification(10302, 103)));
        QCOMPARE(listed(controller), (QList<qint64>{10303, 10302, 10301}));
        const auto &navigator = core::Registry::find<navigation::Navigator>();
        QCOMPARE(navigator.snackbars().last().title, QStringLiteral("Failed!"));
        QCOMPARE(navigator.snackbars().last().message, QStringLiteral("Kept by policy"));

        // This time the call itself fails with a 502. The row stays again, but the snackbar count
        // remains 1.
        env.server().setReply("POST", QStringLiteral("/user-notification"), ops::Reply::json("{}", 502));
        QVERIFY(!QCoro::waitFor(controller.deleteUserNotification(10302, 103)));
        QCOMPARE(listed(controller).size(), 3);
        QCOMPARE(navigator.snackbars().size(), 1); // a failed call shows nothing

        // Gives the server back its own handling, so the next deletion is accepted.
        env.server().clearOverrides();
        QVERIFY(QCoro::waitFor(controller.deleteUserNotification(10302, 103)));
        QCOMPARE(listed(controller), (QList<qint64>{10303, 10301}));
        // The count kept in the definition falls with the list, from 3 to 2. If it stayed at 3,
        // the stored history would look incomplete.
        QCOMPARE(env.definitions().getCountUserNotifications(103), 2);
    }

    // Focused reports are taken newest first, one per call; alerts never.
    void letFocusTakesOneFocusedReportPerCall()
    {
        DashboardEnv env;
        // Only a and c qualify: b is an alert, and d is not focused although it is the newest. The
        // calls therefore take c with 10303, then a with 10301, then nothing.
        putMessage(message(QStringLiteral("a"), "2", 10301, true, "2026-12-01 08:00:00"));
        putMessage(message(QStringLiteral("b"), "1", 10304, true, "2026-12-03 08:00:00"));
        putMessage(message(QStringLiteral("c"), "2", 10303, true, "2026-12-02 08:00:00"));
        putMessage(message(QStringLiteral("d"), "2", 10302, false, "2026-12-04 08:00:00"));
        UserNotificationController controller(env.repository);
        QList<qint64> taken;
        for (int call = 0; call < 3; ++call) {
            const auto result = QCoro::waitFor(controller.letFocus());
            // 0 marks a call that found no report to take.
            taken.append(result.empty() ? 0 : result.front()->userNotificationId);
        }
        QCOMPARE(taken, (QList<qint64>{10303, 10301, 0}));
        // Each report taken goes to the front, so the older 10301, taken last, stands before
        // 10303.
        QCOMPARE(listed(controller), (QList<qint64>{10301, 10303}));
        QCOMPARE(controller.status().kind, LoadState::success);
        // Taking a report clears its focus, which is why a repeated call moves on to the next one.
        // The alert b keeps its focus.
        const auto stillFocused = core::Registry::find<AppRemoteMessageModelBox>().getFocused();
        QCOMPARE(stillFocused.size(), size_t(1));
        QCOMPARE(stillFocused.front()->messageId, QStringLiteral("b"));
    }

    // Qt Test runs the function of the same name once per row. The column names and types must
    // match the QFETCH lines there.
    void aRefreshEndsInItsStateAndKeepsAGoodAnswer_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("message");
        QTest::addColumn<qint64>("historyCount");
        QTest::newRow("refused") << QByteArray(R"({"status":false})") << int(LoadState::error) << "Status Failed" << qint64(2);
        // An accepted answer without an image ends in the empty state and leaves the count at 2.
        QTest::newRow("no picture") << QByteArray(R"({"status":true,"notification_id":103,"user_notification_id":77})") << int(LoadState::empty) << "" << qint64(2);
        // Only this row carries a picture, so only here does the history grow from 2 to 3.
        QTest::newRow("a new snapshot") << QByteArray(R"({"status":true,"notification_id":103,"user_notification_id":77,"image":"aW1n","last_image":"aW1n"})") << int(LoadState::success) << "" << qint64(3);
    }

    void aRefreshEndsInItsStateAndKeepsAGoodAnswer()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, state);
        // Inside this function the name hides the helper message() above.
        QFETCH(QString, message);
        QFETCH(qint64, historyCount);
        DashboardEnv env;
        env.definitions().putData(definition(103, 1, 1, 2));
        // The builder captures the repository by value, so the shared pointer keeps it alive for
        // as long as the registration lasts.
        core::Registry::lazyPut<UserNotificationController>(
            [repository = env.repository] { return std::make_shared<UserNotificationController>(repository); });
        env.server().setReply("GET", QStringLiteral("/user-dashboard"), ops::Reply::json(body));
        UserDashboardController controller(env.repository);
        // loadImage() takes the notification user id, 5000 + 103, and not the definition's id.
        QCoro::waitFor(controller.loadImage(5103));
        // The states travel as int in the data table, so the enum needs no registration as a meta
        // type.
        QCOMPARE(int(controller.status().kind), state);
        QCOMPARE(controller.status().message, message);
        // Must hold after refusals and empty answers too, or the controller would go on looking
        // busy.
        QVERIFY(!controller.isBusy());
        QCOMPARE(env.definitions().getCountUserNotifications(103), historyCount);
    }

    void aFullScreenSnapshotEndsInItsState_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("message");
        QTest::newRow("a picture") << QByteArray(R"({"status":true,"user_notification_id":9,"image":"aW1n"})") << int(LoadState::success) << "";
        // The chart flag alone is enough for success, even when no widgets come with it.
        QTest::newRow("widgets, none sent") << QByteArray(R"({"status":true,"user_notification_id":9,"is_chart_data":true})") << int(LoadState::success) << "";
        // Neither a picture nor the chart flag: the answer is accepted, but the state is empty.
        QTest::newRow("nothing to show") << QByteArray(R"({"status":true,"user_notification_id":9})") << int(LoadState::empty) << "";
        QTest::newRow("refused") << QByteArray(R"({"status":false})") << int(LoadState::error) << "Status Failed";
        // The id is text instead of a number, so reading fails and gives another message than a
        // refusal does.
        QTest::newRow("unreadable") << QByteArray(R"({"user_notification_id":"9"})") << int(LoadState::error) << "The server's answer could not be read.";
    }

    void aFullScreenSnapshotEndsInItsState()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, state);
        QFETCH(QString, message);
        DashboardEnv env;
        env.server().setReply("GET", QStringLiteral("/load-full-notification-image"), ops::Reply::json(body));
        LoadFullNotificationImageController controller(env.repository);
        QCoro::waitFor(controller.loadImage(9));
        QCOMPARE(int(controller.status().kind), state);
        QCOMPARE(controller.status().message, message);
        // The model is set only on success; after an empty or failed load it must be null.
        QCOMPARE(bool(controller.loadFullNotificationImageModel()), state == int(LoadState::success));
    }
};

// One test creates a QStackedWidget, which needs the QApplication that this macro provides when Qt
// Widgets is in use.
QTEST_MAIN(TestDashboardControllers)
#include "test_dashboard_controllers.moc"
