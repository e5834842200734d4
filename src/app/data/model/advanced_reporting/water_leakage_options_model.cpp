/*
 * Reads two JSON answers: the option lists, one for each level, and the comparison chart. The
 * options reader steps through the levels by number, asks listKey for the JSON key and builds each
 * entry with OptionItem::fromJson. The chart reader lets DemoUsageModel parse the rows, turns each
 * into a point and checks its plotted values. A wrong shape in either answer throws
 * record::JsonError.
 */
#include "app/data/model/advanced_reporting/water_leakage_options_model.h"

#include "app/data/model/demo_usage/widget_points.h"
#include "app/data/record/json_codec.h"

#include <boost/json.hpp>

namespace {

[[noreturn]] void fail(const char *record, const std::string &problem)
{
    throw record::JsonError(std::string(record) + ": " + problem);
}

// Missing and null both give nullopt, so the caller picks the fallback. The error names OptionItem
// because only its reader calls this.
std::optional<QString> textOf(const boost::json::object &json, const char *key)
{
    const boost::json::value *value = json.if_contains(key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        fail("OptionItem", std::string("\"") + key + "\" is not a text");
    return record::json::toQString(value->get_string());
}

// A point value: a number, or none.
boxstore::Value number(const boxstore::Value &value, const char *what)
{
    using Kind = boxstore::Value::Kind;
    // Null is let through as a point without a value; a text or a list fails the whole report.
    if (value.kind() != Kind::Int && value.kind() != Kind::Real && value.kind() != Kind::Null)
        fail("WaterLeakageAverageComparisionReportModel",
             std::string("a row's ") + what + " is not a number");
    return value;
}

} // namespace

namespace water_leakage {

// A missing id becomes an empty text and a missing name "unknown"; a name sent as an empty text
// stays empty.
OptionItem OptionItem::fromJson(const boost::json::object &json)
{
    return OptionItem{textOf(json, "id").value_or(QString()),
                      textOf(json, "name").value_or(QStringLiteral("unknown"))};
}

const char *listKey(Level level)
{
    // There is no default case, so a compiler can warn when a new level has no key. Level::device
    // leaves the switch and takes the final return, which also covers a number outside the enum.
    switch (level) {
    case Level::valueType:
        return "bvo_value_type_list";
    case Level::company:
        return "company_list";
    case Level::building:
        return "building_list";
    case Level::tower:
        return "building_tower_list";
    case Level::floor:
        return "building_floor_list";
    case Level::office:
        return "building_office_list";
    case Level::device:
        break;
    }
    return "device_list";
}

} // namespace water_leakage

WaterLeakageOptionsModel WaterLeakageOptionsModel::fromJson(const boost::json::object &json)
{
    WaterLeakageOptionsModel model;
    // A missing or null flag leaves the model's default.
    if (const boost::json::value *flag = json.if_contains("company_dropdown"); flag && !flag->is_null()) {
        if (!flag->is_bool())
            fail("WaterLeakageOptionsModel", "\"company_dropdown\" is not a boolean");
        model.companyDropdown = flag->get_bool();
    }
    bool anyList = false;
    // i serves both as the Level and as the index into lists, so the levels must be numbered from
    // 0 to kLevelCount - 1.
    for (int i = 0; i < water_leakage::kLevelCount; ++i) {
        const char *key = water_leakage::listKey(static_cast<water_leakage::Level>(i));
        const boost::json::value *list = json.if_contains(key);
        // A missing key, null or a value that is not a list leaves this level's options empty.
        if (!list || !list->is_array())
            continue;
        // Set before the elements are read, so an empty list counts as an answer: {"company_list":
        // []} is accepted, {} is not.
        anyList = true;
        for (const boost::json::value &element : list->get_array()) {
            if (!element.is_object())
                fail("WaterLeakageOptionsModel",
                     std::string("an element of \"") + key + "\" is not an object");
            model.lists[size_t(i)].push_back(std::make_shared<const water_leakage::OptionItem>(
                water_leakage::OptionItem::fromJson(element.get_object())));
        }
    }
    // An answer with no list at all ({} or nulls) answers nothing: it is not
    // "no options", which comes as an empty list.
    if (!anyList)
        fail("WaterLeakageOptionsModel", "no option list");
    return model;
}

WaterLeakageAverageComparisionReportModel
WaterLeakageAverageComparisionReportModel::fromJson(const boost::json::object &json)
{
    WaterLeakageAverageComparisionReportModel model;
    const boost::json::value *chartData = json.if_contains("chart_data");
    // An empty text is a report without data; no report at all ({} or null)
    // is an answer that cannot be read.
    if (!chartData || chartData->is_null())
        fail("WaterLeakageAverageComparisionReportModel", "\"chart_data\" is required");
    // The returned model has empty chart vectors, which tells "no data" apart from a failed read.
    if (chartData->is_string() && chartData->get_string().empty())
        return model;
    auto widget = std::make_shared<DemoUsageModel>(DemoUsageModel::fromJson(json));
    std::vector<std::shared_ptr<ChartSampleData>> points;
    for (const auto &row : widget->data) {
        auto point = std::make_shared<ChartSampleData>(widget_points::rowPoint(*row, widget->basicWidgetId));
        // The pointers let one loop check all five values inside the point. number() returns its
        // input unchanged, so what matters here is its exception.
        for (boxstore::Value *value :
             {&point->y, &point->yValue, &point->secondSeriesYValue, &point->y1, &point->y2})
            *value = number(*value, "plotted value");
        points.push_back(std::move(point));
    }
    // Moved only after the loop, which reads the widget's rows and id. Both vectors get one entry,
    // so index 0 pairs the widget with its points.
    model.chartData.push_back(std::move(widget));
    model.chartSampleData.push_back(std::move(points));
    return model;
}
