#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

namespace charts {

// A data point found under the pointer.
struct ChartHit {
    int seriesIndex = -1;
    int pointIndex = -1;
    QString seriesName;
    QString xText;     // the category, date or number as the x axis writes it
    double yValue = 0; // the point's own value (not its stacked position)
    QColor color;      // the point's drawn colour
    QPointF anchor;    // where a tooltip points to, in widget coordinates
};

} // namespace charts
