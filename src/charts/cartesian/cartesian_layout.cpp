#include "charts/cartesian/cartesian_layout.h"

#include "charts/cartesian/data_labels.h"
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/plot_bands.h"
#include "charts/cartesian/scatter_series.h"
#include "charts/cartesian/series_preparation.h"
#include "charts/cartesian/series_values.h"
#include "charts/core/chart_easing.h"
#include "charts/core/chart_palette.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

constexpr double kTitleGap = 5;

struct AxisPlan {
    DataRange range;
    QStringList categories;         // slot keys
    std::vector<double> slotValues; // date-time category axes: each slot's date
    QStringList slotTexts;          // categories arranged by index: the first text at each slot
    double slotWidth = 1;
    std::vector<QString> sideBySideKeys;
};

// What a data label shows while its point's value tweens from one value to
// another: the value on its way, in the steps of the two (whole numbers count
// in whole numbers).
double countedLabelValue(double from, double to, double now)
{
    const double scale = std::pow(10.0, std::max(decimalsFor(from), decimalsFor(to)));
    return std::round(now * scale) / scale;
}

struct Extremes {
    double xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
};

// The extremes of the points whose y is not empty, as one plain loop: a million
// points cost a millisecond. A comparison with NaN is false, so empty points
// never win; x is read as NaN where y is empty. Kept out of line: inlined into
// the layout, GCC kept the extremes in memory and the loop ran at a third of
// its speed.
[[gnu::noinline]] Extremes nonEmptyExtremes(std::span<const double> x, std::span<const double> y)
{
    const size_t n = std::min(x.size(), y.size());
    const double *xs = x.data(), *ys = y.data();
    double xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
    for (size_t i = 0; i < n; ++i) {
        const double yv = ys[i], xv = yv == yv ? xs[i] : NAN;
        yMin = yv < yMin ? yv : yMin;
        yMax = yv > yMax ? yv : yMax;
        xMin = xv < xMin ? xv : xMin;
        xMax = xv > xMax ? xv : xMax;
    }
    return {xMin, xMax, yMin, yMax};
}

// Room taken beside the plot on each side.
struct Sides {
    double left = 0, top = 0, right = 0, bottom = 0;
    double &of(const AxisGeometry &a)
    {
        return a.vertical ? (a.farSide ? right : left) : (a.farSide ? top : bottom);
    }
};

bool isCategory(const AxisGeometry &a)
{
    return a.axis.kind == AxisKind::Category || a.axis.kind == AxisKind::DateTimeCategory;
}

// The text that names point i's slot on a category axis.
QString categoryKey(const SeriesData &d, int i, const NumberFormatter &format)
{
    if (d.hasCategories())
        return d.categories.value(i);
    return i < int(d.x.size()) ? format.format(d.x[size_t(i)], 6) : QString();
}

// The least positive distance between the values, in linear time when they
// ascend (the usual case); unsorted values are sorted once.
double leastGap(std::vector<std::span<const double>> parts, const std::vector<bool> &ascending)
{
    double least = 0;
    const auto scan = [&least](std::span<const double> v) {
        for (size_t i = 1; i < v.size(); ++i) {
            const double d = v[i] - v[i - 1];
            if (d > 0 && (least == 0 || d < least))
                least = d;
        }
    };
    bool sameValues = true;
    for (size_t p = 1; p < parts.size(); ++p)
        sameValues = sameValues && parts[p].data() == parts[0].data() && parts[p].size() == parts[0].size();
    if (parts.size() == 1 || sameValues) {
        if (!parts.empty() && ascending[0]) {
            scan(parts[0]);
            return least;
        }
    }
    std::vector<double> all;
    for (const auto &part : (sameValues && !parts.empty()) ? std::vector{parts[0]} : parts)
        all.insert(all.end(), part.begin(), part.end());
    std::sort(all.begin(), all.end());
    scan(all);
    return least;
}

// How far the visible labels of the axes that take room reach beyond each
// edge of the plot, along their axis (labels are still in measured form:
// rect.left/right run along the axis in pixels).
Sides edgeLabelOverhang(const std::vector<AxisGeometry> &axes, const QRectF &plot)
{
    Sides over;
    for (const auto &ax : axes) {
        if (!AxisLayout::takesRoom(ax))
            continue;
        const double lo = ax.vertical ? plot.top() : plot.left();
        const double hi = ax.vertical ? plot.bottom() : plot.right();
        double &before = ax.vertical ? over.top : over.left;
        double &after = ax.vertical ? over.bottom : over.right;
        for (const auto &l : ax.labels) {
            if (!l.visible)
                continue;
            before = std::max(before, lo - l.rect.left());
            after = std::max(after, l.rect.right() - hi);
        }
    }
    return over;
}

