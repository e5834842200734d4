#pragma once

class QPainter;

namespace charts {

class ChartView;

// Something drawn above the series and below behaviour overlays (texts, shapes,
// images tied to data or pixel positions). Annotations are part of exported images.
class ChartAnnotation {
public:
    virtual ~ChartAnnotation() = default;
    virtual void paint(QPainter &painter, const ChartView &view) const = 0;
};

} // namespace charts
