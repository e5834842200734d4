/*
 * Follows the pointer over a cartesian chart and paints what it finds on top: a line with markers
 * and value boxes at the nearest data points, or crossing lines with the axis values. In both
 * behaviors track() turns a pointer position into stored state, and paintOverlay() places that
 * state on the chart's current geometry before drawing. The trackball remembers series and point
 * indices, the crosshair remembers axis values. The trackball's built-in boxes and texts() both
 * take their lines from pointLines(), so the two stay in step.
 */
#include "charts/cartesian/trackball_behavior.h"

#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/financial_series.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

// An axis value as the axis writes its labels.
QString axisValueText(const ChartView &view, const AxisGeometry &axis, double value, int decimals)
{
    switch (axis.axis.kind) {
    case AxisKind::Category:
        for (const AxisLabelValue &label : axis.scale.labels) {
            // A label covers half a unit on both sides: with labels at 2 and 3, the value 2.4
            // reads as the label at 2. On an exact tie the label listed first wins.
            if (std::abs(label.value - value) <= 0.5)
                return label.text;
        }
        // Away from the labels there is no text, and the crosshair then leaves out this axis's
        // box.
        return {};
    case AxisKind::DateTime: {
        const QString format =
            axis.axis.dateFormat.isEmpty() ? QStringLiteral("MMM d, yyyy") : axis.axis.dateFormat;
        return view.numberFormat().locale().toString(SeriesData::toDateTime(value), format);
    }
    case AxisKind::Numeric:
    case AxisKind::Logarithmic:
        break;
    }
    return applyValueFormat(axis.axis.labelFormat, view.numberFormat().format(value, decimals));
}

} // namespace

// Collects one candidate per series, the piece closest to the pointer along the x axis, then drops
// those that stand at another x. When no series qualifies it returns false with _points empty and
// _at unchanged.
bool TrackballBehavior::track(const CartesianChart &chart, QPointF position)
{
    // A copy: reading texts from the chart may lay it out anew.
    const CartesianGeometry g = chart.chartGeometry();
    _points.clear();
    _transposed = g.transposed;
    _plot = g.plotArea;
    // Distance is measured along the x axis only, which runs vertically on a transposed chart.
    const auto along = [&](QPointF p) { return g.transposed ? p.y() : p.x(); };
    for (int s = 0; s < int(g.series.size()); ++s) {
        const auto &series = *chart.description().series[s];
        const SeriesGeometry &sg = g.series[s];
        if (!sg.visible || !series.enableTooltip)
            continue;
        // A reduced line keeps no pieces: its points are looked up in the data.
        SegmentGeometry found;
        const SegmentGeometry *best = nullptr;
        if (sg.segments.empty() && sg.reduced) {
            found.pointIndex = series.nearestAlong(sg, along(position));
            found.position = series.plottedPoint(sg, found.pointIndex);
            if (found.pointIndex >= 0)
                best = &found;
        }
        for (const SegmentGeometry &segment : sg.segments) {
            // Strictly closer, so of two pieces equally far away the earlier one stays.
            if (!best || std::abs(along(segment.position) - along(position)) <
                             std::abs(along(best->position) - along(position)))
                best = &segment;
        }
        // The index comes from the laid out geometry but is used on the series' data below, so it
        // has to lie within that data.
        if (!best || best->pointIndex < 0 || best->pointIndex >= series.data.size())
            continue;
        TrackballPoint p;
        p.seriesIndex = s;
        p.pointIndex = best->pointIndex;
        p.seriesName = series.name;
        p.xText = chart.xText(s, best->pointIndex);
        p.yValue = series.data.y[best->pointIndex];
        p.prices = pricesOf(series, best->pointIndex);
        p.color = best->color.isValid() ? best->color : sg.color;
        p.position = best->position;
        _points.push_back(p);
    }
    if (_points.empty())
        return false;
    // Points at other x than the closest one are left out: the line stands at one x.
    double nearestAlong = along(_points.front().position);
    for (const auto &p : _points) {
        if (std::abs(along(p.position) - along(position)) < std::abs(nearestAlong - along(position)))
            nearestAlong = along(p.position);
    }
    // Half a pixel of tolerance lets series differ slightly: with the pointer at 100 and points at
    // 97, 97.3 and 104, the closest is 97, so 97.3 stays and 104 goes.
    std::erase_if(_points,
                  [&](const TrackballPoint &p) { return std::abs(along(p.position) - nearestAlong) > 0.5; });
    if (tooltipDisplayMode == TrackballDisplayMode::NearestPoint) {
        const auto nearest =
            std::min_element(_points.begin(), _points.end(), [&](const auto &a, const auto &b) {
                // Here the full distance counts, since the points left share nearly the same x and
                // differ mainly across it.
                return QLineF(a.position, position).length() < QLineF(b.position, position).length();
            });
        // The braces copy the point before the vector is overwritten, so the iterator is still
        // valid when it is read.
        _points = {*nearest};
    }
    // The line snaps to the points' x, while the other coordinate follows the pointer and so
    // decides where the group box is anchored.
    _at = g.transposed ? QPointF(position.x(), nearestAlong) : QPointF(nearestAlong, position.y());
    return true;
}