void keepEdgeLabelsInside(std::vector<AxisGeometry> &axes, const QRectF &area)
{
    for (auto &ax : axes) {
        if (!AxisLayout::takesRoom(ax))
            continue;
        const double lo = ax.vertical ? area.top() : area.left();
        const double hi = ax.vertical ? area.bottom() : area.right();
        for (auto &l : ax.labels) {
            if (!l.visible || l.rect.width() > hi - lo)
                continue;
            if (l.rect.left() < lo)
                l.rect.moveLeft(lo);
            else if (l.rect.right() > hi)
                l.rect.moveRight(hi);
        }
    }
}

void setMap(AxisGeometry &g, const QRectF &plot)
{
    g.map.minimum = g.scale.minimum;
    g.map.maximum = g.scale.maximum;
    g.map.logarithmic = g.axis.kind == AxisKind::Logarithmic;
    g.map.logBase = g.axis.logBase;
    double start = g.vertical ? plot.bottom() : plot.left();
    double end = g.vertical ? plot.top() : plot.right();
    if (g.axis.isInversed)
        std::swap(start, end);
    g.map.pixelStart = start;
    g.map.pixelEnd = end;
}

// The x values of a series on its axis: its own numbers where they fit the axis
// (not copied), else category slots or point indices.
void resolveX(const SeriesData &d, const AxisGeometry &axis, const QHash<QString, int> &slotIndex,
              const NumberFormatter &format, PlottedValues &v)
{
    if (!isCategory(axis) && !d.hasCategories() && d.x.size() >= size_t(d.size())) {
        v.x = std::span<const double>(d.x).first(size_t(d.size()));
        return;
    }
    std::vector<double> &x = v.ownX;
    x.assign(size_t(d.size()), 0.0);
    for (int i = 0; i < d.size(); ++i) {
        if (isCategory(axis)) {
            x[i] = slotIndex.value(categoryKey(d, i, format), -1);
        } else if (d.hasCategories() || i >= int(d.x.size())) {
            x[i] = i; // texts on a value axis stand at their index
        } else {
            x[i] = d.x[i];
        }
    }
    v.x = x;
}

// Marks empty points plotted at zero or the average, and turns plotted indices
// back into data indices where points were sorted or dropped.
void finishSeriesGeometry(const CartesianSeries &series, const PreparedSeries &prep, SeriesGeometry &sg)
{
    sg.pointValues = prep.pointValues;
    if (!prep.filledEmpty.empty() || prep.ownsData) {
        for (auto &seg : sg.segments) {
            const auto i = size_t(seg.pointIndex);
            if (i < prep.filledEmpty.size() && prep.filledEmpty[i]) {
                seg.empty = true;
                seg.color = series.emptyPointSettings.color;
            }
        }
    }
    if (prep.sourceIndex.empty())
        return;
    sg.sourceIndex = prep.sourceIndex;
    const auto map = [&prep](int &i) {
        if (i >= 0 && i < int(prep.sourceIndex.size()))
            i = prep.sourceIndex[size_t(i)];
    };
    for (auto &seg : sg.segments)
        map(seg.pointIndex);
    for (auto &l : sg.lines)
        map(l.pointIndex);
    for (auto &m : sg.marks)
        map(m.pointIndex);
    for (auto &c : sg.curves)
        map(c.index);
    for (auto &l : sg.dataLabels)
        map(l.pointIndex);
}

} // namespace

const AxisGeometry *CartesianGeometry::axisNamed(const QString &name, bool xRole) const
{
    if (name.isEmpty())
        return axes.size() > 1 ? &axes[xRole ? 0 : 1] : nullptr;
    for (const auto &a : axes) {
        if (a.axis.name == name)
            return &a;
    }
    return nullptr;
}

double seriesProgress(const CartesianChartDescription &chart, const CartesianSeries &series, double time)
{
    if (time >= 1)
        return 1;
    if (series.animationDuration <= 0)
        return 1;
    int longest = 0;
    for (const auto &s : chart.series)
        longest = std::max(longest, s->animationDuration);
    return easedProgress(std::min(1.0, time * longest / series.animationDuration));
}

