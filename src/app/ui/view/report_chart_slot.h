#pragma once

// The reports' charts: one widget record with its points, drawn by the
// shared chart builder. The chart key lets a view capture the drawn chart
// for sharing (app/ui/widget/chart_image.h).

#include "app/data/model/chart_sample/chart_sample_data.h"
#include "app/data/model/demo_usage/demo_usage_model.h"

#include <QString>

#include <memory>
#include <variant>
#include <vector>

class QWidget;

namespace report_chart {

using Points = std::variant<std::monostate, std::vector<std::shared_ptr<ChartSampleData>>,
                            std::vector<std::shared_ptr<ChartDynamicSampleData>>,
                            std::vector<std::shared_ptr<GroupedChartDynamicSampleData>>>;

// isDrillDown: a double tap on a column opens the report's drill-down.
QWidget *draw(const DemoUsageModel &widget, const Points &points, QWidget *context, const QString &chartKey,
              bool isDrillDown = false);

} // namespace report_chart
