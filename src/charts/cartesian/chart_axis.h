#pragma once

#include "charts/core/chart_text.h"

#include <QColor>
#include <QString>

#include <functional>
#include <vector>
#include <optional>

namespace charts {

// DateTimeCategory: each distinct date of the data takes one equal slot, in order.
enum class AxisKind { Numeric, Category, DateTime, Logarithmic, DateTimeCategory };
// How an automatic range is widened around the data.
enum class RangePadding { Auto, None, Normal, Round, Additional };
enum class AxisLabelPlacement { BetweenTicks, OnTicks };
enum class EdgeLabelPlacement { None, Shift, Hide };
enum class LabelIntersectAction { Hide, None, MultipleRows, Rotate45, Rotate90, Wrap, Trim };
enum class DateTimeIntervalType { Auto, Years, Months, Days, Hours, Minutes, Seconds, Milliseconds };
enum class TickPosition { Outside, Inside };
enum class AxisLabelPosition { Outside, Inside }; // of the plot area
enum class LabelAlignment { Start, Center, End }; // relative to the label's tick
// How numeric labels are written in the user's locale: as is, with digit
// grouping ("8,000"), compact ("7K", "80M"), as currency, or compact currency ("$7K").
enum class NumberStyle { Plain, Decimal, Compact, Currency, CompactCurrency };
enum class MultiLevelBorderType { Rectangle, WithoutTopAndBottom, SquareBrace, CurlyBrace };

// A label under several axis labels: from start to end (category slots on a
// category axis, else axis values), both included; level 0 is the row nearest the axis labels.
struct MultiLevelLabel {
    double start = 0;
    double end = 0;
    QString text;
    int level = 0;
};

// A stripe across the plot between two values of its axis, optionally limited on
// the other axis (a segment), with a text; it may repeat along the axis.
struct PlotBand {
    bool isVisible = true;
    std::optional<double> start; // unset: the axis minimum
    std::optional<double> end;   // unset: the axis maximum
    std::optional<double> associatedAxisStart; // limits on the other axis
    std::optional<double> associatedAxisEnd;
    QColor color = QColor(0x90, 0x90, 0x90, 0x40);
    double opacity = 1;
    QColor borderColor;
    double borderWidth = 0;
    QString text;
    TextStyle textStyle{10};
    std::optional<double> textAngle; // unset: 270 on a band of a horizontal axis, else 0
    ChartAlignment horizontalTextAlignment = ChartAlignment::Center;
    ChartAlignment verticalTextAlignment = ChartAlignment::Center;
    double horizontalTextPadding = 0; // moves the text right
    double verticalTextPadding = 0;   // moves the text up
    // Repeats every repeatEvery (in repeatType units on a date-time axis) until
    // repeatUntil; each copy is size wide (unset: end - start).
    bool isRepeatable = false;
    double repeatEvery = 1;
    DateTimeIntervalType repeatType = DateTimeIntervalType::Auto;
    std::optional<double> repeatUntil;
    std::optional<double> size;
    DateTimeIntervalType sizeType = DateTimeIntervalType::Auto;
    bool shouldRenderAboveSeries = false;
};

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

    // Where this axis crosses the other axis, in that axis' values; unset: at the plot edge.
    std::optional<double> crossesAt;
    bool placeLabelsNearAxisLine = true; // with crossesAt: labels follow the line, else stay at the edge
    bool arrangeByIndex = false;         // category axes: slot i holds every series' point i

    AxisLabelPlacement labelPlacement = AxisLabelPlacement::BetweenTicks; // category axes
    AxisLabelPosition labelPosition = AxisLabelPosition::Outside;
    LabelAlignment labelAlignment = LabelAlignment::Center;
    std::optional<double> labelsExtent; // fixed room for the labels across the axis
    EdgeLabelPlacement edgeLabelPlacement = EdgeLabelPlacement::None;
    LabelIntersectAction labelIntersectAction = LabelIntersectAction::Hide;
    double labelRotation = 0;
    double maximumLabelWidth = 0; // Wrap and Trim: 0 means the label's slot
    QString labelFormat;          // "{value}" stands for the value's text
    QString dateFormat;           // Qt date format; empty: chosen by the interval type
    int decimalPlaces = -1;       // -1: as many as the interval needs
    NumberStyle numberStyle = NumberStyle::Plain;
    QString currencySymbol; // empty: the locale's
    // Replaces the whole label text when set (compact numbers, currencies).
    std::function<QString(double value, const QString &text)> labelFormatter;
    TextStyle labelStyle{10};

    QString title;
    TextStyle titleStyle{12};

    double axisLineWidth = 1;
    QColor axisLineColor;
    double majorTickSize = 5;
    double majorTickWidth = 1;
    QColor majorTickColor; // invalid: the axis line colour
    QColor minorTickColor;
    TickPosition tickPosition = TickPosition::Outside;
    int minorTicksPerInterval = 0;
    double minorTickSize = 3;
    double minorTickWidth = 0.7;
    double majorGridWidth = 0.7;
    QColor majorGridColor;
    double minorGridWidth = 0.5;
    // Frames around each label (category axes: around each slot).
    double borderWidth = 0;
    QColor borderColor;

    std::vector<MultiLevelLabel> multiLevelLabels;
    MultiLevelBorderType multiLevelBorderType = MultiLevelBorderType::Rectangle;
    double multiLevelBorderWidth = 1;
    QColor multiLevelBorderColor;
    TextStyle multiLevelTextStyle{10};

    std::vector<PlotBand> plotBands;

    // The usual x axis hides its grid; the usual y axis its line and ticks.
    static ChartAxis usualX(AxisKind kind = AxisKind::Category);
    static ChartAxis usualY(AxisKind kind = AxisKind::Numeric);
};

} // namespace charts
