// The notification centre opened over its stores read again from their
// files, as after a restart, when no stored entry or alert is built yet: the
// entries are read on the app's worker while the list shows its busy state
// (the UI thread builds none of them), the card beside the list reads the
// one alert it shows, by its id, and the drawer's count follows the same
// read. The tab not in front is built when it is shown.

#include "app/alert/large_answer.h"
#include "support/test_case.h"
#include "support/thread_pool_hold.h"

#include "app/controller/dashboard/user_notification_controller.h"
#include "app/controller/drawer/my_drawer_controller.h"
#include "app/helpers/off_ui_thread.h"
#include "app/ui/view/alert/user_alert_card.h"
#include "app/ui/view/notification/notification_tile.h"
#include "app/ui/view/notification/widget/category.h"
#include "app/ui/widget/three_dot_animation.h"

#include <QLabel>
#include <QTest>

using namespace alerttest;

namespace {

constexpr int kEntries = 300;     // every fourth a report
constexpr qint64 kFirstId = 9001; // the alerts' and entries' server ids from here

// The entries and their alerts stored, then read again from their files.
void storeThenRestart(AlertEnv &env)
{
    std::vector<std::shared_ptr<AppRemoteMessageModel>> entries;
    std::vector<UserAlertNotificationModelBox::Alert> alerts;
    for (int i = 0; i < kEntries; ++i) {
        const qint64 id = kFirstId + i;
        const int type = i % 4 == 3 ? 2 : 1;
        entries.push_back(entry(QStringLiteral("m%1").arg(id), id, type,
                                QStringLiteral("2026-12-%1 10:00:00").arg(1 + i % 14, 2, 10, QChar('0')),
                                i % 3 == 0));
        alerts.push_back(std::make_shared<UserAlertNotificationListModel>(
            UserAlertNotificationListModel::fromJson(alertJson(id, 1, type))));
    }
    env.alerts().putAll(alerts);
    env.messages().addAll(entries);
    reopen(env);
    // Whoever listed them before the restart is gone with it.
    core::Registry::delete_<NotificationController>(true);
    core::Registry::delete_<MyDrawerController>(true);
}

// Opens the centre from the menu while its list has not come (the test
// holds the app's worker): the screen, showing its busy state; null when the
// list came at once or no busy state shows.
NotificationView *openBusyCentre(AlertEnv &env)
{
    openMenuPage(MenuPage::of(MenuPage::Kind::notifications));
    auto *page = qobject_cast<NotificationPage *>(env.current());
    if (!page)
        return nullptr;
    QCoreApplication::processEvents();
    const bool busy =
        core::Registry::find<NotificationController>().status() == NotificationController::Status::loading &&
        page->view()->findChild<ThreeDotAnimation *>();
    return busy ? page->view() : nullptr;
}

} // namespace

