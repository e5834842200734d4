#include "app/data/model/location/annual_power_usage_model.h"

using namespace record_layout;

AnnualPowerUsageModelAdapter::AnnualPowerUsageModelAdapter()
    : RecordAdapter(15, "AnnualPowerUsageModel",
                    {
                        required(0, &AnnualPowerUsageModel::title),
                        required(1, &AnnualPowerUsageModel::tableData),
                        required(2, &AnnualPowerUsageModel::status),
                        absentable(3, &AnnualPowerUsageModel::tableDataUpdated),
                    })
{
}
