#include "app/helpers/off_ui_thread.h"

#include "boxstore/let_go.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>
#include <QThreadPool>

#include <atomic>

namespace {

Q_LOGGING_CATEGORY(lcOffUiThread, "brevalo.off_ui_thread")

std::atomic<int> gUnfinished{0};
// Set from abandonAll() to endAbandoning().
std::atomic<bool> gAbandoning{false};
// Set by tests only: see startLate().
std::atomic<int> gLateMs{0};

} // namespace

namespace off_ui_thread {

QThreadPool &pool()
{
    // A pool of the app's own: Qt draws with the global one, and a long read
    // there could keep a paint waiting.
    struct Worker : QThreadPool {
        Worker() { setMaxThreadCount(1); }
    };
    static Worker worker;
    return worker;
}

int unfinished()
{
    return gUnfinished.load();
}

void abandonAll()
{
    gAbandoning = true;
}

bool endAbandoning(int timeoutMs)
{
    const bool idle = pool().waitForDone(timeoutMs);
    gAbandoning = false;
    return idle;
}

void startLate(int ms)
{
    gLateMs = qMax(0, ms);
}

void waitWhenLate()
{
    if (const int late = gLateMs.load(std::memory_order_relaxed))
        QThread::msleep(late);
}

void stopIfAbandoned()
{
    if (gAbandoning.load(std::memory_order_relaxed))
        throw Abandoned();
}

namespace detail {

void start(std::function<void()> job)
{
    ++gUnfinished;
    pool().start([job = std::move(job)]() mutable {
        waitWhenLate();
        if (gAbandoning) {
            // Never run, never handed back: what it holds goes here.
            job = nullptr;
            --gUnfinished;
            return;
        }
        job();
        // What the work read (a large answer's bytes, their parsed form) is
        // freed by now; it goes back to the system.
        boxstore::giveBackFreedMemory();
    });
}

void handBack(std::function<bool()> waited, std::function<void()> resume)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        --gUnfinished;
        qCWarning(lcOffUiThread) << "A work finished after the application ended: dropped";
        return;
    }
    QMetaObject::invokeMethod(
        app,
        [waited = std::move(waited), resume = std::move(resume)]() mutable {
            --gUnfinished;
            if (waited()) {
                resume();
                return;
            }
            // Its awaiting object is gone: resuming would run on in a
            // destroyed object. What the work made goes on the worker, as
            // the answer it read did.
            qCDebug(lcOffUiThread) << "A work whose awaiting object is gone: dropped";
            pool().start([dropped = std::move(resume)] {});
        },
        Qt::QueuedConnection);
}

} // namespace detail

} // namespace off_ui_thread
