#include "let_go.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace boxstore {

namespace {

std::atomic<int> gGivingBack{0};     // given back on a worker now
std::atomic<int> gTimesGivenBack{0}; // in this process

// Watches the application for the last moment it was busy: a large free or
// a worker's end (a call to giveBackFreedMemory) or the user's input.
class QuietWatch : public QObject {
public:
    explicit QuietWatch(QCoreApplication *app) : QObject(app)
    {
        _sinceBusy.start();
        _timer.setSingleShot(true);
        connect(&_timer, &QTimer::timeout, this, &QuietWatch::check);
        app->installEventFilter(this);
    }

    // On the application's thread.
    void busy()
    {
        _sinceBusy.restart();
        if (!_timer.isActive())
            _timer.start(kQuietBeforeGivingBack);
    }

    bool isWaiting() const { return _timer.isActive(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
            _sinceBusy.restart();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void check()
    {
        const qint64 quiet = _sinceBusy.elapsed();
        if (quiet < kQuietBeforeGivingBack) {
            _timer.start(int(kQuietBeforeGivingBack - quiet));
            return;
        }
        ++gGivingBack;
        QThreadPool::globalInstance()->start([] {
#if defined(__GLIBC__)
            // Every heap, the workers' too; the pages of free blocks are
            // returned, the blocks stay the allocator's.
            malloc_trim(0);
#endif
            ++gTimesGivenBack;
            --gGivingBack;
        });
    }

    QElapsedTimer _sinceBusy;
    QTimer _timer;
};

QPointer<QuietWatch> gWatch;

// The watch of the running application, made on its thread at the first call.
void markBusy()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [app] {
            if (!gWatch)
                gWatch = new QuietWatch(app);
            gWatch->busy();
        },
        Qt::AutoConnection);
}

} // namespace

void giveBackFreedMemory()
{
#if defined(__GLIBC__)
    markBusy();
#endif
}

int timesMemoryGivenBack()
{
    return gTimesGivenBack.load();
}

bool isGivingBackMemory()
{
    return (gWatch && gWatch->isWaiting()) || gGivingBack.load() > 0;
}

bool waitUntilMemoryGivenBack(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!isGivingBackMemory())
            return true;
        QThread::msleep(1);
    }
    return false;
}

} // namespace boxstore
