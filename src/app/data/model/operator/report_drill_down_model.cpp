#include "app/data/model/operator/report_drill_down_model.h"

using namespace record_layout;

ReportDrillDownModelAdapter::ReportDrillDownModelAdapter()
    : RecordAdapter(32, "ReportDrillDownModel",
                    {
                        absentable(0, &ReportDrillDownModel::status),
                        absentable(1, &ReportDrillDownModel::date),
                        absentable(2, &ReportDrillDownModel::reportName),
                        absentable(3, &ReportDrillDownModel::tableData),
                        absentable(4, &ReportDrillDownModel::tableDataUpdated),
                        absentable(5, &ReportDrillDownModel::contractsId),
                        absentable(6, &ReportDrillDownModel::reportId),
                    })
{
}
