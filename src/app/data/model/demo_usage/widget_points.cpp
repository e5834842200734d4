/*
 * Turns the rows of widgets into the points that charts draw, and reads a record's widgets
 * together with their points. The read function calls readWidgets, then pointsOf for the list,
 * which calls pointsOf for each widget, rowPoint for each row and number for each plotted value.
 * The kind decides which row fields a point takes, and the rule can narrow that choice. Wrong JSON
 * types throw while the widgets are read; later, a value that is no number just becomes null. The
 * dynamic and grouped forms are separate paths that carry whole lists and look at neither kind nor
 * rule.
 */
#include "app/data/model/demo_usage/widget_points.h"

#include "app/data/record/json_codec.h"
#include "app/helpers/time_functions.h"

#include <algorithm>
#include <string>

namespace widget_points {
namespace {

using boxstore::Value;

// A point value as the chart store keeps it: a number, or null. A number the
// server sent as text is read as one; anything else is no value.
Value number(const Value &value)
{
    switch (value.kind()) {
    case Value::Kind::Int:
    case Value::Kind::Real:
        return value;
    case Value::Kind::Text:
        // Spaces around the number are allowed, so " 12 " gives the integer 12. A text that does
        // not parse gives null and raises no error.
        return record::json::parseNumberText(value.toText().trimmed(), true).value_or(Value());
    default:
        return Value();
    }
}

// A text of spaces counts as empty, but a number does not, not even 0.
bool isEmpty(const Value &value)
{
    return value.isNull() || (value.kind() == Value::Kind::Text && value.toText().trimmed().isEmpty());
}

// The row's column: its x-axis title, else its year-month, else its date
// (shown as month-day).
Value categoryOf(const DemoUsageModelData &row)
{
    if (!isEmpty(row.xaxisTitle()))
        return row.xaxisTitle();
    if (!isEmpty(row.yearMonth()))
        return row.yearMonth();
    // Tests the kind and not isEmpty, so a blank date text is passed to getDate too.
    if (row.date().kind() == Value::Kind::Text)
        return Value(time_functions::getDate(row.date().toText()));
    // A row with no date at all gets a null text as its category, not a null value.
    return row.date().isNull() ? Value(QString()) : row.date();
}

// A month comparison row names its day and the two dates; a day and night
// reading names none of them (it carries a date).
bool isDayAndNightRow(const DemoUsageModelData &row)
{
    // yearMonth is not looked at, so a row with a year-month and no names still counts as a day
    // and night reading.
    return isEmpty(row.xaxisTitle()) && row.name1().isEmpty() && row.name2().isEmpty();
}

} // namespace

bool readsDayAndNight(const DemoUsageModel &widget)
{
    // The first test is needed because all_of is true for an empty list. A single null row makes
    // the answer false.
    return !widget.data.empty() && std::all_of(widget.data.begin(), widget.data.end(),
                                               [](const auto &row) { return row && isDayAndNightRow(*row); });
}

// Under Rule::definition, pointsOf gives no points for kinds outside this list. A new kind
// therefore needs an entry here as well as a case in rowPoint, unless the default there suits it,
// as it does chart1 and chart2.
bool plotsRowPoints(BasicWidgetId kind)
{
    switch (kind) {
    case BasicWidgetId::chart1:
    case BasicWidgetId::chart2:
    case BasicWidgetId::chart3:
    case BasicWidgetId::chart4:
    case BasicWidgetId::chart5:
    case BasicWidgetId::chart6:
    case BasicWidgetId::chart7:
    case BasicWidgetId::chart8:
    case BasicWidgetId::chart29:
    case BasicWidgetId::chart30:
    case BasicWidgetId::chart31:
    case BasicWidgetId::chart33:
        return true;
    default:
        return false;
    }
}

// Values are taken over as the row has them, possibly as texts; pointsOf makes them numbers
// afterwards, so a direct caller has to do that itself. Fields a case does not set keep the
// defaults of ChartSampleData.
ChartSampleData rowPoint(const DemoUsageModelData &row, BasicWidgetId kind, Rule rule)
{
    ChartSampleData point;
    point.x = categoryOf(row);
    switch (kind) {
    case BasicWidgetId::chart3:
    case BasicWidgetId::chart4:
    case BasicWidgetId::chart5:
        point.y = row.dailyValue();
        break;
    case BasicWidgetId::chart6:
        // The one place where the rule changes a value: area under Rule::definition, people
        // capacity otherwise.
        point.y = rule == Rule::definition ? row.areaDailyValue() : row.peopleCapacityDailyValue();
        break;
    case BasicWidgetId::chart7:
        point.y = row.value();
        point.secondSeriesYValue = row.average();
        if (row.name().kind() == Value::Kind::Text)
            point.text = row.name().toText();
        break;
    case BasicWidgetId::chart29:
        point.y = row.value();
        break;
    case BasicWidgetId::chart30:
        // Decided for each row on its own, so one widget may mix both shapes; readsDayAndNight
        // answers for the widget as a whole.
        if (isDayAndNightRow(row)) {
            point.y = row.dayTotal();
            point.secondSeriesYValue = row.nightTotal();
        } else {
            point.y = row.value();
            point.secondSeriesYValue = row.average();
            point.name1 = row.name1();
            point.name2 = row.name2();
        }
        break;
    case BasicWidgetId::chart31:
        point.y = row.value1();
        point.y1 = row.value2();
        point.y2 = row.value3();
        break;
    // These kinds get a point with its category alone.
    case BasicWidgetId::chart8:
    case BasicWidgetId::chart33:
        break;
    // Takes chart1 and chart2 and, under a rule other than definition, any kind without a case.
    default:
        point.y = row.dayTotal();
        point.yValue = row.nightTotal();
        break;
    }
    return point;
}

std::vector<std::shared_ptr<ChartSampleData>> pointsOf(const DemoUsageModel &widget, Rule rule)
{
    std::vector<std::shared_ptr<ChartSampleData>> points;
    const BasicWidgetId kind = widget.basicWidgetId;
    if (rule == Rule::definition && !plotsRowPoints(kind))
        return points;
    points.reserve(widget.data.size());
    for (const auto &row : widget.data) {
        // Null rows leave no gap, so a point's index can be lower than its row's index in data.
        if (!row)
            continue;
        auto point = std::make_shared<ChartSampleData>(rowPoint(*row, kind, rule));
        // Covers the number fields rowPoint fills. One that is added there must be added here too,
        // or texts would reach the chart.
        for (Value ChartSampleData::*field :
             {&ChartSampleData::y, &ChartSampleData::yValue, &ChartSampleData::secondSeriesYValue,
              &ChartSampleData::y1, &ChartSampleData::y2})
            (*point).*field = number((*point).*field);
        points.push_back(std::move(point));
    }
    return points;
}

std::vector<std::shared_ptr<ChartDynamicSampleData>> dynamicPointsOf(const DemoUsageModel &widget)
{
    std::vector<std::shared_ptr<ChartDynamicSampleData>> points;
    for (const auto &row : widget.data) {
        if (row)
            points.push_back(std::make_shared<ChartDynamicSampleData>(
                ChartDynamicSampleData{categoryOf(*row), Value(row->valI())}));
    }
    return points;
}

std::vector<std::shared_ptr<GroupedChartDynamicSampleData>> groupedPointsOf(const DemoUsageModel &widget)
{
    std::vector<std::shared_ptr<GroupedChartDynamicSampleData>> points;
    for (const auto &row : widget.data) {
        if (row)
            points.push_back(std::make_shared<GroupedChartDynamicSampleData>(GroupedChartDynamicSampleData{
                categoryOf(*row), Value(row->valueIn()), Value(row->valueOut())}));
    }
    return points;
}

// Gives one list per widget, in the same order, so both can be read by the same index. For widgets
// A, null, B there are three lists, the second one empty.
PointLists pointsOf(const Widgets &widgets, Rule rule)
{
    PointLists points;
    points.reserve(widgets.size());
    for (const auto &widget : widgets)
        points.push_back(widget ? pointsOf(*widget, rule) : std::vector<std::shared_ptr<ChartSampleData>>());
    return points;
}

Widgets readWidgets(const boost::json::object &json, const char *recordName)
{
    Widgets widgets;
    const boost::json::value *flag = json.if_contains("is_chart_data");
    // Only a JSON true counts; a 1 or the text "true" gives no widgets and no error.
    if (!flag || !flag->is_bool() || !flag->get_bool())
        return widgets;
    const boost::json::value *chartData = json.if_contains("chart_data");
    if (!chartData || chartData->is_null() || (chartData->is_string() && chartData->get_string().empty()))
        return widgets;

    // Declared outside the if because elements may point to it until the loop ends. A lone widget
    // object is wrapped as a list of one; a non-empty text is wrapped too and then fails in the
    // loop as not an object.
    boost::json::array single;
    const boost::json::array *elements = chartData->if_array();
    if (!elements) {
        single.push_back(*chartData);
        elements = &single;
    }
    widgets.reserve(elements->size());
    for (const boost::json::value &element : *elements) {
        if (!element.is_object())
            throw record::JsonError(std::string(recordName) +
                                    ": \"chart_data\" holds a widget that is not an object");
        // Puts the record's name in front of the widget's own message, so the error tells where
        // the bad value was. One bad widget fails the whole record.
        try {
            widgets.push_back(
                std::make_shared<DemoUsageModel>(DemoUsageModel::fromJson(element.get_object())));
        } catch (const record::JsonError &error) {
            throw record::JsonError(std::string(recordName) + ": \"chart_data\" holds " + error.what());
        }
    }
    return widgets;
}

Read read(const boost::json::object &json, Rule rule, const char *recordName)
{
    Read result{readWidgets(json, recordName), {}};
    // Must follow the reading, as the points are built from result.widgets.
    result.points = pointsOf(result.widgets, rule);
    return result;
}

} // namespace widget_points
