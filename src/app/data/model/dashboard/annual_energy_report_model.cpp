/*
 * Turns the dashboard's report answers into records. Purposes and meters are read through
 * compile-time field tables, the other records by hand with small helpers that give a default for
 * a missing or null value and throw JsonError for a wrong type. The chart reports parse the whole
 * answer as one DemoUsageModel, and for a single widget kind per report they also build points
 * from its rows.
 */
#include "app/data/model/dashboard/annual_energy_report_model.h"

#include "app/data/model/location/building_structure.h"
#include "app/data/record/record_description.h"

namespace {

using namespace record;

using P = Purpose;
constexpr auto kPurposeFields = describe<P>(
    "Purpose",
    jsonField(&P::purposeId,   "purpose_id",   json::orEmpty<json::DecimalText>()),
    jsonField(&P::purposeName, "purpose_name", json::orEmpty()));

using M = MeterData;
// Both keys are required, so one meter without a unit fails its own parse and, through meterTable,
// the whole MeterUsageData answer.
constexpr auto kMeterFields = describe<M>(
    "MeterData",
    jsonField(&M::total,     "total",      json::required()),
    jsonField(&M::valueUnit, "value_unit", json::required()));

// Whether the answer carries chart data ("chart_data" present, not null, not "").
bool hasChartData(const boost::json::object &json)
{
    // if_contains gives a null pointer for a missing key, so that test has to come first. An empty
    // list or object still counts as chart data; only a missing key, null and "" do not.
    const boost::json::value *data = json.if_contains("chart_data");
    return data && !data->is_null() && !(data->is_string() && data->get_string().empty());
}

QString text(const boost::json::object &json, const char *key, const char *record)
{
    const boost::json::value *value = json.if_contains(key);
    if (!value || value->is_null())
        return {};
    if (!value->is_string())
        throw JsonError(std::string(record) + ": \"" + key + "\" is not a text");
    return json::toQString(value->get_string());
}

// Nothing is converted: a missing or null key gives false, while the number 1 or the text "true"
// throws.
bool flag(const boost::json::object &json, const char *key, const char *record)
{
    const boost::json::value *value = json.if_contains(key);
    if (!value || value->is_null())
        return false;
    if (!value->is_bool())
        throw JsonError(std::string(record) + ": \"" + key + "\" is not a boolean");
    return value->get_bool();
}

// Lenient about the table, strict about its entries: a missing key, null or a list gives an empty
// table, but {"A": 5} throws because the entry for A is not an object.
MeterTable meterTable(const boost::json::object &json, const char *key)
{
    MeterTable table;
    const boost::json::value *value = json.if_contains(key);
    if (!value || !value->is_object())
        return table;
    for (const auto &member : value->get_object()) {
        if (!member.value().is_object())
            throw JsonError(std::string("MeterUsageData: a meter of \"") + key + "\" is not an object");
        table.emplace_back(json::toQString(boost::json::string(member.key())),
                           MeterData::fromJson(member.value().get_object()));
    }
    return table;
}

} // namespace

// Takes a value, not an object, because this answer is a list at the top level. An empty list
// gives no years; one bad element throws, so a partly filled model is never returned.
PeriodFilterModel PeriodFilterModel::fromJson(const boost::json::value &json)
{
    if (!json.is_array())
        throw JsonError("PeriodFilterModel: the answer is not a list");
    PeriodFilterModel model;
    for (const boost::json::value &element : json.get_array()) {
        if (!element.is_object())
            throw JsonError("PeriodFilterModel: a year is not an object");
        model.years.push_back(std::make_shared<YearList>(YearList::fromJson(element.get_object())));
    }
    return model;
}

Purpose Purpose::fromJson(const boost::json::object &json)
{
    return kPurposeFields.fromJson(json);
}

BuildingPartList BuildingPartList::fromJson(const boost::json::object &json)
{
    return {building_records::listOf<Purpose>(json, "building_part_list")};
}

// Title and status are read with or without charts, so an answer lacking "chart_data" still gives
// a usable record with both chart lists empty.
ThreeYearReportModel ThreeYearReportModel::fromJson(const boost::json::object &json)
{
    ThreeYearReportModel model;
    model.title = text(json, "title", "ThreeYearReportModel");
    if (hasChartData(json)) {
        // The widget is parsed from the whole answer, not from "chart_data", because its own
        // fields, such as the kind, sit beside that key.
        auto widget = std::make_shared<DemoUsageModel>(DemoUsageModel::fromJson(json));
        std::vector<std::shared_ptr<ChartSampleData>> points;
        if (widget->basicWidgetId == BasicWidgetId::chart31) {
            for (const auto &row : widget->data)
                points.push_back(std::make_shared<ChartSampleData>(ChartSampleData{
                    .x = row->xaxisTitle(), .y = row->value1(), .y1 = row->value2(), .y2 = row->value3()}));
        }
        // The move comes after the loop because it leaves widget null. The point list is pushed
        // even when the kind is not chart31 and it is empty, so index 0 of chartSampleData still
        // belongs to index 0 of chartData.
        model.chartData.push_back(std::move(widget));
        model.chartSampleData.push_back(std::move(points));
    }
    model.status = flag(json, "status", "ThreeYearReportModel");
    return model;
}

AnnualEnergyReportModel AnnualEnergyReportModel::fromJson(const boost::json::object &json)
{
    AnnualEnergyReportModel model;
    // Returning here leaves both lists with no entry at all, which differs from a widget of
    // another kind: that gives one widget and one empty point list.
    if (!hasChartData(json))
        return model;
    auto widget = std::make_shared<DemoUsageModel>(DemoUsageModel::fromJson(json));
    std::vector<std::shared_ptr<ChartDynamicSampleData>> points;
    if (widget->basicWidgetId == BasicWidgetId::chart8) {
        for (const auto &row : widget->data)
            points.push_back(std::make_shared<ChartDynamicSampleData>(
                ChartDynamicSampleData{row->yearMonth(), boxstore::Value(row->valI())}));
    }
    model.chartData.push_back(std::move(widget));
    model.chartSampleData.push_back(std::move(points));
    return model;
}

// There is no chart data check here, so callers can rely on exactly one widget whenever this
// returns. The outer braces fill the record, the inner ones its one-element vector.
DistributionEnergyReportModel DistributionEnergyReportModel::fromJson(const boost::json::object &json)
{
    return {{std::make_shared<DemoUsageModel>(DemoUsageModel::fromJson(json))}};
}

MeterData MeterData::fromJson(const boost::json::object &json)
{
    return kMeterFields.fromJson(json);
}

// Each table is pushed even when empty, so both vectors have size 1 and a caller has to look at
// the inner table to see whether there are meters.
MeterUsageData MeterUsageData::fromJson(const boost::json::object &json)
{
    MeterUsageData model;
    model.status = flag(json, "status", "MeterUsageData");
    model.totalUsageByArea.push_back(meterTable(json, "total_usage_by_area"));
    model.totalUsage.push_back(meterTable(json, "total_usage"));
    return model;
}
