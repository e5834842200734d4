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

// Memory for the nodes of one box's key map, carved from blocks that grow with
// the box. A batch of a million new keys would otherwise make a million calls
// to the C allocator, whose cost per call grows with the heap it has to search;
// here a node costs a pointer bump, or one from the nodes given back.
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
    // Blocks of a small pool stay below the size the C allocator maps on its
    // own, so a box opened and closed again reuses the same heap memory.
    static constexpr std::size_t kSmallBlockBytes = std::size_t(64) << 10;
    // Past this much, blocks are huge pages.
    static constexpr std::size_t kHugeFromBytes = std::size_t(16) << 20;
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
            bytes = _blocks.empty() ? kFirstBlockNodes * roundedSize()
                                    : std::min(kSmallBlockBytes, 2 * _lastBlockBytes);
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

// A standard allocator over a NodePool; without one it is operator new.
template <class T> class PoolAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    PoolAllocator() = default;
    explicit PoolAllocator(NodePool *pool) : _pool(pool) {}
    template <class U> PoolAllocator(const PoolAllocator<U> &other) : _pool(other.pool()) {} // NOLINT

    T *allocate(std::size_t n)
    {
        if (!_pool)
            return static_cast<T *>(::operator new(n * sizeof(T)));
        return static_cast<T *>(_pool->allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T *pointer, std::size_t n)
    {
        if (!_pool)
            ::operator delete(pointer);
        else
            _pool->deallocate(pointer, n * sizeof(T));
    }
    NodePool *pool() const { return _pool; }

    template <class U> bool operator==(const PoolAllocator<U> &other) const { return _pool == other.pool(); }

private:
    NodePool *_pool = nullptr;
};

} // namespace boxstore
