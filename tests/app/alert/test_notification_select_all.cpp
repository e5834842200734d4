// Select All in the notification centre over the local operations server and
// its demo alerts, as a user does it: open the centre, look at a tab or two,
// right-click a pile, tick Select All, DELETE. Only entries of a tab that has
// been shown, of the source chosen, go: from the server and from both stores;
// every other entry stays everywhere, and the delete badge counts exactly
// what goes.

#include "app/alert/alert_env.h"
#include "support/test_case.h"

#include "app/ui/view/notification/notification_tile.h"
#include "app/ui/view/notification/notification_view.h"
#include "app/ui/view/notification/widget/badge.h"
#include "app/ui/widget/spinning_icon_button.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

using alerttest::AlertEnv;
using alerttest::openDialog;
using alerttest::rightClick;

namespace {

NotificationController &controller()
{
    return core::Registry::find<NotificationController>();
}

QList<qint64> sorted(QList<qint64> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The server ids of the listed entries of the given types and source.
QList<qint64> serverIdsWhere(const QList<int> &types, const QString &source)
{
    QList<qint64> ids;
    for (const auto &entry : controller().notificationList())
        if (types.contains(int(NotificationController::typeOf(*entry).value_or(0))) &&
            entry->dataText(QStringLiteral("alert_source_id")) == source)
            ids << *NotificationController::serverIdOf(*entry);
    return sorted(ids);
}

QList<qint64> entryIds(const std::vector<NotificationController::Entry> &entries)
{
    QList<qint64> ids;
    for (const auto &entry : entries)
        ids << NotificationController::serverIdOf(*entry).value_or(-1);
    return sorted(ids);
}

QList<qint64> without(const QList<qint64> &all, const QList<qint64> &gone)
{
    QList<qint64> kept;
    for (qint64 id : all)
        if (!gone.contains(id))
            kept << id;
    return kept;
}

// What the server lists for the user now.
QList<qint64> onServer(AlertEnv &env)
{
    AlertService service(env.client, env.prefs);
    const ApiResponse answer = QCoro::waitFor(service.getUserAlertNotificationListProvider(
        {{"notification_alert_id", 0}, {"sync_notification_alert_id", 0}, {"per_page", 10000}}));
    QList<qint64> ids;
    for (const auto &row : answer.data.at("data").as_array())
        ids << row.at("notification_alert_id").as_int64();
    return sorted(ids);
}

QList<qint64> multiDeleted(const AlertEnv &env)
{
    QList<qint64> ids;
    for (const auto &body : env.updates())
        if (body.at("is_multiple_delete").as_bool())
            for (const auto &id : body.at("multi_notification_alert_ids").as_array())
                ids << id.as_int64();
    return sorted(ids);
}

void clickTab(NotificationView *view, int type)
{
    QTest::mouseClick(view->findChild<QWidget *>(type == 1 ? "alertsTab" : "reportsTab"), Qt::LeftButton);
    QCoreApplication::processEvents();
}

} // namespace

class TestNotificationSelectAll : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // steps: what the user does before the right-click, in order: "alerts" or
    // "reports" (a tab's header clicked), "admin" (the source chosen), "sync"
    // (the sync button, to its end).
    void selectAllTakesOnlyWhatTheShownTabsListed_data()
    {
        QTest::addColumn<int>("initialType");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("goneTypes");
        QTest::addColumn<QString>("goneSource");
        QTest::newRow("only alerts shown") << 1 << QStringList{} << QList<int>{1} << "2";
        QTest::newRow("only reports shown") << 2 << QStringList{} << QList<int>{2} << "2";
        QTest::newRow("reports shown, then alerts")
            << 1 << QStringList{"reports", "alerts"} << QList<int>{1, 2} << "2";
        QTest::newRow("both shown, admin chosen")
            << 1 << QStringList{"reports", "alerts", "admin"} << QList<int>{1} << "8";
        QTest::newRow("alerts shown, then a sync") << 1 << QStringList{"sync"} << QList<int>{1} << "2";
    }
    void selectAllTakesOnlyWhatTheShownTabsListed()
    {
        QFETCH(int, initialType);
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, goneTypes);
        QFETCH(QString, goneSource);
        AlertEnv env;
        QCoro::waitFor(controller().syncNotifications());
        const QList<qint64> allEntries = entryIds(controller().notificationList());
        const QList<qint64> allAlerts = sorted(AlertEnv::idsOf(env.alerts().getList()));
        // The demo server's alerts: each tab holds entries of both sources.
        for (int type : {1, 2})
            for (const char *source : {"2", "8"})
                QVERIFY2(!serverIdsWhere({type}, QLatin1String(source)).isEmpty(), source);
        QCOMPARE(onServer(env), allEntries);
        QCOMPARE(allAlerts, allEntries);
        env.ops.server.clearRequests();

