#pragma once

#include "charts/core/chart_text.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace charts {

enum class AxisKind { Numeric, Category, DateTime, Logarithmic };
// How an automatic range is widened around the data.
enum class RangePadding { Auto, None, Normal, Round, Additional };
enum class AxisLabelPlacement { BetweenTicks, OnTicks };
enum class EdgeLabelPlacement { None, Shift, Hide };
enum class LabelIntersectAction { Hide, None, MultipleRows, Rotate45, Rotate90, Wrap, Trim };
enum class DateTimeIntervalType { Auto, Years, Months, Days, Hours, Minutes, Seconds, Milliseconds };
enum class TickPosition { Outside, Inside };

// Description of one axis. An axis with a name is found by series through that name;
// the chart's primary axes need none.
struct ChartAxis {
    AxisKind kind = AxisKind::Numeric;
    QString name;
    bool isVisible = true;
    bool opposedPosition = false;
    bool isInversed = false;

    // Range; unset values are automatic. DateTime values are milliseconds since the
    // epoch of wall-clock time; Category values are slot indices.
    std::optional<double> minimum;
    std::optional<double> maximum;
    std::optional<double> interval; // Logarithmic: in powers of logBase
    RangePadding rangePadding = RangePadding::Auto;
    DateTimeIntervalType intervalType = DateTimeIntervalType::Auto;
    double logBase = 10;
    // Labels aimed at per 100 px; unset: 3 on a vertical axis, 1.6 on a horizontal one.
    std::optional<double> maximumLabels;

    AxisLabelPlacement labelPlacement = AxisLabelPlacement::BetweenTicks; // category axes
    EdgeLabelPlacement edgeLabelPlacement = EdgeLabelPlacement::None;
    LabelIntersectAction labelIntersectAction = LabelIntersectAction::Hide;
    double labelRotation = 0;
    double maximumLabelWidth = 0; // Wrap and Trim: 0 means the label's slot
    QString labelFormat;          // "{value}" stands for the value's text
    QString dateFormat;           // Qt date format; empty: chosen by the interval type
    int decimalPlaces = -1;       // -1: as many as the interval needs
    // Replaces the whole label text when set (compact numbers, currencies).
    std::function<QString(double value, const QString &text)> labelFormatter;
    TextStyle labelStyle{10};

    QString title;
    TextStyle titleStyle{12};

    double axisLineWidth = 1;
    QColor axisLineColor;
    double majorTickSize = 5;
    double majorTickWidth = 1;
    TickPosition tickPosition = TickPosition::Outside;
    int minorTicksPerInterval = 0;
    double minorTickSize = 3;
    double minorTickWidth = 0.7;
    double majorGridWidth = 0.7;
    QColor majorGridColor;
    double minorGridWidth = 0.5;

    // The usual x axis hides its grid; the usual y axis its line and ticks.
    static ChartAxis usualX(AxisKind kind = AxisKind::Category);
    static ChartAxis usualY(AxisKind kind = AxisKind::Numeric);
};

} // namespace charts
