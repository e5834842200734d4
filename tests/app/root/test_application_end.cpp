// The application ended while a large answer is read for its window (the
// history of a definition, 10,000 snapshots with charts, some 24 MB: read on
// the worker of a Debug build, it takes several seconds): it ends at once,
// the read given up on the worker at its next snapshot, the snapshot store as
// it was before the answer came (nothing half-stored, also where the write
// had begun), and every box's lock free for the next start. Where the box
// already holds the definition's 10,000 snapshots, unread since the start,
// the write that a close or a sign-out gives up builds none of them.

#include "app/dashboard/history_answer.h"
#include "app/root/app_env.h"
#include "support/ops_fixture.h"
#include "support/test_case.h"

#include "app/data/box/user_notification_model_box.h"
#include "app/helpers/off_ui_thread.h"
#include "app/ui/view/dashboard/user_notification_view.h"
#include "boxstore/box_paths.h"
#include "boxstore/box_store.h"
#include "boxstore/box_test_support.h"
#include "boxstore/file_lock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

namespace {

constexpr qint64 kDefinition = 105;

std::shared_ptr<UserNotificationModel> snapshot(qint64 id)
{
    auto record = std::make_shared<UserNotificationModel>();
    record->userNotificationId = id;
    record->notificationId = kDefinition;
    record->userId = 1;
    return record;
}

// The application over a stored session, its window shown; the server
// answers the definition's history with historyRows snapshots.
struct ShownApp {
    explicit ShownApp(int historyRows)
    {
        env.storeSession(1, 7, ops.host());
        env.runStartUp();
        env.showApp(QSize(1366, 900));
        ops.server.setReply("GET", QStringLiteral("/user-notification"),
                            ops::Reply::json(dashtest::chartHistory(historyRows, kDefinition)));
    }

    testsupport::OpsFixture ops;
    apptest::AppEnv env;
};

} // namespace

