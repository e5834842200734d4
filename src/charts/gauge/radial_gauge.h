#pragma once

#include "charts/core/chart_view.h"
#include "charts/gauge/gauge_layout.h"
#include "charts/gauge/radial_gauge_settings.h"

#include <QPointer>

class QVariantAnimation;

namespace charts {

// A radial gauge: title, circular scale, needle, range pointer and a text annotation.
class RadialGauge : public ChartView {
    Q_OBJECT
public:
    explicit RadialGauge(QWidget *parent = nullptr);
    ~RadialGauge() override;

    // Replaces everything shown and starts the entrance and range pointer animations.
    void setSettings(RadialGaugeSettings settings);
    const RadialGaugeSettings &settings() const { return _settings; }

    // The layout for the widget's current size.
    GaugeGeometry geometry() const { return geometryFor(QSizeF(size())); }
    GaugeGeometry geometryFor(const QSizeF &size) const;
    QRectF titleRect(const QSizeF &size) const;
    // How far the range pointer has grown towards its value (may pass 1 while it overshoots).
    double rangeProgress() const { return _rangeProgress; }

    std::optional<ChartHit> hitTest(QPointF) const override { return std::nullopt; }
    QRectF plotArea() const override;

protected:
    void paintChart(QPainter &painter, const QSizeF &size, bool finished) const override;
    void animationFinished() override;
    void showEvent(QShowEvent *event) override;

private:
    void startAnimations();
    QRectF plotAreaFor(const QSizeF &size) const;
    QFont labelFont() const;
    QFont annotationFont() const;
    QColor textColor(const QColor &own) const;
    void paintAxis(QPainter &painter, const GaugeGeometry &g) const;
    void paintRange(QPainter &painter, const GaugeGeometry &g, double progress) const;
    void paintNeedle(QPainter &painter, const GaugeGeometry &g) const;

    RadialGaugeSettings _settings;
    double _rangeProgress = 1.0;
    QPointer<QVariantAnimation> _rangeAnimation;
    bool _animationPending = false; // the gauge animates in when it is first shown
};

} // namespace charts
