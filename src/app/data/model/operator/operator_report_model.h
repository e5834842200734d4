#pragma once

#include "app/data/box/record_layout.h"
#include "app/data/model/chart_sample/chart_sample_data.h"
#include "app/data/model/demo_usage/demo_usage_model.h"

#include <QString>

#include <boost/json/fwd.hpp>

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

    // An answer without chart data ("chart_data" missing, null or "") gives
    // the empty record (ids 0, no month). Otherwise the whole answer is the
    // widget record; a chart8 widget gives one point per row: x the row's
    // "year_month" for the report over months (yearMonth empty), else its
    // "date"; y0 its "val_i" segments. Other kinds give no points.
    // Throws record::JsonError for a mistyped answer.
    static OperatorReportModel fromJson(const boost::json::object &json, qint64 contractsId, qint64 reportId,
                                        const QString &yearMonth);
    // The points of the chart, or none.
    const std::vector<std::shared_ptr<ChartDynamicSampleData>> *points() const;
};

class OperatorReportModelAdapter final : public record_layout::RecordAdapter<OperatorReportModel> {
public:
    OperatorReportModelAdapter();
};
