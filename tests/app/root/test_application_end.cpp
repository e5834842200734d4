// The application ended while a large answer is read for its window (the
// history of a definition, 10,000 snapshots with charts, some 24 MB: read on
// the worker of a Debug build, it takes several seconds): it ends at once,
// the read given up on the worker at its next snapshot, the snapshot store as
// it was before the answer came (nothing half-stored, also where the write
// had begun), and every box's lock free for the next start.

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
        testsupport::OpsFixture ops;
        apptest::AppEnv env;
        env.storeSession(1, 7, ops.host());
        env.runStartUp();
        env.showApp(QSize(1366, 900));
        auto &snapshots = core::Registry::find<UserNotificationModelBox>();
        snapshots.putAll({snapshot(11), snapshot(12)});
        auto &store = core::Registry::find<boxstore::BoxStore>();
        const std::shared_ptr<boxstore::Box> box = store.box(snapshots.getBoxName());
        const QString folder = store.folder();
        // Named now: the holder ends with the application.
        const QString boxName = snapshots.getBoxName().toLower();
        const QByteArray before = boxtest::readFile(box->path());
        ops.server.setReply("GET", QStringLiteral("/user-notification"),
                            ops::Reply::json(dashtest::chartHistory(10000, kDefinition)));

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
};

QTEST_MAIN(TestApplicationEnd)
#include "test_application_end.moc"
