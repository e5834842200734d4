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
    std::optional<double> y; // range and financial kinds: the high value
    QColor color;            // invalid: the series colour
    std::optional<double> low;
    std::optional<double> open;
    std::optional<double> close;
    std::optional<double> size; // bubble size
};

// A series' values in columns, so that a million points cost two vectors.
struct SeriesData {
    std::vector<double> x;           // numbers, or dates as wall-clock milliseconds since the epoch
    QStringList categories;          // category texts, one per point, when the x values are texts
    std::vector<double> y;           // NaN is an empty point
    std::vector<QColor> pointColors; // optional; invalid entries take the series colour
    // Further values of the kinds that need them; y is then the high value.
    std::vector<double> low;   // range, hi-lo and candle kinds
    std::vector<double> open;  // hi-lo open-close and candle
    std::vector<double> close; // hi-lo open-close and candle
    std::vector<double> sizes; // bubble

    int size() const { return int(y.size()); }
    bool hasCategories() const { return !categories.isEmpty(); }
    QColor pointColor(int i) const { return i < int(pointColors.size()) ? pointColors[i] : QColor(); }
    // Value i of one of the further columns, NaN where it has none.
    static double at(const std::vector<double> &column, int i)
    {
        return i >= 0 && i < int(column.size()) ? column[size_t(i)] : kEmpty;
    }

    void setPoints(const std::vector<ChartPoint> &points);
    // True when x is ascending; lets dense lines be reduced per pixel column.
    bool xAscending() const;

    static double fromDateTime(const QDateTime &dateTime);
    static QDateTime toDateTime(double value);
};

} // namespace charts
