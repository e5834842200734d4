#pragma once

#include "charts/cartesian/chart_axis.h"
#include "charts/core/number_format.h"

#include <QStringList>

#include <limits>
#include <optional>
#include <vector>

namespace charts {

// The span of the data an axis must show.
struct DataRange {
    double minimum = std::numeric_limits<double>::infinity();
    double maximum = -std::numeric_limits<double>::infinity();

    void include(double value);
    bool isValid() const { return minimum <= maximum; }
};

struct AxisLabelValue {
    double value = 0;
    QString text;
};

// Range, interval, ticks and label texts of one axis, before any pixel layout
// beyond its length.
struct AxisScale {
    double minimum = 0;
    double maximum = 1;
    double interval = 1; // Logarithmic: powers; DateTime: units of intervalType
    DateTimeIntervalType intervalType = DateTimeIntervalType::Auto;
    std::vector<double> majorTicks;
    std::vector<double> minorTicks;
    std::vector<AxisLabelValue> labels;
};

struct ScaleInput {
    DataRange data;
    QStringList categories; // category axes
    double length = 0;      // pixels along the axis
    bool vertical = false;
    bool valueAxis = false;            // a y axis: automatic padding rounds to the interval
    std::vector<double> categoryDates; // date-time category axes: each slot's date
    // Numeric axes: the value the labels step from. Unset, it is the axis's own
    // minimum when one is set (a range of 3 to 21 by 6 reads 3, 9, 15, 21), else
    // zero. A zoomed window passes the whole axis's origin so its labels stay on
    // the same steps.
    std::optional<double> tickOrigin;
    // A zoomed window into the whole range: date-time labels keep to whole units.
    bool window = false;
};

// The 1, 2, 5, 10 x 10^n step that splits delta into at most desiredCount intervals.
double niceInterval(double delta, double desiredCount);
// Labels aimed at for an axis of this length (about 3 per 100 px vertical, 1.6 horizontal;
// a short horizontal axis whose colliding labels take rows or turn aims at up to twice
// as many, at most 6).
double desiredIntervalCount(const ChartAxis &axis, double length, bool vertical);

// A wall-clock time in milliseconds moved by count calendar units (months and
// years keep the day of the month where it exists).
double addDateTimeUnits(double milliseconds, DateTimeIntervalType type, int count);

AxisScale computeAxisScale(const ChartAxis &axis, const ScaleInput &input, const NumberFormatter &format);

} // namespace charts