class TestNotificationColdOpen : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void theCentreReadsItsEntriesOnTheWorkerWhileItsListShowsItIsBusy()
    {
        AlertEnv env;
        env.app->window()->resize(1366, 900);
        storeThenRestart(env);
        QCOMPARE(boxOf(env.messages())->unbuiltCount(), qsizetype(kEntries));
        NotificationView *view = nullptr;
        {
            testsupport::ThreadPoolHold worker(&off_ui_thread::pool());
            view = openBusyCentre(env);
            QVERIFY2(view, "the entries were read on the UI thread before the window could answer");
            QCOMPARE(boxOf(env.messages())->unbuiltCount(), qsizetype(kEntries));
            QCOMPARE(boxOf(env.alerts())->unbuiltCount(), qsizetype(kEntries));
            apptest::shootEveryLook(env, QStringLiteral("notification_cold_open_reading"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!view->tiles(1).isEmpty(), 20000);
        QCOMPARE(core::Registry::find<NotificationController>().notificationList().size(), size_t(kEntries));
        QCOMPARE(boxOf(env.messages())->unbuiltCount(), qsizetype(0));
        // The card beside the list: the newest alert, looked up by its id alone.
        QTRY_VERIFY(view->sidePanel(1) && view->sidePanel(1)->findChild<UserAlertCard *>());
        QCOMPARE(boxOf(env.alerts())->unbuiltCount(), qsizetype(kEntries - 1));
        apptest::shootEveryLook(env, QStringLiteral("notification_cold_open_read"));
        // Built again right to left, the list shows first and its card after it.
        env.navigator().switchLanguage(QStringLiteral("Arabic"));
        QTRY_VERIFY(view->sidePanel(1) && view->sidePanel(1)->findChild<UserAlertCard *>());
        testsupport::shoot(env.app->window(), QStringLiteral("notification_cold_open_read_arabic_card"));
        env.navigator().switchLanguage(QStringLiteral("English"));
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // Entries read already (no restart) are still sorted and grouped on the
    // worker: the list shows its busy state until they are in, then the
    // sections worked out there.
    void theCentreShowsItIsBusyWhileItsListIsSorted()
    {
        AlertEnv env;
        env.app->window()->resize(1366, 900);
        std::vector<std::shared_ptr<AppRemoteMessageModel>> entries;
        for (int i = 0; i < 12; ++i)
            entries.push_back(entry(QStringLiteral("m%1").arg(i), kFirstId + i, 1,
                                    QStringLiteral("2025-12-%1 10:00:00").arg(1 + i, 2, 10, QChar('0'))));
        env.messages().addAll(entries);
        QCOMPARE(boxOf(env.messages())->unbuiltCount(), qsizetype(0));
        NotificationView *view = nullptr;
        {
            testsupport::ThreadPoolHold worker(&off_ui_thread::pool());
            const int queued = off_ui_thread::unfinished();
            view = openBusyCentre(env);
            QVERIFY2(view, "the list was sorted on the UI thread");
            // Its sort waits in the worker's queue, the list busy meanwhile.
            QTRY_COMPARE(off_ui_thread::unfinished(), queued + 1);
            QCOMPARE(core::Registry::find<NotificationController>().status(),
                     NotificationController::Status::loading);
            QVERIFY(view->findChild<ThreeDotAnimation *>());
            QVERIFY(view->tiles(1).isEmpty());
            apptest::shootEveryLook(env, QStringLiteral("notification_sorting"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!view->tiles(1).isEmpty(), 20000);
        QVERIFY(!view->findChild<ThreeDotAnimation *>());
        // The screen's sections came from the worker with the list.
        QVERIFY(core::Registry::find<NotificationController>().arranged().has_value());
        QStringList sections;
        for (NotificationCategoryHeader *header : view->headers(1))
            sections << header->name();
        QCOMPARE(sections, QStringList{QStringLiteral("Older")});
        QCOMPARE(view->totalLabel(1)->text(), QStringLiteral("Total : 12"));
    }

    // The drawer's badge counts the unviewed entries once they are read on
    // the worker; the UI thread builds none of them for it.
    void theDrawersCountFollowsTheRead()
    {
        AlertEnv env;
        storeThenRestart(env);
        int counted = -1;
        {
            testsupport::ThreadPoolHold worker(&off_ui_thread::pool());
            auto &drawer = core::Registry::find<MyDrawerController>();
            QObject::connect(&drawer, &MyDrawerController::unViewedCountChanged, &drawer,
                             [&counted](int count) { counted = count; });
            QCoreApplication::processEvents();
            QCOMPARE(counted, -1);
            QCOMPARE(boxOf(env.messages())->unbuiltCount(), qsizetype(kEntries));
        }
        QTRY_COMPARE(counted, kEntries - kEntries / 3);
        QCOMPARE(core::Registry::find<MyDrawerController>().unViewedCount(), kEntries - kEntries / 3);
    }

    // The user reports look for a report the centre marked as focused among
    // every entry: the entries are read on the worker for them too, and the
    // UI thread builds none.
    void theUserReportsLookForTheFocusedReportOnTheWorker()
    {
        AlertEnv env;
        storeThenRestart(env);
        auto &reports = core::Registry::find<UserNotificationController>();
        std::optional<UserNotificationController::Rows> focused;
        {
            testsupport::ThreadPoolHold worker(&off_ui_thread::pool());
            QCoro::connect(reports.letFocus(), &reports,
                           [&focused](const UserNotificationController::Rows &rows) { focused = rows; });
            QCoreApplication::processEvents();
            QVERIFY2(!focused, "the entries were read on the UI thread");
            QCOMPARE(boxOf(env.messages())->unbuiltCount(), qsizetype(kEntries));
        }
        QTRY_VERIFY(focused.has_value());
        QVERIFY(focused->empty()); // none is focused
        QCOMPARE(boxOf(env.messages())->unbuiltCount(), qsizetype(0));
    }

    // Only the tab in front is built when the centre opens; the other is
    // built when it is shown.
    void theTabNotInFrontWaitsUntilItIsShown()
    {
        AlertEnv env;
        env.app->window()->resize(1366, 900);
        storeThenRestart(env);
        NotificationView *view = openCentre(env);
        QVERIFY(view);
        QTRY_VERIFY(!view->findChild<QWidget *>(QStringLiteral("alertsContent"))
                         ->findChildren<NotificationTile *>()
                         .isEmpty());
        QVERIFY(!view->findChild<QWidget *>(QStringLiteral("reportsContent")));
        view->showType(2);
        QVERIFY(view->findChild<QWidget *>(QStringLiteral("reportsContent")));
        QVERIFY(!view->tiles(2).isEmpty());
        QTRY_VERIFY(view->sidePanel(2)->findChild<UserAlertCard *>());
    }
};

QTEST_MAIN(TestNotificationColdOpen)
#include "test_notification_cold_open.moc"