class TestApplicationEnd : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void theApplicationEndsAtOnceWhileALargeAnswerIsRead_data()
    {
        QTest::addColumn<bool>("whileWritten"); // else while the answer is read
        QTest::newRow("while read") << false;
        QTest::newRow("while written") << true;
    }

    void theApplicationEndsAtOnceWhileALargeAnswerIsRead()
    {
        QFETCH(bool, whileWritten);
        ShownApp shown(10000);
        apptest::AppEnv &env = shown.env;
        auto &snapshots = core::Registry::find<UserNotificationModelBox>();
        snapshots.putAll({snapshot(11), snapshot(12)});
        auto &store = core::Registry::find<boxstore::BoxStore>();
        const std::shared_ptr<boxstore::Box> box = store.box(snapshots.getBoxName());
        const QString folder = store.folder();
        // Named now: the holder ends with the application.
        const QString boxName = snapshots.getBoxName().toLower();
        const QByteArray before = boxtest::readFile(box->path());

        // No count stored for the definition: the history is asked of the server.
        env.navigator().push(new UserNotificationView(QStringLiteral("History"), kDefinition, {}));
        QTRY_VERIFY_WITH_TIMEOUT(off_ui_thread::pool().activeThreadCount() > 0, 30000);
        if (whileWritten)
            QVERIFY2(boxtest::deliverUntilSlicedWriteBegins(*box), "the answer was never stored");

        env.app->window()->close();
        QElapsedTimer clock;
        clock.start();
        // The network goes on for the next row.
        const bool ended = endApplication(std::move(env.app), /*endNetwork=*/false);
        qInfo() << "The application ended in" << clock.elapsed() << "ms";
        QVERIFY2(ended, "the worker went on with the answer after the application ended");

        QCOMPARE(boxtest::readFile(box->path()), before);
        // No write left unfinished, and no box held.
        QCOMPARE(QDir(folder).entryList({QStringLiteral("*.sliced"), QStringLiteral("*.lock")}),
                 QStringList());
        // The next start takes every box's lock.
        boxstore::FileLock lock;
        lock.acquire(boxstore::lockFilePath(folder, boxName));
        QVERIFY(lock.isHeld());
        // What the given-up read handed back is dropped (nothing awaits it now).
        QTRY_COMPARE(off_ui_thread::unfinished(), 0);
    }

    // The box holds the same 10,000 snapshots from an earlier answer, unread
    // since it opened (no count stored for the definition: the history asks
    // the server again). The write of the new answer, given up by a close or
    // a sign-out, changed nothing: its listeners hear nothing and no stored
    // row is built for them (built one by one on the UI thread, they held
    // the window for seconds and the ended process alive past its window).
    void aWriteGivenUpBuildsNoStoredRow_data()
    {
        QTest::addColumn<bool>("signOut"); // else the window closed
        QTest::newRow("the window closed") << false;
        QTest::newRow("signed out") << true;
    }

    void aWriteGivenUpBuildsNoStoredRow()
    {
        QFETCH(bool, signOut);
        constexpr int kStored = 10000;
        ShownApp shown(kStored);
        apptest::AppEnv &env = shown.env;
        auto &snapshots = core::Registry::find<UserNotificationModelBox>();
        std::vector<std::shared_ptr<UserNotificationModel>> stored;
        for (qint64 id = 500001; id <= 500000 + kStored; ++id)
            stored.push_back(snapshot(id));
        snapshots.putAll(stored);
        stored.clear();
        auto &store = core::Registry::find<boxstore::BoxStore>();
        store.box(snapshots.getBoxName())->close();
        QCoro::waitFor(snapshots.openBox());
        const std::shared_ptr<boxstore::Box> box = store.box(snapshots.getBoxName());
        QCOMPARE(box->unbuiltCount(), kStored);
        const QByteArray before = boxtest::readFile(box->path());

        env.navigator().push(new UserNotificationView(QStringLiteral("History"), kDefinition, {}));
        QTRY_VERIFY_WITH_TIMEOUT(off_ui_thread::pool().activeThreadCount() > 0, 30000);
        QVERIFY2(boxtest::deliverUntilSlicedWriteBegins(*box), "the answer was never stored");
        // Some slices in: thousands of the stored rows' keys are written again.
        QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo(box->path()).size() > before.size() + 2 * boxstore::Box::kSliceBytes, 60000);
        QVERIFY(box->isWritingSlices());
        QCOMPARE(box->unbuiltCount(), kStored);
        int told = 0;
        QObject::connect(box.get(), &boxstore::Box::changed, box.get(), [&told] { ++told; });

        QElapsedTimer clock;
        clock.start();
        if (signOut) {
            BaseController::signOutRefused();
            QTRY_VERIFY(!env.prefs->get(pref_keys::login));
            // Given up at its next slice.
            QTRY_VERIFY_WITH_TIMEOUT(!box->isWritingSlices(), 60000);
            qInfo() << "The write was given up" << clock.elapsed() << "ms after the sign-out";
        } else {
            // The end as on a desktop: the worker gives up the frames it
            // encodes, and while the display hears of the closed window
            // (QGuiApplication::sync) Qt delivers what it has to, the
            // write's next slice with it, which then fails.
            const auto endsAbandoning = qScopeGuard([] { off_ui_thread::endAbandoning(30000); });
            off_ui_thread::abandonAll();
            env.app->window()->close();
            QTRY_VERIFY_WITH_TIMEOUT(!box->isWritingSlices(), 30000);
            QVERIFY2(endApplication(std::move(env.app), /*endNetwork=*/false),
                     "the worker went on with the answer after the application ended");
            qInfo() << "The application ended in" << clock.elapsed() << "ms";
        }
        QCOMPARE(box->unbuiltCount(), kStored);
        QCOMPARE(told, 0);
        QCOMPARE(boxtest::readFile(box->path()), before);
        QTRY_COMPARE(off_ui_thread::unfinished(), 0);
    }
};

QTEST_MAIN(TestApplicationEnd)
#include "test_application_end.moc"
