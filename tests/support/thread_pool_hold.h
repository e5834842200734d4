#pragma once

// Holds every thread of the global thread pool, so that work started with
// QtConcurrent::run (picture and file reads off the UI thread) waits in the
// pool's queue until release(). A test can then look at what shows before
// the work ends, or end a view while its work is still queued, instead of
// hoping that the work has not finished yet (or has by now).
// Nothing may paint while the pool is held: Qt's raster engine draws large
// fills with the same pool and would wait for it forever. Show a view, look
// at its widgets, but run no event loop until release().
//
//   testsupport::ThreadPoolHold hold;
//   view->show();                      // its loads are queued, not running (no event loop here)
//   QVERIFY(view->findChild<QProgressBar *>());
//   QVERIFY(hold.releaseAndWait());    // the loads ran; their results are delivered

#include <QCoreApplication>
#include <QSemaphore>
#include <QThreadPool>

#include <memory>

namespace testsupport {

class ThreadPoolHold {
public:
    // Another pool than the global one can be held the same way (the app's
    // worker that reads large answers, off_ui_thread::pool()).
    explicit ThreadPoolHold(QThreadPool *pool = QThreadPool::globalInstance()) : _pool(pool)
    {
        _threads = pool->maxThreadCount();
        for (int i = 0; i < _threads; ++i)
            pool->start([gates = _gates] {
                gates->started.release();
                gates->release.acquire();
            });
        _gates->started.acquire(_threads); // every thread is held now
    }
    ~ThreadPoolHold() { release(); }
    ThreadPoolHold(const ThreadPoolHold &) = delete;
    ThreadPoolHold &operator=(const ThreadPoolHold &) = delete;

    // Lets the queued work run.
    void release()
    {
        if (_released)
            return;
        _released = true;
        _gates->release.release(_threads);
    }

    // Lets the queued work run, waits until the pool is idle and delivers
    // what the work posted to this thread (the results its awaiters wait
    // for). False when the pool is still busy after timeoutMs.
    [[nodiscard]] bool releaseAndWait(int timeoutMs = 10000)
    {
        release();
        if (!_pool->waitForDone(timeoutMs))
            return false;
        QCoreApplication::sendPostedEvents();
        return true;
    }

private:
    struct Gates {
        QSemaphore started;
        QSemaphore release;
    };
    QThreadPool *_pool;
    std::shared_ptr<Gates> _gates = std::make_shared<Gates>();
    int _threads = 0;
    bool _released = false;
};

} // namespace testsupport
