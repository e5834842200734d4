// The notification centre's own sync of a large answer: the user's alerts
// and entries are replaced, each store a slice per turn of the event loop,
// while the window answers; both stores hold the answer afterwards, in
// memory and in their files; a full disk or a session that ends meanwhile
// leaves both as they were; and a change made while a store is written is
// made after its replace. The app's worker that reads large answers is held
// where a test acts before the answer has been read.

#include "app/alert/large_answer.h"
#include "support/disk_full.h"
#include "support/thread_pool_hold.h"

#include "app/helpers/off_ui_thread.h"
#include "support/test_case.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

using namespace alerttest;

namespace {

// Runs turns of the event loop until the alerts' write is in, then delivers
// what follows from it, without running a timer, until the entries' write
// has begun. False when either does not come within timeoutMs.
bool entriesWriteStarted(const boxstore::Box &alerts, const boxstore::Box &entries, int timeoutMs = 60000)
{
    QElapsedTimer clock;
    clock.start();
    while (alerts.isWritingSlices()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents();
    }
    return boxtest::deliverUntilSlicedWriteBegins(entries, timeoutMs);
}

// A tab clicked and a timer run while the box writes: both answered before
// its write has ended.
void answersWhileWritten(NotificationView &view, const boxstore::Box &box)
{
    const int other = view.currentType() == 1 ? 2 : 1;
    QTest::mouseClick(
        view.findChild<QWidget *>(other == 1 ? QStringLiteral("alertsTab") : QStringLiteral("reportsTab")),
        Qt::LeftButton);
    QCOMPARE(view.currentType(), other);
    bool ticked = false;
    QTimer::singleShot(0, &view, [&ticked] { ticked = true; });
    for (int turns = 0; !ticked && turns < 100; ++turns)
        QCoreApplication::processEvents();
    QVERIFY(ticked);
    QVERIFY2(box.isWritingSlices(), "the write ended before the window answered");
}

} // namespace

