#include "app/data/model/location/power_usage_filter_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;

constexpr auto kAnnualPowerUsageFilterModelFields = describe<AnnualPowerUsageFilterModel>(
    "AnnualPowerUsageFilterModel",
    boxField(&AnnualPowerUsageFilterModel::companyList,        0,   box::orEmpty()),
    boxField(&AnnualPowerUsageFilterModel::userBuildingsList,  1,   box::orEmpty()),
    boxField(&AnnualPowerUsageFilterModel::valueTypesList,     2,   box::orEmpty()),
    boxField(&AnnualPowerUsageFilterModel::yearList,           3,   box::orEmpty()));

constexpr auto kMonthlyPowerUsageFilterModelFields = describe<MonthlyPowerUsageFilterModel>(
    "MonthlyPowerUsageFilterModel",
    boxField(&MonthlyPowerUsageFilterModel::companyList,        0,   box::orEmpty()),
    boxField(&MonthlyPowerUsageFilterModel::userBuildingsList,  1,   box::orEmpty()),
    boxField(&MonthlyPowerUsageFilterModel::yearList,           2,   box::orEmpty()),
    boxField(&MonthlyPowerUsageFilterModel::monthList,          3,   box::orEmpty()));

} // namespace

AnnualPowerUsageFilterModelAdapter::AnnualPowerUsageFilterModelAdapter() : RecordAdapter(24, kAnnualPowerUsageFilterModelFields) {}

MonthlyPowerUsageFilterModelAdapter::MonthlyPowerUsageFilterModelAdapter() : RecordAdapter(36, kMonthlyPowerUsageFilterModelFields) {}
