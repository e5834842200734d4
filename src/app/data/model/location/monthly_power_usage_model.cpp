#include "app/data/model/location/monthly_power_usage_model.h"

using namespace record_layout;

MonthlyPowerUsageModelAdapter::MonthlyPowerUsageModelAdapter()
    : RecordAdapter(38, "MonthlyPowerUsageModel",
                    {
                        required(0, &MonthlyPowerUsageModel::title),
                        required(1, &MonthlyPowerUsageModel::status),
                        absentable(2, &MonthlyPowerUsageModel::tableData),
                        absentable(3, &MonthlyPowerUsageModel::isChartData),
                        absentable(4, &MonthlyPowerUsageModel::chartData),
                        absentable(5, &MonthlyPowerUsageModel::chartSampleData),
                    })
{
}
