#pragma once

#include "charts/cartesian/cartesian_series.h"

namespace charts {

// The default painters of the series kinds.
class ColumnPainter : public SegmentPainter {
public:
    void paint(QPainter &painter, const SeriesGeometry &geometry, const CartesianSeries &series,
               const ChartTheme &theme) const override;
};

// Lines and curves: polylines and stroked paths, then markers.
class LinePainter : public SegmentPainter {
public:
    void paint(QPainter &painter, const SeriesGeometry &geometry, const CartesianSeries &series,
               const ChartTheme &theme) const override;
};

// Filled areas, their optional outline, then markers.
class AreaPainter : public SegmentPainter {
public:
    void paint(QPainter &painter, const SeriesGeometry &geometry, const CartesianSeries &series,
               const ChartTheme &theme) const override;
};

void paintMarkers(QPainter &painter, const SeriesGeometry &geometry, const CartesianSeries &series,
                  const ChartTheme &theme);

} // namespace charts
