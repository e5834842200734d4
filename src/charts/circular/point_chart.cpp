/*
 * Keeps the points of a one-series chart together with their hidden, selected and pulled-out
 * state, lays out and paints the title and legend, and turns pointer events into changes of that
 * state. The three sets hold positions in _points, so they are reset whenever the points are
 * replaced. The frame is not cached: layoutFrame works it out from the current state, and pointer
 * handling calls it again so that hits match the present legend and scroll position. Changes of
 * state emit their signals and ask for a repaint. Derived charts supply the shapes through
 * pointAt.
 */
#include "charts/circular/point_chart.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace charts {

namespace {

constexpr double kTitleGap = 5; // between the title and what follows
constexpr double kLegendGap = 8;

} // namespace

PointChart::PointChart(QWidget *parent) : ChartView(parent) {}

void PointChart::setDrawnPoints(std::vector<CircularPoint> points, int explodeIndex, int animationMs)
{
    _points = std::move(points);
    _hidden.clear();
    _legendScroll = 0;
    // The signal goes out only if something was selected. Its handlers already see the new points.
    if (!_selected.empty()) {
        _selected.clear();
        emit selectionChanged();
    }
    _exploded.clear();
    if (explodeIndex >= 0 && explodeIndex < int(_points.size()))
        _exploded.insert(explodeIndex);
    _animationMs = animationMs;
    // An entrance started on a hidden widget would run unseen, so it is left for showEvent.
    _animationPending = !isVisible();
    if (!_animationPending)
        startAnimation(_animationMs);
    emit laidOut();
    update();
}

void PointChart::showEvent(QShowEvent *event)
{
    ChartView::showEvent(event);
    // Cleared before the start, so hiding and showing the chart again does not replay the
    // entrance; only new points set while hidden do.
    if (_animationPending) {
        _animationPending = false;
        startAnimation(_animationMs);
    }
}

void PointChart::explodePoint(int index)
{
    _exploded.clear();
    // Any index out of range, not just -1, leaves no point pulled out.
    if (index >= 0 && index < int(_points.size()))
        _exploded.insert(index);
    update();
}

void PointChart::setTitle(const QString &title, const TextStyle &style)
{
    _title = title;
    _titleStyle = style;
    update();
}

void PointChart::setLegend(const LegendSettings &settings)
{
    _legend = settings;
    emit laidOut();
    update();
}

void PointChart::setLegendItemsStacked(bool stacked)
{
    _legendStacked = stacked;
    update();
}

void PointChart::setPointVisible(int index, bool visible)
{
    // Setting the state a point already has does nothing, so a handler of pointVisibilityChanged
    // may set the same value again without an endless loop.
    if (index < 0 || index >= int(_points.size()) || isPointVisible(index) == visible)
        return;
    if (visible)
        _hidden.erase(index);
    else
        _hidden.insert(index);
    emit pointVisibilityChanged(index, visible);
    emit laidOut();
    update();
}

void PointChart::setSelection(const SelectionSettings &settings)
{
    _selection = settings;
    update();
}

void PointChart::selectPoint(int index, bool selected)
{
    if (index < 0 || index >= int(_points.size()) || bool(_selected.count(index)) == selected)
        return;
    if (selected) {
        // Without multiple selection the old choice is dropped first, which leaves exactly the new
        // point selected.
        if (!_selection.enableMultiSelect)
            _selected.clear();
        _selected.insert(index);
    } else {
        _selected.erase(index);
    }
    emit selectionChanged();
    update();
}

void PointChart::clearSelection()
{
    if (_selected.empty())
        return;
    _selected.clear();
    emit selectionChanged();
    update();
}

QColor PointChart::pointColor(int index) const
{
    const QColor own = _points[index].color;
    // The palette goes by position in _points, so hiding a point does not recolour the others.
    return own.isValid() ? own : paletteColor(seriesPalette(), index);
}

QColor PointChart::paintedColor(int index) const
{
    QColor c = selectionColor(_selected, index, _selection, pointColor(index));
    // The selection opacity multiplies the colour's own alpha: 0.5 at an opacity of 0.4 becomes
    // 0.2.
    c.setAlphaF(c.alphaF() * selectionOpacity(_selected, index, _selection));
    return c;
}

std::vector<QColor> PointChart::paintedColors() const
{
    std::vector<QColor> colors;
    for (int i = 0; i < int(_points.size()); ++i)
        colors.push_back(paintedColor(i));
    return colors;
}

std::vector<LegendEntry> PointChart::legendEntries() const
{
    std::vector<LegendEntry> entries;
    // Hidden points stay in the list, marked as not visible, because tapping their entry is how
    // they are brought back. The colours are those before selection, so the legend does not fade
    // with the slices.
    for (int i = 0; i < int(_points.size()); ++i)
        entries.push_back({_points[i].x, pointColor(i), legendIcon(), isPointVisible(i), i});
    return entries;
}

