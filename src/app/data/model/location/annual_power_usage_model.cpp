/*
 * Reads a power usage answer into a record that holds its rows twice: as typed rows through the
 * field table, and as plain key-value maps through objectRows(). The adapter stores both under the
 * table's box numbers.
 */
#include "app/data/model/location/annual_power_usage_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = AnnualPowerUsageModel;

// tableDataUpdated has a box number but no JSON key, so the model's fromJson() has to fill it
// after the table has run.
constexpr auto kFields = describe<M>(
    "AnnualPowerUsageModel",
    //    member               JSON key       box  JSON rule          stored rule
    field(&M::title,           "title",       0,   json::orEmpty(),   box::required()),
    field(&M::tableData,       "table_data",  1,   json::orEmpty(),   box::required()),
    field(&M::status,          "status",      2,   json::orEmpty(),   box::required()),
    boxField(&M::tableDataUpdated,            3,                      box::orEmpty()));

} // namespace

std::vector<boxstore::ValueMap> power_usage::objectRows(const boost::json::object &json, const char *key)
{
    std::vector<boxstore::ValueMap> rows;
    const boost::json::value *list = json.if_contains(key);
    if (!list || !list->is_array())
        return rows;
    for (const boost::json::value &element : list->get_array()) {
        // One element of another type discards the rows gathered so far: [{"a":1}, 5] gives an
        // empty list, not one row.
        if (!element.is_object())
            return {};
        rows.push_back(record::json::toValue(element).toMap());
    }
    return rows;
}

AnnualPowerUsageModel AnnualPowerUsageModel::fromJson(const boost::json::object &json)
{
    AnnualPowerUsageModel model = kFields.fromJson(json);
    model.tableDataUpdated = power_usage::objectRows(json, "table_data");
    return model;
}

AnnualPowerUsageModelAdapter::AnnualPowerUsageModelAdapter() : RecordAdapter(15, kFields) {}
