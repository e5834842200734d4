// The whole road after a restart over stores of some size, against the local
// operations server: the process starts again over the stored alerts, centre
// entries, definitions and snapshots (read again from their files, nothing
// built), the user signs in and the sign-in synchronisation brings a few new
// alerts; the process starts again, signed in, then the notification centre
// (over entries none of which is built), a definition's history and the user
// reports open. No stored record is read on the UI thread anywhere on it:
// the highest alert id, the counts and "is there any" come from the stores'
// indexes, taken from the stored bytes on the app's worker, and the rows
// that must be built are built there too. Each step stops the test at the
// first record read there, built or walked for an index, naming its box.

#include "app/alert/alert_env.h"
#include "app/sync/menu_server.h"
#include "support/test_case.h"
#include "support/thread_pool_hold.h"
#include "support/ui_thread_reads.h"
#include "support/waits.h"

#include "app/controller/dashboard/user_notification_controller.h"
#include "app/controller/drawer/my_drawer_controller.h"
#include "app/data/box/on_demand_user_notification_list_model_box.h"
#include "app/data/box/user_notification_model_box.h"
#include "app/helpers/off_ui_thread.h"
#include "app/navigation/menu_page.h"
#include "app/ui/pages/notification/notification_page.h"
#include "app/ui/view/dashboard/user_notification_view.h"
#include "app/ui/view/notification/notification_view.h"
#include "app/ui/view/reports/user_report_notification_view.h"
#include "boxstore/box_store.h"

#include <QTest>

using namespace menuserver;

namespace {

constexpr int kRows = 400;           // of each store, beside rows of another user
constexpr qint64 kFirstAlert = 5001; // the stored alerts' ids from here
constexpr qint64 kDefinition = 105;

std::shared_ptr<OnDemandUserNotificationListModel> definition(qint64 id, int count, qint64 user = 1)
{
    auto record = std::make_shared<OnDemandUserNotificationListModel>();
    record->notificationId = id;
    record->typeId = QStringLiteral("1");
    record->userId = user;
    record->notificationName = QStringLiteral("Definition %1").arg(id);
    record->countUserNotifications = count;
    return record;
}

std::shared_ptr<UserNotificationModel> snapshot(qint64 id, qint64 definitionId, qint64 user = 1)
{
    auto record = std::make_shared<UserNotificationModel>();
    record->userNotificationId = id;
    record->notificationId = definitionId;
    record->userId = user;
    record->notificationName = QStringLiteral("Snapshot %1").arg(id);
    record->createdTime = QStringLiteral("2026-12-14 06:00:00");
    return record;
}

template <class Holder> Holder &held()
{
    return core::Registry::find<Holder>();
}

// User 1's alerts, their entries, two definitions with their snapshots, and
// rows of user 2 above them in each store.
void fillStores()
{
    std::vector<UserAlertNotificationModelBox::Alert> alerts;
    std::vector<std::shared_ptr<AppRemoteMessageModel>> entries;
    for (int i = 0; i < kRows; ++i) {
        const qint64 id = kFirstAlert + i;
        alerts.push_back(std::make_shared<UserAlertNotificationListModel>(
            UserAlertNotificationListModel::fromJson(alerttest::alertJson(id, 1, i % 4 == 3 ? 2 : 1))));
        entries.push_back(alerttest::entry(
            QStringLiteral("m%1").arg(id), id, i % 4 == 3 ? 2 : 1,
            QStringLiteral("2026-12-%1 10:00:00").arg(1 + i % 14, 2, 10, QChar('0')), i % 3 == 0));
    }
    for (int i = 0; i < 20; ++i)
        alerts.push_back(std::make_shared<UserAlertNotificationListModel>(
            UserAlertNotificationListModel::fromJson(alerttest::alertJson(90001 + i, 2))));
    held<UserAlertNotificationModelBox>().putAll(alerts);
    held<AppRemoteMessageModelBox>().addAll(entries);

    held<OnDemandUserNotificationListModelBox>().replaceKind(
        1, {definition(kDefinition, kRows / 2), definition(kDefinition + 1, kRows / 2)});
    held<OnDemandUserNotificationListModelBox>().putData(definition(kDefinition + 50, 0, 2));
    std::vector<std::shared_ptr<UserNotificationModel>> snapshots;
    for (int i = 0; i < kRows; ++i)
        snapshots.push_back(snapshot(400001 + i, i % 2 == 0 ? kDefinition : kDefinition + 1));
    for (int i = 0; i < 20; ++i)
        snapshots.push_back(snapshot(900001 + i, kDefinition + 50, 2));
    held<UserNotificationModelBox>().putAll(snapshots);
}

// A few alerts newer than the stored ones.
QByteArray newAlerts()
{
    boost::json::array rows;
    for (qint64 id = kFirstAlert + kRows; id < kFirstAlert + kRows + 3; ++id)
        rows.push_back(alerttest::alertJson(id));
    return alerttest::listAnswer(rows);
}

qsizetype unbuilt(const BoxHolder &holder)
{
    return core::Registry::find<boxstore::BoxStore>().box(holder.getBoxName())->unbuiltCount();
}

} // namespace

