/*
 * Builds the monthly usage record from a server answer and hands its field table to the adapter
 * that stores it. Plain fields go through kFields; the table rows and the widgets are then added
 * by hand, because their JSON needs more than one rule. Each widget also yields a point list,
 * which may be empty, so chartData and chartSampleData keep the same length and order.
 */
#include "app/data/model/location/monthly_power_usage_model.h"

#include "app/data/model/location/annual_power_usage_model.h"
#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = MonthlyPowerUsageModel;

constexpr auto kFields = describe<M>(
    "MonthlyPowerUsageModel",
    //    member               JSON key          box  JSON rule          stored rule
    field(&M::title,           "title",          0,   json::orEmpty(),   box::required()),
    field(&M::status,          "status",         1,   json::orEmpty(),   box::required()),
    boxField(&M::tableData,                      2,                      box::orEmpty()),
    field(&M::isChartData,     "is_chart_data",  3,   json::orEmpty(),   box::orEmpty()),
    boxField(&M::chartData,                      4,                      box::orEmpty()),
    boxField(&M::chartSampleData,                5,                      box::orEmpty()));

// The month comparison's points: one per row, the two months' values with
// their dates.
std::vector<std::shared_ptr<ChartSampleData>> comparisonPoints(const DemoUsageModel &widget)
{
    std::vector<std::shared_ptr<ChartSampleData>> points;
    // Other kinds still give a list, an empty one: a different widget followed by a chart30 with
    // two rows gives lists of 0 and 2 points.
    if (widget.basicWidgetId != BasicWidgetId::chart30)
        return points;
    for (const auto &row : widget.data) {
        auto point = std::make_shared<ChartSampleData>();
        point->x = row->xaxisTitle();
        point->y = row->value();
        point->secondSeriesYValue = row->average();
        point->name1 = row->name1();
        point->name2 = row->name2();
        points.push_back(std::move(point));
    }
    return points;
}

void readWidget(const boost::json::value &element, MonthlyPowerUsageModel &model)
{
    // get_object() checks nothing itself, so a text or number must fail here first.
    if (!element.is_object())
        kFields.fail("chart_data", "holds a widget that is not an object");
    auto widget = std::make_shared<DemoUsageModel>(DemoUsageModel::fromJson(element.get_object()));
    // The points are read before the next line moves the pointer out of `widget`; swapped, this
    // would dereference null.
    model.chartSampleData.push_back(comparisonPoints(*widget));
    model.chartData.push_back(std::move(widget));
}

} // namespace

MonthlyPowerUsageModel MonthlyPowerUsageModel::fromJson(const boost::json::object &json)
{
    MonthlyPowerUsageModel model = kFields.fromJson(json);
    model.tableData = power_usage::objectRows(json, "table_data");
    const boost::json::value *chartData = json.if_contains("chart_data");
    // Table rows are already set here, so they survive an answer without a chart. Only an empty
    // text means no chart; any other text reaches readWidget and fails.
    if (!model.isChartData || !chartData || chartData->is_null() ||
        (chartData->is_string() && chartData->get_string().empty()))
        return model;
    // A single widget stands for a list of one.
    if (chartData->is_array()) {
        for (const boost::json::value &element : chartData->get_array())
            readWidget(element, model);
    } else {
        readWidget(*chartData, model);
    }
    return model;
}

MonthlyPowerUsageModelAdapter::MonthlyPowerUsageModelAdapter() : RecordAdapter(38, kFields) {}
