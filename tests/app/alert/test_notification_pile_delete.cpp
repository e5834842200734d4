// Deleting a pile of alerts from the notification centre over the local
// operations server, as a user does it: group by device type, right-click
// (long press) the pile, DELETE. The one multi-delete request with every id
// of the pile is on its way before the screen changes, and the server then
// lists none of them; the stores keep none of them, read back from their
// files as a restart would; each tab is built again once. A store that
// cannot be written keeps every entry byte for byte, the screen still lists
// them, and the user is told; on a full disk, once the server has deleted
// them, the screen no longer lists them, the user is told that this device
// could not record it, and the stores catch up at their next write or sync.

#include "app/alert/alert_env.h"
#include "app/alert/large_answer.h"
#include "app/alert/stored_rows.h"
#include "app/helpers/off_ui_thread.h"
#include "app/root/message_shots.h"

#include "app/controller/drawer/my_drawer_controller.h"
#include "app/helpers/box_functions.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/notification/notification_tile.h"
#include "app/ui/view/notification/notification_view.h"
#include "app/ui/view/notification/widget/badge.h"
#include "app/ui/view/notification/widget/category.h"
#include "boxstore/box_store.h"
#include "support/disk_full.h"
#include "support/screenshot.h"

#include "app/constants/app_global.h"
#include "support/test_case.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using alerttest::AlertEnv;
using alerttest::openDialog;
using alerttest::rightClick;
using alerttest::rowsOnDisk;
using alerttest::serverIdsOf;
using alerttest::sorted;

namespace {

constexpr qint64 kFirstId = 5001;
constexpr int kAlerts = 240;
// The first kPumps alerts are pumps, the others chillers.
constexpr int kPumps = 150;

bool isPump(qint64 id)
{
    return id < kFirstId + kPumps;
}

QList<qint64> idsWhere(bool pumps)
{
    QList<qint64> ids;
    for (qint64 id = kFirstId; id < kFirstId + kAlerts; ++id)
        if (isPump(id) == pumps)
            ids << id;
    return ids;
}

// The server's alerts of user 1, as its fixture.
QByteArray serverAlerts()
{
    boost::json::array rows;
    for (qint64 id = kFirstId; id < kFirstId + kAlerts; ++id) {
        boost::json::object row = alerttest::alertJson(id);
        row["datapoint_type"] = isPump(id) ? "Pump" : "Chiller";
        rows.push_back(row);
    }
    return alerttest::listAnswer(rows);
}

// Widgets put on a page: each build of a tab puts one there.
class BuildCounter : public QObject {
public:
    explicit BuildCounter(QWidget *page) { page->installEventFilter(this); }
    int builds = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent *>(event)->child()->isWidgetType())
            ++builds;
        return false;
    }
};

