#include "let_go.h"

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace boxstore {

void giveBackFreedMemory()
{
#if defined(__GLIBC__)
    static std::atomic<bool> waiting{false};
    if (!QCoreApplication::instance() || waiting.exchange(true))
        return;
    QThreadPool::globalInstance()->start([] {
        waiting = false;
        // Every heap, the workers' too; the pages of free blocks are
        // returned, the blocks stay the allocator's.
        malloc_trim(0);
    });
#endif
}

} // namespace boxstore