// A bar with prices and no format gives a heading and its price lines. In the other cases a
// pattern is filled in: the caller's format, or a default when that is empty.
QStringList TrackballBehavior::pointLines(const ChartView &view, const TrackballPoint &point) const
{
    QString text = format;
    if (text.isEmpty() && point.prices) {
        // A price bar: its date (in a group box, which starts with the date: its series),
        // then each of its prices on a line of its own.
        const bool grouped =
            tooltipDisplayMode == TrackballDisplayMode::GroupAllPoints && !point.seriesName.isEmpty();
        return QStringList{grouped ? point.seriesName : point.xText} +
               priceLines(*point.prices, view.numberFormat(), decimalPlaces, view.isRightToLeft());
    }
    // A series without a name is told by its point's x instead (no bare ": 1.05").
    if (text.isEmpty())
        text = tooltipDisplayMode == TrackballDisplayMode::NearestPoint || point.seriesName.isEmpty()
                   ? QStringLiteral("point.x : point.y")
                   : QStringLiteral("series.name: point.y");
    // Plain text replacement, one placeholder after the other: "series.name: point.y" for a series
    // called Sales becomes "Sales: " and the formatted value.
    text.replace(QStringLiteral("point.x"), point.xText);
    text.replace(QStringLiteral("point.y"), view.numberFormat().format(point.yValue, decimalPlaces));
    text.replace(QStringLiteral("series.name"), point.seriesName);
    // Split only after the values are in, so a line break in the format or in a name gives the
    // point a further line.
    return text.split(QLatin1Char('\n'));
}

QStringList TrackballBehavior::texts(const ChartView &view) const
{
    QStringList lines;
    if (!isShown() || tooltipDisplayMode == TrackballDisplayMode::None)
        return lines;
    if (tooltipDisplayMode == TrackballDisplayMode::GroupAllPoints && !_points.empty())
        lines << _points.front().xText;
    for (const auto &p : _points)
        lines << pointLines(view, p);
    return lines;
}

// Draws the line, then the markers, then the boxes, so that boxes lie on top. The first way that
// applies draws the boxes: groupBuilder in group mode, builder for each point, the built-in group
// box, or a built-in box per point.
void TrackballBehavior::paintOverlay(QPainter &painter, const ChartView &view) const
{
    if (!isShown())
        return;
    // The chart may have been resized or zoomed since: place the points where they are now.
    std::vector<TrackballPoint> points = _points;
    QPointF at = _at;
    QRectF plot = _plot;
    if (const auto *chart = dynamic_cast<const CartesianChart *>(&view)) {
        const CartesianGeometry &g = chart->chartGeometry();
        plot = g.plotArea;
        for (TrackballPoint &p : points) {
            // An index past the current series list must not be looked up; such a point keeps its
            // stored position.
            if (p.seriesIndex >= int(g.series.size()))
                continue;
            for (const SegmentGeometry &segment : g.series[p.seriesIndex].segments) {
                // Matched by data index, not by place in the list, because the pieces may have
                // been laid out anew. Without a match the tracked position stays.
                if (segment.pointIndex == p.pointIndex) {
                    p.position = segment.position;
                    break;
                }
            }
        }
        // Only the coordinate along the x axis is refreshed, from the first point; the other is
        // still the pointer's.
        if (!points.empty())
            at = _transposed ? QPointF(at.x(), points.front().position.y())
                             : QPointF(points.front().position.x(), at.y());
    }
    const ChartTheme &theme = view.theme();
    if (lineVisible) {
        painter.setPen(linePen(theme));
        if (_transposed)
            painter.drawLine(QPointF(plot.left(), at.y()), QPointF(plot.right(), at.y()));
        else
            painter.drawLine(QPointF(at.x(), plot.top()), QPointF(at.x(), plot.bottom()));
    }
    if (markerVisible) {
        for (const auto &p : points) {
            // A QPen of width 0 would still draw a one pixel outline, so no border needs
            // Qt::NoPen.
            painter.setPen(markerBorderWidth > 0 ? QPen(p.color, markerBorderWidth) : QPen(Qt::NoPen));
            painter.setBrush(theme.background);
            // drawEllipse takes radii here, so a marker 8 wide is passed as 4.
            painter.drawEllipse(p.position, markerWidth / 2, markerHeight / 2);
        }
    }
    if (tooltipDisplayMode == TrackballDisplayMode::None)
        return;
    const QRectF bounds = QRectF(QPointF(0, 0), view.size());
    // Places a builder's box 10 pixels right of the anchor, or left of it when it would leave the
    // view. A 100 x 40 box at anchor (500, 10) in a view 550 wide would end at 610, so it spans
    // 390 to 490 instead, and its top moves from -10 to 0.
    const auto besideClamped = [&](QPointF anchor) {
        QRectF box(QPointF(), builderSize);
        box.moveTopLeft(anchor + QPointF(10, -builderSize.height() / 2));
        if (box.right() > bounds.right())
            box.moveRight(anchor.x() - 10);
        // The inner max keeps the upper limit from falling below the lower one, which std::clamp
        // requires; a box taller than the view starts at its top.
        box.moveTop(
            std::clamp(box.top(), bounds.top(), std::max(bounds.top(), bounds.bottom() - box.height())));
        return box;
    };
    if (groupBuilder && tooltipDisplayMode == TrackballDisplayMode::GroupAllPoints) {
        // Saving and restoring around the callback keeps its pens, brushes and transforms from
        // leaking into later painting.
        painter.save();
        groupBuilder(painter, besideClamped(at), points);
        painter.restore();
        return;
    }
    if (builder) {
        for (const auto &p : points) {
            const QRectF box = besideClamped(p.position);
            painter.save();
            builder(painter, box, p);
            painter.restore();
        }
        return;
    }
    if (tooltipDisplayMode == TrackballDisplayMode::GroupAllPoints) {
        // The date, then each point's lines; a point's marker stands by its first line.
        QStringList lines{points.front().xText};
        // Has to stay parallel to lines: the heading gets an invalid colour, and a point with four
        // lines adds its own colour and then three invalid ones.
        QList<QColor> markers{QColor()};
        for (const auto &p : points) {
            const QStringList pointTexts = pointLines(view, p);
            lines << pointTexts;
            markers << p.color;
            for (qsizetype more = pointTexts.size() - 1; more > 0; --more)
                markers << QColor();
        }
        if (!canShowMarker)
            markers.clear();
        paintInfoBox(painter, infoBoxRect(lines, at, bounds, true), lines, theme, markers);
        return;
    }
    for (const auto &p : points) {
        const QStringList lines = pointLines(view, p);
        paintInfoBox(painter, infoBoxRect(lines, p.position, bounds, true), lines, theme,
                     canShowMarker ? QList<QColor>{p.color} : QList<QColor>{});
    }
}

