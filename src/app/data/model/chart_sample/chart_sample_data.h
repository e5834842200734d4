#pragma once

#include "app/data/box/record_layout.h"

#include <QColor>
#include <QString>

#include <optional>

// A chart point. Every field may be absent: numbers and `x`/`xValue` are
// null when absent.
struct ChartSampleData {
    boxstore::Value x;
    boxstore::Value y;
    boxstore::Value xValue;
    boxstore::Value yValue;
    boxstore::Value secondSeriesYValue;
    boxstore::Value thirdSeriesYValue;
    std::optional<QColor> pointColor;
    boxstore::Value size;
    std::optional<QString> text;
    boxstore::Value open;
    boxstore::Value close;
    boxstore::Value low;
    boxstore::Value high;
    boxstore::Value volume;
    boxstore::Value y1Value;
    std::optional<QString> name1;
    std::optional<QString> name2;
    boxstore::Value y1;
    boxstore::Value y2;
};

// A category with one value per series.
struct ChartDynamicSampleData {
    boxstore::Value x;
    boxstore::Value y0;
};

class ChartSampleDataAdapter final : public record_layout::RecordAdapter<ChartSampleData> {
public:
    ChartSampleDataAdapter();
};

class ChartDynamicSampleDataAdapter final : public record_layout::RecordAdapter<ChartDynamicSampleData> {
public:
    ChartDynamicSampleDataAdapter();
};
