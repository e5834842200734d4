#pragma once

#include "box.h"
#include "prepared_frames.h"

#include <memory>
#include <utility>
#include <vector>

namespace boxstore {

// A box of records of one type T: the records go in and come out as the
// same shared objects. Values of any other kind read as null.
template <class T> class TypedBox {
public:
    TypedBox() = default;
    explicit TypedBox(std::shared_ptr<Box> box) : _box(std::move(box)) {}

    bool isValid() const { return _box != nullptr; }
    Box &box() const { return *_box; }
    const std::shared_ptr<Box> &shared() const { return _box; }

    std::shared_ptr<T> get(const Key &key) const
    {
        const Value *value = _box->find(key);
        return value ? value->as<T>() : nullptr;
    }
    bool containsKey(const Key &key) const { return _box->containsKey(key); }
    qsizetype length() const { return _box->length(); }
    bool isEmpty() const { return _box->isEmpty(); }
    std::vector<Key> keys() const { return _box->keys(); }
    std::vector<std::shared_ptr<T>> values() const
    {
        std::vector<std::shared_ptr<T>> result;
        result.reserve(static_cast<size_t>(_box->length()));
        for (const Value &value : _box->values())
            result.push_back(value.as<T>());
        return result;
    }

    void put(const Key &key, std::shared_ptr<T> record) { _box->put(key, Value(std::move(record))); }
    void putAll(const std::vector<std::pair<Key, std::shared_ptr<T>>> &records)
    {
        _box->putAll(valuesOf(records));
    }
    // Frames of records to write with Box::putPrepared() or
    // putPreparedInSlices(), filled on a worker (PreparedFrames).
    PreparedFrames prepareFrames() const { return PreparedFrames(_box->registry()); }
    void remove(const Key &key) { _box->remove(key); }
    void removeAll(const std::vector<Key> &keys) { _box->removeAll(keys); }
    // Box::replace: the old rows or the new ones, never a part of each.
    void replace(const std::vector<Key> &removed,
                 const std::vector<std::pair<Key, std::shared_ptr<T>>> &records)
    {
        _box->replace(removed, valuesOf(records));
    }
    int clear() { return _box->clear(); }
    void close() { _box->close(); }

private:
    static std::vector<std::pair<Key, Value>>
    valuesOf(const std::vector<std::pair<Key, std::shared_ptr<T>>> &records)
    {
        std::vector<std::pair<Key, Value>> entries;
        entries.reserve(records.size());
        for (const auto &[key, record] : records)
            entries.emplace_back(key, Value(record));
        return entries;
    }

    std::shared_ptr<Box> _box;
};

} // namespace boxstore
