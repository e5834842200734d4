#pragma once

class QPainter;

namespace charts {

class ChartView;

// Where an annotation is drawn: above the series (and below behaviour overlays),
// or behind them, over the plot's background and grid (a watermark).
enum class AnnotationLayer { AboveSeries, BehindSeries };

// Something drawn with the chart (texts, shapes, images tied to data or pixel
// positions). Annotations are part of exported images.
class ChartAnnotation {
public:
    virtual ~ChartAnnotation() = default;
    virtual void paint(QPainter &painter, const ChartView &view) const = 0;

    AnnotationLayer layer = AnnotationLayer::AboveSeries;
};

} // namespace charts