PointChartFrame PointChart::layoutFrame(const QSizeF &size) const
{
    PointChartFrame f;
    QRectF area = QRectF(QPointF(0, 0), size).marginsRemoved(chartMargins());
    if (!_title.isEmpty()) {
        const QFontMetricsF fm(_titleStyle.font());
        f.titleRect = QRectF(area.left(), area.top(), area.width(), fm.height());
        area.setTop(f.titleRect.bottom() + kTitleGap);
    }
    const auto entries = legendEntries();
    const bool acrossTopOrBottom =
        _legend.position == LegendPosition::Top || _legend.position == LegendPosition::Bottom;
    if (!(_legend.visible && _legendStacked && acrossTopOrBottom && !entries.empty())) {
        f.legend = LegendLayout::layout(_legend, entries, area, isRightToLeft(), _legendScroll);
        f.plotArea = LegendLayout::remainder(f.legend, area);
        return f;
    }
    // One item per line: flow the items into a column exactly as wide as the widest item.
    const QFontMetricsF fm(_legend.textStyle.font());
    double widest = 0;
    for (const auto &e : entries)
        widest = std::max(widest, _legend.iconSize.width() + _legend.padding + fm.horizontalAdvance(e.text));
    LegendSettings column = _legend;
    column.alignment = ChartAlignment::Near;
    column.overflowMode = LegendOverflowMode::Wrap;
    // Items that do not fit under each other wrap into a further column.
    for (int columns = 1; columns <= int(entries.size()); ++columns) {
        // With a widest item of 80 and an item padding of 10, three columns need 3 * 80 + 2 * 10 =
        // 260. The strip is centred in the area and never wider than it.
        const double width = std::min(columns * widest + (columns - 1) * _legend.itemPadding, area.width());
        const QRectF narrow(area.center().x() - width / 2, area.top(), width, area.height());
        f.legend = LegendLayout::layout(column, entries, narrow, isRightToLeft(), _legendScroll);
        // Stops at the first column count whose last item ends inside the items area, with half a
        // pixel allowed for rounding, or once the full width is used up. Visibility is tested
        // first, so the items of an invisible legend are not touched.
        if (!f.legend.visible || width >= area.width() ||
            f.legend.items.back().rect.bottom() <= f.legend.itemsRect.bottom() + 0.5)
            break;
    }
    // The legend was laid out in the narrow strip, so the plot is cut from the full area by hand;
    // this way it keeps its whole width.
    f.plotArea = area;
    if (f.legend.visible && f.legend.position == LegendPosition::Bottom)
        f.plotArea.setBottom(f.legend.rect.top() - kLegendGap);
    else if (f.legend.visible)
        f.plotArea.setTop(f.legend.rect.bottom() + kLegendGap);
    return f;
}

void PointChart::paintFrame(QPainter &painter, const PointChartFrame &f) const
{
    if (!_title.isEmpty()) {
        painter.save();
        painter.setFont(_titleStyle.font());
        painter.setPen(_titleStyle.color.isValid() ? _titleStyle.color : theme().text);
        painter.drawText(f.titleRect, Qt::AlignCenter, fittedText(_title, _titleStyle.font(), f.titleRect.width()));
        painter.restore();
    }
    paintLegend(painter, f.legend, _legend, theme(), isRightToLeft());
}

ChartHit PointChart::pointHit(int index, const QString &seriesName, QPointF anchor) const
{
    ChartHit hit;
    hit.seriesIndex = 0;
    hit.pointIndex = index;
    hit.seriesName = seriesName;
    hit.xText = _points[index].x;
    hit.yValue = _points[index].y;
    hit.color = pointColor(index);
    hit.anchor = anchor;
    return hit;
}

bool PointChart::handleChartPointer(const PointerEvent &event)
{
    if (event.type == PointerEvent::Type::Wheel) {
        const PointChartFrame f = layoutFrame(QSizeF(size()));
        // A wheel turn is consumed only over a legend that can scroll; elsewhere it is reported as
        // unhandled.
        if (!f.legend.visible || !f.legend.rect.contains(event.position) || f.legend.scrollExtent <= 0)
            return false;
        // Stays between 0 and the scroll extent: at an offset of 10, a delta of 120 gives -110 and
        // so 0.
        _legendScroll = std::clamp(_legendScroll - event.wheelDelta, 0.0, f.legend.scrollExtent);
        update();
        return true;
    }
    if (event.type != PointerEvent::Type::Tap)
        return false;
    const PointChartFrame f = layoutFrame(QSizeF(size()));
    // The legend is asked before the shapes, so a tap on an entry never also selects or pulls out
    // a point.
    const int item = LegendLayout::itemAt(f.legend, event.position);
    if (item >= 0) {
        // item counts the laid-out entries, while entry.index is the position in _points that the
        // setters expect.
        const int index = f.legend.items[item].entry.index;
        if (_legend.toggleSeriesVisibility)
            setPointVisible(index, !isPointVisible(index));
        // A copy: the handler may hand the chart new legend settings.
        if (const auto tapped = _legend.onLegendTapped)
            tapped({index, isPointVisible(index)});
        return true;
    }
    const int index = pointAt(event.position);
    if (index < 0)
        return false;
    if (applySelectionTap(_selected, index, _selection)) {
        emit selectionChanged();
        update();
    }
    // The hook runs before the signal, so handlers of pointTapped find the chart's own reaction
    // already made.
    pointTappedHook(index);
    emit pointTapped(index);
    return false; // the tooltip shows for the same tap
}

} // namespace charts
