#include "app/data/model/operator/operator_report_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = OperatorReportModel;

constexpr auto kFields = describe<M>(
    "OperatorReportModel",
    boxField(&M::chartData,       0,   box::orEmpty()),
    boxField(&M::chartSampleData, 1,   box::orEmpty()),
    boxField(&M::contractsId,     2,   box::orEmpty()),
    boxField(&M::reportId,        3,   box::orEmpty()),
    boxField(&M::yearMonth,       4,   box::orEmpty()));

} // namespace

OperatorReportModelAdapter::OperatorReportModelAdapter() : RecordAdapter(30, kFields) {}
