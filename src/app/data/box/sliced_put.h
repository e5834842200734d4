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
//
// \code
//   // Named: GCC 12 destroys a temporary awaiter twice, and with it a reference to the box.
//   box_writes::SlicedPut put{box, std::make_shared<const boxstore::PreparedFrames>(std::move(frames))};
//   co_await put;
// \endcode

#include "boxstore/box.h"
#include "boxstore/prepared_frames.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace box_writes {

struct SlicedPut {
    std::shared_ptr<boxstore::Box> box;
    std::shared_ptr<const boxstore::PreparedFrames> frames;
    std::function<void()> started = {};
    std::function<bool()> wanted = {};
    std::vector<boxstore::Key> removed = {};
    std::exception_ptr error = nullptr;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        // The box reports in a later turn of the event loop, never from here.
        box->replaceInSlices(
            std::move(removed), std::move(frames),
            [this, waiting](std::exception_ptr failure) {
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

} // namespace box_writes
