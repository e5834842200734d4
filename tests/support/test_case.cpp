#include "support/test_case.h"

#include "platform/accessible_role.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>
#include <QThreadPool>

// The app's worker and its pictures' worker, in the programs that load the
// app: the support does not link them (most programs test a library below it).
namespace off_ui_thread {
[[gnu::weak]] int unfinished();
[[gnu::weak]] void startLate(int ms);
} // namespace off_ui_thread
namespace picture_decoding {
[[gnu::weak]] QThreadPool &pool();
} // namespace picture_decoding

namespace testsupport {

TestCase::TestCase(QObject *parent) : QObject(parent)
{
    // Controls are read as the application has them read.
    accessible_role::install();
    if (off_ui_thread::startLate && qEnvironmentVariableIsSet("BREVALO_TEST_WORKER_LATE_MS"))
        off_ui_thread::startLate(qEnvironmentVariableIntValue("BREVALO_TEST_WORKER_LATE_MS"));
}

void TestCase::englishAndArabicRows()
{
    QTest::addColumn<bool>("arabic");
    QTest::newRow("English") << false;
    QTest::newRow("Arabic") << true;
}

void TestCase::tabAndShiftTabRows()
{
    QTest::addColumn<bool>("backwards");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
}

int TestCase::unfinishedWorks()
{
    return off_ui_thread::unfinished ? off_ui_thread::unfinished() : 0;
}

void TestCase::cleanup()
{
    // A card's picture still being decoded ends here, and is handed back,
    // rather than in the next test.
    if (picture_decoding::pool && picture_decoding::pool().waitForDone(60000))
        QCoreApplication::sendPostedEvents();
    const int left = unfinishedWorks();
    if (left == 0)
        return;
    // Let them end here, so that none is handed back into the next test.
    QDeadlineTimer deadline(60000);
    while (unfinishedWorks() > 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    const QByteArray message =
        QByteArray::number(left) + " work(s) on the worker were unfinished when the test ended" +
        (unfinishedWorks() > 0 ? QByteArray(", and still are a minute later") : QByteArray());
    QTest::qFail(message.constData(), __FILE__, __LINE__);
}

} // namespace testsupport
