#pragma once

#include "boxstore/box_error.h"
#include "boxstore/type_adapter.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <stdexcept>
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

// Boxes that could not be opened on their own account, each with its
// failure: data of a newer version, or damage whose bytes could not be kept.
// The other boxes are open; the screens of these say why they have nothing.
class BoxesNotOpened : public std::runtime_error {
public:
    explicit BoxesNotOpened(std::vector<boxstore::BoxError> failures);
    const std::vector<boxstore::BoxError> &failures() const { return _failures; }

private:
    std::vector<boxstore::BoxError> _failures;
};

// Whether a box's failure to open is its own (its file), so that the other
// boxes can still be opened.
bool failsAlone(const boxstore::BoxError &error);

// Opens the boxes of the fifteen registered holders, one after another, for
// the stored server code; each opened holder is registered anew as ready.
// A box that fails alone (failsAlone) is passed over and the others opened;
// then BoxesNotOpened lists those. Any other failure stops it and reaches
// the caller.
QCoro::Task<> openBoxes();

// Opens the untyped box "settings".
QCoro::Task<> openSettingsBox();

} // namespace box_functions
