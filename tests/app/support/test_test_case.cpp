// The base of every test class: a test that leaves work on the app's worker
// fails, and that work is handed back before the next test begins, with
// or without a cleanup() of the class's own. The cases run in a child
// process (this program, started again), whose QTest output is read here.

#include "app/helpers/off_ui_thread.h"
#include "support/child_main.h"
#include "support/test_case.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>

namespace {

const char *const kChild = "BREVALO_TEST_CASE_CHILD";

// Set by the coroutine that awaited the work left behind, once it was handed back.
bool gHandedBack = false;

QCoro::Task<> awaitSlowWork(const QObject *waiter)
{
    co_await off_ui_thread::run(waiter, [] { QThread::msleep(300); });
    gHandedBack = true;
}

// The cases: the first leaves a work on the worker, the others look at
// what the next test finds.
class LeavesWork : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void leavesAWorkRunning()
    {
        gHandedBack = false;
        awaitSlowWork(this);
        QCOMPARE(off_ui_thread::unfinished(), 1);
    }
    void findsNothingLeft()
    {
        QCOMPARE(off_ui_thread::unfinished(), 0);
        QVERIFY(gHandedBack);
    }
    void leavesNothing() { QCOMPARE(off_ui_thread::unfinished(), 0); }
};

// The same cases in a class with a cleanup() of its own, which ends with the base's.
class LeavesWorkOwnCleanup : public LeavesWork {
    Q_OBJECT
public:
    int cleanups = 0;

private slots:
    void cleanup()
    {
        ++cleanups;
        TestCase::cleanup();
    }
};

int runCases(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    LeavesWork plain;
    LeavesWorkOwnCleanup own;
    const int failed = QTest::qExec(&plain) + QTest::qExec(&own);
    return own.cleanups == 3 ? failed : 100;
}

} // namespace

class TestTestCase : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void aTestThatLeavesWorkFailsAndTheNextStartsClean()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        // One failure in each class: the test that left the work.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 2, qPrintable(output));
        for (const QString &name : {QStringLiteral("LeavesWork"), QStringLiteral("LeavesWorkOwnCleanup")}) {
            QVERIFY2(
                output.contains(QStringLiteral("FAIL!  : %1::leavesAWorkRunning() 1 work(s) on the worker "
                                               "were unfinished when the test ended\n")
                                    .arg(name)),
                qPrintable(output));
            QVERIFY2(output.contains(QStringLiteral("PASS   : %1::findsNothingLeft()").arg(name)),
                     qPrintable(output));
        }
        for (const QString &name : {QStringLiteral("LeavesWork"), QStringLiteral("LeavesWorkOwnCleanup")})
            QVERIFY2(output.contains(QStringLiteral("PASS   : %1::leavesNothing()").arg(name)),
                     qPrintable(output));
    }

    // BREVALO_TEST_WORKER_LATE_MS, read when a test class is made, starts
    // every work of the worker that late.
    void theWorkersStartAsLateAsTheEnvironmentSays()
    {
        const bool wasSet = qEnvironmentVariableIsSet("BREVALO_TEST_WORKER_LATE_MS");
        const QByteArray before = qgetenv("BREVALO_TEST_WORKER_LATE_MS");
        const auto back = qScopeGuard([wasSet, &before] {
            if (wasSet)
                qputenv("BREVALO_TEST_WORKER_LATE_MS", before);
            else
                qunsetenv("BREVALO_TEST_WORKER_LATE_MS");
            off_ui_thread::startLate(before.toInt());
        });
        qputenv("BREVALO_TEST_WORKER_LATE_MS", "250");
        const testsupport::TestCase made;
        QElapsedTimer queued;
        queued.start();
        QCoro::waitFor(off_ui_thread::run(this, [] {}));
        QVERIFY2(queued.elapsed() >= 250, qPrintable(QString::number(queued.elapsed())));
    }
};

int main(int argc, char **argv)
{
    return testsupport::testOrChildMain<TestTestCase>(argc, argv, kChild, runCases);
}

#include "test_test_case.moc"
