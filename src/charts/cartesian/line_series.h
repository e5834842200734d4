#pragma once

#include "charts/cartesian/cartesian_series.h"

namespace charts {

// Straight lines between points; a dense ascending line is reduced per pixel column.
class LineSeries : public CartesianSeries {
public:
    LegendIconType defaultLegendIcon() const override { return LegendIconType::Line; }
    void layout(const SeriesLayoutContext &context, SeriesGeometry &geometry) const override;
    const SegmentPainter &defaultPainter() const override;
};

// A smooth curve through the points.
class SplineSeries : public CartesianSeries {
public:
    SplineType splineType = SplineType::Natural;
    double cardinalSplineTension = 0.5;

    LegendIconType defaultLegendIcon() const override { return LegendIconType::Spline; }
    std::optional<CurveShape> curveShape() const override
    {
        return CurveShape{splineType, cardinalSplineTension};
    }
    void layout(const SeriesLayoutContext &context, SeriesGeometry &geometry) const override;
    const SegmentPainter &defaultPainter() const override;
};

// Shared by line-like kinds: one segment per non-empty point and the reveal clip.
void layoutPointSegments(const CartesianSeries &series, const SeriesLayoutContext &context,
                         SeriesGeometry &geometry);
// A line along the plot's edge (a step at the axis maximum, a wave of a spline,
// an area's outline) is drawn whole: the clip reaches half the line's width past
// each edge that nothing the series draws lies beyond, so a line that an axis
// range cuts off still stops at the edge. Reads where the series lies from
// geometry.polylines, paths and outlines: call it once they are laid out.
void reachOverPlotEdges(const SeriesLayoutContext &context, double lineWidth, SeriesGeometry &geometry);
// One straight piece per pair of neighbouring points (for point colours and painters).
void layoutStraightCurves(const SeriesLayoutContext &context, SeriesGeometry &geometry);
// True when a line-like series must keep a piece per point.
bool needsPieces(const CartesianSeries &series, const SeriesLayoutContext &context);
// Runs of consecutive non-empty points, as index ranges [first, last].
std::vector<std::pair<size_t, size_t>> nonEmptyRuns(std::span<const double> y);
// Widens range by where the curve through the non-empty runs of (x, y) reaches
// beyond its points.
void includeCurveRange(std::span<const double> x, std::span<const double> y, const CurveShape &shape,
                       DataRange &range);
// A curve through points first..last of x/y, in pixels.
QPainterPath splinePath(const SeriesLayoutContext &context, const std::vector<double> &x,
                        const std::vector<double> &y, SplineType type, double tension, bool continuePath,
                        QPainterPath path = {});

} // namespace charts
