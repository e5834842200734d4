#pragma once

#include "charts/cartesian/cartesian_series.h"

namespace charts {

// Vertical columns from the base (or the stack below) to the value.
class ColumnSeries : public CartesianSeries {
public:
    double columnWidth = 0.7; // share of the category slot the column group fills
    double spacing = 0;       // gap between side-by-side columns, as a share of their width
    double borderRadius = 0;
    // A bar behind each column across the whole value range.
    bool isTrackVisible = false;
    QColor trackColor = QColor::fromRgba(0xFFC6C9CF);
    QColor trackBorderColor = Qt::transparent;
    double trackBorderWidth = 1;
    double trackPadding = 0;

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

// Columns that float from each point's low value (data.low) to its high (data.y).
class RangeColumnSeries : public ColumnSeries {
public:
    bool includesOrigin() const override { return false; }
    bool usesLowValues() const override { return true; }
};

// Places column rectangles; columns narrower than a pixel are merged per pixel
// column (the tallest point of each answers hits) unless points need their own
// pieces (colours, labels, painters).
void layoutColumns(const CartesianSeries &series, const SeriesLayoutContext &context, double columnWidth,
                   double spacing, SeriesGeometry &geometry);

} // namespace charts
