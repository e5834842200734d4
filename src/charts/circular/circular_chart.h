#pragma once

#include "charts/circular/circular_label_layout.h"
#include "charts/circular/circular_types.h"
#include "charts/circular/point_chart.h"
#include "charts/circular/slice_layout.h"

#include <functional>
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

// Content placed in the circle: a box of widthPercent x heightPercent of the circle's
// diameter (or of half the plot area's shorter side), centred radiusPercent of the
// radius away from the centre in the direction angle (clockwise from twelve o'clock).
// paint draws into that box; a box of 0 % is a point that paint centres its content on.
struct CircularAnnotation {
    enum class SizeUnit { CircleDiameter, HalfShorterSide };

    double angle = 0;
    double radiusPercent = 0;
    double widthPercent = 50;
    double heightPercent = 50;
    SizeUnit sizeUnit = SizeUnit::CircleDiameter;
    // Drawn before the series (a raised disc that the ring lies on), not over it.
    bool behindSeries = false;
    std::function<void(QPainter &, const QRectF &)> paint;

    QRectF boxIn(QPointF centre, double radius, const QRectF &plotArea = {}) const;
};

// A pie, doughnut or radial bar chart: one circular series with its title, legend,
// data labels, tooltip (through the behaviours of the base), selection, slices pulled
// out on tap and content placed in the circle.
//
// \code
// auto *chart = new CircularChart;
// CircularSeries series;
// series.kind = CircularKind::RadialBar;
// series.maximumValue = 100;
// series.points = {{"Move", 65}, {"Exercise", 43}};
// chart->setSeries(series);
// \endcode
class CircularChart : public PointChart {
    Q_OBJECT
public:
    explicit CircularChart(QWidget *parent = nullptr);

    // Replaces the series; hidden points are shown again and the initial explode applies.
    void setSeries(CircularSeries series);
    const CircularSeries &series() const { return _series; }

    // Centre of the circle as fractions of the plot area.
    void setCentre(CircularCentre centre);
    void setCircularAnnotations(std::vector<CircularAnnotation> annotations);
    const std::vector<CircularAnnotation> &circularAnnotations() const { return _annotations; }
    CircularCentre centre() const { return _centre; }

    // The layout for the widget's current size, finished (no animation).
    CircularFrame frame() const { return frameFor(QSizeF(size())); }
    CircularFrame frameFor(const QSizeF &size) const;
    QPointF circleCentre() const { return frame().circle.centre; }
    double circleRadius() const { return frame().circle.radius; }

    std::optional<ChartHit> hitTest(QPointF position) const override;
    QRectF plotArea() const override { return frame().plotArea; }

protected:
    void paintChart(QPainter &painter, const QSizeF &size, bool finished) const override;
    int pointAt(QPointF position) const override;
    void pointTappedHook(int index) override;

private:
    QFont labelFont() const;
    void paintAnnotations(QPainter &painter, const CircularFrame &f, bool behindSeries) const;

    CircularSeries _series;
    CircularCentre _centre;
    std::vector<CircularAnnotation> _annotations;
};

} // namespace charts
