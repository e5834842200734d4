#pragma once

// Work that would hold the window too long (reading a large server answer
// into records) runs on a worker thread of the app's own; the coroutine
// that awaits it resumes on the UI thread with the result, or with the
// work's exception. The work gets what it reads by value and hands back what
// the UI thread then shows or stores: it touches no widget, box, registry or
// preference. It may encode box frames (boxstore::PreparedFrames made on the
// UI thread), which only reads the store's record adapters. Works run one
// after another, so two large answers are never held in memory at once.
//
// The hand-back is tied to the life of the object that awaits the work (a
// repository, a controller, the HTTP client): one that is destroyed while
// its work runs (a sign-out, a page closed) is never resumed into. Its work
// is dropped when it finishes: what it made is let go on the worker, and the
// awaiting coroutine is left suspended, never resumed nor its frame freed
// (the tasks give no way to end a chain of awaiting coroutines from
// inside; their frames are small: the answer went with the work).
//
// The work and its captures are destroyed on the worker as soon as it has
// run, so what it reads (an answer's bytes, its parsed JSON) is let go there
// and then, not when the awaiting coroutine ends:
//
// \code
//   std::vector<Row> rows = co_await off_ui_thread::run(this, [answer = std::move(answer)] {
//       return readRows(answer.data);
//   });
//   holder<RowBox>().putAll(rows); // back on the UI thread, this still alive
// \endcode
//
// Needs a QCoreApplication; a work finishing after it has gone is dropped.

#include <QCoroTask>
#include <QPointer>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

class QThreadPool;

namespace off_ui_thread {

// The worker (one thread). Tests hold it to look at the window while a
// work waits in its queue.
QThreadPool &pool();
// Works started and not yet handed back to the UI thread (nor dropped).
int unfinished();

// For tests only: each work, and each picture the pictures' worker decodes,
// waits this long on its worker before it runs (0, the default: none), as
// on a machine whose cores are all busy. The test support sets it from
// BREVALO_TEST_WORKER_LATE_MS; the app never does.
void startLate(int ms);
// On a worker, before its work: waits the time startLate() set.
void waitWhenLate();

// Thrown by stopIfAbandoned() into a work that the application's end abandons.
class Abandoned : public std::runtime_error {
public:
    Abandoned() : std::runtime_error("The work was given up: the application ends") {}
};
// The application ends: the work running stops at its next stopIfAbandoned()
// (a long work asks between its steps: an answer's elements, a box's
// records), and works still queued never run (nor are handed back), until
// endAbandoning().
void abandonAll();
// Waits until the worker is idle (false when it is not after timeoutMs),
// then lets works run again (a test starts another application).
bool endAbandoning(int timeoutMs);
// On the worker: throws Abandoned from abandonAll() to endAbandoning().
void stopIfAbandoned();

// The life of an object that awaits works and is no QObject: it holds one as
// a member, and its works still running when it is destroyed are dropped. A
// copy is a new life (the copy is another object).
class Life {
public:
    Life() = default;
    Life(const Life &) : Life() {}
    Life &operator=(const Life &) { return *this; }

    // Whether the object that held it is still there; asked on the UI thread.
    std::function<bool()> watch() const
    {
        return [alive = std::weak_ptr<const bool>(_alive)] { return !alive.expired(); };
    }

private:
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

namespace detail {
// Queues the job on the worker.
void start(std::function<void()> job);
// Runs resume on the UI thread, in a later pass of its event loop, while
// waited() says the awaiting object is still there; otherwise drops it: it
// is destroyed on the worker, with what the work made.
void handBack(std::function<bool()> waited, std::function<void()> resume);

template <class Work> QCoro::Task<std::invoke_result_t<Work &>> run(std::function<bool()> waited, Work work)
{
    using Result = std::invoke_result_t<Work &>;
    // What the worker gives back: void stands in as a bool.
    using Kept = std::conditional_t<std::is_void_v<Result>, bool, Result>;
    struct Outcome {
        std::optional<Kept> value;
        std::exception_ptr error;
    };
    // Only pointers into this frame: GCC 12 may copy an awaiter, and
    // destroys a temporary one twice.
    struct Handover {
        std::function<bool()> *waited;
        std::shared_ptr<Work> *work;
        // Filled on the UI thread just before the coroutine resumes; until
        // then the outcome belongs to the job, so a dropped one goes with it.
        Outcome *received;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting)
        {
            start([received = received, waiting, waited = std::move(*waited),
                   work = std::move(*work)]() mutable {
                auto outcome = std::make_shared<Outcome>();
                try {
                    if constexpr (std::is_void_v<Result>) {
                        (*work)();
                        outcome->value.emplace(true);
                    } else {
                        outcome->value.emplace((*work)());
                    }
                } catch (...) {
                    outcome->error = std::current_exception();
                }
                // What the work read goes here, on the worker.
                work.reset();
                handBack(std::move(waited), [received, waiting, outcome] {
                    if (outcome->value)
                        received->value.emplace(std::move(*outcome->value));
                    received->error = outcome->error;
                    waiting.resume();
                });
            });
        }
        void await_resume() const noexcept {}
    };
    std::shared_ptr<Work> shared = std::make_shared<Work>(std::move(work));
    Outcome received;
    co_await Handover{&waited, &shared, &received};
    if (received.error)
        std::rethrow_exception(received.error);
    if constexpr (!std::is_void_v<Result>)
        co_return std::move(*received.value);
}
} // namespace detail

// Runs work() on the worker for waiter, a QObject; see the header comment.
template <class Work> QCoro::Task<std::invoke_result_t<Work &>> run(const QObject *waiter, Work work)
{
    // Named: GCC 12 destroys a temporary argument of a coroutine twice.
    std::function<bool()> waited = [waiter = QPointer<const QObject>(waiter)] { return !waiter.isNull(); };
    return detail::run(std::move(waited), std::move(work));
}

// The same for an object that holds a Life.
template <class Work> QCoro::Task<std::invoke_result_t<Work &>> run(const Life &waiter, Work work)
{
    std::function<bool()> waited = waiter.watch(); // named, as above
    return detail::run(std::move(waited), std::move(work));
}

// The same where the caller says itself whether it is still there (a Life's
// watch(), handed down by the object that awaits).
template <class Work> QCoro::Task<std::invoke_result_t<Work &>> run(std::function<bool()> waited, Work work)
{
    return detail::run(std::move(waited), std::move(work));
}

} // namespace off_ui_thread
