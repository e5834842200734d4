#pragma once

// The dependency registry: shared objects registered and found by their type.
//
// Registrations are lazy with re-creation: the first lookup runs the builder
// and keeps its result; delete_() closes and drops the instance but keeps the
// builder, so the next lookup builds a fresh one, also when the deletion is
// forced; only unregister() drops the builder. A second lazy registration of
// a registered type has no effect. replace() installs a given instance.

#include <QObject>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace core {

class RegistryError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Registry {
public:
    template <class T> using Builder = std::function<std::shared_ptr<T>()>;

    // Lazy registration with re-creation after deletion. No effect when T is registered.
    template <class T> static void lazyPut(Builder<T> builder)
    {
        auto &entries = table();
        if (entries.count(key<T>()))
            return;
        Entry entry;
        entry.builder = [builder = std::move(builder)]() -> std::shared_ptr<void> { return builder(); };
        entries.emplace(key<T>(), std::move(entry));
    }

    // Registers an instance now. A permanent one survives delete_() unless forced.
    // Replaces nothing: no effect when T is registered.
    template <class T> static T &put(std::shared_ptr<T> instance, bool permanent = false)
    {
        auto &entries = table();
        auto found = entries.find(key<T>());
        if (found == entries.end()) {
            Entry entry;
            entry.instance = instance;
            entry.permanent = permanent;
            found = entries.emplace(key<T>(), std::move(entry)).first;
        }
        return find<T>();
    }

    // Drops the instance of T (without closing it) and registers the given one.
    template <class T> static T &replace(std::shared_ptr<T> instance)
    {
        auto &entries = table();
        auto found = entries.find(key<T>());
        if (found == entries.end()) {
            Entry entry;
            found = entries.emplace(key<T>(), std::move(entry)).first;
        }
        found->second.instance = std::move(instance);
        return find<T>();
    }

    // The instance of T, built first when needed. Throws RegistryError when T was never registered.
    template <class T> static T &find() { return *findShared<T>(); }

    template <class T> static std::shared_ptr<T> findShared()
    {
        auto &entries = table();
        auto found = entries.find(key<T>());
        if (found == entries.end())
            throw RegistryError(std::string("Registry: type not registered: ") + typeid(T).name());
        Entry &entry = found->second;
        if (!entry.instance) {
            if (!entry.builder)
                throw RegistryError(std::string("Registry: no instance or builder: ") + typeid(T).name());
            entry.instance = entry.builder();
        }
        return std::static_pointer_cast<T>(entry.instance);
    }

    template <class T> static bool isRegistered() { return table().count(key<T>()) != 0; }

    // True when T is registered and its instance has been built.
    template <class T> static bool isPrepared()
    {
        auto found = table().find(key<T>());
        return found != table().end() && found->second.instance != nullptr;
    }

    // Closes and drops the instance of T. A lazy registration keeps its builder,
    // so the next lookup builds a fresh instance; an instance put without
    // builder is removed entirely. A permanent instance is deleted only when
    // forced. Returns whether an instance was deleted.
    template <class T> static bool delete_(bool force = false)
    {
        auto &entries = table();
        auto found = entries.find(key<T>());
        if (found == entries.end())
            return false;
        Entry &entry = found->second;
        if (entry.permanent && !force)
            return false;
        std::shared_ptr<void> instance = std::move(entry.instance);
        entry.instance.reset();
        if (!entry.builder)
            entries.erase(found);
        if (instance)
            closeObject(static_cast<T *>(instance.get()));
        return instance != nullptr;
    }

    // Drops the registration of T, builder included, closing its instance;
    // the next lookup fails until T is registered again. Returns whether T
    // was registered.
    template <class T> static bool unregister()
    {
        auto &entries = table();
        auto found = entries.find(key<T>());
        if (found == entries.end())
            return false;
        std::shared_ptr<void> instance = std::move(found->second.instance);
        entries.erase(found);
        if (instance)
            closeObject(static_cast<T *>(instance.get()));
        return true;
    }

    // Forgets every registration (tests, and the end of the process).
    static void reset();

private:
    struct Entry {
        std::shared_ptr<void> instance;
        std::function<std::shared_ptr<void>()> builder;
        bool permanent = false;
    };

    static std::unordered_map<std::type_index, Entry> &table();

    template <class T> static std::type_index key() { return std::type_index(typeid(T)); }

    template <class T> static void closeObject(T *object)
    {
        if constexpr (requires(T & t) { t.onClose(); })
            object->onClose();
    }
};

// Makes a shared_ptr for a registry instance. QObjects are deleted with
// deleteLater so an object whose own coroutine or slot is running when the
// registry drops it is not destroyed under its feet.
template <class T, class... Args> std::shared_ptr<T> makeShared(Args &&...args)
{
    if constexpr (std::is_base_of_v<QObject, T>)
        return std::shared_ptr<T>(new T(std::forward<Args>(args)...), [](T *p) { p->deleteLater(); });
    else
        return std::make_shared<T>(std::forward<Args>(args)...);
}

// A plain singleton locator holding the theme and locale objects.
class Locator {
public:
    template <class T> static void registerSingleton(std::shared_ptr<T> instance)
    {
        singletons()[std::type_index(typeid(T))] = std::move(instance);
    }

    template <class T> static T &get()
    {
        auto found = singletons().find(std::type_index(typeid(T)));
        if (found == singletons().end() || !found->second)
            throw RegistryError(std::string("Locator: not registered: ") + typeid(T).name());
        return *static_cast<T *>(found->second.get());
    }

    template <class T> static bool isRegistered()
    {
        return singletons().count(std::type_index(typeid(T))) != 0;
    }

    static void reset();

private:
    static std::unordered_map<std::type_index, std::shared_ptr<void>> &singletons();
};

} // namespace core
