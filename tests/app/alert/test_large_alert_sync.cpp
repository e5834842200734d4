// The alert synchronisation of a large answer: the box frames of the alerts
// and of their entries in the notification centre are encoded off the UI
// thread; the alerts are written a slice per turn of the event loop while
// the window answers, their entries after them; a full disk, a failed write
// of the entries or a session that ends meanwhile leaves both stores as they
// were; and what the entries' store skips is decided over what it holds when
// it is written. The app's worker that reads large answers is held where a
// test acts before the answer has been read.

#include "app/alert/large_answer.h"
#include "support/disk_full.h"
#include "support/screenshot.h"
#include "support/thread_pool_hold.h"
#include "support/waits.h"

#include "app/helpers/box_functions.h"
#include "app/helpers/off_ui_thread.h"
#include "app/navigation/menu_page.h"
#include "app/ui/pages/notification/notification_page.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/notification/notification_view.h"
#include "boxstore/box_store.h"
#include "boxstore/type_adapter.h"
#include "support/test_case.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>
#include <vector>

using namespace alerttest;

namespace {

// An app record adapter that counts the records it encodes, and those it
// encodes on the test's own thread (the UI thread).
template <class Model, class Adapter> class CountingAdapter : public boxstore::TypeAdapterFor<Model> {
public:
    static inline std::atomic<int> encoded{0};
    static inline std::atomic<int> onUiThread{0};

    int typeId() const override { return _adapter.typeId(); }
    void write(boxstore::BinaryWriter &writer, const Model &value) const override
    {
        ++encoded;
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            ++onUiThread;
        _adapter.write(writer, value);
    }
    Model read(boxstore::BinaryReader &reader) const override { return _adapter.read(reader); }
    void skipObject(boxstore::BinaryReader &reader) const override { _adapter.skipObject(reader); }

private:
    Adapter _adapter;
};
using CountingAlerts = CountingAdapter<UserAlertNotificationListModel, UserAlertNotificationListModelAdapter>;
using CountingEntries = CountingAdapter<AppRemoteMessageModel, AppRemoteMessageModelAdapter>;

} // namespace

