#pragma once

#include "object_ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace boxstore {

class BinaryReader;
class BinaryWriter;

// Writes and reads the values of one record type. In a box value the type is
// stored as the tag byte type id + 32.
class TypeAdapter {
public:
    virtual ~TypeAdapter() = default;

    virtual int typeId() const = 0;
    // The type that values of this adapter are stored as (see ObjectRef).
    virtual std::type_index valueType() const = 0;
    // Whether the object's type is this adapter's type or derives from it.
    virtual bool accepts(const ObjectRef &object) const = 0;
    virtual void writeObject(BinaryWriter &writer, const ObjectRef &object) const = 0;
    virtual ObjectRef readObject(BinaryReader &reader) const = 0;
    // Reads past one stored value, failing exactly where readObject() would.
    // A box checks its values with this when it is opened and builds each
    // record when it is first read, so an adapter that can check without
    // building should say so here; by default the value is built and dropped.
    virtual void skipObject(BinaryReader &reader) const { readObject(reader); }

    // Adapters are equal when they are of the same class.
    friend bool operator==(const TypeAdapter &a, const TypeAdapter &b) { return typeid(a) == typeid(b); }
    std::size_t hash() const { return std::hash<int>()(typeId()); }
};

// Base of a typed adapter: implement typeId(), write() and read().
template <class T> class TypeAdapterFor : public TypeAdapter {
public:
    virtual void write(BinaryWriter &writer, const T &value) const = 0;
    virtual T read(BinaryReader &reader) const = 0;

    std::type_index valueType() const final { return typeid(T); }
    bool accepts(const ObjectRef &object) const final { return object.as<T>() != nullptr; }
    void writeObject(BinaryWriter &writer, const ObjectRef &object) const final
    {
        write(writer, *object.as<T>());
    }
    ObjectRef readObject(BinaryReader &reader) const final
    {
        return ObjectRef(std::make_shared<T>(read(reader)));
    }
};

} // namespace boxstore
