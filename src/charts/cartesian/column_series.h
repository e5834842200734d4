#pragma once

#include "charts/cartesian/cartesian_series.h"

namespace charts {

// Vertical columns from the base (or the stack below) to the value.
class ColumnSeries : public CartesianSeries {
public:
    double columnWidth = 0.7; // share of the category slot the column group fills
    double spacing = 0;       // gap between side-by-side columns, as a share of their width
    double borderRadius = 0;

    bool isColumnLike() const override { return true; }
    bool includesOrigin() const override { return true; }
    bool revealsOnEntrance() const override { return false; }
    LegendIconType defaultLegendIcon() const override { return LegendIconType::Rectangle; }
    void layout(const SeriesLayoutContext &context, SeriesGeometry &geometry) const override;
    const SegmentPainter &defaultPainter() const override;
};

// Columns that run horizontally: a chart with bars turns its x axis upright.
class BarSeries : public ColumnSeries {
public:
    bool transposesChart() const override { return true; }
};

} // namespace charts