class TestLargeAlertSync : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // The UI thread only appends the bytes of frames made on the worker.
    void bothStoresAreEncodedOffTheUiThread_data()
    {
        QTest::addColumn<bool>("replacing");
        QTest::newRow("synchronisation") << false;
        QTest::newRow("full re-synchronisation") << true;
    }

    void bothStoresAreEncodedOffTheUiThread()
    {
        QFETCH(bool, replacing);
        AlertEnv env(false);
        boxstore::BoxStore store(env.dir.filePath(QStringLiteral("counted")));
        const auto alertCounter = std::make_shared<CountingAlerts>();
        const auto entryCounter = std::make_shared<CountingEntries>();
        for (auto &adapter : box_functions::recordAdapters())
            if (adapter->typeId() != alertCounter->typeId() && adapter->typeId() != entryCounter->typeId())
                store.registerAdapter(std::move(adapter));
        store.registerAdapter(alertCounter);
        store.registerAdapter(entryCounter);
        env.alerts().openBoxIn(store);
        env.messages().openBoxIn(store);
        CountingAlerts::encoded = CountingAlerts::onUiThread = 0;
        CountingEntries::encoded = CountingEntries::onUiThread = 0;

        env.answerList({alertJson(41), alertJson(42), alertJson(43)});
        const auto outcome = run(replacing ? env.repository->replaceFromServer()
                                           : env.repository->getNotificationFromServer());
        QVERIFY(outcome.value);
        QCOMPARE(AlertEnv::idsOf(env.alerts().getList()), (QList<qint64>{43, 42, 41}));
        QCOMPARE(env.messages().getList().size(), size_t(3));
        QCOMPARE(CountingAlerts::onUiThread.load(), 0);
        QCOMPARE(CountingEntries::onUiThread.load(), 0);
        QCOMPARE(CountingAlerts::encoded.load(), 3);
        QCOMPARE(CountingEntries::encoded.load(), 3);
    }

    void theWindowAnswersWhileALargeAnswerIsStored()
    {
        AlertEnv env(false);
        env.showApp(QSize(1366, 900));
        env.answerList({alertJson(1), alertJson(2)});
        QVERIFY(run(env.repository->getNotificationFromServer()).value);
        NotificationView *view = openCentre(env);
        QVERIFY(view);
        const QStringList listed = view->listedIds();
        QCOMPARE(listed.size(), 2);
        const std::shared_ptr<boxstore::Box> alertBox = boxOf(env.alerts());

        env.answerList(largeRows());
        testsupport::ThreadPoolHold hold(&off_ui_thread::pool());
        QCoro::Task<> sync = env.repository->getNotificationFromServer();
        // The answer is in: reading it waits for the worker.
        QTRY_VERIFY_WITH_TIMEOUT(off_ui_thread::unfinished() > 0, 20000);
        hold.release();
        QVERIFY2(boxtest::deliverUntilSlicedWriteBegins(*alertBox),
                 "the alerts were not written a slice at a time");
        QCOMPARE(view->currentType(), 1);
        QTest::mouseClick(view->findChild<QWidget *>(QStringLiteral("reportsTab")), Qt::LeftButton);
        QCOMPARE(view->currentType(), 2);
        bool ticked = false;
        QTimer::singleShot(0, view, [&ticked] { ticked = true; });
        for (int turns = 0; !ticked && turns < 100; ++turns)
            QCoreApplication::processEvents();
        QVERIFY(ticked);
        // The old rows are listed until the last slice is in.
        QVERIFY(alertBox->isWritingSlices());
        QCOMPARE(AlertEnv::idsOf(env.alerts().getList()), (QList<qint64>{2, 1}));
        QCOMPARE(env.messages().getList().size(), size_t(2));
        QCOMPARE(view->listedIds(), listed);
        shootEveryLook(env, QStringLiteral("large_alert_sync_while_stored"));

        QVERIFY(run(std::move(sync)).value);
        const auto stored = [&env] {
            const auto alerts = env.alerts().getList();
            const auto entries = env.messages().getList();
            return alerts.size() == size_t(kLargeAnswerRows + 2) &&
                   entries.size() == size_t(kLargeAnswerRows + 2) &&
                   alerts.front()->notificationAlertId == kFirstLargeId + kLargeAnswerRows - 1 &&
                   alerts.front()->alertContent.startsWith(QStringLiteral("Current usage"));
        };
        QVERIFY(stored());
        const Held held = heldBy(env);
        reopen(env);
        QVERIFY(stored());
        QCOMPARE(heldBy(env), held);
    }

    // The disk fills up while the server answers: the first slice of the
    // alerts fails, and their entries are not written at all (also where
    // their box could take them).
    void aFullDiskWhileTheAlertsAreWrittenKeepsBothStoresAsTheyWere_data()
    {
        QTest::addColumn<bool>("storedBefore");
        QTest::addColumn<bool>("entriesFull");
        QTest::newRow("empty stores") << false << true;
        QTest::newRow("stores with rows") << true << true;
        QTest::newRow("only the alerts' box full") << true << false;
    }

    void aFullDiskWhileTheAlertsAreWrittenKeepsBothStoresAsTheyWere()
    {
        QFETCH(bool, storedBefore);
        QFETCH(bool, entriesFull);
        AlertEnv env;
        // The app's own, whose failure the notification centre shows.
        AlertRepository &repository = core::Registry::find<AlertRepository>();
        if (storedBefore) {
            env.answerList({alertJson(1), alertJson(2)});
            QVERIFY(run(repository.getNotificationFromServer()).value);
        }
        const Held held = heldBy(env);
        const std::vector<std::shared_ptr<boxstore::Box>> boxes{boxOf(env.alerts()), boxOf(env.messages())};
        const QByteArray alertBytes = bytesOf(*boxes[0]);
        const QByteArray entryBytes = bytesOf(*boxes[1]);

        std::vector<std::unique_ptr<testsupport::ScopedDiskFull>> full;
        const QByteArray answer = alerttest::listAnswer(largeRows());
        env.ops.server.setHandler(
            "GET", QStringLiteral("/user-alert-notification"), [&](const ops::RecordedRequest &) {
                if (full.empty())
                    for (size_t i = 0; i < (entriesFull ? boxes.size() : 1); ++i)
                        full.push_back(std::make_unique<testsupport::ScopedDiskFull>(boxes[i]->path()));
                return std::optional<ops::Reply>(ops::Reply::json(answer));
            });
        const auto outcome = run(repository.getNotificationFromServer());
        QVERIFY(!full.empty());
        if (full.front()->redirected() == 0)
            QSKIP("no /dev/full to write into");
        QVERIFY(!outcome.value);
        QVERIFY(outcome.otherError);
        QCOMPARE(repository.lastSyncFailure(), BaseRepository::kDiskFull);
        QCOMPARE(heldBy(env), held);
        full.clear();
        QCOMPARE(bytesOf(*boxes[0]), alertBytes);
        QCOMPARE(bytesOf(*boxes[1]), entryBytes);
        reopen(env);
        QCOMPARE(heldBy(env), held);

        // Where nothing is stored, the notification centre says why.
        NotificationView *view = openCentre(env);
        QVERIFY(view);
        if (storedBefore) {
            QCOMPARE(view->listedIds().size(), 2);
            // The card beside the list reads its alert on the worker.
            QTRY_COMPARE(off_ui_thread::unfinished(), 0);
        } else {
            auto *error = view->findChild<QLabel *>(QStringLiteral("errorText"));
            QVERIFY(error);
            QCOMPARE(error->text(), BaseRepository::kDiskFull);
        }
        const QString tag =
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        shootEveryLook(env, QStringLiteral("large_alert_sync_full_disk_%1").arg(tag));
    }

    // The alerts are in, their entries' write fails: the alerts are taken
    // back, so neither store holds the answer.
    void aFailedWriteOfTheEntriesTakesTheAlertsBack_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QString>("told");
        QTest::newRow("disk full") << true << BaseRepository::kDiskFull;
        QTest::newRow("write refused") << false << BaseRepository::kUnreadableAnswer;
    }

    void aFailedWriteOfTheEntriesTakesTheAlertsBack()
    {
        QFETCH(bool, diskFull);
        QFETCH(QString, told);
        AlertEnv env(false);
        env.answerList({alertJson(1), alertJson(2)});
        QVERIFY(run(env.repository->getNotificationFromServer()).value);
        // An alert of the answer is stored already: it gets its own row back.
        env.storeAlert(kFirstLargeId, 1, 2);
        const auto storedAlert = env.alerts().getList().front();
        const Held held = heldBy(env);
        const std::shared_ptr<boxstore::Box> entryBox = boxOf(env.messages());
        const QByteArray entryBytes = bytesOf(*entryBox);

        std::unique_ptr<testsupport::ScopedRedirect> failing;
        const QByteArray answer = alerttest::listAnswer(largeRows());
        env.ops.server.setHandler(
            "GET", QStringLiteral("/user-alert-notification"), [&](const ops::RecordedRequest &) {
                if (!failing && diskFull)
                    failing = std::make_unique<testsupport::ScopedDiskFull>(entryBox->path());
                else if (!failing)
                    failing = std::make_unique<testsupport::ScopedUnwritable>(entryBox->path());
                return std::optional<ops::Reply>(ops::Reply::json(answer));
            });
        const auto outcome = run(env.repository->getNotificationFromServer());
        QVERIFY(failing);
        if (failing->redirected() == 0)
            QSKIP("no device to redirect the box's file to");
        QVERIFY(!outcome.value);
        QCOMPARE(env.repository->lastSyncFailure(), told);
        QCOMPARE(heldBy(env), held);
        QCOMPARE(env.alerts().getList().front(), storedAlert);
        failing.reset();
        QCOMPARE(bytesOf(*entryBox), entryBytes);
        reopen(env);
        QCOMPARE(heldBy(env), held);
        QCOMPARE(env.alerts().getList().front()->notificationType, 2);
    }

    // The answer belongs to the session that asked for it: nothing of it is
    // stored once that session has ended, whether the answer was still being
    // read, its alerts were being written (the write is given up: the box
    // files stay as they were), or they were just taken in (taken back).
    void aSessionThatEndsMeanwhileStoresNothing_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("signOut");
        QTest::newRow("signed out while read") << QStringLiteral("read") << true;
        QTest::newRow("another user while read") << QStringLiteral("read") << false;
        QTest::newRow("signed out while written") << QStringLiteral("written") << true;
        QTest::newRow("another user while written") << QStringLiteral("written") << false;
        QTest::newRow("another user as the alerts are taken in") << QStringLiteral("taken in") << false;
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
        const QByteArray alertBytes = bytesOf(*alertBox);
        const QByteArray entryBytes = bytesOf(*boxOf(env.messages()));
        if (when == QLatin1String("taken in"))
            endSessionWhenTakenIn(env, *alertBox, this, signOut);

        env.answerList(largeRows());
        testsupport::ThreadPoolHold hold(&off_ui_thread::pool());
        QCoro::Task<> sync = env.repository->getNotificationFromServer();
        QTRY_VERIFY_WITH_TIMEOUT(off_ui_thread::unfinished() > 0, 20000);
        if (when == QLatin1String("read"))
            endSession(env, signOut);
        hold.release();
        if (when == QLatin1String("written")) {
            QVERIFY(boxtest::deliverUntilSlicedWriteBegins(*alertBox));
            endSession(env, signOut);
        }
        const auto outcome = run(std::move(sync));
        QVERIFY(!outcome.value);
        QVERIFY(outcome.otherError);
        QVERIFY(env.repository->lastSyncFailure().isEmpty());
        QCOMPARE(heldBy(env), held);
        // Taken in, the alerts are taken back by a write of their own.
        if (when != QLatin1String("taken in")) {
            QCOMPARE(bytesOf(*alertBox).size(), alertBytes.size());
            QCOMPARE(bytesOf(*alertBox), alertBytes);
        }
        QCOMPARE(bytesOf(*boxOf(env.messages())), entryBytes);
        reopen(env);
        QCOMPARE(heldBy(env), held);
    }

    // What the entries' store skips (an alert whose id the entry's user
    // carries already) is decided again when the entries are written: a
    // change made while the answer was read counts. The full
    // re-synchronisation replaces the user's own entries, so only another
    // user's count there.
    void theEntriesAreDecidedOverWhatIsStoredWhenWritten_data()
    {
        QTest::addColumn<bool>("replacing");
        QTest::addColumn<bool>("addedMeanwhile");
        QTest::addColumn<qint64>("user");
        QTest::addColumn<QString>("entryOf42");
        QTest::newRow("an entry of 42 stored meanwhile")
            << false << true << qint64(1) << QStringLiteral("push-42");
        QTest::newRow("the entry of 42 deleted meanwhile")
            << false << false << qint64(1) << QStringLiteral("uuid-2");
        QTest::newRow("re-sync, another user's entry of 42 stored meanwhile")
            << true << true << qint64(2) << QStringLiteral("push-42");
        QTest::newRow("re-sync, another user's entry of 42 deleted meanwhile")
            << true << false << qint64(2) << QStringLiteral("uuid-2");
    }

    void theEntriesAreDecidedOverWhatIsStoredWhenWritten()
    {
        QFETCH(bool, replacing);
        QFETCH(bool, addedMeanwhile);
        QFETCH(qint64, user);
        QFETCH(QString, entryOf42);
        AlertEnv env(false);
        const auto push42 = alerttest::entry(QStringLiteral("push-42"), 42, 1,
                                             QStringLiteral("2026-12-01 09:00:00"), false, user);
        if (!addedMeanwhile)
            env.messages().putData(push42);
        // Alert 42 is the entry's user's.
        env.answerList({alertJson(41), alertJson(42, user)});
        testsupport::ThreadPoolHold hold(&off_ui_thread::pool());
        QCoro::Task<> sync =
            replacing ? env.repository->replaceFromServer() : env.repository->getNotificationFromServer();
        QTRY_VERIFY_WITH_TIMEOUT(off_ui_thread::unfinished() > 0, 20000);
        if (addedMeanwhile)
            QVERIFY(env.messages().addData(push42));
        else
            env.messages().deleteData(QStringLiteral("push-42"));
        QVERIFY(hold.releaseAndWait());
        QVERIFY(run(std::move(sync)).value);

        QStringList of42;
        for (const boxstore::Value &value : boxOf(env.messages())->values())
            if (const auto entry = value.as<AppRemoteMessageModel>();
                entry && entry->dataText(QStringLiteral("notification_id")) == QLatin1String("42"))
                of42 << entry->messageId;
        QCOMPARE(of42, QStringList{entryOf42});
        QCOMPARE(boxOf(env.messages())->length(), 2);
    }
};

QTEST_MAIN(TestLargeAlertSync)
#include "test_large_alert_sync.moc"
