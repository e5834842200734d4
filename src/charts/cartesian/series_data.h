#pragma once

#include <QColor>
#include <QStringList>
#include <QVariant>

#include <limits>
#include <optional>
#include <vector>

namespace charts {

inline constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();

// One point as callers usually have it. x is a text (category), a date or date
// and time, or a number; an unset y is an empty point.
struct ChartPoint {
    QVariant x;
    std::optional<double> y;
    QColor color; // invalid: the series colour
};

// A series' values in columns, so that a million points cost two vectors.
struct SeriesData {
    std::vector<double> x;           // numbers, or dates as wall-clock milliseconds since the epoch
    QStringList categories;          // category texts, one per point, when the x values are texts
    std::vector<double> y;           // NaN is an empty point
    std::vector<QColor> pointColors; // optional; invalid entries take the series colour

    int size() const { return int(y.size()); }
    bool hasCategories() const { return !categories.isEmpty(); }
    QColor pointColor(int i) const { return i < int(pointColors.size()) ? pointColors[i] : QColor(); }

    void setPoints(const std::vector<ChartPoint> &points);
    // True when x is ascending; lets dense lines be reduced per pixel column.
    bool xAscending() const;

    static double fromDateTime(const QDateTime &dateTime);
    static QDateTime toDateTime(double value);
};

} // namespace charts
