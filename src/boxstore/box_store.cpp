#include "box_store.h"

#include "box_error.h"
#include "side_file.h"

#include <QDebug>
#include <QDir>
#include <QFile>

namespace boxstore {

BoxStore::BoxStore(const QString &folder) : _folder(folder), _registry(std::make_shared<AdapterRegistry>())
{
    if (_folder.size() > 1 && (_folder.endsWith(QLatin1Char('/')) || _folder.endsWith(QDir::separator())))
        _folder.chop(1);
}

BoxStore::~BoxStore()
{
    const auto open = std::exchange(_open, {});
    for (const auto &entry : open) {
        entry.second->_onClose = nullptr;
        entry.second->close();
    }
}

void BoxStore::registerAdapter(std::shared_ptr<const TypeAdapter> adapter)
{
    _registry->registerAdapter(std::move(adapter));
}

void BoxStore::checkType(const Box &box, std::optional<std::type_index> type)
{
    // Any box may be used untyped; a typed use needs the type it was opened for.
    if (type && box.recordType() != type)
        throw BoxError(QStringLiteral("Box \"%1\" is open for another record type.").arg(box.name()));
}

void BoxStore::restrictFolderToOwner()
{
    // Once per store: the folder of the boxes is the owner's only.
    if (_folderRestricted)
        return;
    _folderRestricted = true;
    // Group and others lose their rights; the owner's stay as they are.
    // A folder put elsewhere by a link under the box folder's name (the
    // user's choice) keeps its mode, as does one swapped in meanwhile.
    if (!keepEntryToOwner(_folder))
        qWarning().noquote() << "Could not make the box folder" << _folder << "the owner's only";
}

std::shared_ptr<Box> BoxStore::openBox(const QString &name)
{
    return open(name, std::nullopt);
}

std::shared_ptr<Box> BoxStore::open(const QString &name, std::optional<std::type_index> type)
{
    const QString key = name.toLower();
    if (auto it = _open.find(key); it != _open.end()) {
        checkType(*it->second, type);
        return it->second;
    }
    if (!QDir().mkpath(_folder))
        throw BoxError(QStringLiteral("Could not create the box folder %1.").arg(_folder))
            .at(BoxError::Action::createFolder, _folder);
    restrictFolderToOwner();
    std::shared_ptr<Box> box(new Box(key, _folder, type, _registry));
    box->open();
    box->_onClose = [this, key] { _open.erase(key); };
    _open.emplace(key, box);
    return box;
}

std::shared_ptr<Box> BoxStore::lookup(const QString &name, std::optional<std::type_index> type) const
{
    auto it = _open.find(name.toLower());
    if (it == _open.end())
        throw BoxError(QStringLiteral("Box \"%1\" is not open.").arg(name.toLower()));
    checkType(*it->second, type);
    return it->second;
}

std::shared_ptr<Box> BoxStore::box(const QString &name) const
{
    return lookup(name, std::nullopt);
}

bool BoxStore::isBoxOpen(const QString &name) const
{
    return _open.contains(name.toLower());
}

} // namespace boxstore
