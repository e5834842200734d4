#pragma once

#include "charts/cartesian/axis_scale.h"

namespace charts {

// How much of an axis' full range shows: factor is the visible share (1: all, at
// least the deepest zoom), position where the visible part starts, as a share of
// the full range (0 .. 1 - factor).
struct AxisZoom {
    double factor = 1;
    double position = 0;
    // Unzoomed, the axis shows only this much of its range (in its units; category
    // axes: slots), the last part, or the first when autoScrollAtStart.
    double autoScrollDelta = 0;
    bool autoScrollAtStart = false;

    bool isZoomed() const { return factor < 1 - 1e-12; }
    bool operator==(const AxisZoom &) const = default;
};

// The zoom with factor held between deepest and 1 and position inside the range.
AxisZoom clampedZoom(AxisZoom zoom, double deepest = 0.01);

// The axis' scale for its zoom: the full scale's range cut to the visible part, with
// the interval worked out anew for that part (an interval the axis fixes stays).
AxisScale computeZoomedAxisScale(const ChartAxis &axis, const ScaleInput &input,
                                 const NumberFormatter &format, const AxisZoom &zoom);

} // namespace charts
