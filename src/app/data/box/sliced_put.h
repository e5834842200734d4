#pragma once

// Awaiting a box's sliced write from a coroutine: the frames (encoded ahead,
// on a worker) are written a slice per turn of the event loop
// (boxstore::Box::putPreparedInSlices), so that the window answers
// meanwhile. The awaiting coroutine resumes once they are all in the box,
// or with the write's boxstore::BoxError, the box then as it was. Where the
// box refuses to start (closed, frames of another store) it throws at once.
// started, when given, runs as soon as the box has begun the write: an
// earlier sliced write of the box has ended by then, and none of these
// frames is in it yet. wanted, when given, is asked before each slice and
// before the rows are taken: once it says no, the write is given up as a
// failed one (Box::putPreparedInSlices). removed, when given, makes it a
// replace (Box::replaceInSlices): those of its keys that the box holds when
// the write begins, and the frames do not put again, go with the last slice.
// waited, when given, says whether the object that awaits is still there
// (off_ui_thread::Life::watch()): once it has gone, the write still ends as
// it would, but nothing resumes on what is gone.
//
// \code
//   // Named: GCC 12 destroys a temporary awaiter twice, and with it a reference to the box.
//   box_writes::SlicedPut put{box, std::make_shared<const boxstore::PreparedFrames>(std::move(frames))};
//   co_await put;
// \endcode

#include "boxstore/box.h"
#include "boxstore/prepared_frames.h"

#include <QCoreApplication>
#include <QThread>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace box_writes {

struct SlicedPut {
    std::shared_ptr<boxstore::Box> box;
    std::shared_ptr<const boxstore::PreparedFrames> frames;
    std::function<void()> started = {};
    std::function<bool()> wanted = {};
    std::vector<boxstore::Key> removed = {};
    std::function<bool()> waited = {};
    std::exception_ptr error = nullptr;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        // The box reports in a later turn of the event loop, never from here.
        box->replaceInSlices(
            std::move(removed), std::move(frames),
            [this, waiting, waited = waited](std::exception_ptr failure) {
                if (waited && !waited())
                    return; // the awaiting object is gone: its frame is never resumed
                error = failure;
                waiting.resume();
            },
            std::move(wanted));
        if (started)
            started();
    }
    void await_resume() const
    {
        if (error)
            std::rethrow_exception(error);
    }
};

// A sliced write whose frames a worker encodes while the box writes them
// (boxstore::PreparedFrames::growing), so that the encoded frames never take
// memory in the size of the batch. The worker calls produce(): the box's
// write begins on the UI thread as soon as the worker runs it (never before:
// another change of the box waits for the worker), and takes each piece as
// it is finished; the worker waits while the box is behind. The awaiting
// coroutine resumes once the write has ended, as with SlicedPut: the rows
// taken, or the write's error with the box as it was (the worker's failure
// included). wanted and waited as for SlicedPut. Made and awaited on the UI
// thread.
//
// \code
//   box_writes::StreamedPut put{box};
//   co_await off_ui_thread::run([put, rows] {
//       put.produce([&](boxstore::PreparedFrames &frames) {
//           for (const auto &row : rows)
//               frames.put(row->id, row);
//       });
//   });
//   co_await put;
// \endcode
class StreamedPut {
public:
    explicit StreamedPut(const std::shared_ptr<boxstore::Box> &box, std::function<bool()> wanted = {},
                         std::function<bool()> waited = {})
        : _state(std::make_shared<State>(box, std::move(wanted), std::move(waited)))
    {
    }

    // On the worker, once: starts the write, lets fill put the frames and
    // seals them. Whatever fill throws fails the write instead (the awaiter
    // gets it); a write that has failed already makes the frames' put throw,
    // which ends fill early. Called on the box's own thread it fails the
    // write at once, fill not called: the box writes there, so a batch past
    // the frames' bound would wait there for itself, for ever.
    void produce(const std::function<void(boxstore::PreparedFrames &)> &fill) const
    {
        start();
        if (QThread::currentThread() == _state->writer) {
            _state->frames->fail(std::make_exception_ptr(boxstore::BoxError(QStringLiteral(
                "The frames of a streamed write were to be encoded on the thread that "
                "writes them, where they would wait for themselves: encode them on a worker."))));
            return;
        }
        try {
            fill(*_state->frames);
            _state->frames->seal();
        } catch (...) {
            _state->frames->fail(std::current_exception());
        }
    }

    bool await_ready() const noexcept { return _state->outcome.has_value(); }
    void await_suspend(std::coroutine_handle<> waiting) const { _state->waiting = waiting; }
    void await_resume() const
    {
        if (*_state->outcome)
            std::rethrow_exception(*_state->outcome);
    }

private:
    struct State {
        State(const std::shared_ptr<boxstore::Box> &box, std::function<bool()> wanted,
              std::function<bool()> waited)
            : box(box), writer(box->thread()), frames(boxstore::PreparedFrames::growing(box->registry())),
              wanted(std::move(wanted)), waited(std::move(waited))
        {
        }
        // Held weakly: the last of the state may go on the worker.
        std::weak_ptr<boxstore::Box> box;
        QThread *writer;
        std::shared_ptr<boxstore::PreparedFrames> frames;
        std::function<bool()> wanted;
        std::function<bool()> waited;
        std::optional<std::exception_ptr> outcome;
        std::coroutine_handle<> waiting;

        void end(std::exception_ptr error)
        {
            outcome = error;
            const std::coroutine_handle<> resumed = std::exchange(waiting, {});
            // The awaiting object gone: its frame is never resumed.
            if (resumed && (!waited || waited()))
                resumed.resume();
        }
    };

    // Until it has run, the begin of the write: one that never runs (the
    // application gone first) fails the frames, so that the worker stops.
    struct Start {
        explicit Start(std::shared_ptr<State> state) : state(std::move(state)) {}
        Start(const Start &) = delete;
        Start &operator=(const Start &) = delete;
        std::shared_ptr<State> state;
        bool ran = false;
        ~Start()
        {
            if (!ran)
                state->frames->fail(std::make_exception_ptr(
                    boxstore::BoxError(QStringLiteral("The write ended before it began."))));
        }
    };

    // Hands the write's begin to the UI thread.
    void start() const
    {
        auto begin = std::make_shared<Start>(_state);
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(
            app,
            [begin] {
                begin->ran = true;
                const std::shared_ptr<State> &state = begin->state;
                const std::shared_ptr<boxstore::Box> box = state->box.lock();
                try {
                    if (!box)
                        throw boxstore::BoxError(
                            QStringLiteral("The box was closed before the write began."));
                    // The box reports in a later turn of the event loop, never from here.
                    box->putPreparedInSlices(
                        state->frames, [state](std::exception_ptr error) { state->end(error); },
                        state->wanted);
                } catch (...) {
                    // Refused: the box has stopped the frames.
                    state->frames->fail(std::current_exception());
                    state->end(std::current_exception());
                }
            },
            Qt::QueuedConnection);
    }

    std::shared_ptr<State> _state;
};

} // namespace box_writes
