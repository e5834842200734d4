#pragma once

#include "app/data/box/record_layout.h"

#include <cstdint>

// How often the server renders a report.
enum class FrequencyTypeId : std::uint8_t { none, hourly, daily, weekly, monthly, yearly, once, onDemand };

// Which report list a report belongs to.
enum class FrequencySpecialType : std::uint8_t { none, scheduled, onDemand };

class FrequencyTypeIdAdapter final : public record_layout::EnumByteAdapter<FrequencyTypeId> {
public:
    FrequencyTypeIdAdapter() : EnumByteAdapter(18, 8) {}
};

class FrequencySpecialTypeAdapter final : public record_layout::EnumByteAdapter<FrequencySpecialType> {
public:
    FrequencySpecialTypeAdapter() : EnumByteAdapter(19, 3) {}
};
