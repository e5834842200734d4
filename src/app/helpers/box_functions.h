#pragma once

#include "boxstore/type_adapter.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace box_functions {

// The name of the untyped box of theme and language settings.
inline constexpr auto kSettingsBoxName = "settings";

// The 39 record adapters, in the order they are registered.
std::vector<std::shared_ptr<const boxstore::TypeAdapter>> recordAdapters();

// Creates the process-wide box store in its folder under the documents
// folder, registers it by type and registers the record adapters. Called
// once at start-up, before any box is opened.
QCoro::Task<> registerBoxAdapters();

// Opens the boxes of the fifteen registered holders, one after another, for
// the stored server code; each opened holder is registered anew as ready.
// The first failure stops it and reaches the caller.
QCoro::Task<> openBoxes();

// Opens the untyped box "settings".
QCoro::Task<> openSettingsBox();

} // namespace box_functions
