#include "charts/cartesian/axis_zoom.h"

#include <algorithm>
#include <cmath>

namespace charts {

AxisZoom clampedZoom(AxisZoom zoom, double deepest)
{
    zoom.factor = std::clamp(zoom.factor, std::clamp(deepest, 1e-6, 1.0), 1.0);
    zoom.position = std::clamp(zoom.position, 0.0, 1.0 - zoom.factor);
    return zoom;
}

namespace {

// A logarithmic axis zooms along its exponents: the window is the same share
// of the decades wherever it sits. Ticks stay on the whole powers inside it.
AxisScale zoomedLogScale(const ChartAxis &axis, const ScaleInput &input, const NumberFormatter &format,
                         const AxisZoom &zoom, const AxisScale &full)
{
    if (full.minimum <= 0 || full.maximum <= full.minimum)
        return full;
    const double low = std::log(full.minimum), high = std::log(full.maximum);
    const double from = std::exp(low + (high - low) * zoom.position);
    const double to = std::exp(low + (high - low) * (zoom.position + zoom.factor));
    ChartAxis visible = axis;
    visible.rangePadding = RangePadding::None;
    ScaleInput part = input;
    if (axis.kind == AxisKind::DateTime) {
        // A date-time axis labels a minimum it is given as it stands (half past a
        // second, say); a window into the range instead keeps the ticks on whole
        // units, under the points they name.
        visible.minimum.reset();
        visible.maximum.reset();
        part.data = DataRange{from, to};
        part.window = true;
    } else {
        visible.minimum = from;
        visible.maximum = to;
    }
    AxisScale scale = computeAxisScale(visible, part, format);
    const auto inside = [from, to](double v) { return v >= from * (1 - 1e-9) && v <= to * (1 + 1e-9); };
    std::erase_if(scale.majorTicks, [&](double v) { return !inside(v); });
    std::erase_if(scale.minorTicks, [&](double v) { return !inside(v); });
    std::erase_if(scale.labels, [&](const AxisLabelValue &l) { return !inside(l.value); });
    scale.minimum = from;
    scale.maximum = to;
    return scale;
}

} // namespace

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
    if (!zoom.isZoomed())
        return full;
    if (axis.kind == AxisKind::Logarithmic)
        return zoomedLogScale(axis, input, format, zoom, full);
    ChartAxis visible = axis;
    double from = full.minimum + span * zoom.position;
    double to = from + span * zoom.factor;
    // A category axis between ticks widens what it is given by half a slot on each side.
    if (axis.kind == AxisKind::Category && axis.labelPlacement == AxisLabelPlacement::BetweenTicks) {
        from += 0.5;
        to -= 0.5;
    }
    visible.rangePadding = RangePadding::None;
    ScaleInput part = input;
    if (axis.kind == AxisKind::DateTime) {
        // A date-time axis labels a minimum it is given as it stands (half past a
        // second, say); a window into the range instead keeps the ticks on whole
        // units, under the points they name.
        visible.minimum.reset();
        visible.maximum.reset();
        part.data = DataRange{from, to};
        part.window = true;
    } else {
        visible.minimum = from;
        visible.maximum = to;
        part.tickOrigin = input.tickOrigin.value_or(axis.minimum.value_or(0));
    }
    AxisScale scale = computeAxisScale(visible, part, format);
    scale.minimum = full.minimum + span * zoom.position;
    scale.maximum = scale.minimum + span * zoom.factor;
    return scale;
}

} // namespace charts
