/*
 * Turns the values of a series into slice geometry and that geometry into painter paths.
 * layoutSlices and layoutRadialBars both start from emptyCircle and add one slice per point,
 * hidden ones included, so the position of a slice equals the index of its point. Angles are
 * degrees clockwise from twelve o'clock throughout and are converted only where a QPainterPath arc
 * is built. Painting and hit testing both go through slicePath, so a tap is matched against the
 * drawn outline. The functions keep no state between calls.
 */
#include "charts/circular/slice_layout.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

constexpr double kPi = 3.14159265358979323846;

QRectF circleRect(QPointF centre, double radius)
{
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// QPainterPath angles run counter-clockwise from three o'clock.
double qtAngle(double angle)
{
    // Twelve o'clock (0) becomes 90 and three o'clock (90) becomes 0. The direction flips as well,
    // which is why sweeps are passed to arcTo with the opposite sign.
    return 90.0 - angle;
}

QPainterPath flatPath(const SliceGeometry &s)
{
    QPainterPath path;
    const QRectF outer = circleRect(s.centre, s.outerRadius);
    const QRectF inner = circleRect(s.centre, s.innerRadius);
    // A full turn is built from ellipses, as an arc would leave a seam at the start angle. The
    // tolerance catches sweeps that rounding has left just short of 360.
    if (s.sweep >= 360.0 - 1e-9) {
        path.addEllipse(outer);
        if (s.innerRadius > 0) {
            path.addEllipse(inner);
            // Both ellipses run the same way round, so winding fill would close the hole.
            path.setFillRule(Qt::OddEvenFill);
        }
        return path;
    }
    if (s.innerRadius <= 0) {
        path.moveTo(s.centre);
        path.arcTo(outer, qtAngle(s.startAngle), -s.sweep);
        path.closeSubpath();
        return path;
    }
    path.arcMoveTo(outer, qtAngle(s.startAngle));
    path.arcTo(outer, qtAngle(s.startAngle), -s.sweep);
    // The inner arc runs backwards from the end angle. arcTo draws the straight edge leading to
    // it, and closing the path draws the other edge.
    path.arcTo(inner, qtAngle(s.startAngle + s.sweep), s.sweep);
    path.closeSubpath();
    return path;
}

QPainterPath roundedPath(const SliceGeometry &s)
{
    const double thickness = s.outerRadius - s.innerRadius;
    const double mid = (s.outerRadius + s.innerRadius) / 2;
    // The caps reach half the thickness past each end; shorten the arc so the slice keeps its span.
    const double cap = std::min(thickness / 2 / mid * 180.0 / kPi, s.sweep / 2 - 0.01);
    QPainterPath arc;
    const QRectF rect = circleRect(s.centre, mid);
    arc.arcMoveTo(rect, qtAngle(s.startAngle + cap));
    arc.arcTo(rect, qtAngle(s.startAngle + cap), -(s.sweep - 2 * cap));
    QPainterPathStroker stroker;
    stroker.setWidth(thickness);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(arc).simplified();
}

// The circle of the series in the plot area, with no slices yet.
CircularLayout emptyCircle(const CircularSeries &series, const QRectF &plotArea, CircularCentre centre)
{
    CircularLayout layout;
    layout.centre = {plotArea.left() + plotArea.width() * centre.x,
                     plotArea.top() + plotArea.height() * centre.y};
    // The outer max turns a plot area of negative size into radius 0. An area of 300 by 200 at 80
    // percent gives 80.
    layout.radius =
        std::max(0.0, std::min(plotArea.width(), plotArea.height()) / 2 * series.radiusPercent / 100);
    layout.startAngle = series.startAngle;
    layout.totalSweep = totalSweep(series.startAngle, series.endAngle);
    return layout;
}

} // namespace

