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

// How long the application stays quiet (no call below, no input) before the
// memory is given back.
inline constexpr int kQuietBeforeGivingBack = 1000;

// Hands the memory the process's heaps hold free back to the system, once
// the application has been quiet for kQuietBeforeGivingBack ms: the
// allocator's tidying holds each heap's lock for tens of ms on a heap of
// hundreds of MB, and a UI thread that allocates meanwhile (building a list
// of cards) would wait for it. Runs on a thread of the global pool; calls
// while one is waiting push it back. Does nothing without an application.
void giveBackFreedMemory();

// How many times the memory was given back in this process.
int timesMemoryGivenBack();
// On the application's thread: whether a giving back waits or runs.
bool isGivingBackMemory();
// On the application's thread, processing its events: waits until no giving
// back is waiting or running. False when timeoutMs ran out first.
bool waitUntilMemoryGivenBack(int timeoutMs);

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
