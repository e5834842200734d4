#include "app/data/model/operator/operator_report_model.h"

using namespace record_layout;

OperatorReportModelAdapter::OperatorReportModelAdapter()
    : RecordAdapter(30, "OperatorReportModel",
                    {
                        absentable(0, &OperatorReportModel::chartData),
                        absentable(1, &OperatorReportModel::chartSampleData),
                        absentable(2, &OperatorReportModel::contractsId),
                        absentable(3, &OperatorReportModel::reportId),
                        absentable(4, &OperatorReportModel::yearMonth),
                    })
{
}
