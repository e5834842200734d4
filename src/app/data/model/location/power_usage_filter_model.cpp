#include "app/data/model/location/power_usage_filter_model.h"

using namespace record_layout;

AnnualPowerUsageFilterModelAdapter::AnnualPowerUsageFilterModelAdapter()
    : RecordAdapter(24, "AnnualPowerUsageFilterModel",
                    {
                        absentable(0, &AnnualPowerUsageFilterModel::companyList),
                        absentable(1, &AnnualPowerUsageFilterModel::userBuildingsList),
                        absentable(2, &AnnualPowerUsageFilterModel::valueTypesList),
                        absentable(3, &AnnualPowerUsageFilterModel::yearList),
                    })
{
}

MonthlyPowerUsageFilterModelAdapter::MonthlyPowerUsageFilterModelAdapter()
    : RecordAdapter(36, "MonthlyPowerUsageFilterModel",
                    {
                        absentable(0, &MonthlyPowerUsageFilterModel::companyList),
                        absentable(1, &MonthlyPowerUsageFilterModel::userBuildingsList),
                        absentable(2, &MonthlyPowerUsageFilterModel::yearList),
                        absentable(3, &MonthlyPowerUsageFilterModel::monthList),
                    })
{
}
