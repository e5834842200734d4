#pragma once

#include <QString>

#include <memory>
#include <typeindex>

namespace boxstore {

// A shared pointer to a record of any type, remembering the type it was
// stored as. Reads hand out this same object, never a copy.
class ObjectRef {
public:
    ObjectRef() = default;
    template <class T>
    explicit ObjectRef(std::shared_ptr<T> object)
        : _object(std::const_pointer_cast<void>(std::static_pointer_cast<const void>(object))),
          _type(typeid(T)), _thrower(&throwAs<T>)
    {
    }

    bool isNull() const { return !_object; }
    std::type_index type() const { return _type; }
    const void *get() const { return _object.get(); }
    QString typeName() const;

    // The object as a T: its exact type, or a public base class of it.
    template <class T> std::shared_ptr<T> as() const
    {
        if (!_object)
            return {};
        if (_type == std::type_index(typeid(T)))
            return std::static_pointer_cast<T>(_object);
        if constexpr (std::is_class_v<T>) {
            // Throwing the derived pointer and catching it as a base pointer is
            // the only portable way to up-cast from an erased type.
            try {
                _thrower(_object.get());
            } catch (T *base) {
                return std::shared_ptr<T>(_object, base);
            } catch (...) {
            }
        }
        return {};
    }

    friend bool operator==(const ObjectRef &a, const ObjectRef &b) { return a._object == b._object; }

private:
    template <class T> [[noreturn]] static void throwAs(void *object) { throw static_cast<T *>(object); }

    std::shared_ptr<void> _object;
    std::type_index _type = typeid(void);
    void (*_thrower)(void *) = nullptr;
};

} // namespace boxstore
