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
// The work and its captures are destroyed on the worker as soon as it has
// run, so what it reads (an answer's bytes, its parsed JSON) is let go there
// and then, not when the awaiting coroutine ends:
//
// \code
//   std::vector<Row> rows = co_await off_ui_thread::run([answer = std::move(answer)] {
//       return readRows(answer.data);
//   });
//   holder<RowBox>().putAll(rows); // back on the UI thread
// \endcode
//
// Needs a QCoreApplication; a work finishing after it has gone is dropped.

#include <QCoroTask>

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class QThreadPool;

namespace off_ui_thread {

// The worker (one thread). Tests hold it to look at the window while a
// work waits in its queue.
QThreadPool &pool();
// Works started and not yet handed back to the UI thread.
int unfinished();

namespace detail {
// Queues the job on the worker.
void start(std::function<void()> job);
// Resumes the coroutine on the UI thread, in a later pass of its event loop.
void handBack(std::coroutine_handle<> waiting);
} // namespace detail

// Runs work() on the worker; see the header comment.
template <class Work> QCoro::Task<std::invoke_result_t<Work &>> run(Work work)
{
    using Result = std::invoke_result_t<Work &>;
    // What the worker gives back: void stands in as a bool.
    using Kept = std::conditional_t<std::is_void_v<Result>, bool, Result>;
    struct Outcome {
        std::optional<Work> work;
        std::optional<Kept> value;
        std::exception_ptr error;
    };
    struct Handover {
        Outcome *outcome;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting)
        {
            detail::start([outcome = outcome, waiting] {
                try {
                    if constexpr (std::is_void_v<Result>) {
                        (*outcome->work)();
                        outcome->value.emplace(true);
                    } else {
                        outcome->value.emplace((*outcome->work)());
                    }
                } catch (...) {
                    outcome->error = std::current_exception();
                }
                // What the work read goes here, on the worker.
                outcome->work.reset();
                detail::handBack(waiting);
            });
        }
        void await_resume() const noexcept {}
    };
    Outcome outcome;
    outcome.work.emplace(std::move(work));
    co_await Handover{&outcome};
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    if constexpr (!std::is_void_v<Result>)
        co_return std::move(*outcome.value);
}

} // namespace off_ui_thread
