#pragma once

// Letting go of something large on another thread, so that the thread that
// drops it goes on at once: freeing many large records (10,000 chart
// snapshots, say) takes the thread that does it some 100 ms, and the
// allocator's tidying after it as much again.
//
//   boxstore::letGoElsewhere(std::move(superseded));

#include <QCoreApplication>
#include <QThreadPool>

#include <memory>
#include <type_traits>

namespace boxstore {

// Frees held on a thread of the global pool. Only for what any thread may
// free: box values and records are never changed once made and counted
// atomically, so whoever still holds one keeps it. Without an application
// held is left to the caller, who frees it where it is.
template <class T>
requires(!std::is_lvalue_reference_v<T>) void letGoElsewhere(T &&held)
{
    if (!QCoreApplication::instance())
        return;
    QThreadPool::globalInstance()->start(
        [gone = std::make_shared<std::decay_t<T>>(std::move(held))]() mutable { gone.reset(); });
}

} // namespace boxstore
