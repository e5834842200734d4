// Notifications deleted while the disk is full, the application ended before
// the disk has room again, then started with room: a pile larger than the
// room kept beside the stores for what they owe (10,000 entries), and a pile
// deleted when the disk was full from the start (no room was taken at all).
// After the restart no entry the server deleted is listed, counted by the
// badge, kept by the alert store or left in either box file: the stores show
// none of their rows until the list is taken from the server again, by the
// notification centre (which says so) or by the sign-in's synchronisation.

#include "app/alert/alert_env.h"
#include "app/alert/large_answer.h"
#include "app/alert/stored_rows.h"

#include "app/controller/drawer/my_drawer_controller.h"
#include "app/data/box/owed_removals.h"
#include "app/helpers/off_ui_thread.h"
#include "app/root/message_shots.h"
#include "support/disk_full.h"
#include "support/test_case.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using alerttest::AlertEnv;
using alerttest::openDialog;
using alerttest::rowsOnDisk;
using alerttest::serverIdsOf;
using alerttest::sorted;

namespace {

constexpr qint64 kFirstId = 5001;

QList<qint64> entriesOnDisk(const QString &path)
{
    return rowsOnDisk<AppRemoteMessageModel>(
        path, [](const AppRemoteMessageModel &entry) { return *NotificationController::serverIdOf(entry); });
}

QList<qint64> alertsOnDisk(const QString &path)
{
    return rowsOnDisk<UserAlertNotificationListModel>(
        path, [](const UserAlertNotificationListModel &alert) { return alert.notificationAlertId; });
}

NotificationController &centre()
{
    return core::Registry::find<NotificationController>();
}

int drawerCount()
{
    auto &drawer = core::Registry::find<MyDrawerController>();
    drawer.setUnViewedCount();
    return drawer.unViewedCount();
}

} // namespace

