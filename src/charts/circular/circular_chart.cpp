#include "charts/circular/circular_chart.h"

#include "charts/circular/circular_painter.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace charts {

namespace {

constexpr double kTitleGap = 5; // between the title and what follows
constexpr double kLegendGap = 8;

} // namespace

CircularChart::CircularChart(QWidget *parent) : ChartView(parent) {}

void CircularChart::setSeries(CircularSeries series)
{
    _series = std::move(series);
    _points = drawnPoints(_series);
    _hidden.clear();
    _exploded.clear();
    if (_series.explodeIndex >= 0 && _series.explodeIndex < int(_points.size()))
        _exploded.insert(_series.explodeIndex);
    _legendScroll = 0;
    _animationPending = !isVisible();
    if (!_animationPending)
        startAnimation(_series.animationMs);
    emit laidOut();
    update();
}

void CircularChart::setTitle(const QString &title, const TextStyle &style)
{
    _title = title;
    _titleStyle = style;
    update();
}

void CircularChart::setLegend(const LegendSettings &settings)
{
    _legend = settings;
    update();
}

void CircularChart::setLegendItemsStacked(bool stacked)
{
    _legendStacked = stacked;
    update();
}

void CircularChart::setCentre(CircularCentre centre)
{
    _centre = centre;
    update();
}

