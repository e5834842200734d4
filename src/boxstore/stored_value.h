#pragma once

#include "value.h"

#include <utility>
#include <vector>

namespace boxstore {

class AdapterRegistry;
class TypeAdapter;

// A tagged value found in its bytes and checked (BinaryReader::readStored),
// but not built: nothing is allocated until decode() is asked for. Record
// adapters use it to check their fields while a box is opened; the record
// itself is built when it is first read.
class StoredValue {
public:
    StoredValue() = default;
    // payload: the bytes after the tag, up to the end of the value.
    StoredValue(quint8 tag, const char *payload, qsizetype size, const AdapterRegistry *registry)
        : _payload(payload), _size(size), _registry(registry), _tag(tag)
    {
    }

    quint8 tag() const { return _tag; }
    // The kind decode() gives: Object for every record tag.
    Value::Kind kind() const;
    bool isNull() const { return kind() == Value::Kind::Null; }
    // For Int, Real and Bool values; 0 or false otherwise.
    qint64 toInt() const;
    double toReal() const;
    bool toBool() const;
    // The adapter of a record value, or null.
    const TypeAdapter *adapter() const;

    // Calls f with each element of any list form (a typed list's elements as
    // values of their type); stops and gives false when f gives false.
    template <class F> bool allElements(F &&f) const;
    // Calls f(key, value) with each entry of a map; as allElements.
    template <class F> bool allEntries(F &&f) const;

    // The value itself, built as BinaryReader::readValue() builds it.
    Value decode() const;

private:
    // The item count of a list or map.
    qsizetype count() const;
    // The stored values of a list or map, one after the other.
    StoredValue next(qsizetype &position) const;

    // Left uninitialised by default: StoredFields keeps room for many.
    const char *_payload;
    qsizetype _size;
    const AdapterRegistry *_registry;
    quint8 _tag;
};

// A record's fields by number as checked stored values, the counterpart of
// FieldTable: a later field of the same number replaces an earlier one.
class StoredFields {
public:
    StoredFields() = default;
    StoredFields(const StoredFields &) = delete;
    StoredFields &operator=(const StoredFields &) = delete;

    void set(quint8 number, const StoredValue &value);
    const StoredValue *find(int number) const;
    int size() const { return _count; }

private:
    struct Field {
        quint8 number;
        StoredValue value;
    };
    static constexpr int kInline = 48;

    Field *at(int index) { return index < kInline ? &_inline[index] : &_more[size_t(index - kInline)]; }
    const Field *at(int index) const
    {
        return index < kInline ? &_inline[index] : &_more[size_t(index - kInline)];
    }

    // Field numbers are bytes: one bit each tells whether it came already.
    quint64 _seen[4] = {};
    int _count = 0;
    Field _inline[kInline];
    std::vector<Field> _more;
};

template <class F> bool StoredValue::allElements(F &&f) const
{
    qsizetype position = 4; // after the count
    const qsizetype items = count();
    for (qsizetype i = 0; i < items; ++i) {
        if (!f(next(position)))
            return false;
    }
    return true;
}

template <class F> bool StoredValue::allEntries(F &&f) const
{
    qsizetype position = 4;
    const qsizetype entries = count();
    for (qsizetype i = 0; i < entries; ++i) {
        const StoredValue key = next(position);
        if (!f(key, next(position)))
            return false;
    }
    return true;
}

} // namespace boxstore
