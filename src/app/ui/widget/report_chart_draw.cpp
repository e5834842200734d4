#include "app/ui/widget/report_chart_draw.h"

#include "charts/core/tooltip_behavior.h"

namespace report_chart {

QWidget *draw(const DemoUsageModel &widget, const Points &points, QWidget *context, const QString &chartKey,
              bool isDrillDown)
{
    // The reports' tooltip: no header line and no marker. The builder copies it.
    charts::TooltipBehavior tooltip;
    tooltip.header = QString();
    tooltip.canShowMarker = false;
    return charts::buildChart(&tooltip, widget, points, context, chartKey, {.isDrillDown = isDrillDown});
}

} // namespace report_chart
