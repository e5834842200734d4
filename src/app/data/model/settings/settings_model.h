#pragma once

#include "app/constants/app_global.h"
#include "app/data/box/record_layout.h"

#include <vector>

// The number formats a user can choose from.
struct SettingsModel {
    std::vector<NumberFormat> numberFormats;
};

namespace record_layout {
// A number format has no type id of its own: inside a stored SettingsModel
// it is a map {"id": integer, "value": text}.
template <> struct Codec<NumberFormat> {
    static Value encode(const NumberFormat &format);
    static std::optional<NumberFormat> decode(const Value &v);
};
} // namespace record_layout

class SettingsModelAdapter final : public record_layout::RecordAdapter<SettingsModel> {
public:
    SettingsModelAdapter();
};
