#include "app/data/model/location/monthly_power_usage_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = MonthlyPowerUsageModel;

constexpr auto kFields = describe<M>(
    "MonthlyPowerUsageModel",
    boxField(&M::title,           0,   box::required()),
    boxField(&M::status,          1,   box::required()),
    boxField(&M::tableData,       2,   box::orEmpty()),
    boxField(&M::isChartData,     3,   box::orEmpty()),
    boxField(&M::chartData,       4,   box::orEmpty()),
    boxField(&M::chartSampleData, 5,   box::orEmpty()));

} // namespace

MonthlyPowerUsageModelAdapter::MonthlyPowerUsageModelAdapter() : RecordAdapter(38, kFields) {}
