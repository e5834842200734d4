#pragma once

#include "node_pool.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <tuple>
#include <utility>
#include <vector>

namespace boxstore {

// An ordered map kept as a list of sorted chunks of up to kChunkEntries
// entries each, the chunks carved from a pool. A box of a million keys costs
// one entry's bytes per key (no tree node around each one, no allocation per
// key), and keys that come in ascending order, as batches mostly do, are
// appended to the last chunk and fill it.
//
// Pointers to entries stay valid only until the next insertion or removal:
// entries move within and between chunks.
template <class K, class T> class ChunkedMap {
public:
    using value_type = std::pair<K, T>;
    static constexpr std::size_t kChunkEntries = 64;

    ChunkedMap() = default;
    ChunkedMap(const ChunkedMap &) = delete;
    ChunkedMap &operator=(const ChunkedMap &) = delete;
    ~ChunkedMap() { clear(); }

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }

    T *find(const K &key)
    {
        const Place place = locate(key);
        return place.found ? &_chunks[place.chunk]->at(place.slot)->second : nullptr;
    }
    const T *find(const K &key) const { return const_cast<ChunkedMap *>(this)->find(key); }
    bool contains(const K &key) const { return find(key) != nullptr; }

    // The entry of key, built from args when the key is new; true when it was.
    template <class... Args> std::pair<T *, bool> tryEmplace(const K &key, Args &&...args)
    {
        const Place place = locate(key);
        if (place.found)
            return {&_chunks[place.chunk]->at(place.slot)->second, false};
        return {&insertAt(place, key, std::forward<Args>(args)...)->second, true};
    }

    void insertOrAssign(const K &key, T &&value)
    {
        auto [entry, inserted] = tryEmplace(key, std::move(value));
        if (!inserted)
            *entry = std::move(value);
    }

    // Puts count entries whose keys keyAt(i) ascend, no key twice: a key
    // that is there is handed to update(i, T &stored), which must not throw;
    // a new one gets the entry make(i). Each chunk that new keys fall into
    // is merged with them once, so a batch costs its own size and the
    // chunks it touches, not a shift of a chunk's entries per key. Where
    // make or an allocation throws, the keys before that chunk's are in.
    template <class KeyAt, class Make, class Update>
    void putSorted(std::size_t count, KeyAt &&keyAt, Make &&make, Update &&update)
    {
        std::vector<value_type> made;
        std::vector<value_type> merged;
        std::size_t next = 0;
        for (std::size_t at = 0; next < count;) {
            // Keys after the last one are the usual case: appended.
            if (_chunks.empty() || _chunks.back()->at(_chunks.back()->size - 1)->first < keyAt(next)) {
                for (; next < count; ++next) {
                    const std::size_t last = _chunks.empty() ? 0 : _chunks.size() - 1;
                    insertAt(Place{last, _chunks.empty() ? 0 : _chunks.back()->size}, keyAt(next),
                             make(next));
                }
                return;
            }
            // The first chunk from at on whose last key is not below the key:
            // it takes the keys up to its last one.
            const K &first = keyAt(next);
            at = firstChunkNotBelow(at, first);
            Chunk *chunk = _chunks[at];
            const K &last = chunk->at(chunk->size - 1)->first;
            std::size_t end = next;
            while (end < count && !(last < keyAt(end)))
                ++end;
            // The new entries are built, and the room for them taken, before
            // anything moves.
            made.clear();
            for (std::size_t i = next, slot = 0; i < end; ++i) {
                const K &put = keyAt(i);
                while (chunk->at(slot)->first < put)
                    ++slot;
                if (!(chunk->at(slot)->first == put))
                    made.emplace_back(std::piecewise_construct, std::forward_as_tuple(put),
                                      std::forward_as_tuple(make(i)));
            }
            const std::size_t total = chunk->size + made.size();
            const std::size_t extra = (total - 1) / kChunkEntries;
            std::vector<Chunk *> spare;
            if (!made.empty()) {
                merged.reserve(total);
                if (_chunks.capacity() < _chunks.size() + extra)
                    _chunks.reserve(std::max(_chunks.size() + extra, 2 * _chunks.capacity()));
                spare.reserve(extra);
                try {
                    while (spare.size() < extra)
                        spare.push_back(new (_pool.allocate(sizeof(Chunk), alignof(Chunk))) Chunk);
                } catch (...) {
                    for (Chunk *unused : spare)
                        freeChunk(unused);
                    throw;
                }
            }
            // From here nothing throws: the stored keys are updated, and the
            // chunk's entries and the new ones go back in key order, into it
            // and full chunks after it.
            if (made.empty()) {
                for (std::size_t i = next, slot = 0; i < end; ++i) {
                    while (chunk->at(slot)->first < keyAt(i))
                        ++slot;
                    update(i, chunk->at(slot)->second);
                }
                next = end;
                ++at;
                continue;
            }
            merged.clear();
            std::size_t slot = 0;
            auto fresh = made.begin();
            for (std::size_t i = next; i < end; ++i) {
                const K &put = keyAt(i);
                while (chunk->at(slot)->first < put)
                    merged.push_back(std::move(*chunk->at(slot++)));
                if (chunk->at(slot)->first == put)
                    update(i, chunk->at(slot)->second);
                else
                    merged.push_back(std::move(*fresh++));
            }
            next = end;
            for (; slot < chunk->size; ++slot)
                merged.push_back(std::move(*chunk->at(slot)));
            for (std::size_t i = 0; i < chunk->size; ++i)
                chunk->at(i)->~value_type();
            std::size_t from = 0;
            for (Chunk *into = chunk;;) {
                const std::size_t n = std::min(kChunkEntries, merged.size() - from);
                for (std::size_t i = 0; i < n; ++i)
                    new (into->at(i)) value_type(std::move(merged[from + i]));
                into->size = n;
                from += n;
                if (from == merged.size())
                    break;
                into = spare.back();
                spare.pop_back();
                _chunks.insert(_chunks.begin() + std::ptrdiff_t(++at), into);
            }
            _size += made.size();
            ++at;
        }
    }

