#include "app/data/model/operator/report_drill_down_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = ReportDrillDownModel;

constexpr auto kFields = describe<M>(
    "ReportDrillDownModel",
    boxField(&M::status,           0,   box::orEmpty()),
    boxField(&M::date,             1,   box::orEmpty()),
    boxField(&M::reportName,       2,   box::orEmpty()),
    boxField(&M::tableData,        3,   box::orEmpty()),
    boxField(&M::tableDataUpdated, 4,   box::orEmpty()),
    boxField(&M::contractsId,      5,   box::orEmpty()),
    boxField(&M::reportId,         6,   box::orEmpty()));

} // namespace

ReportDrillDownModelAdapter::ReportDrillDownModelAdapter() : RecordAdapter(32, kFields) {}