namespace {

// Where an axis's value box sits: on the axis line, level with the point.
QPointF axisBoxAnchor(const AxisGeometry &axis, const QRectF &plot, QPointF at)
{
    const double line = axis.vertical ? (axis.farSide ? plot.right() : plot.left())
                                      : (axis.farSide ? plot.top() : plot.bottom());
    return axis.vertical ? QPointF(line, at.y()) : QPointF(at.x(), line);
}

} // namespace

// Stores the values under the pointer rather than its pixels. Uses the first two axes; with fewer
// it returns false and leaves the earlier values in place.
bool CrosshairBehavior::track(const CartesianChart &chart, QPointF position)
{
    const CartesianGeometry &g = chart.chartGeometry();
    if (g.axes.size() < 2)
        return false;
    const AxisGeometry &x = g.axes[0];
    const AxisGeometry &y = g.axes[1];
    // Reading the pixel by the axis's own direction makes this work on a transposed chart without
    // a special case.
    const auto valueOf = [&position](const AxisGeometry &axis) {
        return axis.map.toValue(axis.vertical ? position.y() : position.x());
    };
    _xValue = valueOf(x);
    _yValue = valueOf(y);
    _xText = axisValueText(chart, x, _xValue, decimalPlaces);
    _yText = axisValueText(chart, y, _yValue, decimalPlaces);
    return true;
}

void CrosshairBehavior::paintOverlay(QPainter &painter, const ChartView &view) const
{
    const auto *chart = dynamic_cast<const CartesianChart *>(&view);
    if (!isShown() || !chart)
        return;
    // Placed by its values on the chart as it is now: a resize or zoom since
    // the pointer moved keeps the lines on the same values.
    const CartesianGeometry &g = chart->chartGeometry();
    if (g.axes.size() < 2)
        return;
    const AxisGeometry &x = g.axes[0];
    const AxisGeometry &y = g.axes[1];
    const QRectF plot = g.plotArea;
    // Each axis fills the coordinate of its own direction, so one has to be vertical and the other
    // horizontal for both to be set.
    QPointF at;
    (x.vertical ? at.ry() : at.rx()) = x.map.toPixel(_xValue);
    (y.vertical ? at.ry() : at.rx()) = y.map.toPixel(_yValue);
    painter.setPen(linePen(view.theme()));
    // With CrosshairLineType::None neither line is drawn, but the axis boxes below still are.
    if (lineType == CrosshairLineType::Both || lineType == CrosshairLineType::Vertical)
        painter.drawLine(QPointF(at.x(), plot.top()), QPointF(at.x(), plot.bottom()));
    if (lineType == CrosshairLineType::Both || lineType == CrosshairLineType::Horizontal)
        painter.drawLine(QPointF(plot.left(), at.y()), QPointF(plot.right(), at.y()));
    if (!showAxisTooltips)
        return;
    const QRectF bounds = QRectF(QPointF(0, 0), view.size());
    for (const auto &[text, anchor] :
         {std::pair{_xText, axisBoxAnchor(x, plot, at)}, std::pair{_yText, axisBoxAnchor(y, plot, at)}}) {
        if (text.isEmpty())
            continue;
        const QStringList lines{text};
        paintInfoBox(painter, infoBoxRect(lines, anchor, bounds, false), lines, view.theme());
    }
}

} // namespace charts
