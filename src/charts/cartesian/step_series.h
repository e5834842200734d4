#pragma once

#include "charts/cartesian/area_series.h"

namespace charts {

// A line that runs level from each point to the next point's x, then straight
// up or down to it.
class StepLineSeries : public CartesianSeries {
public:
    LegendIconType defaultLegendIcon() const override { return LegendIconType::Line; }
    void layout(const SeriesLayoutContext &context, SeriesGeometry &geometry) const override;
    const SegmentPainter &defaultPainter() const override;
};

// An area under a step line.
class StepAreaSeries : public AreaSeries {
protected:
    QPainterPath upperEdge(const SeriesLayoutContext &context, const std::vector<double> &x,
                           const std::vector<double> &y) const override;
};

// The pixel points of the steps through (x, y).
QPolygonF stepPolyline(const SeriesLayoutContext &context, const std::vector<double> &x,
                       const std::vector<double> &y);

} // namespace charts
