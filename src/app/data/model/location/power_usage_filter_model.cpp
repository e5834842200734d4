/*
 * Reads the annual and the monthly filter choices, each a set of optional lists of shared items,
 * and gives the same field tables to the adapters that store them. The two records differ in one
 * list: the annual one has value types where the monthly one has months.
 */
#include "app/data/model/location/power_usage_filter_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;

// An absent list stays absent instead of becoming empty, so callers must test the optional before
// they use the vector.
constexpr auto kAnnualPowerUsageFilterModelFields = describe<AnnualPowerUsageFilterModel>(
    "AnnualPowerUsageFilterModel",
    field(&AnnualPowerUsageFilterModel::companyList,        "company_list",         0,   json::orEmpty(),  box::orEmpty()),
    field(&AnnualPowerUsageFilterModel::userBuildingsList,  "user_buildings_list",  1,   json::orEmpty(),  box::orEmpty()),
    field(&AnnualPowerUsageFilterModel::valueTypesList,     "value_types_list",     2,   json::orEmpty(),  box::orEmpty()),
    field(&AnnualPowerUsageFilterModel::yearList,           "year_list",            3,   json::orEmpty(),  box::orEmpty()));

// Box numbers do not follow the order of the lines: month_list is 3 and year_list is 2.
// Renumbering them by position would swap the two lists in records already stored.
constexpr auto kMonthlyPowerUsageFilterModelFields = describe<MonthlyPowerUsageFilterModel>(
    "MonthlyPowerUsageFilterModel",
    field(&MonthlyPowerUsageFilterModel::companyList,        "company_list",         0,   json::orEmpty(),  box::orEmpty()),
    field(&MonthlyPowerUsageFilterModel::userBuildingsList,  "user_buildings_list",  1,   json::orEmpty(),  box::orEmpty()),
    field(&MonthlyPowerUsageFilterModel::monthList,          "month_list",           3,   json::orEmpty(),  box::orEmpty()),
    field(&MonthlyPowerUsageFilterModel::yearList,           "year_list",            2,   json::orEmpty(),  box::orEmpty()));

} // namespace

AnnualPowerUsageFilterModel AnnualPowerUsageFilterModel::fromJson(const boost::json::object &json)
{
    return kAnnualPowerUsageFilterModelFields.fromJson(json);
}

MonthlyPowerUsageFilterModel MonthlyPowerUsageFilterModel::fromJson(const boost::json::object &json)
{
    return kMonthlyPowerUsageFilterModelFields.fromJson(json);
}

AnnualPowerUsageFilterModelAdapter::AnnualPowerUsageFilterModelAdapter() : RecordAdapter(24, kAnnualPowerUsageFilterModelFields) {}

MonthlyPowerUsageFilterModelAdapter::MonthlyPowerUsageFilterModelAdapter() : RecordAdapter(36, kMonthlyPowerUsageFilterModelFields) {}
