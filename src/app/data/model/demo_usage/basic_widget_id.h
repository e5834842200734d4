#pragma once

#include "app/data/box/record_layout.h"

#include <cstdint>

// A widget's kind; stored as its position here, not as the server's number.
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

// How a widget's chart data arrives.
enum class BasicWidgetGroupId : std::uint8_t {
    none,
    group1,
    group2,
    group3,
    group4,
    group5,
    group6,
    group7,
    group8
};

class BasicWidgetIdAdapter final : public record_layout::EnumByteAdapter<BasicWidgetId> {
public:
    BasicWidgetIdAdapter() : EnumByteAdapter(23, 34) {}
};

class BasicWidgetGroupIdAdapter final : public record_layout::EnumByteAdapter<BasicWidgetGroupId> {
public:
    BasicWidgetGroupIdAdapter() : EnumByteAdapter(34, 9) {}
};
