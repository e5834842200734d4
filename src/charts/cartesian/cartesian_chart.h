#pragma once

#include "charts/cartesian/cartesian_description.h"
#include "charts/cartesian/cartesian_layout.h"
#include "charts/core/chart_view.h"

#include <optional>

namespace charts {

// A cartesian chart widget: holds its description, lays it out for its size,
// paints it, animates it and answers pointer events.
class CartesianChart : public ChartView {
    Q_OBJECT
public:
    explicit CartesianChart(QWidget *parent = nullptr);

    // A new description; once the chart is shown, series tween from their
    // current values to the new ones.
    void setDescription(CartesianChartDescription description);
    const CartesianChartDescription &description() const { return _chart; }

    // Shows or hides a series (what a legend tap does).
    void setSeriesVisible(int seriesIndex, bool visible);

    // The geometry at the widget's size, as currently shown.
    const CartesianGeometry &chartGeometry() const;
    // The finished geometry at any size (no animation).
    CartesianGeometry layoutAt(const QSizeF &size) const;

    std::optional<ChartHit> hitTest(QPointF position) const override;
    std::optional<QPointF> dataToPixel(double x, double y, const QString &xAxisName = {},
                                       const QString &yAxisName = {}) const override;
    QRectF plotArea() const override;

protected:
    void paintChart(QPainter &painter, const QSizeF &size, bool finished) const override;
    bool handleChartPointer(const PointerEvent &event) override;
    void animationFinished() override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    CartesianLayoutOptions options(const QSizeF &size, bool finished) const;
    QString xText(int seriesIndex, int pointIndex) const;
    void invalidate();
    int longestAnimation() const;

    CartesianChartDescription _chart;
    mutable std::optional<CartesianGeometry> _cache;
    mutable double _cacheProgress = -1;
    std::vector<std::vector<double>> _fromY;
    bool _entrance = false;
    bool _shownOnce = false;
    double _legendScroll = 0;
};

} // namespace charts
