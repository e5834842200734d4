/*
 * Creates one holder per type in InOrder and registers it, passing over types that are registered
 * already, so a repeated call replaces nothing.
 */
#include "app/helpers/get_functions.h"

#include "app/core/registry.h"
#include "app/helpers/box_holder_types.h"

#include <type_traits>

namespace {

template <class Holder> void registerHolder()
{
    if (core::Registry::isRegistered<Holder>())
        return;
    std::shared_ptr<Holder> holder;
    // The constructor decides at compile time; a holder that takes the preferences gets them here,
    // at registration, not at first use.
    if constexpr (std::is_constructible_v<Holder, std::shared_ptr<MySharedPreferences>>)
        holder = std::make_shared<Holder>(core::Registry::findShared<MySharedPreferences>());
    else
        holder = std::make_shared<Holder>();
    // The same object comes back after a deletion, with its box.
    core::Registry::lazyPut<Holder>([holder] { return holder; });
}

// The comma fold runs from left to right, which keeps the list's order.
template <class... Holders> void registerAll(box_holders::List<Holders...>)
{
    (registerHolder<Holders>(), ...);
}

} // namespace

namespace get_functions {

void registerGet()
{
    registerAll(box_holders::InOrder{});
}

} // namespace get_functions