        env.app->window()->resize(700, 720);
        auto *view = new NotificationView(initialType);
        env.navigator().push(view);
        QCoreApplication::processEvents();
        for (const QString &step : steps) {
            if (step == QLatin1String("alerts") || step == QLatin1String("reports")) {
                clickTab(view, step == QLatin1String("alerts") ? 1 : 2);
            } else if (step == QLatin1String("admin")) {
                view->chooseUserType(NotificationUserType::admin);
            } else if (step == QLatin1String("sync")) {
                const QStringList before = view->listedIds();
                QTest::mouseClick(view->syncButton(), Qt::LeftButton);
                QTRY_VERIFY_WITH_TIMEOUT(!controller().isSyncing(), 10000);
                QCOMPARE(controller().status(), NotificationController::Status::success);
                // The sync gives every entry a new message id; those listed
                // before stay listed.
                for (const QString &id : before)
                    QVERIFY(view->listedIds().contains(id));
                QCOMPARE(view->listedIds().size(), 2 * before.size());
                env.ops.server.clearRequests();
            }
        }
        const QList<qint64> gone = serverIdsWhere(goneTypes, goneSource);
        QVERIFY(!gone.isEmpty());

        // A right-click on the first tile of the tab shown starts the selection.
        const QList<NotificationTile *> tiles = view->tiles(view->currentType());
        QVERIFY(!tiles.isEmpty());
        rightClick(tiles.first());
        QVERIFY(!view->selectedIds().isEmpty());
        QVERIFY(view->selectAllBox()->isVisible());
        QTest::mouseClick(view->selectAllBox(), Qt::LeftButton);
        QVERIFY(view->isSelectAll());
        QCOMPARE(view->deleteBadge()->count(), int(gone.size()));
        if (goneTypes == QList<int>{view->currentType()})
            QCOMPARE(view->totalLabel(view->currentType())->text(),
                     QStringLiteral("Total : %1").arg(gone.size()));

        const QStringList selected = view->selectedIds();
        view->confirmDeletion();
        QDialog *dialog = openDialog(env, QStringLiteral("deleteSelectedDialog"));
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("deleteButton")), Qt::LeftButton);
        QVERIFY(view->selectedIds().isEmpty());
        QVERIFY(!view->isSelectAll());
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        QCOMPARE(env.updates().size(), 1);
        QCOMPARE(multiDeleted(env), gone);

        // Whatever was not meant stays on the server and in both stores.
        QCOMPARE(onServer(env), without(allEntries, gone));
        QCOMPARE(entryIds(env.messages().getList()), without(allEntries, gone));
        QCOMPARE(entryIds(controller().notificationList()), without(allEntries, gone));
        QTRY_COMPARE(sorted(AlertEnv::idsOf(env.alerts().getList())), without(allAlerts, gone));
        for (const QString &id : selected)
            QVERIFY(!view->listedIds().contains(id));
    }
};

QTEST_MAIN(TestNotificationSelectAll)
#include "test_notification_select_all.moc"
