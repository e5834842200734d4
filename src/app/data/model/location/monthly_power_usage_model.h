#pragma once

#include "app/data/box/record_layout.h"
#include "app/data/model/chart_sample/chart_sample_data.h"
#include "app/data/model/demo_usage/demo_usage_model.h"

#include <QString>

#include <boost/json/object.hpp>

#include <memory>
#include <vector>

struct MonthlyPowerUsageModel {
    QString title;
    bool status = false;
    std::vector<boxstore::ValueMap> tableData; // rows as sent, keys in the answer's order
    bool isChartData = false;
    std::vector<std::shared_ptr<DemoUsageModel>> chartData;
    // One point list per widget, same order: for a month comparison
    // (chart30) one point per row, for any other kind none.
    std::vector<std::vector<std::shared_ptr<ChartSampleData>>> chartSampleData;

    // "chart_data" is read only with "is_chart_data" true: a list of widgets,
    // a single widget, or "" for none. Fails with record::JsonError on a value
    // of the wrong type (a widget that is no object, a text "status", ...).
    static MonthlyPowerUsageModel fromJson(const boost::json::object &json);
};

class MonthlyPowerUsageModelAdapter final : public record_layout::RecordAdapter<MonthlyPowerUsageModel> {
public:
    MonthlyPowerUsageModelAdapter();
};