    // Removes the keys keyAt(i), ascending, no key twice (absent ones are
    // passed over): each entry's value is handed to erased(i, T &) first,
    // which must not throw. Each chunk is closed up once and thin ones join
    // their neighbours in one pass, not a shift per key.
    template <class KeyAt, class Erased> void eraseSorted(std::size_t count, KeyAt &&keyAt, Erased &&erased)
    {
        std::size_t next = 0;
        for (std::size_t at = 0; next < count && at < _chunks.size(); ++at) {
            const K &first = keyAt(next);
            at = firstChunkNotBelow(at, first);
            if (at == _chunks.size())
                break;
            Chunk *chunk = _chunks[at];
            std::size_t kept = 0;
            for (std::size_t slot = 0; slot < chunk->size; ++slot) {
                value_type *entry = chunk->at(slot);
                while (next < count && keyAt(next) < entry->first)
                    ++next;
                if (next < count && keyAt(next) == entry->first) {
                    erased(next++, entry->second);
                    entry->~value_type();
                    --_size;
                    continue;
                }
                if (kept != slot) {
                    new (chunk->at(kept)) value_type(std::move(*entry));
                    entry->~value_type();
                }
                ++kept;
            }
            chunk->size = kept;
        }
        // Emptied chunks go; a thin one joins the one before it where both fit in one.
        std::size_t kept = 0;
        for (std::size_t at = 0; at < _chunks.size(); ++at) {
            Chunk *chunk = _chunks[at];
            Chunk *before = kept > 0 ? _chunks[kept - 1] : nullptr;
            if (chunk->size == 0) {
                freeChunk(chunk);
            } else if (before && before->size + chunk->size <= kChunkEntries &&
                       std::min(before->size, chunk->size) <= kChunkEntries / 4) {
                moveAllInto(before, chunk);
            } else {
                _chunks[kept++] = chunk;
            }
        }
        _chunks.resize(kept);
    }

    // True when the key was there.
    bool erase(const K &key)
    {
        const Place place = locate(key);
        if (!place.found)
            return false;
        eraseAt(place);
        return true;
    }

    void clear()
    {
        for (Chunk *chunk : _chunks)
            freeChunk(chunk);
        _chunks.clear();
        _chunks.shrink_to_fit();
        _size = 0;
    }

    // Calls f with each entry (a value_type whose key must not change), in key order.
    template <class F> void forEach(F &&f)
    {
        for (Chunk *chunk : _chunks) {
            for (std::size_t i = 0; i < chunk->size; ++i)
                f(*chunk->at(i));
        }
    }
    template <class F> void forEach(F &&f) const
    {
        for (const Chunk *chunk : _chunks) {
            for (std::size_t i = 0; i < chunk->size; ++i)
                f(std::as_const(*chunk->at(i)));
        }
    }

private:
    struct Chunk {
        std::size_t size = 0;
        alignas(value_type) unsigned char storage[kChunkEntries * sizeof(value_type)];

        value_type *at(std::size_t i) { return std::launder(reinterpret_cast<value_type *>(storage) + i); }
        const value_type *at(std::size_t i) const
        {
            return std::launder(reinterpret_cast<const value_type *>(storage) + i);
        }
    };
    // Where a key is, or where it would go.
    struct Place {
        std::size_t chunk = 0;
        std::size_t slot = 0;
        bool found = false;
    };

    Place locate(const K &key) const
    {
        if (_chunks.empty())
            return {};
        const Chunk *last = _chunks.back();
        // Keys after the last one are the usual case: no search.
        if (last->at(last->size - 1)->first < key)
            return {_chunks.size() - 1, last->size, false};
        // The first chunk whose last key is not below the key holds it, or
        // would: the key is then below that last key, so slot < size.
        const auto it = std::partition_point(_chunks.begin(), _chunks.end(), [&](const Chunk *chunk) {
            return chunk->at(chunk->size - 1)->first < key;
        });
        const Chunk *chunk = *it;
        const value_type *begin = chunk->at(0);
        const value_type *end = begin + chunk->size;
        const value_type *at =
            std::partition_point(begin, end, [&](const value_type &entry) { return entry.first < key; });
        return {std::size_t(it - _chunks.begin()), std::size_t(at - begin), at != end && at->first == key};
    }