// The notification centre, synchronised with the server, grouped by device
// type, with the pumps' pile selected.
struct PileScreen {
    explicit PileScreen(AlertEnv &env) : env(env)
    {
        QVERIFY(fixtures.isValid());
        QFile file(fixtures.filePath(QStringLiteral("user-alert-notification.json")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(serverAlerts()) > 0);
        file.close();
        env.ops.server.setFixtureDir(fixtures.path());
        QCoro::waitFor(controller().syncNotifications());
        QCOMPARE(controller().notificationList().size(), size_t(kAlerts));
        env.ops.server.clearRequests();

        env.app->window()->resize(700, 720);
        view = new NotificationView(1);
        env.navigator().push(view);
        QCoreApplication::processEvents();
        view->chooseGroupBy(NotificationGroupBy::deviceType);
        QVERIFY(view->isCollapsed(QStringLiteral("Pump")));
        NotificationTile *pump = nullptr;
        for (NotificationTile *tile : view->tiles(1))
            if (tile->entry()->dataText(QStringLiteral("device_type_name")) == QLatin1String("Pump"))
                pump = tile;
        QVERIFY(pump);
        rightClick(pump);
        QCOMPARE(view->deleteBadge()->count(), kPumps);
        ready = true;
    }

    static NotificationController &controller() { return core::Registry::find<NotificationController>(); }

    // Confirms the deletion of the selected entries.
    void deleteSelected()
    {
        view->confirmDeletion();
        QDialog *dialog = openDialog(env, QStringLiteral("deleteSelectedDialog"));
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("deleteButton")), Qt::LeftButton);
    }

    // Deletes the selection while both stores' files are on a full disk,
    // which stays full until the server has answered and whileFull has
    // checked how the answer is dealt with.
    void deleteOnAFullDisk(const std::function<void()> &whileFull)
    {
        const testsupport::ScopedDiskFull entriesFull(boxPath(env.messages().getBoxName()));
        const testsupport::ScopedDiskFull alertsFull(boxPath(env.alerts().getBoxName()));
        QVERIFY2(entriesFull.redirected() > 0 && alertsFull.redirected() > 0,
                 "no descriptor of the box files to redirect");
        deleteSelected();
        QVERIFY(testsupport::waitForAnswers(env.ops.server, QStringLiteral("/user-alert-notification"),
                                            env.app->binding().client().get()));
        whileFull();
    }

    // The server ids of the multi-delete requests the server received.
    QList<qint64> deletedOnServer() const
    {
        QList<qint64> ids;
        for (const auto &body : env.updates())
            if (body.at("is_multiple_delete").as_bool())
                for (const auto &id : body.at("multi_notification_alert_ids").as_array())
                    ids << id.as_int64();
        return sorted(ids);
    }

    QString boxPath(const QString &name) const
    {
        return core::Registry::find<boxstore::BoxStore>().box(name)->path();
    }

    AlertEnv &env;
    QTemporaryDir fixtures;
    NotificationView *view = nullptr;
    bool ready = false;
};

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestNotificationPileDelete : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void aPileLeavesTheServerAndBothStoresInOneGo()
    {
        AlertEnv env;
        PileScreen screen(env);
        QVERIFY(screen.ready);
        const MyApiClient &client = *env.app->binding().client();
        // What each change of the list found: the request already on its way?
        QList<int> inFlightAtChange;
        const core::Subscription watching = PileScreen::controller().notificationList.watch(
            [&](const auto &) { inFlightAtChange << client.requestsInFlight(); });
        BuildCounter alerts(screen.view->findChild<QWidget *>(QStringLiteral("alertsPage")));
        BuildCounter reports(screen.view->findChild<QWidget *>(QStringLiteral("reportsPage")));

        screen.deleteSelected();
        QCOMPARE(inFlightAtChange, QList<int>{1}); // one change, after the request had left
        QCOMPARE(alerts.builds, 1);
        // The tab not in front is built when it is shown, once.
        QCOMPARE(reports.builds, 0);
        QVERIFY(screen.view->selectedIds().isEmpty());
        QVERIFY(!screen.view->isSelectAll());
        QCOMPARE(screen.view->totalLabel(1)->text(), QStringLiteral("Total : %1").arg(kAlerts - kPumps));
        QStringList sections;
        for (NotificationCategoryHeader *header : screen.view->headers(1))
            sections << header->name();
        QCOMPARE(sections, QStringList{QStringLiteral("Chiller")});
        QCOMPARE(serverIdsOf(env.messages().getList()), idsWhere(false));
        screen.view->showType(2);
        QCOMPARE(reports.builds, 1);
        screen.view->showType(1);
        QCOMPARE(alerts.builds, 1);

        // One request with every id of the pile.
        QVERIFY(
            testsupport::waitForAnswers(env.ops.server, QStringLiteral("/user-alert-notification"), &client));
        QCOMPARE(env.updates().size(), 1);
        const boost::json::object body = env.updates().at(0);
        QCOMPARE(body.at("notification_alert_id").as_int64(), 0);
        QVERIFY(body.at("is_deleted").as_bool());
        QCOMPARE(screen.deletedOnServer(), idsWhere(true));
        QVERIFY(env.navigator().snackbars().isEmpty());

        // The server lists none of them any more.
        AlertService service(env.client, env.prefs);
        const ApiResponse answer = QCoro::waitFor(service.getUserAlertNotificationListProvider(
            {{"notification_alert_id", 0}, {"sync_notification_alert_id", 0}, {"per_page", 10000}}));
        QList<qint64> onServer;
        for (const auto &row : answer.data.at("data").as_array())
            onServer << row.at("notification_alert_id").as_int64();
        QCOMPARE(sorted(onServer), idsWhere(false));

        // Nor do the stores, in memory and in their files.
        QCOMPARE(sorted(AlertEnv::idsOf(env.alerts().getList())), idsWhere(false));
        QCOMPARE(rowsOnDisk<AppRemoteMessageModel>(screen.boxPath(env.messages().getBoxName()),
                                                   [](const AppRemoteMessageModel &entry) {
                                                       return *NotificationController::serverIdOf(entry);
                                                   }),
                 idsWhere(false));
        QCOMPARE(rowsOnDisk<UserAlertNotificationListModel>(
                     screen.boxPath(env.alerts().getBoxName()),
                     [](const UserAlertNotificationListModel &alert) { return alert.notificationAlertId; }),
                 idsWhere(false));
    }

    // The entries' store cannot take the deletion: its file stays as it was,
    // every entry stays stored and listed, and the user is told why.
    void aStoreThatCannotBeWrittenKeepsEveryEntry()
    {
        AlertEnv env;
        PileScreen screen(env);
        QVERIFY(screen.ready);
        const QString path = screen.boxPath(env.messages().getBoxName());
        const QByteArray before = bytesOf(path);
        QVERIFY(!before.isEmpty());
        BuildCounter alerts(screen.view->findChild<QWidget *>(QStringLiteral("alertsPage")));
        {
            const testsupport::ScopedUnwritable failing(path);
            QVERIFY2(failing.redirected() > 0, "no descriptor of the box file to redirect");
            screen.deleteSelected();
        }
        QCOMPARE(bytesOf(path), before);
        QCOMPARE(serverIdsOf(env.messages().getList()), sorted(idsWhere(true) + idsWhere(false)));
        QCOMPARE(serverIdsOf(PileScreen::controller().notificationList()),
                 sorted(idsWhere(true) + idsWhere(false)));
        QCOMPARE(alerts.builds, 1);
        QVERIFY(screen.view->selectedIds().isEmpty());
        QCOMPARE(screen.view->totalLabel(1)->text(), QStringLiteral("Total : %1").arg(kAlerts));
        QCOMPARE(env.navigator().lastSnackbarMessage(),
                 QStringLiteral("The notifications could not be deleted on this device: its stored data "
                                "could not be written. They are still listed."));
        // The request had gone before the store was written.
        QVERIFY(testsupport::waitForAnswers(env.ops.server, QStringLiteral("/user-alert-notification"),
                                            env.app->binding().client().get()));
        QCOMPARE(screen.deletedOnServer(), idsWhere(true));
    }

    // A full disk (both stores' files) while the pile is deleted: the stores'
    // files stay byte for byte as they were. Where the server deletes the
    // pile, the screen lists it no more and the user reads that the server
    // deleted them and this device could not record it; reads of the stores
    // leave the pile out, the entries' store drops it at its next write (an
    // entry opened) and the alerts' store at the next sync. Where the server
    // refuses, everything stays as it was and its message is shown.
    void aFullDiskShowsWhatTheServerDeleted_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("deleted on the server") << false;
        QTest::newRow("refused by the server") << true;
    }
    void aFullDiskShowsWhatTheServerDeleted()
    {
        QFETCH(bool, refused);
        AlertEnv env;
        PileScreen screen(env);
        QVERIFY(screen.ready);
        if (refused)
            env.ops.server.setReply("POST", QStringLiteral("/user-alert-notification"),
                                    ops::Reply::json(R"({"status":false,"message":"Not yours to delete"})"));
        const QString entriesPath = screen.boxPath(env.messages().getBoxName());
        const QString alertsPath = screen.boxPath(env.alerts().getBoxName());
        const QByteArray entriesBefore = bytesOf(entriesPath);
        const QByteArray alertsBefore = bytesOf(alertsPath);
        const QList<qint64> every = sorted(idsWhere(true) + idsWhere(false));
        const QList<qint64> shown = refused ? every : idsWhere(false);
        screen.deleteOnAFullDisk([&] {
            QCOMPARE(screen.deletedOnServer(), idsWhere(true));
            if (refused)
                QTRY_COMPARE(env.navigator().lastSnackbarMessage(), QStringLiteral("Not yours to delete"));
            else
                QTRY_VERIFY(openDialog(env, QStringLiteral("deletedNotStored")));
        });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(bytesOf(entriesPath), entriesBefore);
        QCOMPARE(bytesOf(alertsPath), alertsBefore);
        QCOMPARE(serverIdsOf(PileScreen::controller().notificationList()), shown);
        QCOMPARE(screen.view->totalLabel(1)->text(), QStringLiteral("Total : %1").arg(shown.size()));
        QCOMPARE(serverIdsOf(env.messages().getList()), shown);
        QCOMPARE(sorted(AlertEnv::idsOf(env.alerts().getList())), shown);
        // Nor is one of the pile found by its key, where the server deleted it.
        QCOMPARE(env.alerts().getData(idsWhere(true).first()) != nullptr, refused);
        QVERIFY(!openDialog(env, QStringLiteral("diskFull")));
        if (refused) {
            QVERIFY(!openDialog(env, QStringLiteral("deletedNotStored")));
            QCOMPARE(env.navigator().snackbars().size(), 1);
            return;
        }
        auto *message = qobject_cast<QMessageBox *>(openDialog(env, QStringLiteral("deletedNotStored")));
        QVERIFY(message);
        QCOMPARE(message->text(),
                 QStringLiteral("The server deleted the notifications, but this device could not record it: "
                                "the disk is full. They are no longer listed; the stored list catches up at "
                                "its next change or synchronisation."));
        QVERIFY(env.navigator().snackbars().isEmpty());
        apptest::shootMessage(env.app->window(), message, QStringLiteral("notifications_deleted_not_stored"));
        // Still nothing on disk: a restart would read the pile from the files.
        const auto entryId = [](const AppRemoteMessageModel &entry) {
            return *NotificationController::serverIdOf(entry);
        };
        const auto alertId = [](const UserAlertNotificationListModel &alert) {
            return alert.notificationAlertId;
        };
        QCOMPARE(rowsOnDisk<AppRemoteMessageModel>(entriesPath, entryId), every);

        // An entry opened (marked viewed) is the entries' store's next write.
        const NotificationController::Entry opened = PileScreen::controller().notificationList().front();
        QVERIFY(!opened->isViewed);
        PileScreen::controller().readNotification(opened->messageId);
        QCOMPARE(rowsOnDisk<AppRemoteMessageModel>(entriesPath, entryId), idsWhere(false));
        QCOMPARE(rowsOnDisk<UserAlertNotificationListModel>(alertsPath, alertId), every);
        // The read mark's answer removes the alert read from the alerts' store
        // (the next sync brings it back), and that write pays what was owed.
        // Awaited here: its answer landing after the sync's would take the row
        // out again.
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        QList<qint64> unread = idsWhere(false);
        unread.removeOne(*NotificationController::serverIdOf(*opened));
        QTRY_COMPARE(rowsOnDisk<UserAlertNotificationListModel>(alertsPath, alertId), unread);
        // The next sync brings the alerts' store up to date.
        QCoro::waitFor(PileScreen::controller().syncNotifications());
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        QCOMPARE(rowsOnDisk<UserAlertNotificationListModel>(alertsPath, alertId), idsWhere(false));
        QCOMPARE(serverIdsOf(PileScreen::controller().notificationList()), idsWhere(false));
        message->accept();
    }

    // The pile deleted on a full disk, the application ended before the disk
    // has room again, then started with room: what the server deleted is
    // not listed, not counted by the drawer's badge and no longer in either
    // store's file, without a request to the server.
    void aFullDiskDeleteStaysDeletedAfterARestart()
    {
        AlertEnv env;
        PileScreen screen(env);
        QVERIFY(screen.ready);
        const QString entriesPath = screen.boxPath(env.messages().getBoxName());
        const QString alertsPath = screen.boxPath(env.alerts().getBoxName());
        const auto entryId = [](const AppRemoteMessageModel &entry) {
            return *NotificationController::serverIdOf(entry);
        };
        const auto alertId = [](const UserAlertNotificationListModel &alert) {
            return alert.notificationAlertId;
        };
        const QList<qint64> every = sorted(idsWhere(true) + idsWhere(false));
        // What is owed is kept beside each box, in room taken when it opened:
        // written over bytes the file has, it needs none from a full disk.
        const QStringList owedFiles{OwedRemovals::pathOf(*alerttest::boxOf(env.messages())),
                                    OwedRemovals::pathOf(*alerttest::boxOf(env.alerts()))};
        for (const QString &owed : owedFiles)
            QCOMPARE(QFileInfo(owed).size(), OwedRemovals::kReservedBytes);
        screen.deleteOnAFullDisk([&] { QTRY_VERIFY(openDialog(env, QStringLiteral("deletedNotStored"))); });
        if (QTest::currentTestFailed())
            return;
        for (const QString &owed : owedFiles) {
            QCOMPARE(QFileInfo(owed).size(), OwedRemovals::kReservedBytes);
            // The owner's only.
            QCOMPARE(QFile::permissions(owed) &
                         (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                     QFile::Permissions());
        }
        // The files still hold the pile: nothing was written since.
        QCOMPARE(rowsOnDisk<AppRemoteMessageModel>(entriesPath, entryId), every);
        QCOMPARE(rowsOnDisk<UserAlertNotificationListModel>(alertsPath, alertId), every);

        // The card beside the list reads its alert on the worker: it ends
        // before the app that asked goes.
        alerttest::restartApp(env);
        QVERIFY(alerttest::openCentre(env));
        QTRY_COMPARE(off_ui_thread::unfinished(), 0);
        QCOMPARE(serverIdsOf(PileScreen::controller().notificationList()), idsWhere(false));
        QCOMPARE(env.messages().unViewedCount(), kAlerts - kPumps);
        auto &drawer = core::Registry::find<MyDrawerController>();
        drawer.setUnViewedCount();
        QTRY_COMPARE(drawer.unViewedCount(), kAlerts - kPumps);
        QCOMPARE(sorted(AlertEnv::idsOf(env.alerts().getList())), idsWhere(false));
        QVERIFY(env.alerts().getData(idsWhere(true).first()) == nullptr);
        // Paid at the start: a restart after this one reads them from no file.
        QCOMPARE(rowsOnDisk<AppRemoteMessageModel>(entriesPath, entryId), idsWhere(false));
        QCOMPARE(rowsOnDisk<UserAlertNotificationListModel>(alertsPath, alertId), idsWhere(false));
        QVERIFY(env.listRequests().isEmpty());
    }

    // Grouped by device type, the pumps' pile selected, then deleted: dark,
    // light and right to left.
    void screenshots()
    {
        AlertEnv env;
        PileScreen screen(env);
        QVERIFY(screen.ready);
        const auto cleanup = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_pile_selected_dark"));
        core::Locator::get<MyTheme>().switchTheme(false);
        QCoreApplication::processEvents();
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_pile_selected_light"));
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QTRY_COMPARE(screen.view->layoutDirection(), Qt::RightToLeft);
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_pile_selected_arabic"));
        screen.deleteSelected();
        QVERIFY(screen.view->selectedIds().isEmpty());
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_pile_deleted_arabic"));
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().first().name);
        QTRY_COMPARE(screen.view->layoutDirection(), Qt::LeftToRight);
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_pile_deleted_light"));
        core::Locator::get<MyTheme>().switchTheme(true);
        QCoreApplication::processEvents();
        testsupport::shoot(env.app->window(), QStringLiteral("notifications_pile_deleted_dark"));
    }
};

QTEST_MAIN(TestNotificationPileDelete)
#include "test_notification_pile_delete.moc"
