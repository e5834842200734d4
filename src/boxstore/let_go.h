#pragma once

// Letting go of something large on another thread, so that the thread that
// drops it goes on at once: freeing many large records (10,000 chart
// snapshots, say) takes the thread that does it some 100 ms, and the
// allocator's tidying after it as much again. What was freed then goes back
// to the system: the allocator keeps freed memory for the next allocation,
// and memory freed between records still in use, or in a worker's own heap,
// would stay with the process for good (after a few large answers, hundreds
// of MB).
//
//   boxstore::letGoElsewhere(std::move(superseded));

#include <QCoreApplication>
#include <QThreadPool>

#include <memory>
#include <type_traits>

namespace boxstore {

// Hands the memory the process's heaps hold free back to the system. Runs
// on a thread of the global pool; a call while one is waiting to run is
// covered by that one. Does nothing without an application.
void giveBackFreedMemory();

// Frees held on a thread of the global pool, then gives back what that
// freed. Only for what any thread may free: box values and records are
// never changed once made and counted atomically, so whoever still holds one
// keeps it. Without an application held is left to the caller, who frees it
// where it is.
template <class T>
requires(!std::is_lvalue_reference_v<T>) void letGoElsewhere(T &&held)
{
    if (!QCoreApplication::instance())
        return;
    QThreadPool::globalInstance()->start(
        [gone = std::make_shared<std::decay_t<T>>(std::move(held))]() mutable {
            gone.reset();
            giveBackFreedMemory();
        });
}

} // namespace boxstore
