/*
 * Holds a chart's description and the state around it (axis zooms, auto-scroll, selection,
 * animation sources), and turns them into a laid-out geometry on demand. Painting, hit testing and
 * range queries read that geometry through chartGeometry(), which keeps it until invalidate()
 * drops it or the widget size or animation time changes. Setters therefore change their state
 * first, then call invalidate() and ask for a repaint. New descriptions pass through
 * setDescription(), which records what is on screen before replacing the chart so the change can
 * be tweened. Zoom requests and layout changes also go to the visible-range handler, which may
 * answer with another window.
 */
#include "charts/cartesian/cartesian_chart.h"

#include "charts/cartesian/area_series.h"
#include "charts/cartesian/cartesian_renderer.h"
#include "charts/cartesian/derived_series.h"
#include "charts/cartesian/data_labels.h"
#include "charts/cartesian/financial_series.h"
#include "charts/cartesian/series_controller.h"

#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace charts {

namespace {

constexpr int kFrameMs = 16; // one frame of a 60 Hz display

// Units of time from the finest, as a date format writes them or as points lie apart.
enum class TimeUnit { Second, Minute, Hour, Day, Month, Year, None };

// The finest unit a date format writes (quoted text aside); a weekday name alone
// ("ddd") tells no day of the month.
TimeUnit finestUnit(const QString &format)
{
    // None is the last enumerator, so std::min replaces it with the first unit found; the order of
    // TimeUnit must stay finest to coarsest.
    TimeUnit finest = TimeUnit::None;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype run = 1;
        // A run of equal letters is taken as one field, because its length matters below: "dd" is
        // a day of the month, "ddd" is not.
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        i += run;
        // An odd run opens or closes quoted text and an even one leaves the state alone, so three
        // quotes toggle once.
        if (c == QLatin1Char('\'') && run % 2 == 1) // two quotes are a quote written out
            quoted = !quoted;
        if (quoted)
            continue;
        TimeUnit unit = TimeUnit::None;
        switch (c.unicode()) {
        case 's':
        case 'z':
            unit = TimeUnit::Second;
            break;
        case 'm':
            unit = TimeUnit::Minute;
            break;
        case 'h':
        case 'H':
            unit = TimeUnit::Hour;
            break;
        case 'd':
            unit = run <= 2 ? TimeUnit::Day : TimeUnit::None;
            break;
        case 'M':
        case 'L':
            unit = TimeUnit::Month;
            break;
        case 'y':
            unit = TimeUnit::Year;
            break;
        default:
            break;
        }
        finest = std::min(finest, unit);
    }
    return finest;
}

// How far apart the points of a date series lie at the closest, as a unit of time.
TimeUnit spacingUnit(const std::vector<double> &x)
{
    // Repeated dates give a distance of 0 and are passed over. With fewer than two different dates
    // the gap stays infinite and the result is None.
    double gap = INFINITY;
    for (size_t i = 1; i < x.size(); ++i) {
        const double d = std::abs(x[i] - x[i - 1]);
        if (d > 0)
            gap = std::min(gap, d);
    }
    constexpr double minute = 60e3, hour = 60 * minute, day = 24 * hour;
    if (!std::isfinite(gap))
        return TimeUnit::None;
    // The limits sit just below the real lengths, so years of 365 days and a February of 28 days
    // still count. Weekly points, 7 days apart, come out as Day, and quarters of about 90 days as
    // Month.
    if (gap >= 360 * day)
        return TimeUnit::Year;
    if (gap >= 28 * day)
        return TimeUnit::Month;
    if (gap >= day)
        return TimeUnit::Day;
    if (gap >= hour)
        return TimeUnit::Hour;
    return gap >= minute ? TimeUnit::Minute : TimeUnit::Second;
}

// The format a point's date is written in: the axis's own, unless that is coarser
// than the points lie apart (months on an axis of weekly bars), then one that
// tells the points apart.
QString pointDateFormat(const QString &axisFormat, const std::vector<double> &x)
{
    const TimeUnit needed = spacingUnit(x);
    // A smaller unit is a finer one. "MMM yyyy" over weekly points compares Month with Day, fails,
    // and becomes "MMM d, yyyy". When the spacing is None, whatever format the axis has passes
    // here.
    if (finestUnit(axisFormat) <= needed)
        return axisFormat;
    switch (needed) {
    case TimeUnit::Year:
        return QStringLiteral("yyyy");
    case TimeUnit::Month:
        return QStringLiteral("MMM yyyy");
    case TimeUnit::Day:
        return QStringLiteral("MMM d, yyyy");
    case TimeUnit::Hour:
    case TimeUnit::Minute:
        return QStringLiteral("MMM d, yyyy HH:mm");
    default:
        return QStringLiteral("MMM d, yyyy HH:mm:ss");
    }
}

} // namespace