    template <class... Args> value_type *insertAt(Place place, const K &key, Args &&...args)
    {
        if (_chunks.empty()) {
            addChunk(0);
            place = {};
        }
        Chunk *chunk = _chunks[place.chunk];
        if (chunk->size == kChunkEntries) {
            if (place.chunk + 1 == _chunks.size() && place.slot == chunk->size) {
                // Past the end: a new last chunk, so that keys in order fill
                // every chunk.
                chunk = addChunk(_chunks.size());
                place = {place.chunk + 1, 0};
            } else {
                // The upper half moves to a new chunk after this one.
                Chunk *upper = addChunk(place.chunk + 1);
                constexpr std::size_t half = kChunkEntries / 2;
                for (std::size_t i = half; i < kChunkEntries; ++i) {
                    new (upper->at(i - half)) value_type(std::move(*chunk->at(i)));
                    chunk->at(i)->~value_type();
                }
                chunk->size = half;
                upper->size = kChunkEntries - half;
                if (place.slot > half) {
                    chunk = upper;
                    place = {place.chunk + 1, place.slot - half};
                }
            }
        }
        value_type *slot = chunk->at(place.slot);
        if (place.slot == chunk->size) {
            new (slot) value_type(std::piecewise_construct, std::forward_as_tuple(key),
                                  std::forward_as_tuple(std::forward<Args>(args)...));
        } else {
            // Built before anything moves: if building throws, the chunk is
            // as it was. Moving keys and entries does not throw.
            value_type made(std::piecewise_construct, std::forward_as_tuple(key),
                            std::forward_as_tuple(std::forward<Args>(args)...));
            value_type *end = chunk->at(chunk->size);
            new (end) value_type(std::move(end[-1]));
            std::move_backward(slot, end - 1, end);
            *slot = std::move(made);
        }
        ++chunk->size;
        ++_size;
        return slot;
    }

    void eraseAt(Place place)
    {
        Chunk *chunk = _chunks[place.chunk];
        value_type *slot = chunk->at(place.slot);
        value_type *end = chunk->at(chunk->size);
        std::move(slot + 1, end, slot);
        end[-1].~value_type();
        --chunk->size;
        --_size;
        if (chunk->size == 0) {
            freeChunk(chunk);
            _chunks.erase(_chunks.begin() + std::ptrdiff_t(place.chunk));
            return;
        }
        // A thin chunk joins a neighbour, so that removals give memory back.
        if (chunk->size > kChunkEntries / 4)
            return;
        if (place.chunk + 1 < _chunks.size() && chunk->size + _chunks[place.chunk + 1]->size <= kChunkEntries)
            join(place.chunk);
        else if (place.chunk > 0 && _chunks[place.chunk - 1]->size + chunk->size <= kChunkEntries)
            join(place.chunk - 1);
    }

    // Moves the entries of the chunk after index to the end of the chunk at
    // index and drops the emptied one.
    void join(std::size_t index)
    {
        moveAllInto(_chunks[index], _chunks[index + 1]);
        _chunks.erase(_chunks.begin() + std::ptrdiff_t(index + 1));
    }

    // The first chunk from index from on whose last key is not below key;
    // the chunk count when there is none.
    std::size_t firstChunkNotBelow(std::size_t from, const K &key) const
    {
        return std::size_t(std::partition_point(
                               _chunks.begin() + std::ptrdiff_t(from), _chunks.end(),
                               [&](const Chunk *chunk) { return chunk->at(chunk->size - 1)->first < key; }) -
                           _chunks.begin());
    }

    // Moves every entry of from to the end of into, which has room for them,
    // and frees from (still listed: the caller takes it out).
    void moveAllInto(Chunk *into, Chunk *from)
    {
        for (std::size_t i = 0; i < from->size; ++i) {
            new (into->at(into->size + i)) value_type(std::move(*from->at(i)));
            from->at(i)->~value_type();
        }
        into->size += from->size;
        from->size = 0;
        freeChunk(from);
    }

    // A new empty chunk at index in the list.
    Chunk *addChunk(std::size_t index)
    {
        Chunk *chunk = new (_pool.allocate(sizeof(Chunk), alignof(Chunk))) Chunk;
        try {
            _chunks.insert(_chunks.begin() + std::ptrdiff_t(index), chunk);
        } catch (...) {
            freeChunk(chunk);
            throw;
        }
        return chunk;
    }

    void freeChunk(Chunk *chunk)
    {
        for (std::size_t i = 0; i < chunk->size; ++i)
            chunk->at(i)->~value_type();
        chunk->~Chunk();
        _pool.deallocate(chunk, sizeof(Chunk));
    }

    NodePool _pool; // outlives _chunks' entries: declared first
    std::vector<Chunk *> _chunks;
    std::size_t _size = 0;
};

} // namespace boxstore
