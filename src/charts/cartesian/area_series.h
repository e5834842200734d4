#pragma once

#include "charts/cartesian/line_series.h"

namespace charts {

// The region between the line through the points and the base (or the stack below).
class AreaSeries : public CartesianSeries {
public:
    bool includesOrigin() const override { return true; }
    LegendIconType defaultLegendIcon() const override { return LegendIconType::Area; }
    void layout(const SeriesLayoutContext &context, SeriesGeometry &geometry) const override;
    const SegmentPainter &defaultPainter() const override;

protected:
    virtual QPainterPath upperEdge(const SeriesLayoutContext &context, const std::vector<double> &x,
                                   const std::vector<double> &y) const;
    // The width of the outline the painter draws along the edges.
    double outlineWidth() const;
};

// The band between each point's low value (data.low) and its high (data.y); its
// outline runs along both edges, not across the ends.
class RangeAreaSeries : public AreaSeries {
public:
    bool includesOrigin() const override { return false; }
    bool usesLowValues() const override { return true; }
    LegendIconType defaultLegendIcon() const override { return LegendIconType::Area; }
    void layout(const SeriesLayoutContext &context, SeriesGeometry &geometry) const override;
    // Anywhere on the band answers for the point nearest along x, not only its upper edge.
    int hitTest(const SeriesGeometry &geometry, QPointF position) const override;
};

// A range area whose edges are splines.
class SplineRangeAreaSeries : public RangeAreaSeries {
public:
    SplineType splineType = SplineType::Natural;
    double cardinalSplineTension = 0.5;

    LegendIconType defaultLegendIcon() const override { return LegendIconType::SplineArea; }
    std::optional<CurveShape> curveShape() const override
    {
        return CurveShape{splineType, cardinalSplineTension};
    }

protected:
    QPainterPath upperEdge(const SeriesLayoutContext &context, const std::vector<double> &x,
                           const std::vector<double> &y) const override;
};

// An area whose upper edge is a spline.
class SplineAreaSeries : public AreaSeries {
public:
    SplineType splineType = SplineType::Natural;
    double cardinalSplineTension = 0.5;

    LegendIconType defaultLegendIcon() const override { return LegendIconType::SplineArea; }
    std::optional<CurveShape> curveShape() const override
    {
        return CurveShape{splineType, cardinalSplineTension};
    }

protected:
    QPainterPath upperEdge(const SeriesLayoutContext &context, const std::vector<double> &x,
                           const std::vector<double> &y) const override;
};

} // namespace charts
