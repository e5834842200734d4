#pragma once

#include "adapter_registry.h"
#include "box.h"
#include "box_paths.h"
#include "typed_box.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <typeindex>

namespace boxstore {

// The root of the store: one folder of box files, the record adapters and
// the registry of open boxes. Box names are case-insensitive. Destroying the
// store closes the boxes that are still open.
class BoxStore {
public:
    // The folder is created, with its parents, when the first box opens, and
    // made the owner's only (0700); box files are 0600.
    explicit BoxStore(const QString &folder);
    ~BoxStore();
    BoxStore(const BoxStore &) = delete;
    BoxStore &operator=(const BoxStore &) = delete;

    QString folder() const { return _folder; }
    AdapterRegistry &adapters() { return *_registry; }
    void registerAdapter(std::shared_ptr<const TypeAdapter> adapter);

    // Opens the box, or returns it when it is open already. Fails when the
    // box is open elsewhere, its content cannot be decoded, or (typed) it is
    // open for another record type.
    std::shared_ptr<Box> openBox(const QString &name);
    template <class T> TypedBox<T> openTypedBox(const QString &name)
    {
        return TypedBox<T>(open(name, std::type_index(typeid(T))));
    }

    // An open box by name; fails when it is not open.
    std::shared_ptr<Box> box(const QString &name) const;
    template <class T> TypedBox<T> typedBox(const QString &name) const
    {
        return TypedBox<T>(lookup(name, std::type_index(typeid(T))));
    }
    bool isBoxOpen(const QString &name) const;

private:
    std::shared_ptr<Box> open(const QString &name, std::optional<std::type_index> type);
    std::shared_ptr<Box> lookup(const QString &name, std::optional<std::type_index> type) const;
    static void checkType(const Box &box, std::optional<std::type_index> type);
    void restrictFolderToOwner();

    QString _folder;
    std::shared_ptr<AdapterRegistry> _registry;
    std::map<QString, std::shared_ptr<Box>> _open;
    bool _folderRestricted = false;
};

} // namespace boxstore
