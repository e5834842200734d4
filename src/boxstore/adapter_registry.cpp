/*
 * Keeps record adapters in three indexes filled together by registerAdapter(): by id for reading,
 * by type and in registration order for writing. The id table holds the owning pointers, and the
 * other two borrow from it.
 */
#include "adapter_registry.h"

#include "box_error.h"

namespace boxstore {

void AdapterRegistry::checkTypeId(int typeId)
{
    if (typeId < 0 || typeId > kMaxTypeId)
        throw BoxError(QStringLiteral("TypeId %1 not allowed.").arg(typeId));
}

void AdapterRegistry::registerAdapter(std::shared_ptr<const TypeAdapter> adapter)
{
    const int id = adapter->typeId();
    checkTypeId(id);
    if (_byId[id])
        throw BoxError(QStringLiteral("An adapter for typeId %1 is registered already.").arg(id));
    _inOrder.push_back(adapter.get());
    // emplace() keeps the first adapter of a type; a later one under another id still serves
    // forTag().
    _byType.emplace(adapter->valueType(), adapter.get());
    _byId[id] = std::move(adapter);
}

bool AdapterRegistry::isAdapterRegistered(int typeId) const
{
    checkTypeId(typeId);
    return _byId[typeId] != nullptr;
}

const TypeAdapter *AdapterRegistry::forTag(int tag) const
{
    // Tag 40 gives id 8; tags below 32 give a negative id and so null.
    const int id = tag - kReservedTags;
    return id >= 0 && id <= kMaxTypeId ? _byId[id].get() : nullptr;
}

const TypeAdapter *AdapterRegistry::forObject(const ObjectRef &object) const
{
    if (auto exact = _byType.find(object.type()); exact != _byType.end())
        return exact->second;
    for (const TypeAdapter *adapter : _inOrder) {
        if (adapter->accepts(object))
            return adapter;
    }
    return nullptr;
}

} // namespace boxstore
