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
        : m_object(std::const_pointer_cast<void>(std::static_pointer_cast<const void>(object))),
          m_type(typeid(T)), m_thrower(&throwAs<T>)
    {
    }

    bool isNull() const { return !m_object; }
    std::type_index type() const { return m_type; }
    const void *get() const { return m_object.get(); }
    QString typeName() const;

    // The object as a T: its exact type, or a public base class of it.
    template <class T> std::shared_ptr<T> as() const
    {
        if (!m_object)
            return {};
        if (m_type == std::type_index(typeid(T)))
            return std::static_pointer_cast<T>(m_object);
        if constexpr (std::is_class_v<T>) {
            // Throwing the derived pointer and catching it as a base pointer is
            // the only portable way to up-cast from an erased type.
            try {
                m_thrower(m_object.get());
            } catch (T *base) {
                return std::shared_ptr<T>(m_object, base);
            } catch (...) {
            }
        }
        return {};
    }

    friend bool operator==(const ObjectRef &a, const ObjectRef &b) { return a.m_object == b.m_object; }

private:
    template <class T> [[noreturn]] static void throwAs(void *object) { throw static_cast<T *>(object); }

    std::shared_ptr<void> m_object;
    std::type_index m_type = typeid(void);
    void (*m_thrower)(void *) = nullptr;
};

} // namespace boxstore
