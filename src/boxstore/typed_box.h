#pragma once

#include "box.h"

#include <memory>
#include <utility>
#include <vector>

namespace boxstore {

// A box of records of one type T: the records go in and come out as the
// same shared objects. Values of any other kind read as null.
template <class T> class TypedBox {
public:
    TypedBox() = default;
    explicit TypedBox(std::shared_ptr<Box> box) : m_box(std::move(box)) {}

    bool isValid() const { return m_box != nullptr; }
    Box &box() const { return *m_box; }
    const std::shared_ptr<Box> &shared() const { return m_box; }

    std::shared_ptr<T> get(const Key &key) const
    {
        const Value *value = m_box->find(key);
        return value ? value->as<T>() : nullptr;
    }
    bool containsKey(const Key &key) const { return m_box->containsKey(key); }
    qsizetype length() const { return m_box->length(); }
    bool isEmpty() const { return m_box->isEmpty(); }
    std::vector<Key> keys() const { return m_box->keys(); }
    std::vector<std::shared_ptr<T>> values() const
    {
        std::vector<std::shared_ptr<T>> result;
        result.reserve(static_cast<size_t>(m_box->length()));
        for (const Value &value : m_box->values())
            result.push_back(value.as<T>());
        return result;
    }

    void put(const Key &key, std::shared_ptr<T> record) { m_box->put(key, Value(std::move(record))); }
    void putAll(const std::vector<std::pair<Key, std::shared_ptr<T>>> &records)
    {
        std::vector<std::pair<Key, Value>> entries;
        entries.reserve(records.size());
        for (const auto &[key, record] : records)
            entries.emplace_back(key, Value(record));
        m_box->putAll(entries);
    }
    void remove(const Key &key) { m_box->remove(key); }
    void removeAll(const std::vector<Key> &keys) { m_box->removeAll(keys); }
    int clear() { return m_box->clear(); }
    void close() { m_box->close(); }

private:
    std::shared_ptr<Box> m_box;
};

} // namespace boxstore