void CircularChart::setPointVisible(int index, bool visible)
{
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

void CircularChart::explodePoint(int index)
{
    _exploded.clear();
    if (index >= 0 && index < int(_points.size()))
        _exploded.insert(index);
    update();
}

QColor CircularChart::pointColor(int index) const
{
    const QColor own = _points[index].color;
    return own.isValid() ? own : paletteColor(seriesPalette(), index);
}

QFont CircularChart::labelFont() const
{
    TextStyle style;
    style.fontSize = _series.dataLabels.fontSize;
    return style.font();
}

std::vector<LegendEntry> CircularChart::legendEntries() const
{
    std::vector<LegendEntry> entries;
    for (int i = 0; i < int(_points.size()); ++i)
        entries.push_back({_points[i].x, pointColor(i), LegendIconType::Circle, isPointVisible(i), i});
    return entries;
}

CircularFrame CircularChart::frameFor(const QSizeF &size) const
{
    CircularFrame f;
    QRectF area = QRectF(QPointF(0, 0), size).marginsRemoved(chartMargins());
    if (!_title.isEmpty()) {
        const QFontMetricsF fm(_titleStyle.font());
        f.titleRect = QRectF(area.left(), area.top(), area.width(), fm.height());
        area.setTop(f.titleRect.bottom() + kTitleGap);
    }
    const auto entries = legendEntries();
    const bool acrossTopOrBottom =
        _legend.position == LegendPosition::Top || _legend.position == LegendPosition::Bottom;
    if (_legend.visible && _legendStacked && acrossTopOrBottom && !entries.empty()) {
        // One item per line: flow the items into a column exactly as wide as the widest item.
        const QFontMetricsF fm(_legend.textStyle.font());
        double widest = 0;
        for (const auto &e : entries)
            widest =
                std::max(widest, _legend.iconSize.width() + _legend.padding + fm.horizontalAdvance(e.text));
        LegendSettings column = _legend;
        column.alignment = ChartAlignment::Near;
        column.overflowMode = LegendOverflowMode::Wrap;
        // Items that do not fit under each other wrap into a further column.
        for (int columns = 1; columns <= int(entries.size()); ++columns) {
            const double width =
                std::min(columns * widest + (columns - 1) * _legend.itemPadding, area.width());
            const QRectF narrow(area.center().x() - width / 2, area.top(), width, area.height());
            f.legend = LegendLayout::layout(column, entries, narrow, isRightToLeft(), _legendScroll);
            if (!f.legend.visible || width >= area.width() ||
                f.legend.items.back().rect.bottom() <= f.legend.itemsRect.bottom() + 0.5)
                break;
        }
        f.plotArea = area;
        if (f.legend.visible && f.legend.position == LegendPosition::Bottom)
            f.plotArea.setBottom(f.legend.rect.top() - kLegendGap);
        else if (f.legend.visible)
            f.plotArea.setTop(f.legend.rect.bottom() + kLegendGap);
    } else {
        f.legend = LegendLayout::layout(_legend, entries, area, isRightToLeft(), _legendScroll);
        f.plotArea = LegendLayout::remainder(f.legend, area);
    }
    f.circle = layoutSlices(_series, _points, f.plotArea, _centre, _hidden, _exploded);
    const QFont font = labelFont();
    f.labels = layoutLabels(
        f.circle, _points, _series.dataLabels,
        [&font](const QString &text) {
            const QFontMetricsF fm(font);
            return fm.boundingRect(QRectF(0, 0, 1e4, 1e4), Qt::AlignCenter, text).size() + QSizeF(4, 2);
        },
        f.plotArea);
    return f;
}

std::optional<ChartHit> CircularChart::hitTest(QPointF position) const
{
    const CircularFrame f = frame();
    const int index = sliceAt(f.circle, _series.corners, position);
    if (index < 0)
        return std::nullopt;
    const SliceGeometry &s = f.circle.slices[index];
    ChartHit hit;
    hit.seriesIndex = 0;
    hit.pointIndex = index;
    hit.seriesName = _series.name;
    hit.xText = _points[index].x;
    hit.yValue = _points[index].y;
    hit.color = pointColor(index);
    const double r = s.innerRadius > 0 ? (s.innerRadius + s.outerRadius) / 2 : s.outerRadius * 0.6;
    hit.anchor = pointOnCircle(s.centre, r, s.midAngle());
    return hit;
}

void CircularChart::showEvent(QShowEvent *event)
{
    ChartView::showEvent(event);
    if (_animationPending) {
        _animationPending = false;
        startAnimation(_series.animationMs);
    }
}

bool CircularChart::handleChartPointer(const PointerEvent &event)
{
    if (event.type == PointerEvent::Type::Wheel) {
        const CircularFrame f = frame();
        if (!f.legend.visible || !f.legend.rect.contains(event.position) || f.legend.scrollExtent <= 0)
            return false;
        _legendScroll = std::clamp(_legendScroll - event.wheelDelta, 0.0, f.legend.scrollExtent);
        update();
        return true;
    }
    if (event.type != PointerEvent::Type::Tap)
        return false;
    const CircularFrame f = frame();
    const int item = LegendLayout::itemAt(f.legend, event.position);
    if (item >= 0) {
        if (_legend.toggleSeriesVisibility) {
            const int index = f.legend.items[item].entry.index;
            setPointVisible(index, !isPointVisible(index));
        }
        return true;
    }
    const int index = sliceAt(f.circle, _series.corners, event.position);
    if (index < 0)
        return false;
    if (_series.explode && !_series.explodeAll)
        explodePoint(_exploded.count(index) ? -1 : index);
    emit pointTapped(index);
    return false; // the tooltip shows for the same tap
}

void CircularChart::paintChart(QPainter &painter, const QSizeF &size, bool finished) const
{
    const CircularFrame f = frameFor(size);
    const double progress = finished ? 1.0 : animationProgress();
    // Exports paint on an image, which knows nothing of the widget's direction.
    painter.setLayoutDirection(layoutDirection());
    if (!_title.isEmpty()) {
        painter.setFont(_titleStyle.font());
        painter.setPen(_titleStyle.color.isValid() ? _titleStyle.color : theme().text);
        painter.drawText(f.titleRect, Qt::AlignCenter, _title);
    }
    std::vector<QColor> colors;
    for (int i = 0; i < int(_points.size()); ++i)
        colors.push_back(pointColor(i));
    CircularPaintInput input{_series, _points, colors, theme(), labelFont()};
    paintSlices(painter, input, growToProgress(f.circle, progress));
    // Labels appear once the slices stand where they point to.
    if (progress >= 1.0)
        paintDataLabels(painter, input, f.labels);
    paintLegend(painter, f.legend, _legend, theme(), isRightToLeft());
}

} // namespace charts
