/*
 * Gives two report enums a box adapter and a JSON codec each. The JSON form is the member's
 * position, so reordering members or inserting one in the middle changes what a number means. The
 * counts 8 and 3 stand in both the adapters and the codecs and must follow the enums.
 */
#pragma once

#include "app/data/box/record_layout.h"
#include "app/data/record/json_codec.h"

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

namespace record::json {

// The server sends a member's position (0 to count - 1); any other value
// fails the record.
template <class E, int Count> struct EnumPositionCodec {
    static constexpr const char *expected = "a member's position";
    static Outcome read(const boost::json::value &json, E &out)
    {
        // Starting at -1 sends every value that is no integer, such as a text or null, into the
        // range check below as wrong.
        std::int64_t position = -1;
        if (json.is_int64())
            position = json.get_int64();
        else if (json.is_uint64() && json.get_uint64() < std::uint64_t(Count))
            position = std::int64_t(json.get_uint64());
        // For FrequencyTypeId 3 gives weekly, while 8 and -1 are refused and leave out untouched.
        if (position < 0 || position >= Count)
            return Outcome::wrong;
        out = static_cast<E>(position);
        return Outcome::value;
    }
    static boost::json::value write(E v) { return std::int64_t(v); }
};

template <> struct Codec<FrequencyTypeId> : EnumPositionCodec<FrequencyTypeId, 8> {};
template <> struct Codec<FrequencySpecialType> : EnumPositionCodec<FrequencySpecialType, 3> {};

} // namespace record::json
