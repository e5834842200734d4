#pragma once

#include "charts/circular/circular_label_layout.h"
#include "charts/circular/circular_types.h"
#include "charts/circular/slice_layout.h"
#include "charts/core/chart_text.h"
#include "charts/core/chart_view.h"
#include "charts/core/legend.h"

#include <set>

namespace charts {

// Everything a circular chart draws, laid out for one size.
struct CircularFrame {
    QRectF titleRect;
    LegendGeometry legend;
    QRectF plotArea;
    CircularLayout circle;
    std::vector<LabelPlacement> labels;
};

// A pie or doughnut chart: one circular series with its title, legend, data labels,
// tooltip (through the behaviours of the base) and slices pulled out on tap.
class CircularChart : public ChartView {
    Q_OBJECT
public:
    explicit CircularChart(QWidget *parent = nullptr);

    // Replaces the series; hidden points are shown again and the initial explode applies.
    void setSeries(CircularSeries series);
    const CircularSeries &series() const { return _series; }
    // The points as drawn: after grouping into one "Others" slice.
    const std::vector<CircularPoint> &points() const { return _points; }

    void setTitle(const QString &title, const TextStyle &style = TextStyle());
    QString title() const { return _title; }
    void setLegend(const LegendSettings &settings);
    const LegendSettings &legend() const { return _legend; }
    // A legend at the top or bottom with one item per line instead of a flowing row.
    void setLegendItemsStacked(bool stacked);
    // Centre of the circle as fractions of the plot area.
    void setCentre(CircularCentre centre);

    bool isPointVisible(int index) const { return !_hidden.count(index); }
    void setPointVisible(int index, bool visible);
    const std::set<int> &explodedPoints() const { return _exploded; }
    // Pulls out this slice alone (-1: none).
    void explodePoint(int index);

    // The layout for the widget's current size, finished (no animation).
    CircularFrame frame() const { return frameFor(QSizeF(size())); }
    CircularFrame frameFor(const QSizeF &size) const;
    QPointF circleCentre() const { return frame().circle.centre; }
    double circleRadius() const { return frame().circle.radius; }

    std::optional<ChartHit> hitTest(QPointF position) const override;
    QRectF plotArea() const override { return frame().plotArea; }

signals:
    void pointTapped(int index);
    void pointVisibilityChanged(int index, bool visible);

protected:
    void paintChart(QPainter &painter, const QSizeF &size, bool finished) const override;
    bool handleChartPointer(const PointerEvent &event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::vector<LegendEntry> legendEntries() const;
    QColor pointColor(int index) const;
    QFont labelFont() const;

    CircularSeries _series;
    std::vector<CircularPoint> _points;
    std::set<int> _hidden;
    std::set<int> _exploded;
    QString _title;
    TextStyle _titleStyle;
    LegendSettings _legend;
    bool _legendStacked = false;
    double _legendScroll = 0;
    CircularCentre _centre;
    bool _animationPending = false; // the series grows in when the chart is first shown
};

} // namespace charts
