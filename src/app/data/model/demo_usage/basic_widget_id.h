#pragma once

// A widget's kind and content group. Each member carries the number the
// server sends for it (`value`); boxes store the member's position instead.

#include "app/data/box/record_layout.h"
#include "app/data/record/json_codec.h"

#include <QString>

#include <cstdint>

// The kind chooses how the chart builder draws the widget.
enum class BasicWidgetId : std::uint8_t {
    none,
    chart1,
    chart2,
    chart3,
    chart4,
    chart5,
    chart6,
    chart7,
    chart8,
    chart9,
    chart10,
    chart11,
    chart12,
    chart13,
    chart14,
    chart15,
    chart16,
    chart17,
    chart18,
    chart19,
    chart20,
    chart21,
    chart22,
    chart23,
    chart24,
    chart25,
    chart26,
    chart27,
    chart28,
    chart29,
    chart30,
    chart31,
    chart32,
    chart33,
};

// The group says in which shape a widget's chart data arrives.
enum class BasicWidgetGroupId : std::uint8_t { none, group1, group2, group3, group4, group5, group6, group7, group8 };

namespace basic_widget {

inline constexpr int kIdCount = 34;
inline constexpr int kGroupCount = 9;

// The server's number of a member.
int value(BasicWidgetId id);
int value(BasicWidgetGroupId group);

// The first member whose value is the number; none when no member has it.
BasicWidgetId idFromValue(qint64 value);
BasicWidgetGroupId groupFromValue(qint64 value);

// "BasicWidgetId.chart30", "BasicWidgetGroupId.group3".
QString text(BasicWidgetId id);
QString text(BasicWidgetGroupId group);

} // namespace basic_widget

class BasicWidgetIdAdapter final : public record_layout::EnumByteAdapter<BasicWidgetId> {
public:
    BasicWidgetIdAdapter() : EnumByteAdapter(23, basic_widget::kIdCount) {}
};

class BasicWidgetGroupIdAdapter final : public record_layout::EnumByteAdapter<BasicWidgetGroupId> {
public:
    BasicWidgetGroupIdAdapter() : EnumByteAdapter(34, basic_widget::kGroupCount) {}
};

namespace record::json {

// Sent as the member's integer value ("basic_widget_id": -4); a number sent
// as a text fails, an unknown number is none.
template <> struct Codec<BasicWidgetId> {
    static constexpr const char *expected = "an integer";
    static Outcome read(const boost::json::value &json, BasicWidgetId &out)
    {
        if (!json.is_int64())
            return json.is_uint64() ? (out = BasicWidgetId::none, Outcome::value) : Outcome::wrong;
        out = basic_widget::idFromValue(json.get_int64());
        return Outcome::value;
    }
    static boost::json::value write(BasicWidgetId v) { return std::int64_t(basic_widget::value(v)); }
};

template <> struct Codec<BasicWidgetGroupId> {
    static constexpr const char *expected = "an integer";
    static Outcome read(const boost::json::value &json, BasicWidgetGroupId &out)
    {
        if (!json.is_int64())
            return json.is_uint64() ? (out = BasicWidgetGroupId::none, Outcome::value) : Outcome::wrong;
        out = basic_widget::groupFromValue(json.get_int64());
        return Outcome::value;
    }
    static boost::json::value write(BasicWidgetGroupId v) { return std::int64_t(basic_widget::value(v)); }
};

} // namespace record::json
