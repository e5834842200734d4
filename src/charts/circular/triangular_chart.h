#pragma once

#include "charts/circular/point_chart.h"
#include "charts/circular/triangular_layout.h"

namespace charts {

struct TriangularFrame {
    QRectF titleRect;
    LegendGeometry legend;
    QRectF plotArea;
    TriangularLayout shape;
    std::vector<LabelPlacement> labels;
};

// A funnel or pyramid chart: one series drawn as stacked segments, with the title,
// legend, tooltip, selection and data labels of the other point charts; a tap pulls
// a segment out where the series allows it.
//
// \code
// auto *chart = new TriangularChart;
// TriangularSeries series;
// series.kind = TriangularKind::Pyramid;
// series.points = {{"Walnuts", 654}, {"Almonds", 575}};
// chart->setSeries(series);
// \endcode
class TriangularChart : public PointChart {
    Q_OBJECT
public:
    explicit TriangularChart(QWidget *parent = nullptr);

    void setSeries(TriangularSeries series);
    const TriangularSeries &series() const { return _series; }

    TriangularFrame frame() const { return frameFor(QSizeF(size())); }
    TriangularFrame frameFor(const QSizeF &size) const;

    std::optional<ChartHit> hitTest(QPointF position) const override;
    QRectF plotArea() const override { return frame().plotArea; }

protected:
    void paintChart(QPainter &painter, const QSizeF &size, bool finished) const override;
    int pointAt(QPointF position) const override;
    void pointTappedHook(int index) override;
    LegendIconType legendIcon() const override { return LegendIconType::Rectangle; }

private:
    QFont labelFont() const;

    TriangularSeries _series;
};

} // namespace charts