QColor seriesColor(const CartesianChartDescription &chart, int seriesIndex, const QList<QColor> &palette)
{
    const auto &series = chart.series.at(seriesIndex);
    return series->color.isValid() ? series->color : paletteColor(palette, seriesIndex);
}

std::vector<LegendEntry> legendEntries(const CartesianChartDescription &chart, const QList<QColor> &palette)
{
    std::vector<LegendEntry> entries;
    for (int i = 0; i < int(chart.series.size()); ++i) {
        const auto &s = *chart.series[i];
        if (!s.isVisibleInLegend)
            continue;
        const QString text = s.name.isEmpty() ? QStringLiteral("Series %1").arg(i) : s.name;
        entries.push_back({text, seriesColor(chart, i, palette), s.legendIcon(), s.isVisible, i});
    }
    return entries;
}

CartesianGeometry layoutCartesianChart(const CartesianChartDescription &chart,
                                       const CartesianLayoutOptions &opt)
{
    CartesianGeometry g;
    g.bounds = QRectF(QPointF(0, 0), opt.size);
    QRectF area = g.bounds.marginsRemoved(opt.margins);

    if (!chart.title.isEmpty()) {
        const double h = QFontMetricsF(chart.titleStyle.font()).height();
        g.titleRect = QRectF(area.left(), area.top(), area.width(), h);
        area.setTop(area.top() + h + kTitleGap);
    }
    g.legend = LegendLayout::layout(chart.legend, legendEntries(chart, opt.palette), area, opt.rightToLeft,
                                    opt.legendScroll);
    area = LegendLayout::remainder(g.legend, area);

    // Axes and which series use which.
    bool anyBar = false;
    for (const auto &s : chart.series)
        anyBar = anyBar || s->transposesChart();
    g.transposed = chart.isTransposed != anyBar;
    const auto addAxis = [&g](const ChartAxis &axis, bool xRole) {
        AxisGeometry a;
        a.axis = axis;
        a.xRole = xRole;
        g.axes.push_back(std::move(a));
    };
    addAxis(chart.primaryXAxis, true);
    addAxis(chart.primaryYAxis, false);
    for (const auto &a : chart.axes) {
        const bool xRole = std::any_of(chart.series.begin(), chart.series.end(), [&](const auto &s) {
            return !a.name.isEmpty() && s->xAxisName == a.name;
        });
        addAxis(a, xRole);
    }
    const auto findAxis = [&](const QString &name, bool xRole) {
        for (int i = 2; i < int(g.axes.size()); ++i) {
            if (!name.isEmpty() && g.axes[i].axis.name == name)
                return i;
        }
        return xRole ? 0 : 1;
    };
    const size_t seriesCount = chart.series.size();
    for (const auto &s : chart.series) {
        g.seriesXAxis.push_back(findAxis(s->xAxisName, true));
        g.seriesYAxis.push_back(findAxis(s->yAxisName, false));
    }
    for (auto &a : g.axes) {
        a.vertical = a.xRole == g.transposed;
        a.farSide = a.axis.opposedPosition;
    }

    // Category slotIndex per x axis, in order of first appearance (visible series first
    // decide; with none visible, all do, so the axis keeps its labels).
    std::vector<PreparedSeries> prepared(seriesCount);
    for (size_t s = 0; s < seriesCount; ++s)
        prepareSeries(*chart.series[s], prepared[s]);

    std::vector<AxisPlan> plans(g.axes.size());
    std::vector<QHash<QString, int>> slotIndex(g.axes.size());
    const bool anyVisible =
        std::any_of(chart.series.begin(), chart.series.end(), [](auto &s) { return s->isVisible; });
    for (size_t s = 0; s < seriesCount; ++s) {
        const auto &series = *chart.series[s];
        const int ax = g.seriesXAxis[s];
        if (!isCategory(g.axes[ax]) || (anyVisible && !series.isVisible))
            continue;
        const SeriesData &d = prepared[s].data();
        const bool byIndex = g.axes[ax].axis.arrangeByIndex;
        for (int i = 0; i < d.size(); ++i) {
            const QString key = byIndex ? QString::number(i) : categoryKey(d, i, opt.numberFormat);
            if (!slotIndex[ax].contains(key)) {
                slotIndex[ax].insert(key, int(plans[ax].categories.size()));
                plans[ax].categories.append(key);
                plans[ax].slotValues.push_back(i < int(d.x.size()) ? d.x[size_t(i)] : kEmpty);
                plans[ax].slotTexts.append(d.hasCategories() ? d.categories.value(i) : QString());
            } else if (byIndex && plans[ax].slotTexts[slotIndex[ax].value(key)].isEmpty() &&
                       d.hasCategories()) {
                plans[ax].slotTexts[slotIndex[ax].value(key)] = d.categories.value(i);
            }
        }
    }

    // Plotted values: final ones set the axis ranges, animated ones the geometry.
    std::vector<PlottedValues> finalValues(seriesCount);
    std::vector<std::span<const double>> rawY(seriesCount), shownY(seriesCount);
    std::vector<std::vector<double>> animY(seriesCount), labelY(seriesCount);
    bool tween = false;
    for (size_t s = 0; s < seriesCount; ++s) {
        const auto &series = *chart.series[s];
        const SeriesData &d = prepared[s].data();
        if (g.axes[g.seriesXAxis[s]].axis.arrangeByIndex && isCategory(g.axes[g.seriesXAxis[s]])) {
            finalValues[s].ownX.resize(size_t(d.size()));
            for (int i = 0; i < d.size(); ++i)
                finalValues[s].ownX[size_t(i)] = i;
            finalValues[s].x = finalValues[s].ownX;
        } else {
            resolveX(d, g.axes[g.seriesXAxis[s]], slotIndex[g.seriesXAxis[s]], opt.numberFormat,
                     finalValues[s]);
        }
        rawY[s] = shownY[s] = d.y;
        const double progress = seriesProgress(chart, series, opt.animationTime);
        if (progress < 1 && opt.fromY && s < opt.fromY->size() && !opt.entrance) {
            const auto &from = (*opt.fromY)[s];
            animY[s] = d.y;
            const bool labelled = series.dataLabelSettings.isVisible;
            if (labelled)
                labelY[s] = d.y;
            for (size_t i = 0; i < animY[s].size() && i < from.size(); ++i) {
                if (!std::isnan(from[i]) && !std::isnan(animY[s][i])) {
                    animY[s][i] = from[i] + (animY[s][i] - from[i]) * progress;
                    if (labelled)
                        labelY[s][i] = countedLabelValue(from[i], d.y[i], animY[s][i]);
                }
            }
            shownY[s] = animY[s];
            tween = true;
        }
    }
    stackValues(chart, g.seriesXAxis, g.seriesYAxis, rawY, finalValues);
    std::vector<PlottedValues> shownValues;
    if (tween) {
        shownValues.resize(seriesCount);
        for (size_t s = 0; s < seriesCount; ++s)
            shownValues[s].x = finalValues[s].x;
        stackValues(chart, g.seriesXAxis, g.seriesYAxis, shownY, shownValues);
    }
    // Range kinds stand on their own low values.
    for (size_t s = 0; s < seriesCount; ++s) {
        const auto &series = *chart.series[s];
        const SeriesData &d = prepared[s].data();
        if (!series.usesLowValues() || series.stacking != StackingMode::None || d.low.size() != d.y.size())
            continue;
        finalValues[s].low = d.low;
        if (tween)
            shownValues[s].low = d.low;
    }

    // Whether a series' own x ascend: read once, a pass over every point.
    std::vector<signed char> ownAscending(seriesCount, -1);
    const auto dataAscending = [&](size_t s) {
        if (ownAscending[s] < 0)
            ownAscending[s] = chart.series[s]->data.xAscending() ? 1 : 0;
        return ownAscending[s] == 1;
    };

    std::vector<bool> logY(seriesCount);
    for (size_t s = 0; s < seriesCount; ++s)
        logY[s] = g.axes[g.seriesYAxis[s]].axis.kind == AxisKind::Logarithmic;

    // Data ranges, column slots and side-by-side positions.
    for (size_t s = 0; s < seriesCount; ++s) {
        const auto &series = *chart.series[s];
        if (!series.isVisible)
            continue;
        AxisPlan &xp = plans[g.seriesXAxis[s]];
        AxisPlan &yp = plans[g.seriesYAxis[s]];
        const PlottedValues &v = finalValues[s];
        // The common case first. Infinite values (left out of a range) send
        // the series through the full loop below.
        Extremes e;
        bool fast = v.low.empty() && !logY[s];
        if (fast) {
            e = nonEmptyExtremes(v.x, v.high);
            fast = !std::isinf(e.xMin) && !std::isinf(e.xMax) && !std::isinf(e.yMin) && !std::isinf(e.yMax);
        }
        if (fast) {
            xp.range.include(e.xMin);
            xp.range.include(e.xMax);
            yp.range.include(e.yMin);
            yp.range.include(e.yMax);
        } else {
            for (size_t i = 0; i < v.x.size(); ++i) {
                if (std::isnan(v.high[i]))
                    continue;
                // A logarithmic axis cannot show 0 or less: such points are left out.
                if (logY[s] && v.high[i] <= 0)
                    continue;
                xp.range.include(v.x[i]);
                yp.range.include(v.high[i]);
                if (i < v.low.size() && !std::isnan(v.low[i]) && !(logY[s] && v.low[i] <= 0))
                    yp.range.include(v.low[i]);
            }
        }
        if (const auto shape = series.curveShape(); shape && !logY[s]) {
            includeCurveRange(v.x, v.high, *shape, yp.range);
            if (series.usesLowValues())
                includeCurveRange(v.x, v.low, *shape, yp.range);
        }
        series.extendRanges(v.x, rawY[s], xp.range, yp.range);
        if (series.includesOrigin() && g.axes[g.seriesYAxis[s]].axis.kind != AxisKind::Logarithmic)
            yp.range.include(0);
        if (series.isColumnLike()) {
            const QString key = series.stacking != StackingMode::None
                                    ? QStringLiteral("stack:") + series.groupName
                                    : QStringLiteral("series:%1").arg(s);
            if (std::find(xp.sideBySideKeys.begin(), xp.sideBySideKeys.end(), key) == xp.sideBySideKeys.end())
                xp.sideBySideKeys.push_back(key);
        }
    }
    for (size_t a = 0; a < g.axes.size(); ++a) {
        if (isCategory(g.axes[a]) || plans[a].sideBySideKeys.empty())
            continue;
        // Columns on a value axis: the slot is the least distance between x values.
        std::vector<std::span<const double>> parts;
        std::vector<bool> ascending;
        for (size_t s = 0; s < seriesCount; ++s) {
            if (g.seriesXAxis[s] == int(a) && chart.series[s]->isVisible && chart.series[s]->isColumnLike()) {
                parts.push_back(finalValues[s].x);
                ascending.push_back(prepared[s].ownsData
                                        ? std::is_sorted(parts.back().begin(), parts.back().end())
                                        : dataAscending(s));
            }
        }
        const double least = leastGap(parts, ascending);
        plans[a].slotWidth = least > 0 ? least : 1;
        if (plans[a].range.isValid()) {
            plans[a].range.include(plans[a].range.minimum - plans[a].slotWidth / 2);
            plans[a].range.include(plans[a].range.maximum + plans[a].slotWidth / 2);
        }
    }

    // A marker on the plot's edge reaches past it by half its size and border:
    // the labels beside that edge keep clear of it.
    double markerReachAlongX = 0, markerReachAlongY = 0;
    for (const auto &series : chart.series) {
        const MarkerSettings &marker = series->markerSettings;
        // A scatter series' points are its markers.
        const bool drawsMarkers = marker.isVisible || dynamic_cast<const ScatterSeries *>(series.get());
        if (!series->isVisible || !drawsMarkers)
            continue;
        markerReachAlongX = std::max(markerReachAlongX, (marker.width + marker.borderWidth) / 2);
        markerReachAlongY = std::max(markerReachAlongY, (marker.height + marker.borderWidth) / 2);
    }
    for (AxisGeometry &ax : g.axes) {
        const bool atEdge = !ax.axis.crossesAt || !ax.axis.placeLabelsNearAxisLine;
        ax.edgeReach = !atEdge ? 0 : ax.vertical ? markerReachAlongX : markerReachAlongY;
    }

    // Axes: measure at a first guess of the plot, shrink the plot by their room, again.
    QRectF plot = area;
    const auto layoutAxes = [&](const QRectF &p) {
        for (size_t a = 0; a < g.axes.size(); ++a) {
            AxisGeometry &ax = g.axes[a];
            ScaleInput in{plans[a].range, ax.axis.arrangeByIndex ? plans[a].slotTexts : plans[a].categories,
                          ax.vertical ? p.height() : p.width(), ax.vertical, !ax.xRole};
            in.categoryDates = plans[a].slotValues;
            ax.scale = computeZoomedAxisScale(ax.axis, in, opt.numberFormat,
                                              a < opt.zoom.size() ? opt.zoom[a] : AxisZoom());
            if (chart.enableAxisAnimation && opt.fromAxisRanges && opt.animationTime < 1 &&
                a < opt.fromAxisRanges->size() && ax.axis.kind != AxisKind::Logarithmic) {
                // Between the old range and the new one, ticks at the new interval,
                // over the chart's whole animation.
                const auto [fromMin, fromMax] = (*opt.fromAxisRanges)[a];
                const double glide = easedProgress(opt.animationTime);
                ChartAxis gliding = ax.axis;
                gliding.minimum = fromMin + (ax.scale.minimum - fromMin) * glide;
                gliding.maximum = fromMax + (ax.scale.maximum - fromMax) * glide;
                if (ax.axis.kind != AxisKind::DateTime)
                    gliding.interval = ax.scale.interval;
                in.tickOrigin = ax.axis.minimum.value_or(0);
                ax.scale = computeAxisScale(gliding, in, opt.numberFormat);
            }
            setMap(ax, p);
            AxisLayout::measure(ax);
        }
    };
    for (int pass = 0; pass < 3; ++pass) {
        layoutAxes(plot);
        Sides room;
        for (const auto &ax : g.axes) {
            if (AxisLayout::takesRoom(ax))
                room.of(ax) += ax.thickness;
        }
        // Labels at the ends of an axis may reach beyond the plot along it (a
        // label centred on the last tick, a long last category, a rotated
        // label): the plot steps back so that they stay inside the chart.
        Sides overhang = edgeLabelOverhang(g.axes, plot);
        plot = area.adjusted(std::max(room.left, overhang.left), std::max(room.top, overhang.top),
                             -std::max(room.right, overhang.right), -std::max(room.bottom, overhang.bottom));
        if (plot.width() < 1)
            plot.setWidth(1);
        if (plot.height() < 1)
            plot.setHeight(1);
    }
    layoutAxes(plot);
    // The final plot may show other labels than the one measured before it
    // (hidden ones return when the plot narrows): one still reaching beyond
    // the chart is moved inside it.
    keepEdgeLabelsInside(g.axes, area);
    g.plotArea = plot;
    Sides used;
    for (size_t a = 0; a < g.axes.size(); ++a) {
        AxisGeometry &ax = g.axes[a];
        if (!ax.axis.isVisible)
            continue;
        double &offset = used.of(ax);
        const double edge = ax.vertical ? (ax.farSide ? plot.right() + offset : plot.left() - offset)
                                        : (ax.farSide ? plot.top() - offset : plot.bottom() + offset);
        double line = edge;
        if (ax.axis.crossesAt) {
            // Drawn where the other primary axis has the value, inside the plot.
            const AxisGeometry &other = g.axes[ax.xRole ? 1 : 0];
            const double at = other.map.toPixel(*ax.axis.crossesAt);
            line = ax.vertical ? std::clamp(at, plot.left(), plot.right())
                               : std::clamp(at, plot.top(), plot.bottom());
        }
        const double labels = ax.axis.crossesAt && !ax.axis.placeLabelsNearAxisLine ? edge : line;
        if (ax.vertical)
            AxisLayout::place(ax, line, labels, plot.bottom(), plot.top());
        else
            AxisLayout::place(ax, line, labels, plot.left(), plot.right());
        if (AxisLayout::takesRoom(ax))
            offset += ax.thickness;
    }
    for (size_t a = 0; a < g.axes.size(); ++a)
        layoutPlotBands(g.axes[a], g.axes[g.axes[a].xRole ? 1 : 0], plot);

    // Bubbles are sized on one scale across the chart: a bubble of one series is
    // never drawn smaller than a lesser value's bubble of another.
    DataRange bubbleSizes;
    for (size_t s = 0; s < seriesCount; ++s) {
        if (!chart.series[s]->isVisible || !dynamic_cast<const BubbleSeries *>(chart.series[s].get()))
            continue;
        for (const double size : prepared[s].data().sizes) {
            if (std::isfinite(size))
                bubbleSizes.include(size);
        }
    }

    // Series geometry.
    const std::vector<PlottedValues> &shown = tween ? shownValues : finalValues;
    g.series.resize(seriesCount);
    for (size_t s = 0; s < seriesCount; ++s) {
        const auto &series = *chart.series[s];
        SeriesGeometry &sg = g.series[s];
        sg.seriesIndex = int(s);
        sg.visible = series.isVisible;
        sg.color = seriesColor(chart, int(s), opt.palette);
        sg.plotArea = plot;
        sg.clip = plot;
        if (!series.isVisible)
            continue;
        const AxisGeometry &xa = g.axes[g.seriesXAxis[s]];
        const AxisGeometry &ya = g.axes[g.seriesYAxis[s]];
        const PreparedSeries &prep = prepared[s];
        SeriesLayoutContext c;
        c.seriesIndex = int(s);
        c.data = &prep.data();
        c.color = sg.color;
        c.plotArea = plot;
        c.xMap = xa.map;
        c.yMap = ya.map;
        c.transposed = g.transposed;
        c.bubbleSizes = bubbleSizes;
        c.x = shown[s].x;
        c.yHigh = shown[s].high;
        c.yLow = shown[s].low;
        c.rawY = rawY[s];
        c.tweenedY = labelY[s];
        c.labelValues = prep.labelValues;
        // Unstacked columns and areas stand on 0, on the axis end nearest to it, or
        // where the x axis crosses the value axis.
        c.base = ya.map.logarithmic ? ya.scale.minimum : std::clamp(0.0, ya.scale.minimum, ya.scale.maximum);
        if (xa.axis.crossesAt && !ya.map.logarithmic)
            c.base = std::clamp(*xa.axis.crossesAt, ya.scale.minimum, ya.scale.maximum);
        std::vector<double> positive;
        if (ya.map.logarithmic) {
            positive.assign(c.yHigh.begin(), c.yHigh.end());
            for (double &v : positive) {
                if (v <= 0)
                    v = kEmpty;
            }
            c.yHigh = positive;
        }
        std::vector<double> grown;
        const double progress = seriesProgress(chart, series, opt.animationTime);
        // A series that a data change adds has nothing on screen to tween from: it enters.
        const bool entering = opt.entrance || (opt.fromY && s >= opt.fromY->size());
        if (entering && progress < 1) {
            c.animationFactor = progress;
            if (series.revealsOnEntrance()) {
                c.reveal = progress;
            } else if (!series.pointPainter) { // a point painter grows its own pieces
                grown.assign(c.yHigh.begin(), c.yHigh.end());
                for (size_t i = 0; i < grown.size(); ++i)
                    grown[i] = c.low(i) + (grown[i] - c.low(i)) * progress;
                c.yHigh = grown;
            }
        }
        sg.animationFactor = c.animationFactor;
        const AxisPlan &xp = plans[g.seriesXAxis[s]];
        c.slotWidth = xp.slotWidth;
        if (series.isColumnLike() && chart.enableSideBySideSeriesPlacement) {
            const QString key = series.stacking != StackingMode::None
                                    ? QStringLiteral("stack:") + series.groupName
                                    : QStringLiteral("series:%1").arg(s);
            const auto it = std::find(xp.sideBySideKeys.begin(), xp.sideBySideKeys.end(), key);
            c.sideBySideIndex = int(it - xp.sideBySideKeys.begin());
            c.sideBySideCount = int(xp.sideBySideKeys.size());
        }
        c.xAscending =
            isCategory(xa) || prep.ownsData ? std::is_sorted(c.x.begin(), c.x.end()) : dataAscending(s);
        series.layout(c, sg);
        sg.xMap = c.xMap;
        sg.yMap = c.yMap;
        sg.transposed = c.transposed;
        sg.xAscending = c.xAscending;
        // A series drawn at its own data is read from the series when hit (a
        // million points are not copied); anything else keeps what it was plotted at.
        sg.plotsSeriesData = !prep.ownsData && c.x.data() == series.data.x.data() &&
                             c.yHigh.data() == series.data.y.data() && c.x.size() == series.data.x.size() &&
                             c.yHigh.size() == series.data.y.size();
        if (!sg.plotsSeriesData) {
            sg.plottedX.assign(c.x.begin(), c.x.end());
            sg.plottedY.assign(c.yHigh.begin(), c.yHigh.end());
        }
        layoutDataLabels(series, c, opt.numberFormat, sg);
        finishSeriesGeometry(series, prep, sg);
    }
    resolveDataLabelCollisions(chart, g.series, plot);
    return g;
}

} // namespace charts
