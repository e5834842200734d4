#include "app/data/model/location/annual_power_usage_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = AnnualPowerUsageModel;

constexpr auto kFields = describe<M>(
    "AnnualPowerUsageModel",
    boxField(&M::title,            0,   box::required()),
    boxField(&M::tableData,        1,   box::required()),
    boxField(&M::status,           2,   box::required()),
    boxField(&M::tableDataUpdated, 3,   box::orEmpty()));

} // namespace

AnnualPowerUsageModelAdapter::AnnualPowerUsageModelAdapter() : RecordAdapter(15, kFields) {}