class TestLargeCentreSync : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // The sync button: the old rows are kept until each store's last slice
    // is in, the window answers during both writes, and afterwards the
    // answer is all the user has (alerts 1 and 2 are gone).
    void theWindowAnswersWhileTheCentreStoresALargeAnswer()
    {
        AlertEnv env(false);
        env.showApp(QSize(1366, 900));
        env.answerList({alertJson(1), alertJson(2)});
        QVERIFY(run(env.repository->getNotificationFromServer()).value);
        NotificationView *view = openCentre(env);
        QVERIFY(view);
        QCOMPARE(view->listedIds().size(), 2);
        auto &controller = core::Registry::find<NotificationController>();
        const std::shared_ptr<boxstore::Box> alertBox = boxOf(env.alerts());
        const std::shared_ptr<boxstore::Box> entryBox = boxOf(env.messages());

        env.answerList(largeRows());
        testsupport::ThreadPoolHold hold(&off_ui_thread::pool());
        QTest::mouseClick(view->findChild<QWidget *>(QStringLiteral("syncButton")), Qt::LeftButton);
        QVERIFY(controller.isSyncing());
        QTRY_VERIFY_WITH_TIMEOUT(off_ui_thread::unfinished() > 0, 20000);
        hold.release();
        QVERIFY2(boxtest::deliverUntilSlicedWriteBegins(*alertBox),
                 "the alerts were not written a slice at a time");
        answersWhileWritten(*view, *alertBox);
        QCOMPARE(AlertEnv::idsOf(env.alerts().getList()), (QList<qint64>{2, 1}));
        QCOMPARE(env.messages().getList().size(), size_t(2));

        QVERIFY2(entriesWriteStarted(*alertBox, *entryBox), "the entries were not written a slice at a time");
        // The alerts are in, the entries not yet.
        QCOMPARE(env.alerts().getList().size(), size_t(kLargeAnswerRows));
        QCOMPARE(env.messages().getList().size(), size_t(2));
        answersWhileWritten(*view, *entryBox);
        shootEveryLook(env, QStringLiteral("large_centre_sync_while_stored"));

        QTRY_VERIFY_WITH_TIMEOUT(!controller.isSyncing(), 60000);
        const auto stored = [&env] {
            const auto alerts = env.alerts().getList();
            const auto entries = env.messages().getList();
            return alerts.size() == size_t(kLargeAnswerRows) && entries.size() == size_t(kLargeAnswerRows) &&
                   alerts.front()->notificationAlertId == kFirstLargeId + kLargeAnswerRows - 1 &&
                   alerts.back()->notificationAlertId == kFirstLargeId &&
                   entries.front()->body.startsWith(QStringLiteral("Current usage"));
        };
        QVERIFY(stored());
        // The answer is listed beside the two entries listed before the sync.
        QCOMPARE(view->listedIds().size(), kLargeAnswerRows + 2);
        const Held held = heldBy(env);
        reopen(env);
        QVERIFY(stored());
        QCOMPARE(heldBy(env), held);
        shootEveryLook(env, QStringLiteral("large_centre_sync_stored"));
    }

    // The disk fills up while the server answers: the alerts' first slice
    // fails, or the alerts go in and the entries' write fails, and the
    // alerts are taken back. Both stores keep what they held; the centre
    // shows it again and says that the disk is full.
    void aFullDiskKeepsBothStoresAsTheyWere_data()
    {
        QTest::addColumn<bool>("alertsFull");
        QTest::newRow("the alerts' box full") << true;
        QTest::newRow("only the entries' box full") << false;
    }
    void aFullDiskKeepsBothStoresAsTheyWere()
    {
        QFETCH(bool, alertsFull);
        AlertEnv env(false);
        env.showApp(QSize(1366, 900));
        env.answerList({alertJson(1), alertJson(2)});
        QVERIFY(run(env.repository->getNotificationFromServer()).value);
        // An alert of the answer is stored already: it gets its own row back.
        env.storeAlert(kFirstLargeId, 1, 2);
        const auto storedAlert = env.alerts().getList().front();
        NotificationView *view = openCentre(env);
        QVERIFY(view);
        const QStringList listed = view->listedIds();
        const Held held = heldBy(env);
        const std::shared_ptr<boxstore::Box> entryBox = boxOf(env.messages());
        const QByteArray alertBytes = bytesOf(*boxOf(env.alerts()));
        const QByteArray entryBytes = bytesOf(*entryBox);

        std::vector<std::unique_ptr<testsupport::ScopedDiskFull>> full;
        const QByteArray answer = alerttest::listAnswer(largeRows());
        env.ops.server.setHandler(
            "GET", QStringLiteral("/user-alert-notification"), [&](const ops::RecordedRequest &) {
                if (full.empty()) {
                    if (alertsFull)
                        full.push_back(
                            std::make_unique<testsupport::ScopedDiskFull>(boxOf(env.alerts())->path()));
                    full.push_back(std::make_unique<testsupport::ScopedDiskFull>(entryBox->path()));
                }
                return std::optional<ops::Reply>(ops::Reply::json(answer));
            });
        auto &controller = core::Registry::find<NotificationController>();
        QCoro::waitFor(controller.syncNotifications());
        QVERIFY(!full.empty());
        if (full.back()->redirected() == 0)
            QSKIP("no /dev/full to write into");
        QCOMPARE(core::Registry::find<AlertRepository>().lastSyncFailure(), BaseRepository::kDiskFull);
        QCOMPARE(heldBy(env), held);
        QCOMPARE(env.alerts().getList().front(), storedAlert);
        full.clear();
        // Where the alerts went in, their take-back is a write of its own.
        if (alertsFull)
            QCOMPARE(bytesOf(*boxOf(env.alerts())), alertBytes);
        QCOMPARE(bytesOf(*entryBox), entryBytes);
        QVERIFY(!controller.isSyncing());
        QCOMPARE(view->listedIds(), listed);
        QVERIFY(openDialog(env, QStringLiteral("diskFull")));
        reopen(env);
        QCOMPARE(heldBy(env), held);
        QCOMPARE(env.alerts().getList().front()->notificationType, 2);
    }

    // The answer belongs to the session that asked for it: nothing of it is
    // stored once that session has ended, while the alerts are written (the
    // write is given up), as they are taken in, or while the entries are
    // written (given up, and the alerts taken back).
    void aSessionThatEndsMeanwhileStoresNothing_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("signOut");
        QTest::newRow("signed out while the alerts are written") << QStringLiteral("alerts") << true;
        QTest::newRow("another user while the alerts are written") << QStringLiteral("alerts") << false;
        QTest::newRow("another user as the alerts are taken in") << QStringLiteral("taken in") << false;
        QTest::newRow("signed out while the entries are written") << QStringLiteral("entries") << true;
        QTest::newRow("another user while the entries are written") << QStringLiteral("entries") << false;
    }
    void aSessionThatEndsMeanwhileStoresNothing()
    {
        QFETCH(QString, when);
        QFETCH(bool, signOut);
        AlertEnv env(false);
        env.answerList({alertJson(1), alertJson(2)});
        QVERIFY(run(env.repository->getNotificationFromServer()).value);
        const Held held = heldBy(env);
        const std::shared_ptr<boxstore::Box> alertBox = boxOf(env.alerts());
        const std::shared_ptr<boxstore::Box> entryBox = boxOf(env.messages());
        const QByteArray alertBytes = bytesOf(*alertBox);
        const QByteArray entryBytes = bytesOf(*entryBox);
        if (when == QLatin1String("taken in"))
            endSessionWhenTakenIn(env, *alertBox, this, signOut);

        env.answerList(largeRows());
        testsupport::ThreadPoolHold hold(&off_ui_thread::pool());
        QCoro::Task<> sync = env.repository->replaceFromServer();
        QTRY_VERIFY_WITH_TIMEOUT(off_ui_thread::unfinished() > 0, 20000);
        hold.release();
        QVERIFY(boxtest::deliverUntilSlicedWriteBegins(*alertBox));
        if (when == QLatin1String("alerts"))
            endSession(env, signOut);
        if (when == QLatin1String("entries")) {
            QVERIFY(entriesWriteStarted(*alertBox, *entryBox));
            endSession(env, signOut);
        }
        const auto outcome = run(std::move(sync));
        QVERIFY(!outcome.value);
        QVERIFY(outcome.otherError);
        QVERIFY(env.repository->lastSyncFailure().isEmpty());
        QCOMPARE(heldBy(env), held);
        // Given up before the rows were taken, the alerts' file is as it was.
        if (when == QLatin1String("alerts"))
            QCOMPARE(bytesOf(*alertBox), alertBytes);
        QCOMPARE(bytesOf(*entryBox), entryBytes);
        reopen(env);
        QCOMPARE(heldBy(env), held);
    }

    // A change made while a store is written completes that write first and
    // is made after it, over what the store then holds. The user's entries
    // are what the replace removes: one the user gets while the alerts are
    // written goes too. Another user's entry of alert 42 (42 is that user's)
    // added before the entries' write begins is kept instead of the sync's;
    // added while the entries are written, it finds the sync's own and is
    // not a second one. The user's alerts cleared while they are written
    // stay cleared.
    void aChangeWhileAStoreIsWrittenComesAfterIt_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("change");
        QTest::addColumn<qint64>("user");
        QTest::addColumn<QString>("entryOf42");
        QTest::addColumn<QList<qint64>>("alerts");
        QTest::newRow("the user's entry of 42 added while the alerts are written")
            << QStringLiteral("alerts") << QStringLiteral("entry") << qint64(1) << QStringLiteral("uuid-2")
            << QList<qint64>{42, 41};
        QTest::newRow("another user's entry of 42 added while the alerts are written")
            << QStringLiteral("alerts") << QStringLiteral("entry") << qint64(2) << QStringLiteral("push-42")
            << QList<qint64>{41};
        QTest::newRow("another user's entry of 42 added while the entries are written")
            << QStringLiteral("entries") << QStringLiteral("entry") << qint64(2) << QStringLiteral("uuid-2")
            << QList<qint64>{41};
        QTest::newRow("the user's alerts cleared while they are written")
            << QStringLiteral("alerts") << QStringLiteral("clear") << qint64(1) << QStringLiteral("uuid-2")
            << QList<qint64>{};
    }
    void aChangeWhileAStoreIsWrittenComesAfterIt()
    {
        QFETCH(QString, when);
        QFETCH(QString, change);
        QFETCH(qint64, user);
        QFETCH(QString, entryOf42);
        QFETCH(QList<qint64>, alerts);
        AlertEnv env(false);
        env.storeAlert(7);
        env.messages().putData(alerttest::entry(QStringLiteral("old-7"), 7, 1, QStringLiteral("2026-11-01")));
        const std::shared_ptr<boxstore::Box> alertBox = boxOf(env.alerts());
        const std::shared_ptr<boxstore::Box> entryBox = boxOf(env.messages());
        env.answerList({alertJson(41), alertJson(42, user)});
        testsupport::ThreadPoolHold hold(&off_ui_thread::pool());
        QCoro::Task<> sync = env.repository->replaceFromServer();
        QTRY_VERIFY_WITH_TIMEOUT(off_ui_thread::unfinished() > 0, 20000);
        QVERIFY(hold.releaseAndWait());
        QVERIFY(boxtest::deliverUntilSlicedWriteBegins(*alertBox));
        if (when == QLatin1String("entries"))
            QVERIFY(entriesWriteStarted(*alertBox, *entryBox));
        if (change == QLatin1String("clear")) {
            env.alerts().clearData();
        } else {
            const bool added = env.messages().addData(alerttest::entry(
                QStringLiteral("push-42"), 42, 1, QStringLiteral("2026-12-01 09:00:00"), false, user));
            QCOMPARE(added, when == QLatin1String("alerts"));
        }
        QVERIFY(run(std::move(sync)).value);

        QStringList of42;
        for (const boxstore::Value &value : entryBox->values())
            if (const auto entry = value.as<AppRemoteMessageModel>();
                entry && entry->dataText(QStringLiteral("notification_id")) == QLatin1String("42"))
                of42 << entry->messageId;
        QCOMPARE(of42, QStringList{entryOf42});
        // The user's old entry is gone.
        QCOMPARE(entryBox->length(), 2);
        QVERIFY(!entryBox->containsKey(QStringLiteral("old-7")));
        QCOMPARE(AlertEnv::idsOf(env.alerts().getList()), alerts);
    }
};

QTEST_MAIN(TestLargeCentreSync)
#include "test_large_centre_sync.moc"
