#include "charts/cartesian/axis_zoom.h"

#include <algorithm>

namespace charts {

AxisZoom clampedZoom(AxisZoom zoom, double deepest)
{
    zoom.factor = std::clamp(zoom.factor, std::clamp(deepest, 1e-6, 1.0), 1.0);
    zoom.position = std::clamp(zoom.position, 0.0, 1.0 - zoom.factor);
    return zoom;
}

AxisScale computeZoomedAxisScale(const ChartAxis &axis, const ScaleInput &input,
                                 const NumberFormatter &format, const AxisZoom &zoom)
{
    const AxisScale full = computeAxisScale(axis, input, format);
    const double span = full.maximum - full.minimum;
    if (!zoom.isZoomed() && zoom.autoScrollDelta > 0 && span > zoom.autoScrollDelta) {
        AxisZoom scrolled;
        scrolled.factor = zoom.autoScrollDelta / span;
        scrolled.position = zoom.autoScrollAtStart ? 0 : 1 - scrolled.factor;
        return computeZoomedAxisScale(axis, input, format, scrolled);
    }
    if (!zoom.isZoomed() || axis.kind == AxisKind::Logarithmic)
        return full;
    ChartAxis visible = axis;
    double from = full.minimum + span * zoom.position;
    double to = from + span * zoom.factor;
    // A category axis between ticks widens what it is given by half a slot on each side.
    if (axis.kind == AxisKind::Category && axis.labelPlacement == AxisLabelPlacement::BetweenTicks) {
        from += 0.5;
        to -= 0.5;
    }
    visible.minimum = from;
    visible.maximum = to;
    visible.rangePadding = RangePadding::None;
    AxisScale scale = computeAxisScale(visible, input, format);
    scale.minimum = full.minimum + span * zoom.position;
    scale.maximum = scale.minimum + span * zoom.factor;
    return scale;
}

} // namespace charts
