#pragma once

#include "charts/circular/circular_types.h"
#include "charts/core/chart_selection.h"
#include "charts/core/chart_text.h"
#include "charts/core/chart_view.h"
#include "charts/core/legend.h"

#include <set>

namespace charts {

// The title, legend and plot area of a chart whose legend lists its points.
struct PointChartFrame {
    QRectF titleRect;
    LegendGeometry legend;
    QRectF plotArea;
};

// Base of the charts that draw one shape per point (pie, doughnut, radial bar,
// funnel, pyramid): the title, a legend of the points whose taps hide and show
// them, the wheel scroll of that legend, and point selection on tap.
class PointChart : public ChartView {
    Q_OBJECT
public:
    explicit PointChart(QWidget *parent = nullptr);

    // The points as drawn (after any grouping).
    const std::vector<CircularPoint> &points() const { return _points; }

    void setTitle(const QString &title, const TextStyle &style = TextStyle());
    QString title() const { return _title; }
    void setLegend(const LegendSettings &settings);
    const LegendSettings &legend() const { return _legend; }
    // A legend at the top or bottom with one item per line instead of a flowing row.
    void setLegendItemsStacked(bool stacked);

    const std::set<int> &explodedPoints() const { return _exploded; }
    // Pulls out this point alone (-1: none).
    void explodePoint(int index);

    bool isPointVisible(int index) const { return !_hidden.count(index); }
    void setPointVisible(int index, bool visible);

    // Selection: taps select as the settings say; selectPoint works whether or not taps may.
    void setSelection(const SelectionSettings &settings);
    const SelectionSettings &selection() const { return _selection; }
    const std::set<int> &selectedPoints() const { return _selected; }
    void selectPoint(int index, bool selected = true);
    void clearSelection();

signals:
    void pointTapped(int index);
    void pointVisibilityChanged(int index, bool visible);
    void selectionChanged();

protected:
    // New points: hidden points are shown again, the selection is cleared, the point at
    // explodeIndex (if any) is pulled out and the entrance runs over animationMs (once
    // the chart is shown).
    void setDrawnPoints(std::vector<CircularPoint> points, int explodeIndex, int animationMs);
    void showEvent(QShowEvent *event) override;
    QColor pointColor(int index) const;
    // The colour a point is painted in: its own, changed by the selection.
    QColor paintedColor(int index) const;
    std::vector<QColor> paintedColors() const;
    std::vector<LegendEntry> legendEntries() const;
    // Title and legend laid out for size; the rest is the plot area.
    PointChartFrame layoutFrame(const QSizeF &size) const;
    void paintFrame(QPainter &painter, const PointChartFrame &frame) const;
    // The index under position of the chart's shapes, or -1.
    virtual int pointAt(QPointF position) const = 0;
    virtual LegendIconType legendIcon() const { return LegendIconType::Circle; }
    // A hit on point index with the tooltip anchored at anchor.
    ChartHit pointHit(int index, const QString &seriesName, QPointF anchor) const;
    // Legend wheel and taps, then selection; a tap on a point emits pointTapped.
    bool handleChartPointer(const PointerEvent &event) override;
    // Reaction of the chart kind to a tap on a point (pulling a slice out).
    virtual void pointTappedHook(int) {}

private:
    std::vector<CircularPoint> _points;
    std::set<int> _hidden;
    std::set<int> _selected;
    std::set<int> _exploded;
    SelectionSettings _selection;
    int _animationMs = 0;
    bool _animationPending = false; // the points grow in when the chart is first shown
    QString _title;
    TextStyle _titleStyle;
    LegendSettings _legend;
    bool _legendStacked = false;
    double _legendScroll = 0;
};

} // namespace charts