CartesianChart::CartesianChart(QWidget *parent) : ChartView(parent)
{
    // Single shot, since scheduleFrame() starts the timer anew for each delayed repaint.
    _frameTimer.setSingleShot(true);
    connect(&_frameTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    // A tap on a point whose series also answers double taps waits this long for
    // the second click, so that a double click is not a tap as well.
    _pendingTap = new QTimer(this);
    _pendingTap->setObjectName(QStringLiteral("pendingTapTimer"));
    _pendingTap->setSingleShot(true);
    _pendingTap->setInterval(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    connect(_pendingTap, &QTimer::timeout, this, [this] {
        // The stored call is emptied before it runs, so a handler that leads to another pending
        // tap does not have it wiped afterwards.
        const auto call = std::exchange(_pendingTapCall, nullptr);
        if (call)
            call();
    });
}

int CartesianChart::longestAnimation() const
{
    // Hidden series count too. Without series the result is 0.
    int longest = 0;
    for (const auto &s : _chart.series)
        longest = std::max(longest, s->animationDuration);
    return longest;
}

// The order matters: the old values and axis ranges are read while _chart and its layout are still
// the old ones, and enableAxisAnimation is read before the description is moved away. Before the
// first show nothing is tweened; showEvent() starts the entrance instead.
void CartesianChart::setDescription(CartesianChartDescription description)
{
    // Tween from what is on screen now, mid-animation included.
    std::vector<std::vector<double>> from;
    std::vector<std::pair<double, double>> fromRanges;
    // Without data animation only an entrance under way keeps running, over the new data.
    const bool entranceRunning = _entrance && animationProgress() < 1;
    if (_shownOnce && description.enableAxisAnimation) {
        for (const auto &axis : chartGeometry().axes)
            fromRanges.emplace_back(axis.scale.minimum, axis.scale.maximum);
    }
    if (_shownOnce) {
        // Each series' current y values become the start of the next tween. A point going from 10
        // to 20 at progress 0.25 is recorded as 12.5, so a new description arriving mid-way causes
        // no jump. During an entrance the plain values are taken, and a point that is NaN at
        // either end keeps its target.
        for (size_t s = 0; s < _chart.series.size(); ++s) {
            std::vector<double> y = _chart.series[s]->data.y;
            const double p = seriesProgress(_chart, *_chart.series[s], animationTime());
            if (p < 1 && !_entrance && s < _fromY.size()) {
                for (size_t i = 0; i < y.size() && i < _fromY[s].size(); ++i) {
                    if (!std::isnan(_fromY[s][i]) && !std::isnan(y[i]))
                        y[i] = _fromY[s][i] + (y[i] - _fromY[s][i]) * p;
                }
            }
            from.push_back(std::move(y));
        }
    }
    // A chart under another key is another chart: its zoom and entrance start afresh.
    const bool replay = chartKey() != _stateKey;
    // Zoom, selection and reported ranges belong to the old chart and are dropped, as are the old
    // y values, which have no counterpart in the new one. Auto-scroll settings stay.
    if (replay) {
        _stateKey = chartKey();
        _zoom.clear();
        _selection.clear();
        _reportedRanges.clear();
        from.clear();
    }
    // The queued call carries its own copy of the reports and is posted to the chart itself, so it
    // is discarded if the chart is destroyed first.
    std::vector<std::function<void()>> reports;
    _chart = withDerivedSeries(std::move(description), &reports);
    // Fit reports run after this call returns, so a handler may set a new description.
    if (!reports.empty())
        QMetaObject::invokeMethod(
            this,
            [reports] {
                for (const auto &report : reports)
                    report();
            },
            Qt::QueuedConnection);
    // Runs before invalidate(), because that emits laidOut() and a listener asking for the
    // geometry would have the selection applied to the new series.
    _selection.keepWithin(_chart);
    if (!replay)
        followAutoScroll();
    invalidate();
    // Data changes without animation jump to the new values, unless an entrance is still running,
    // which is left to finish with its state untouched.
    if (_shownOnce && !replay && !_animateDataChanges) {
        if (!entranceRunning) {
            _fromY.clear();
            _fromAxisRanges.clear();
            finishAnimations();
        }
    } else if (_shownOnce) {
        // Another key plays the entrance; the same key tweens from the recorded values.
        _entrance = replay;
        _fromY = std::move(from);
        _fromAxisRanges = std::move(fromRanges);
        startAnimation(longestAnimation());
    }
    // Comes after the new chart is in place, as the handler may move the window and that has to be
    // in the layout before the next frame is painted.
    reportVisibleRanges();
    scheduleFrame();
}

// For data changed in place under the same description: the same upkeep as in setDescription(),
// but without starting an animation.
void CartesianChart::refreshData()
{
    _selection.keepWithin(_chart);
    followAutoScroll();
    invalidate();
    reportVisibleRanges();
    scheduleFrame();
}

// Controllers are made on first request and kept by index, so asking twice gives the same object.
// The index is not checked against the series present; a negative one gives an empty pointer.
std::shared_ptr<SeriesController> CartesianChart::seriesController(int seriesIndex)
{
    if (seriesIndex < 0)
        return {};
    if (_controllers.size() <= size_t(seriesIndex))
        _controllers.resize(size_t(seriesIndex) + 1);
    auto &controller = _controllers[size_t(seriesIndex)];
    if (!controller)
        controller = std::make_shared<SeriesController>(this, seriesIndex);
    return controller;
}

// An axis's own zoom takes precedence over auto-scrolling when the scale is computed, so it is
// reset here to let the window follow new data.
void CartesianChart::followAutoScroll()
{
    for (size_t a = 0; a < _autoScroll.size() && a < _zoom.size(); ++a) {
        if (_autoScroll[a].autoScrollDelta > 0)
            _zoom[a] = AxisZoom();
    }
}

// Limits data-driven repaints to one per frame. With the last paint 5 ms ago the timer waits 11
// ms, and further calls in that time are absorbed by the running timer. Before the first paint a
// whole frame counts as passed.
void CartesianChart::scheduleFrame()
{
    if (_frameTimer.isActive())
        return;
    const qint64 since = _lastFrame.isValid() ? _lastFrame.elapsed() : kFrameMs;
    if (since >= kFrameMs)
        update();
    else
        _frameTimer.start(int(kFrameMs - since));
}

// Works the whole range back from the visible part as start and span. A window of 20 to 40 with
// factor 0.2 and position 0.2 gives a span of 20 / 0.2 = 100 and a start of 20 - 0.2 * 100 = 0.
std::optional<std::pair<double, double>> CartesianChart::fullRange(int axisIndex) const
{
    const CartesianGeometry &g = chartGeometry();
    if (axisIndex < 0 || axisIndex >= int(g.axes.size()))
        return std::nullopt;
    const AxisZoom zoom = axisZoom(axisIndex);
    const AxisScale &shown = g.axes[axisIndex].scale;
    const double span = (shown.maximum - shown.minimum) / zoom.factor;
    // Written as a negation so that a NaN span is refused along with zero and negative ones.
    if (!(span > 0))
        return std::nullopt;
    return std::make_pair(shown.minimum - zoom.position * span, span);
}

void CartesianChart::reportVisibleRanges()
{
    // A widget without a size has no meaningful layout to report; resizeEvent() calls this again
    // once it has one.
    if (!onVisibleRangeChanged || size().isEmpty())
        return;
    const int axes = int(chartGeometry().axes.size());
    _reportedRanges.resize(size_t(axes));
    for (int a = 0; a < axes; ++a) {
        // Geometry and range are fetched anew for each axis, because a handler's answer for an
        // earlier one drops the layout.
        const auto full = fullRange(a);
        if (!full)
            continue;
        const AxisScale &shown = chartGeometry().axes[a].scale;
        const std::array<double, 4> now{full->first, full->first + full->second, shown.minimum,
                                        shown.maximum};
        // Axes whose whole and visible ranges both stand as last reported are skipped, so repeated
        // refreshes do not call the handler again.
        if (_reportedRanges[size_t(a)] == now)
            continue;
        if (const auto moved = askVisibleRange(a, *full, shown.minimum, shown.maximum, 1e-6)) {
            if (_zoom.size() <= size_t(a))
                _zoom.resize(size_t(a) + 1);
            _zoom[size_t(a)] = *moved;
            invalidate();
        }
    }
}

// Offers a window to the handler and returns a zoom if the handler changed it, otherwise nothing.
// The axis index must be valid and the span positive; both callers make sure of that through
// fullRange().
std::optional<AxisZoom> CartesianChart::askVisibleRange(int axisIndex, std::pair<double, double> full,
                                                        double visibleMinimum, double visibleMaximum, double deepest)
{
    const auto [minimum, span] = full;
    VisibleRangeArgs args{axisIndex,      chartGeometry().axes[axisIndex].axis.name, minimum, minimum + span,
                          visibleMinimum, visibleMaximum};
    onVisibleRangeChanged(args);
    // The handler may write the ends in either order or outside the range. On a range of 0 to 100,
    // an answer of 80 and 60 becomes 60 to 80, that is factor 0.2 and position 0.6.
    double from = std::clamp(std::min(args.visibleMinimum, args.visibleMaximum), minimum, minimum + span);
    double to = std::clamp(std::max(args.visibleMinimum, args.visibleMaximum), minimum, minimum + span);
    std::optional<AxisZoom> moved;
    if (from != visibleMinimum || to != visibleMaximum) {
        moved = clampedZoom({(to - from) / span, (from - minimum) / span}, deepest);
        // The ends are taken back from the clamped zoom, since clamping may have widened a window
        // that was too narrow. What is remembered is then what will be shown.
        from = minimum + moved->position * span;
        to = minimum + (moved->position + moved->factor) * span;
    }
    // setAxisZoom() can arrive here before reportVisibleRanges() has sized the list.
    if (_reportedRanges.size() <= size_t(axisIndex))
        _reportedRanges.resize(size_t(axisIndex) + 1);
    // Remembering the outcome keeps the next reportVisibleRanges() from announcing the same window
    // again.
    _reportedRanges[size_t(axisIndex)] = std::array<double, 4>{minimum, minimum + span, from, to};
    return moved;
}

void CartesianChart::setVisibleRange(int axisIndex, double minimum, double maximum)
{
    const auto full = fullRange(axisIndex);
    if (!full)
        return;
    double from = std::min(minimum, maximum), to = std::max(minimum, maximum);
    // Between ticks a slot reaches half a slot either side of its index.
    const ChartAxis &axis = chartGeometry().axes[axisIndex].axis;
    // For slots 2 to 4 the window becomes 1.5 to 4.5, which shows three whole slots.
    if (axis.kind == AxisKind::Category && axis.labelPlacement == AxisLabelPlacement::BetweenTicks) {
        from -= 0.5;
        to += 0.5;
    }
    // Ends beyond the axis need no check here, as setAxisZoom() clamps the factor and then the
    // position.
    setAxisZoom(axisIndex, {(to - from) / full->second, (from - full->first) / full->second}, 1e-6);
}

// Asks axisZoom() rather than isZoomed(), so an axis that is merely auto-scrolled can be panned as
// well.
bool CartesianChart::canPan() const
{
    for (int a = 0; a < int(chartGeometry().axes.size()); ++a) {
        if (axisZoom(a).isZoomed())
            return true;
    }
    return false;
}

AxisZoom CartesianChart::axisZoom(int axisIndex) const
{
    // An index past the stored zooms reads as unzoomed, since _zoom grows only as far as needed.
    const AxisZoom own = axisIndex >= 0 && axisIndex < int(_zoom.size()) ? _zoom[axisIndex] : AxisZoom();
    if (own.isZoomed() || axisIndex >= int(_autoScroll.size()) || _autoScroll[axisIndex].autoScrollDelta <= 0)
        return own;
    // Auto-scrolled: the share shown of the full range, measured on a layout without it.
    CartesianLayoutOptions o = options(QSizeF(size()), true);
    // Clearing the zooms also removes the auto-scroll entries that options() put in them. This is
    // a complete extra layout on every call for an auto-scrolled axis, so avoid calling it in
    // tight loops.
    o.zoom.clear();
    const CartesianGeometry full = layoutCartesianChart(_chart, o);
    if (axisIndex >= int(full.axes.size()))
        return own;
    const AxisScale &all = full.axes[axisIndex].scale;
    const AxisScale &shown = chartGeometry().axes[axisIndex].scale;
    const double span = all.maximum - all.minimum;
    if (span <= 0)
        return own;
    // With a whole range of 0 to 200 and 150 to 200 shown, the factor is 0.25 and the position
    // 0.75. The deepest zoom of 0 lets a very small auto-scroll window through, down to the floor
    // in clampedZoom().
    return clampedZoom({(shown.maximum - shown.minimum) / span, (shown.minimum - all.minimum) / span}, 0);
}

void CartesianChart::setAxisZoom(int axisIndex, AxisZoom zoom, double deepest)
{
    const CartesianGeometry &g = chartGeometry();
    if (axisIndex < 0 || axisIndex >= int(g.axes.size()))
        return;
    // Clamped before the handler is asked, so it is offered a window that lies inside the range.
    zoom = clampedZoom(zoom, deepest);
    // The full range of the axis, from its scale and the zoom it was laid out with.
    if (const auto full = fullRange(axisIndex); full && onVisibleRangeChanged) {
        const auto [minimum, span] = *full;
        if (const auto moved = askVisibleRange(axisIndex, *full, minimum + zoom.position * span,
                                               minimum + (zoom.position + zoom.factor) * span, deepest))
            zoom = *moved;
    }
    if (_zoom.size() <= size_t(axisIndex))
        _zoom.resize(axisIndex + 1);
    // Compared after the handler's answer: a request that it turned back into the present zoom
    // costs no new layout.
    if (_zoom[axisIndex] == zoom)
        return;
    _zoom[axisIndex] = zoom;
    invalidate();
    update();
}

// A delta of zero or less turns auto-scrolling off. The index is not held against the present
// axes, so this may be called before a description is set.
void CartesianChart::setAutoScrolling(int axisIndex, double delta, bool atStart)
{
    if (axisIndex < 0)
        return;
    if (_autoScroll.size() <= size_t(axisIndex))
        _autoScroll.resize(axisIndex + 1);
    _autoScroll[axisIndex].autoScrollDelta = std::max(0.0, delta);
    _autoScroll[axisIndex].autoScrollAtStart = atStart;
    invalidate();
    update();
}

void CartesianChart::resetZoom()
{
    if (!isZoomed())
        return;
    // Auto-scroll settings are kept, so such axes go back to their auto-scroll window rather than
    // to the full range.
    _zoom.clear();
    invalidate();
    update();
}

bool CartesianChart::isZoomed() const
{
    return std::any_of(_zoom.begin(), _zoom.end(), [](const AxisZoom &z) { return z.isZoomed(); });
}

void CartesianChart::setSeriesVisible(int seriesIndex, bool visible)
{
    if (seriesIndex < 0 || seriesIndex >= int(_chart.series.size()))
        return;
    _chart.series[seriesIndex]->isVisible = visible;
    invalidate();
    update();
}

// Does not lay out anything itself; the next chartGeometry() does. References obtained from
// chartGeometry() must not be used after this call, and laidOut() listeners run inside it, so
// state has to be complete beforehand.
void CartesianChart::invalidate()
{
    _cache.reset();
    emit laidOut();
}

// Gathers the inputs of a layout; finished leaves out the animation and gives the end state. _zoom
// is copied directly, because axisZoom() needs the geometry and would call back into here without
// end.
CartesianLayoutOptions CartesianChart::options(const QSizeF &size, bool finished) const
{
    CartesianLayoutOptions o;
    o.size = size;
    o.margins = chartMargins();
    o.rightToLeft = isRightToLeft();
    o.numberFormat = numberFormat();
    o.palette = seriesPalette();
    o.legendScroll = _legendScroll;
    o.zoom = _zoom;
    // An axis may have auto-scroll settings but no zoom of its own. With one zoom and three
    // auto-scroll entries the list grows to three, the added ones unzoomed.
    o.zoom.resize(std::max(_zoom.size(), _autoScroll.size()));
    for (size_t a = 0; a < _autoScroll.size(); ++a) {
        o.zoom[a].autoScrollDelta = _autoScroll[a].autoScrollDelta;
        o.zoom[a].autoScrollAtStart = _autoScroll[a].autoScrollAtStart;
    }
    if (!finished) {
        o.animationTime = animationTime();
        o.entrance = _entrance;
        // Pointers to members, not copies: the options must be used before _fromY or
        // _fromAxisRanges change.
        o.fromY = &_fromY;
        o.fromAxisRanges = &_fromAxisRanges;
    }
    return o;
}

// Size and animation time are the two inputs compared here. A change to anything else that
// options() reads must go through invalidate(), or the old layout stays in use.
const CartesianGeometry &CartesianChart::chartGeometry() const
{
    const double time = animationTime();
    if (!_cache || _cache->bounds.size() != QSizeF(size()) || _cacheTime != time) {
        _cache = layoutCartesianChart(_chart, options(QSizeF(size()), false));
        finishGeometry(*_cache);
        _cacheTime = time;
    }
    return *_cache;
}

// A separate, uncached layout of the end state at any size, with the current zoom and legend
// scroll. The on-screen geometry is left as it is.
CartesianGeometry CartesianChart::layoutAt(const QSizeF &size) const
{
    CartesianGeometry g = layoutCartesianChart(_chart, options(size, true));
    finishGeometry(g);
    return g;
}

// Both layout paths end here, so the selection looks the same on screen and in a finished
// rendering.
void CartesianChart::finishGeometry(CartesianGeometry &g) const
{
    _selection.apply(g);
}

void CartesianChart::setSelection(const SelectionSettings &settings, SelectionType type)
{
    _selection.settings = settings;
    _selection.type = type;
    invalidate();
    update();
}

// Takes the point before the series, while _selection.select() and selectionChanged() take the
// series first. When select() returns false, nothing is redrawn or signalled.
void CartesianChart::selectDataPoints(int pointIndex, int seriesIndex)
{
    if (!_selection.select(_chart, seriesIndex, pointIndex))
        return;
    invalidate();
    update();
    emit selectionChanged(seriesIndex, pointIndex);
}

void CartesianChart::clearSelection()
{
    if (!_selection.clear())
        return;
    invalidate();
    update();
    // A pair of -1 tells listeners that no point is selected.
    emit selectionChanged(-1, -1);
}

// The finished path lays out for the size given. The other one paints the cached geometry for the
// widget's own size and restarts the clock that scheduleFrame() paces repaints by, which a
// finished rendering must not disturb.
void CartesianChart::paintChart(QPainter &painter, const QSizeF &size, bool finished) const
{
    const auto behind = [&] { paintAnnotations(painter, AnnotationLayer::BehindSeries); };
    if (finished) {
        paintCartesianChart(painter, _chart, layoutAt(size), theme(), isRightToLeft(), behind);
        return;
    }
    _lastFrame.start();
    paintCartesianChart(painter, _chart, chartGeometry(), theme(), isRightToLeft(), behind);
}

QString CartesianChart::xText(int s, int i) const
{
    const auto &series = *_chart.series[s];
    if (series.data.hasCategories())
        return series.data.categories.value(i);
    if (i >= int(series.data.x.size()))
        return {};
    const double x = series.data.x[i];
    const AxisGeometry *axis = chartGeometry().axisNamed(series.xAxisName, true);
    if (axis && (axis->axis.kind == AxisKind::DateTime || axis->axis.kind == AxisKind::DateTimeCategory)) {
        // An axis without a format starts from a plain date, which pointDateFormat() refines where
        // needed: hourly points are written with "HH:mm" added.
        const QString fmt = pointDateFormat(
            axis->axis.dateFormat.isEmpty() ? QStringLiteral("MMM d, yyyy") : axis->axis.dateFormat, series.data.x);
        return numberFormat().locale().toString(SeriesData::toDateTime(x), fmt);
    }
    return numberFormat().format(x);
}

// Translates an index in the data into one among the laid-out points. With a source of {4, 5, 6},
// point 5 gives 1 and point 2 gives -1; an empty source means both indices agree.
int CartesianChart::viewportIndex(int seriesIndex, int pointIndex) const
{
    const CartesianGeometry &g = chartGeometry();
    if (seriesIndex < 0 || seriesIndex >= int(g.series.size()))
        return -1;
    const std::vector<int> &source = g.series[size_t(seriesIndex)].sourceIndex;
    if (source.empty())
        return pointIndex;
    const auto it = std::find(source.begin(), source.end(), pointIndex);
    return it == source.end() ? -1 : int(it - source.begin());
}

PointTapArgs CartesianChart::tapArgs(const ChartHit &hit) const
{
    return {hit.seriesIndex, hit.pointIndex, viewportIndex(hit.seriesIndex, hit.pointIndex)};
}

// The first visible label under the position as axis and label index. Callers test the first
// number for being negative to detect a miss.
std::pair<int, int> CartesianChart::axisLabelAt(QPointF position) const
{
    const CartesianGeometry &g = chartGeometry();
    for (size_t a = 0; a < g.axes.size(); ++a) {
        const auto &labels = g.axes[a].labels;
        for (size_t l = 0; l < labels.size(); ++l) {
            if (labels[l].visible && labels[l].rect.contains(position))
                return {int(a), int(l)};
        }
    }
    return {-1, -1};
}

std::optional<ChartHit> CartesianChart::hitTest(QPointF position) const
{
    const CartesianGeometry &g = chartGeometry();
    // Eight pixels of slack let points on the edge of the plot area still be hit.
    if (!g.plotArea.adjusted(-8, -8, 8, 8).contains(position))
        return std::nullopt;
    // Later series are drawn on top: they answer first.
    for (int s = int(g.series.size()) - 1; s >= 0; --s) {
        const auto &series = *_chart.series[s];
        // Taps, double taps and long presses rely on this test too, so a series with its tooltip
        // disabled does not answer those either.
        if (!series.isVisible || !series.enableTooltip)
            continue;
        const SeriesGeometry &sg = g.series[s];
        const int i = series.hitTest(sg, position);
        if (i < 0 || i >= std::max(series.data.size(), int(sg.pointValues.size()))) // data changed since the last layout
            continue;
        ChartHit hit;
        hit.seriesIndex = s;
        hit.pointIndex = i;
        hit.seriesName = series.name;
        hit.xText = xText(s, i);
        // Values worked out by the layout take precedence over the raw data, which may be shorter
        // than they are.
        hit.yValue = i < int(sg.pointValues.size()) ? sg.pointValues[size_t(i)] : series.data.y[size_t(i)];
        if (dynamic_cast<const RangeAreaSeries *>(&series) && i < int(series.data.low.size()))
            hit.lowValue = series.data.low[size_t(i)];
        hit.prices = pricesOf(series, i);
        // Colours are settled in rising priority: the series, then the point's own, then the drawn
        // segment's. The anchor likewise moves to the segment's position when the point has one.
        const QColor own = series.data.pointColor(i);
        hit.color = own.isValid() ? own : g.series[s].color;
        hit.anchor = series.plottedPoint(g.series[s], i);
        for (const auto &seg : g.series[s].segments) {
            if (seg.pointIndex == i) {
                hit.anchor = seg.position;
                // The colour the point is drawn in: a kind may colour it by its
                // value (a falling waterfall bar, a falling candle).
                if (seg.color.isValid())
                    hit.color = seg.color;
                break;
            }
        }
        return hit;
    }
    return std::nullopt;
}

std::optional<QPointF> CartesianChart::dataToPixel(double x, double y, const QString &xAxisName,
                                                   const QString &yAxisName) const
{
    const CartesianGeometry &g = chartGeometry();
    const AxisGeometry *xa = g.axisNamed(xAxisName, true);
    const AxisGeometry *ya = g.axisNamed(yAxisName, false);
    if (!xa || !ya)
        return std::nullopt;
    const double px = xa->map.toPixel(x), py = ya->map.toPixel(y);
    // On a transposed chart the x axis runs vertically, so the two pixel values change places.
    return g.transposed ? QPointF(py, px) : QPointF(px, py);
}

// Hidden series are left out, as hitTest() would not find their points.
bool CartesianChart::answersDoubleTap() const
{
    return ChartView::answersDoubleTap() ||
           std::any_of(_chart.series.begin(), _chart.series.end(),
                       [](const auto &series) { return series->isVisible && bool(series->onPointDoubleTap); });
}

QRectF CartesianChart::plotArea() const
{
    return chartGeometry().plotArea;
}

// Returns true when the event is used up here. A tap is offered to the legend, then data labels,
// points and axis labels. A tap on a point returns false even after its handlers have run.
bool CartesianChart::handleChartPointer(const PointerEvent &event)
{
    const CartesianGeometry &g = chartGeometry();
    const int legendItem = LegendLayout::itemAt(g.legend, event.position);
    switch (event.type) {
    case PointerEvent::Type::Tap:
        if (legendItem >= 0) {
            // The index is copied out first, since setSeriesVisible() drops the layout that g
            // refers to. Toggling before the callback lets the handler see the new visibility.
            const int s = g.legend.items[legendItem].entry.index;
            if (_chart.legend.toggleSeriesVisibility)
                setSeriesVisible(s, !_chart.series[s]->isVisible);
            // A copy: the handler may hand the chart a new description.
            if (const auto tapped = _chart.legend.onLegendTapped)
                tapped({s, _chart.series[s]->isVisible});
            return true;
        }
        if (const auto [s, l] = dataLabelAt(g.series, event.position); s >= 0) {
            const auto &label = g.series[size_t(s)].dataLabels[size_t(l)];
            // A label whose series has no tap handler falls through, so the point beneath it can
            // still answer. A point index past the data is reported with kEmpty as its value.
            if (const auto &tap = _chart.series[size_t(s)]->dataLabelSettings.onTap) {
                tap({s, label.pointIndex, label.pointIndex < _chart.series[size_t(s)]->data.size()
                                              ? _chart.series[size_t(s)]->data.y[size_t(label.pointIndex)]
                                              : kEmpty,
                     label.text});
                return true;
            }
        }
        if (const auto hit = hitTest(event.position)) {
            // Copies: a handler may hand the chart a new description.
            const auto tap = _chart.series[hit->seriesIndex]->onPointTap;
            // Worked out before the selection changes, so the arguments describe the layout that
            // was tapped.
            const PointTapArgs args = tapArgs(*hit);
            if (_selection.settings.enable)
                selectDataPoints(hit->pointIndex, hit->seriesIndex);
            if (tap && _chart.series[hit->seriesIndex]->onPointDoubleTap) {
                // Selection has already happened by now; just the handler waits. A double tap in
                // the meantime cancels it.
                _pendingTapCall = [tap, args] { tap(args); };
                _pendingTap->start();
            } else if (tap) {
                tap(args);
            }
            return false;
        }
        if (const auto [a, l] = axisLabelAt(event.position); a >= 0 && _chart.onAxisLabelTapped) {
            const AxisGeometry &axis = g.axes[size_t(a)];
            const AxisLabelGeometry &label = axis.labels[size_t(l)];
            const auto tapped = _chart.onAxisLabelTapped;
            tapped({axis.axis.name, axis.xRole, label.text, label.value});
            return true;
        }
        return false;
    case PointerEvent::Type::DoubleTap:
    case PointerEvent::Type::LongPress:
        if (event.type == PointerEvent::Type::DoubleTap) {
            // The first click of the double click is no tap.
            _pendingTap->stop();
            _pendingTapCall = nullptr;
        }
        // The legend swallows double taps and long presses, so points lying under it do not react.
        if (legendItem >= 0)
            return true;
        if (const auto hit = hitTest(event.position)) {
            const auto &series = *_chart.series[hit->seriesIndex];
            const auto handler = event.type == PointerEvent::Type::DoubleTap ? series.onPointDoubleTap
                                                                             : series.onPointLongPress;
            if (handler)
                handler(tapArgs(*hit));
        }
        return false;
    case PointerEvent::Type::Hover:
    case PointerEvent::Type::Leave: {
        // An axis label cut short with "…" names itself in full under the mouse.
        QString full;
        // On Leave the text stays empty, which takes down a tip shown earlier.
        if (const auto [a, l] = axisLabelAt(event.position);
            a >= 0 && event.type == PointerEvent::Type::Hover) {
            const AxisLabelGeometry &label = g.axes[size_t(a)].labels[size_t(l)];
            // The ellipsis must be in the drawn lines but not in the label's own text, otherwise a
            // label that merely contains one would count as cut.
            if (label.lines.join(QString()).contains(QChar(0x2026)) && !label.text.contains(QChar(0x2026)))
                full = label.text;
        }
        // A tool tip the owner gave the chart is left alone.
        if (full != _labelToolTip && (toolTip().isEmpty() || toolTip() == _labelToolTip)) {
            // Remembering the tip set here is what lets the next event tell it from one set by the
            // owner.
            setToolTip(full);
            _labelToolTip = full;
        }
        return false;
    }
    case PointerEvent::Type::Wheel:
        if (g.legend.visible && g.legend.scrollExtent > 0 && g.legend.rect.contains(event.position)) {
            // A positive delta scrolls back towards the start. The event is used up even at either
            // end of the legend.
            _legendScroll = std::clamp(_legendScroll - event.wheelDelta, 0.0, g.legend.scrollExtent);
            invalidate();
            update();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Drops the tween sources so later layouts show the plain data. With _entrance cleared,
// setDescription() can again pick up a half-finished tween.
void CartesianChart::animationFinished()
{
    _fromY.clear();
    _fromAxisRanges.clear();
    _entrance = false;
    invalidate();
}

void CartesianChart::showEvent(QShowEvent *event)
{
    ChartView::showEvent(event);
    // Later shows, such as after hiding the widget, do not replay the entrance.
    if (!_shownOnce) {
        _shownOnce = true;
        _entrance = true;
        startAnimation(longestAnimation());
    }
}

void CartesianChart::resizeEvent(QResizeEvent *event)
{
    ChartView::resizeEvent(event);
    invalidate();
    reportVisibleRanges();
}

void CartesianChart::changeEvent(QEvent *event)
{
    ChartView::changeEvent(event);
    // The direction is read by options() but not compared by chartGeometry(), so the cached layout
    // has to be dropped here.
    if (event->type() == QEvent::LayoutDirectionChange)
        invalidate();
}

void CartesianChart::layoutInputsChanged()
{
    invalidate();
}

} // namespace charts
