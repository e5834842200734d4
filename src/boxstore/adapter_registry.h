#pragma once

#include "type_adapter.h"

#include <array>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace boxstore {

// The record adapters known to a store, by type id (0 to 223) and by type.
class AdapterRegistry {
public:
    static constexpr int kMaxTypeId = 223;
    static constexpr int kReservedTags = 32;

    // Fails for an id outside 0..223 or an id that has an adapter already.
    void registerAdapter(std::shared_ptr<const TypeAdapter> adapter);
    // Fails for an id outside 0..223.
    bool isAdapterRegistered(int typeId) const;

    // The adapter for a tag byte of 32 or more, or null.
    const TypeAdapter *forTag(int tag) const;
    // An adapter registered for exactly the object's type wins; otherwise the
    // first registered adapter of one of its base types; null when none fits.
    const TypeAdapter *forObject(const ObjectRef &object) const;

private:
    static void checkTypeId(int typeId);

    std::array<std::shared_ptr<const TypeAdapter>, kMaxTypeId + 1> _byId;
    std::vector<const TypeAdapter *> _inOrder;
    std::unordered_map<std::type_index, const TypeAdapter *> _byType;
};

} // namespace boxstore
