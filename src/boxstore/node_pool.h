#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace boxstore {

// Memory for the chunks of one box's key map, carved from blocks that grow with
// the box: a chunk costs a pointer bump, or one from the chunks given back,
// and a large box is first touched a huge page at a time.
class NodePool {
public:
    NodePool() = default;
    NodePool(const NodePool &) = delete;
    NodePool &operator=(const NodePool &) = delete;
    ~NodePool() { releaseBlocks(); }

    // Every request of the pool's node size (fixed by the first one) comes
    // from the blocks; any other goes to operator new.
    void *allocate(std::size_t size, std::size_t align)
    {
        if (_nodeSize == 0 && align <= alignof(std::max_align_t))
            _nodeSize = std::max(size, sizeof(FreeNode));
        if (size != _nodeSize || align > alignof(std::max_align_t))
            return ::operator new(size);
        ++_live;
        if (_free) {
            FreeNode *node = _free;
            _free = node->next;
            return node;
        }
        if (_left == 0)
            addBlock();
        void *node = _next;
        _next += roundedSize();
        --_left;
        return node;
    }

    void deallocate(void *pointer, std::size_t size)
    {
        if (size != _nodeSize) {
            ::operator delete(pointer);
            return;
        }
        _free = new (pointer) FreeNode{_free};
        // An emptied map gives its memory back.
        if (--_live == 0)
            releaseBlocks();
    }

private:
    struct FreeNode {
        FreeNode *next;
    };
    static constexpr std::size_t kFirstBlockNodes = 64;
    // The first block of a pool of large nodes holds about this much (at
    // least one node): a box of a few keys takes little memory.
    static constexpr std::size_t kFirstBlockBytes = std::size_t(8) << 10;
    // Blocks of a small pool stay below the size the C allocator maps on its
    // own, so a box opened and closed again reuses the same heap memory.
    static constexpr std::size_t kSmallBlockBytes = std::size_t(64) << 10;
    // Past this much, blocks are huge pages: memory the system hands out a
    // 4 KiB page at a time costs a page fault per page on first touch, which
    // on a virtual machine can cost more than the work done with the page.
    static constexpr std::size_t kHugeFromBytes = std::size_t(4) << 20;
    static constexpr std::size_t kHugeBlockBytes = std::size_t(2) << 20;

    std::size_t roundedSize() const
    {
        constexpr std::size_t a = alignof(std::max_align_t);
        return (_nodeSize + a - 1) / a * a;
    }

    void addBlock()
    {
        // A small box takes little memory; a large one is first touched a
        // huge page at a time (where the system offers them), not in a page
        // fault for every 4 KiB of a million nodes.
        std::size_t bytes = 0;
        void *block = nullptr;
        if (_poolBytes >= kHugeFromBytes) {
            bytes = kHugeBlockBytes;
            block = std::aligned_alloc(kHugeBlockBytes, bytes);
#ifdef MADV_HUGEPAGE
            if (block)
                madvise(block, bytes, MADV_HUGEPAGE);
#endif
        } else {
            bytes =
                _blocks.empty()
                    ? std::min(kFirstBlockNodes * roundedSize(), std::max(roundedSize(), kFirstBlockBytes))
                    : std::max(roundedSize(), std::min(kSmallBlockBytes, 2 * _lastBlockBytes));
            block = std::malloc(bytes);
        }
        if (!block)
            throw std::bad_alloc();
        _blocks.push_back(block);
        _next = static_cast<char *>(block);
        _left = bytes / roundedSize();
        _lastBlockBytes = bytes;
        _poolBytes += bytes;
    }

    void releaseBlocks()
    {
        for (void *block : _blocks)
            std::free(block);
        _blocks.clear();
        _free = nullptr;
        _next = nullptr;
        _left = 0;
        _lastBlockBytes = 0;
        _poolBytes = 0;
    }

    std::vector<void *> _blocks;
    FreeNode *_free = nullptr;
    char *_next = nullptr;
    std::size_t _left = 0;
    std::size_t _lastBlockBytes = 0;
    std::size_t _poolBytes = 0;
    std::size_t _nodeSize = 0;
    std::size_t _live = 0;
};

} // namespace boxstore
