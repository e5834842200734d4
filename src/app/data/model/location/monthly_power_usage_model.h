#pragma once

#include "app/data/box/record_layout.h"
#include "app/data/model/chart_sample/chart_sample_data.h"
#include "app/data/model/demo_usage/demo_usage_model.h"

#include <QString>

#include <memory>
#include <vector>

struct MonthlyPowerUsageModel {
    QString title;
    bool status = false;
    std::vector<boxstore::ValueMap> tableData; // rows as sent, keys in the answer's order
    bool isChartData = false;
    std::vector<std::shared_ptr<DemoUsageModel>> chartData;
    std::vector<std::vector<std::shared_ptr<ChartSampleData>>> chartSampleData;
};

class MonthlyPowerUsageModelAdapter final : public record_layout::RecordAdapter<MonthlyPowerUsageModel> {
public:
    MonthlyPowerUsageModelAdapter();
};