class TestRestartRoadBuilds : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void theUiThreadReadsNoStoredRecordFromRestartToTheReports()
    {
        testsupport::OpsFixture ops;
        serveMenus(ops);
        AppEnv env;
        startOnServer(env, ops);
        // Signed in once: the menu stores hold the user's rows too.
        ops.server.setReply("GET", QStringLiteral("/user-alert-notification"),
                            ops::Reply::json(alerttest::listAnswer({})));
        signIn(env, QStringLiteral("operator@harbourview.example"));
        fillStores();
        QCoro::waitFor(core::Registry::find<LoginController>().makeLogout(false));

        // The next process reads every store again from its file.
        // The theme and language are read from the app's own settings box at start.
        testsupport::UiThreadReads reads({QStringLiteral("settings")});
        restart(env, QSize(1366, 900));
        QVERIFY(shown<LoginPage>(env));
        QCOMPARE(unbuilt(held<UserAlertNotificationModelBox>()), qsizetype(kRows + 20));
        QCOMPARE(unbuilt(held<AppRemoteMessageModelBox>()), qsizetype(kRows));
        QCOMPARE(unbuilt(held<UserNotificationModelBox>()), qsizetype(kRows + 20));

        ops.server.clearRequests();
        ops.server.setReply("GET", QStringLiteral("/user-alert-notification"), ops::Reply::json(newAlerts()));
        // The stored definitions stand: the server has none newer.
        ops.server.setReply("GET", QStringLiteral("/on-demand-user-notification"),
                            ops::Reply::json(QByteArrayLiteral("{\"sync\":false}")));
        signIn(env, QStringLiteral("operator@harbourview.example"));
        // The sign-in's synchronisation asked after the highest stored id and kept the new alerts.
        const auto asked = ops.server.requestsTo(QStringLiteral("/user-alert-notification"));
        QVERIFY(!asked.isEmpty());
        QCOMPARE(asked.first().query.queryItemValue(QStringLiteral("sync_notification_alert_id")),
                 QString::number(kFirstAlert + kRows - 1));
        QTRY_COMPARE(held<UserAlertNotificationModelBox>().getLastNotificationAlertId(),
                     kFirstAlert + kRows + 2);
        QTRY_VERIFY(held<AppRemoteMessageModelBox>().getLocalNotificationIds().size() == size_t(kRows + 3));
        // The drawer has counted what it shows.
        QTRY_COMPARE(core::Registry::find<MyDrawerController>().unViewedCount(),
                     held<AppRemoteMessageModelBox>().unViewedCount());
        QVERIFY2(reads.none(), reads.describe("the restart, sign-in and synchronisation"));
        apptest::shootEveryLook(env, QStringLiteral("restart_road_signed_in"));

        // The synchronisation has read every centre entry (on the worker):
        // the next process, still signed in, opens the centre over entries
        // read again from their file, none built. The worker is held until
        // the centre is open, so what the drawer reads ahead meanwhile is no
        // read of the centre's.
        auto worker = std::make_unique<testsupport::ThreadPoolHold>(&off_ui_thread::pool());
        restart(env, QSize(1366, 900));
        QTRY_VERIFY_WITH_TIMEOUT(shown<ModulesPage>(env), 20000);
        QCOMPARE(unbuilt(held<AppRemoteMessageModelBox>()), qsizetype(kRows + 3));
        // The modules page a signed-in start shows reads its few menu rows there.
        reads.reset();

        openMenuPage(MenuPage::of(MenuPage::Kind::notifications));
        auto *centre = qobject_cast<NotificationPage *>(env.current());
        QVERIFY(centre);
        QCoreApplication::processEvents();
        QCOMPARE(core::Registry::find<NotificationController>().status(),
                 NotificationController::Status::loading);
        worker.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!centre->view()->tiles(1).isEmpty(), 20000);
        QCOMPARE(core::Registry::find<NotificationController>().notificationList().size(), size_t(kRows + 3));
        QVERIFY2(reads.none(), reads.describe("the notification centre"));
        apptest::shootEveryLook(env, QStringLiteral("restart_road_centre"));

        auto *history = new UserNotificationView(QStringLiteral("History"), kDefinition, {});
        env.navigator().push(history);
        QTRY_VERIFY_WITH_TIMEOUT(history->controller().status().isSuccess(), 20000);
        // The cards in view come first, the older snapshots after them.
        QTRY_COMPARE_WITH_TIMEOUT(history->controller().userNotificationList().size(), size_t(kRows / 2),
                                  20000);
        QTRY_VERIFY(!history->cards().isEmpty());
        QVERIFY2(reads.none(), reads.describe("the history"));

        openMenuPage(MenuPage::report(1, FrequencySpecialType::onDemand));
        QPointer<UserReportNotificationView> reports;
        QTRY_VERIFY((reports = env.app->window()->findChild<UserReportNotificationView *>()));
        QTRY_VERIFY_WITH_TIMEOUT(!reports->controller().status().is(LoadState::loading), 20000);
        QVERIFY(!reports->controller().status().is(LoadState::error));
        QVERIFY2(reads.none(), reads.describe("the user reports"));
    }
};

QTEST_MAIN(TestRestartRoadBuilds)
#include "test_restart_road_builds.moc"
