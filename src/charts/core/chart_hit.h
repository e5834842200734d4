#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

#include <limits>
#include <optional>

namespace charts {

// The prices of one bar of a financial series; hi-lo bars have no open and close (NaN).
struct PriceValues {
    double open = std::numeric_limits<double>::quiet_NaN();
    double high = std::numeric_limits<double>::quiet_NaN();
    double low = std::numeric_limits<double>::quiet_NaN();
    double close = std::numeric_limits<double>::quiet_NaN();
};

// A data point found under the pointer.
struct ChartHit {
    int seriesIndex = -1;
    int pointIndex = -1;
    QString seriesName;
    QString xText;     // the category, date or number as the x axis writes it
    double yValue = 0; // the point's own value (not its stacked position)
    // A band's other end (range areas), shown beside yValue; NaN: none.
    double lowValue = std::numeric_limits<double>::quiet_NaN();
    std::optional<PriceValues> prices; // a financial series' bar
    QColor color;   // the point's drawn colour
    QPointF anchor; // where a tooltip points to, in widget coordinates
};

} // namespace charts
