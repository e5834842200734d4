#include "box_store.h"

#include "box_error.h"

#include <QDir>

namespace boxstore {

BoxStore::BoxStore(const QString &folder) : m_folder(folder), m_registry(std::make_shared<AdapterRegistry>())
{
    if (m_folder.size() > 1 && (m_folder.endsWith(QLatin1Char('/')) || m_folder.endsWith(QDir::separator())))
        m_folder.chop(1);
}

BoxStore::~BoxStore()
{
    const auto open = std::exchange(m_open, {});
    for (const auto &entry : open) {
        entry.second->m_onClose = nullptr;
        entry.second->close();
    }
}

void BoxStore::registerAdapter(std::shared_ptr<const TypeAdapter> adapter)
{
    m_registry->registerAdapter(std::move(adapter));
}

void BoxStore::checkType(const Box &box, std::optional<std::type_index> type)
{
    // Any box may be used untyped; a typed use needs the type it was opened for.
    if (type && box.recordType() != type)
        throw BoxError(QStringLiteral("Box \"%1\" is open for another record type.").arg(box.name()));
}

std::shared_ptr<Box> BoxStore::openBox(const QString &name)
{
    return open(name, std::nullopt);
}

std::shared_ptr<Box> BoxStore::open(const QString &name, std::optional<std::type_index> type)
{
    const QString key = name.toLower();
    if (auto it = m_open.find(key); it != m_open.end()) {
        checkType(*it->second, type);
        return it->second;
    }
    if (!QDir().mkpath(m_folder))
        throw BoxError(QStringLiteral("Could not create the box folder %1.").arg(m_folder));
    std::shared_ptr<Box> box(new Box(key, m_folder, type, m_registry));
    box->open();
    box->m_onClose = [this, key] { m_open.erase(key); };
    m_open.emplace(key, box);
    return box;
}

std::shared_ptr<Box> BoxStore::lookup(const QString &name, std::optional<std::type_index> type) const
{
    auto it = m_open.find(name.toLower());
    if (it == m_open.end())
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
    return m_open.contains(name.toLower());
}

} // namespace boxstore
