#pragma once

#include <QString>

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace boxstore {

// A shared pointer to a record of any type, remembering the type it was
// stored as. Reads hand out this same object, never a copy.
class ObjectRef {
public:
    ObjectRef() = default;
    template <class T>
    explicit ObjectRef(std::shared_ptr<T> object)
        : _object(std::const_pointer_cast<void>(std::static_pointer_cast<const void>(object))), _ops(&kOps<T>)
    {
    }

    bool isNull() const { return !_object; }
    std::type_index type() const { return std::type_index(*_ops->type); }
    const void *get() const { return _object.get(); }
    QString typeName() const;

    // The object as a T: its exact type, or a public base class of it.
    template <class T> std::shared_ptr<T> as() const
    {
        if (!_object)
            return {};
        if (*_ops->type == typeid(T))
            return std::static_pointer_cast<T>(_object);
        if constexpr (std::is_class_v<T>) {
            // Throwing the derived pointer and catching it as a base pointer is
            // the only portable way to up-cast from an erased type.
            try {
                _ops->thrower(_object.get());
            } catch (T *base) {
                return std::shared_ptr<T>(_object, base);
            } catch (...) {
            }
        }
        return {};
    }

    friend bool operator==(const ObjectRef &a, const ObjectRef &b) { return a._object == b._object; }

private:
    // What the record's type needs at run time, one constant per type: a
    // box holds a million of these references, each one pointer wide here.
    struct TypeOps {
        const std::type_info *type;
        void (*thrower)(void *);
    };
    template <class T> [[noreturn]] static void throwAs(void *object) { throw static_cast<T *>(object); }
    template <class T> static constexpr TypeOps kOps{&typeid(T), &throwAs<T>};
    static constexpr TypeOps kNoOps{&typeid(void), nullptr};

    std::shared_ptr<void> _object;
    const TypeOps *_ops = &kNoOps;
};

} // namespace boxstore