class TestOwedListRestart : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void deletedOnAFullDiskStaysDeletedAfterARestart_data()
    {
        QTest::addColumn<int>("alerts");
        QTest::addColumn<int>("deleting"); // the first ones
        QTest::addColumn<bool>("noRoom");  // the disk was full from the start
        QTest::addColumn<bool>("bySignIn");
        // 10,000 entries' keys are some 380 KiB.
        QTest::newRow("10,000 deleted, taken by the centre") << 10200 << 10000 << false << false;
        QTest::newRow("10,000 deleted, taken by the sign-in sync") << 10200 << 10000 << false << true;
        QTest::newRow("full from the start, taken by the centre") << 22 << 2 << true << false;
        QTest::newRow("full from the start, taken by the sign-in sync") << 22 << 2 << true << true;
    }
    void deletedOnAFullDiskStaysDeletedAfterARestart()
    {
        QFETCH(int, alerts);
        QFETCH(int, deleting);
        QFETCH(bool, noRoom);
        QFETCH(bool, bySignIn);
        QList<qint64> every;
        QList<qint64> kept;
        QList<qint64> pile;
        boost::json::array rows;
        for (qint64 id = kFirstId; id < kFirstId + alerts; ++id) {
            rows.push_back(alerttest::alertJson(id));
            every << id;
            (id < kFirstId + deleting ? pile : kept) << id;
        }
        AlertEnv env;
        QTemporaryDir fixtures;
        QFile file(fixtures.filePath(QStringLiteral("user-alert-notification.json")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(alerttest::listAnswer(rows)) > 0);
        file.close();
        env.ops.server.setFixtureDir(fixtures.path());
        // A page of the list holds 10,000: the rest comes with the next sync.
        QCoro::waitFor(centre().syncNotifications());
        QCoro::waitFor(core::Registry::find<AlertRepository>().getNotificationFromServer());
        QCoro::waitFor(centre().getNotifications());
        QCOMPARE(serverIdsOf(centre().notificationList()), every);

        const QString entriesPath = alerttest::boxOf(env.messages())->path();
        const QString alertsPath = alerttest::boxOf(env.alerts())->path();
        const QStringList rooms{OwedRemovals::pathOf(*alerttest::boxOf(env.messages())),
                                OwedRemovals::pathOf(*alerttest::boxOf(env.alerts()))};
        const QStringList marks{OwedRemovals::listMarkOf(*alerttest::boxOf(env.messages())),
                                OwedRemovals::listMarkOf(*alerttest::boxOf(env.alerts()))};
        QStringList deleted;
        for (const NotificationController::Entry &entry : centre().notificationList())
            if (pile.contains(*NotificationController::serverIdOf(*entry)))
                deleted << entry->messageId;
        {
            const testsupport::ScopedDiskFull entriesFull(entriesPath);
            const testsupport::ScopedDiskFull alertsFull(alertsPath);
            QVERIFY(entriesFull.redirected() > 0 && alertsFull.redirected() > 0);
            // A room the disk never gave: no byte of it to write over.
            std::vector<std::unique_ptr<testsupport::ScopedDiskFull>> noRooms;
            for (const QString &room : rooms) {
                if (!noRoom)
                    continue;
                QVERIFY(QFile::resize(room, 0));
                noRooms.push_back(std::make_unique<testsupport::ScopedDiskFull>(room));
                QVERIFY(noRooms.back()->redirected() > 0);
            }
            centre().deleteNotifications(deleted);
            QVERIFY(testsupport::waitForAnswers(env.ops.server, QStringLiteral("/user-alert-notification"),
                                                env.app->binding().client().get()));
            QTRY_VERIFY(openDialog(env, QStringLiteral("deletedNotStored")));
        }
        QCOMPARE(serverIdsOf(centre().notificationList()), kept);
        // The files still hold every one: nothing could be written.
        QCOMPARE(entriesOnDisk(entriesPath), every);
        QCOMPARE(alertsOnDisk(alertsPath), every);
        for (const QString &room : rooms)
            QCOMPARE(QFileInfo(room).size(), noRoom ? 0 : OwedRemovals::kReservedBytes);

        alerttest::restartApp(env);
        // Before anything is asked of the server, nothing of the pile is
        // listed, counted or kept.
        for (const qint64 id : serverIdsOf(env.messages().getList()))
            QVERIFY2(kept.contains(id), qPrintable(QString::number(id)));
        QVERIFY(env.messages().unViewedCount() <= kept.size());
        for (const qint64 id : AlertEnv::idsOf(env.alerts().getList()))
            QVERIFY2(kept.contains(id), qPrintable(QString::number(id)));
        QVERIFY(!env.alerts().getData(pile.first()));
        for (const QString &path : {entriesPath, alertsPath}) {
            const QList<qint64> onDisk = path == entriesPath ? entriesOnDisk(path) : alertsOnDisk(path);
            for (const qint64 id : onDisk)
                QVERIFY2(kept.contains(id), qPrintable(QString::number(id)));
        }
        QVERIFY(env.listRequests().isEmpty());
        QVERIFY(env.messages().listOwed() || env.alerts().listOwed());

        if (bySignIn)
            QCoro::waitFor(core::Registry::find<AlertRepository>().getNotificationFromServer());
        QVERIFY(alerttest::openCentre(env));
        QTRY_COMPARE(off_ui_thread::unfinished(), 0);
        // The centre says why it asks the server, where it is the one that does.
        auto *told = qobject_cast<QMessageBox *>(openDialog(env, QStringLiteral("listTakenAgain")));
        QCOMPARE(told != nullptr, !bySignIn);
        QCOMPARE(env.listRequests().size(), 1);
        QCOMPARE(
            env.listRequests().first().query.queryItemValue(QStringLiteral("sync_notification_alert_id")),
            QStringLiteral("0"));
        QCOMPARE(serverIdsOf(centre().notificationList()), kept);
        QCOMPARE(env.messages().unViewedCount(), int(kept.size()));
        QCOMPARE(drawerCount(), int(kept.size()));
        QCOMPARE(sorted(AlertEnv::idsOf(env.alerts().getList())), kept);
        QCOMPARE(entriesOnDisk(entriesPath), kept);
        QCOMPARE(alertsOnDisk(alertsPath), kept);
        QVERIFY(!env.messages().listOwed() && !env.alerts().listOwed());
        for (const QString &mark : marks)
            QVERIFY2(!QFileInfo::exists(mark), qPrintable(mark));
        if (!told)
            return;
        QCOMPARE(told->text(), QStringLiteral("Notifications were deleted while the disk was full, and this "
                                              "device could not record which. The list is taken from the "
                                              "server again."));
        apptest::shootMessage(env.app->window(), told, QStringLiteral("notifications_list_taken_again"));
        told->accept();
        // Taken: the next start asks nothing and shows the same.
        alerttest::restartApp(env);
        QVERIFY(alerttest::openCentre(env));
        QTRY_COMPARE(off_ui_thread::unfinished(), 0);
        QVERIFY(!openDialog(env, QStringLiteral("listTakenAgain")));
        QVERIFY(env.listRequests().isEmpty());
        QCOMPARE(serverIdsOf(centre().notificationList()), kept);
    }
};

QTEST_MAIN(TestOwedListRestart)
#include "test_owed_list_restart.moc"
