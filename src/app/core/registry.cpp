#include "app/core/registry.h"

namespace core {

std::unordered_map<std::type_index, Registry::Entry> &Registry::table()
{
    static std::unordered_map<std::type_index, Entry> entries;
    return entries;
}

void Registry::reset()
{
    // Move out first so a destructor that looks something up sees an empty table.
    auto entries = std::move(table());
    table().clear();
    entries.clear();
}

std::unordered_map<std::type_index, std::shared_ptr<void>> &Locator::singletons()
{
    static std::unordered_map<std::type_index, std::shared_ptr<void>> instances;
    return instances;
}

void Locator::reset()
{
    auto instances = std::move(singletons());
    singletons().clear();
}

} // namespace core
