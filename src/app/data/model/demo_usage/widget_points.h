#pragma once

// The widgets of a dashboard, frame, slide or snapshot answer ("chart_data")
// with one chart point list per widget, as the cartesian charts read them.
//
// "chart_data" is read only when "is_chart_data" is true and it is neither
// missing, null nor the empty text; a single widget object counts as a list
// of one. Every element must be a widget object, else the answer fails
// (record::JsonError).
//
// Every record that turns widget rows into points (dashboards, alerts, the
// water-leakage report) reads a row the same way, by the widget's kind, from
// the value fields rows of that kind carry (rowPoint).

#include "app/data/model/chart_sample/chart_sample_data.h"
#include "app/data/model/demo_usage/demo_usage_model.h"

#include <boost/json/object.hpp>

#include <memory>
#include <vector>

namespace widget_points {

using Widgets = std::vector<std::shared_ptr<DemoUsageModel>>;
using PointLists = std::vector<std::vector<std::shared_ptr<ChartSampleData>>>;

// Which row values chart6 plots, and which kinds get points at all.
enum class Rule {
    // Snapshots, full-screen records, refresh answers and alerts: chart6 takes
    // the people-capacity value.
    snapshot,
    // Definitions: chart6 takes the area value, and the kinds the chart
    // builder draws from the widget's own data (gauges, pies, texts,
    // pictures, ...) get no points.
    definition,
};

struct Read {
    Widgets widgets;
    PointLists points;
};

// The kinds the chart builder draws as cartesian charts from the points of
// their rows (the one list of them: the builder and the definitions read it).
bool plotsRowPoints(BasicWidgetId kind);

// Whether a chart30 widget's rows are readings of one period by day and by
// night (each row a date with its two totals) rather than a comparison of two
// months: true when it has rows and every one is such a reading.
bool readsDayAndNight(const DemoUsageModel &widget);

// recordName names the record in a failure.
Read read(const boost::json::object &json, Rule rule, const char *recordName);
// The widgets alone, for a record that builds their points when asked
// (pointsOf(widgets, rule)).
Widgets readWidgets(const boost::json::object &json, const char *recordName);

// One point list per widget.
PointLists pointsOf(const Widgets &widgets, Rule rule);

// The points of one widget's rows, one per row; values the server sent as
// number text are read as numbers, anything else that is no number is no value.
std::vector<std::shared_ptr<ChartSampleData>> pointsOf(const DemoUsageModel &widget, Rule rule);

// The point of one row of a widget of this kind, its values as the row holds
// them (the caller decides what a value that is no number means):
//   chart1, chart2 and kinds without axes: date, day total, night total (yValue)
//   chart3 to chart5: date, daily value;  chart6: date, area or people value
//   chart7: x-axis title, value, average (secondSeriesYValue), name (text)
//   chart29: date, value
//   chart30: x-axis title, value, average (secondSeriesYValue), name1, name2;
//            rows that carry a date instead (day and night readings) give
//            the day total and the night total as the two series
//   chart31: x-axis title, value1, value2 (y1), value3 (y2)
//   chart8, chart33: the category only; their stacks are dynamicPointsOf and
//            groupedPointsOf.
// The category is the first of the row's x-axis title, year-month and date
// that is not empty (a date shown as month-day), so a row never loses its column.
ChartSampleData rowPoint(const DemoUsageModelData &row, BasicWidgetId kind, Rule rule = Rule::snapshot);

// chart8: one point per row, its category and its value list ("val_i").
std::vector<std::shared_ptr<ChartDynamicSampleData>> dynamicPointsOf(const DemoUsageModel &widget);
// chart33: one point per row, its category and its in and out value lists.
std::vector<std::shared_ptr<GroupedChartDynamicSampleData>> groupedPointsOf(const DemoUsageModel &widget);

} // namespace widget_points
