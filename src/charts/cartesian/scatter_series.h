#pragma once

#include "charts/cartesian/cartesian_series.h"

namespace charts {

// Unconnected points, each drawn as the marker shape of markerSettings (shape,
// width, height) in the point's colour; borderWidth/borderColor outline it.
class ScatterSeries : public CartesianSeries {
public:
    ScatterSeries();

    LegendIconType defaultLegendIcon() const override { return LegendIconType::Circle; }
    bool revealsOnEntrance() const override { return false; }
    void layout(const SeriesLayoutContext &context, SeriesGeometry &geometry) const override;
    const SegmentPainter &defaultPainter() const override;
};

// Circles whose radius follows each point's size (data.size), from
// minimumRadius for the series' least size to maximumRadius for its greatest.
class BubbleSeries : public CartesianSeries {
public:
    double minimumRadius = 3;
    double maximumRadius = 10;

    LegendIconType defaultLegendIcon() const override { return LegendIconType::Circle; }
    bool revealsOnEntrance() const override { return false; }
    void layout(const SeriesLayoutContext &context, SeriesGeometry &geometry) const override;
    const SegmentPainter &defaultPainter() const override;
    // The radius of a point of size value when the series' sizes span [least, greatest].
    double radiusFor(double value, double least, double greatest) const;
};

} // namespace charts
