#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

#include <limits>

namespace charts {

// A data point found under the pointer.
struct ChartHit {
    int seriesIndex = -1;
    int pointIndex = -1;
    QString seriesName;
    QString xText;     // the category, date or number as the x axis writes it
    double yValue = 0; // the point's own value (not its stacked position)
    // A band's other end (range areas), shown beside yValue; NaN: none.
    double lowValue = std::numeric_limits<double>::quiet_NaN();
    QColor color;   // the point's drawn colour
    QPointF anchor; // where a tooltip points to, in widget coordinates
};

} // namespace charts
