#pragma once

// The chart points that the records of every subsystem build from a widget's
// rows, and that the chart renderers read. A number field holds an integer or
// a real and keeps which one it is, through JSON, the box and display.
//
// Build a point with only the fields it has:
//   ChartSampleData{.x = Value("Mon"), .y = Value(72)}

#include "app/data/box/record_layout.h"

#include <QColor>
#include <QString>

#include <optional>

// A chart point. Every field may be absent: numbers and `x`/`xValue` are
// null when absent.
struct ChartSampleData {
    boxstore::Value x{};
    boxstore::Value y{};
    boxstore::Value xValue{};
    boxstore::Value yValue{};
    boxstore::Value secondSeriesYValue{};
    boxstore::Value thirdSeriesYValue{};
    std::optional<QColor> pointColor{};
    boxstore::Value size{};
    std::optional<QString> text{};
    boxstore::Value open{};
    boxstore::Value close{};
    boxstore::Value low{};
    boxstore::Value high{};
    boxstore::Value volume{};
    boxstore::Value y1Value{};
    std::optional<QString> name1{};
    std::optional<QString> name2{};
    boxstore::Value y1{};
    boxstore::Value y2{};
};

// A category with one value per series (the dynamic stacked columns).
struct ChartDynamicSampleData {
    boxstore::Value x;
    boxstore::Value y0;
};

// A category with its in and out values (the grouped stacked columns). Never
// stored.
struct GroupedChartDynamicSampleData {
    boxstore::Value x;
    boxstore::Value y0;
    boxstore::Value y1;
};

namespace chart_values {

// A point value as text: an integer as its digits (72), a real with its
// fraction (72.5, 72.0), a text as it is, null as "null".
QString text(const boxstore::Value &value);

} // namespace chart_values

class ChartSampleDataAdapter final : public record_layout::RecordAdapter<ChartSampleData> {
public:
    ChartSampleDataAdapter();
};

class ChartDynamicSampleDataAdapter final : public record_layout::RecordAdapter<ChartDynamicSampleData> {
public:
    ChartDynamicSampleDataAdapter();
};
