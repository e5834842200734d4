#pragma once

#include "app/data/box/record_layout.h"
#include "app/data/model/chart_sample/chart_sample_data.h"
#include "app/data/model/demo_usage/demo_usage_model.h"

#include <QString>

#include <memory>
#include <vector>

// An operator report of one contract and report, over months (yearMonth
// empty) or for one month; chartData and chartSampleData have 0 or 1 entries.
struct OperatorReportModel {
    std::vector<std::shared_ptr<DemoUsageModel>> chartData;
    std::vector<std::vector<std::shared_ptr<ChartDynamicSampleData>>> chartSampleData;
    qint64 contractsId = 0;
    qint64 reportId = 0;
    QString yearMonth;
};

class OperatorReportModelAdapter final : public record_layout::RecordAdapter<OperatorReportModel> {
public:
    OperatorReportModelAdapter();
};
