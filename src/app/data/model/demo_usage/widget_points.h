#pragma once

// The widgets of a dashboard, frame, slide or snapshot answer ("chart_data")
// with one chart point list per widget, as the cartesian charts read them.
//
// "chart_data" is read only when "is_chart_data" is true and it is neither
// missing, null nor the empty text; a single widget object counts as a list
// of one. Every element must be a widget object, else the answer fails
// (record::JsonError).

#include "app/data/model/chart_sample/chart_sample_data.h"
#include "app/data/model/demo_usage/demo_usage_model.h"

#include <boost/json/object.hpp>

#include <memory>
#include <vector>

namespace widget_points {

using Widgets = std::vector<std::shared_ptr<DemoUsageModel>>;
using PointLists = std::vector<std::vector<std::shared_ptr<ChartSampleData>>>;

// Which row values become a point's y and yValue.
enum class Rule {
    // Snapshots, full-screen records and refresh answers: chart3 to chart5
    // daily value, chart6 people-capacity value, every other kind day total
    // and night total.
    snapshot,
    // Definitions: as snapshots, but chart6 takes the area value, and the
    // kinds the chart builder draws from the widget's own data (gauges, pies,
    // texts, pictures, ...) get no points.
    definition,
};

struct Read {
    Widgets widgets;
    PointLists points;
};

// recordName names the record in a failure.
Read read(const boost::json::object &json, Rule rule, const char *recordName);

// The points of one widget's rows.
std::vector<std::shared_ptr<ChartSampleData>> pointsOf(const DemoUsageModel &widget, Rule rule);

} // namespace widget_points