std::optional<double> parsePercent(const QString &text)
{
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    bool ok = false;
    const double value = t.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::vector<CircularPoint> groupPoints(const std::vector<CircularPoint> &points, double threshold,
                                       const QString &name)
{
    std::vector<CircularPoint> kept;
    CircularPoint others;
    others.x = name;
    int merged = 0;
    for (const CircularPoint &p : points) {
        // Goes by sliceValue, so negative and non-finite values count as 0 here too. Values 50, 3
        // and 2 with a threshold of 5 become 50 and a group of 5, placed last.
        if (sliceValue(p) <= threshold) {
            others.y += sliceValue(p);
            ++merged;
        } else {
            kept.push_back(p);
        }
    }
    // Without this, a group of value 0 would show up in the legend though nothing was merged.
    if (merged == 0)
        return points;
    kept.push_back(others);
    return kept;
}

std::vector<CircularPoint> drawnPoints(const CircularSeries &series)
{
    if (series.groupTo)
        return groupPoints(series.points, *series.groupTo, series.groupName);
    return series.points;
}

double totalSweep(double startAngle, double endAngle)
{
    // The result is above 0 and at most 360: 0 to 360 leaves 0 and becomes 360, 90 to 0 leaves -90
    // and becomes 270.
    double sweep = std::fmod(endAngle - startAngle, 360.0);
    if (sweep <= 0)
        sweep += 360.0;
    return sweep;
}

double sliceValue(const CircularPoint &point)
{
    return std::isfinite(point.y) && point.y > 0 ? point.y : 0.0;
}

QPointF pointOnCircle(QPointF centre, double radius, double angle)
{
    const double rad = angle * kPi / 180.0;
    // The angle starts at the top and y grows downwards, hence sine for x and minus cosine for y.
    // At radius 100, 90 degrees lies 100 to the right of the centre.
    return {centre.x() + radius * std::sin(rad), centre.y() - radius * std::cos(rad)};
}

CircularLayout layoutSlices(const CircularSeries &series, const std::vector<CircularPoint> &points,
                            const QRectF &plotArea, CircularCentre centre, const std::set<int> &hidden,
                            const std::set<int> &exploded)
{
    CircularLayout layout = emptyCircle(series, plotArea, centre);

    double sum = 0;
    for (int i = 0; i < int(points.size()); ++i) {
        // Hidden points leave the sum, so the others share the whole sweep: values 1, 1, 2 give
        // 90, 90 and 180 degrees, and with the last one hidden 180 each.
        if (!hidden.count(i))
            sum += sliceValue(points[i]);
    }
    const double inner =
        series.kind == CircularKind::Doughnut ? layout.radius * series.innerRadiusPercent / 100 : 0.0;
    double angle = series.startAngle;
    for (int i = 0; i < int(points.size()); ++i) {
        SliceGeometry s;
        s.index = i;
        s.startAngle = angle;
        s.sweep = (sum > 0 && !hidden.count(i)) ? layout.totalSweep * sliceValue(points[i]) / sum : 0.0;
        s.outerRadius = layout.radius * points[i].radiusPercent.value_or(100.0) / 100;
        // A point with a radius of its own can be smaller than the hole; the inner radius must not
        // exceed the outer one.
        s.innerRadius = std::min(inner, s.outerRadius);
        // A slice without sweep is never pulled out, even with explodeAll.
        s.exploded = s.sweep > 0 && (series.explodeAll || exploded.count(i));
        s.centre = s.exploded ? pointOnCircle(layout.centre,
                                              layout.radius * series.explodeOffsetPercent / 100, s.midAngle())
                              : layout.centre;
        angle += s.sweep;
        layout.slices.push_back(s);
    }
    return layout;
}

CircularLayout layoutRadialBars(const CircularSeries &series, const std::vector<CircularPoint> &points,
                                const QRectF &plotArea, CircularCentre centre, const std::set<int> &hidden)
{
    CircularLayout layout = emptyCircle(series, plotArea, centre);

    double maximum = series.maximumValue.value_or(0.0);
    int shown = 0;
    for (int i = 0; i < int(points.size()); ++i) {
        if (hidden.count(i))
            continue;
        ++shown;
        // Only shown bars count, so hiding the largest one stretches the rest. A given
        // maximumValue is used as it is: with 100 on a full circle, a value of 150 sweeps 540
        // degrees.
        if (!series.maximumValue)
            maximum = std::max(maximum, sliceValue(points[i]));
    }
    const double inner = layout.radius * std::clamp(series.innerRadiusPercent, 0.0, 100.0) / 100;
    // Radius 100 with an inner 50 percent and two shown bars gives tracks of 25. A gap of 20
    // percent leaves bars 20 thick, from 100 to 80 and from 75 to 55.
    const double track = shown > 0 ? (layout.radius - inner) / shown : 0.0;
    const double thickness = track * (1 - std::clamp(series.gapPercent, 0.0, 100.0) / 100);
    int ring = 0;
    for (int i = 0; i < int(points.size()); ++i) {
        SliceGeometry s;
        s.index = i;
        s.startAngle = series.startAngle;
        s.centre = layout.centre;
        if (!hidden.count(i)) {
            const double own = points[i].radiusPercent.value_or(100.0) / 100;
            s.outerRadius = (layout.radius - ring * track) * own;
            s.innerRadius = std::max(0.0, s.outerRadius - thickness);
            s.sweep = maximum > 0 ? layout.totalSweep * sliceValue(points[i]) / maximum : 0.0;
            // Advances for shown points only, so a hidden bar leaves no empty ring.
            ++ring;
        }
        layout.slices.push_back(s);
    }
    return layout;
}

QPainterPath slicePath(const SliceGeometry &slice, CornerStyle corners)
{
    if (slice.sweep <= 0 || slice.outerRadius <= 0)
        return {};
    // Rounded ends need a ring with two ends; a wedge that reaches the centre and a full turn are
    // drawn flat.
    if (corners == CornerStyle::Rounded && slice.innerRadius > 0 && slice.sweep < 360.0 - 1e-9)
        return roundedPath(slice);
    return flatPath(slice);
}

int sliceAt(const CircularLayout &layout, CornerStyle corners, QPointF pos)
{
    for (const SliceGeometry &s : layout.slices) {
        // An empty path contains no position, so slices without sweep or radius are never hit.
        // corners has to be the value used for painting, or the ends of rounded slices would not
        // match.
        if (slicePath(s, corners).contains(pos))
            return s.index;
    }
    return -1;
}

} // namespace charts
