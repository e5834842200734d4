#include "app/ui/view/report_chart_slot.h"

#include <QLabel>

namespace report_chart {

// CHART BUILDER SLOT: draws through charts::buildChart once it is on main.
QWidget *draw(const DemoUsageModel &widget, const Points &points, QWidget *context, const QString &chartKey,
              bool isDrillDown)
{
    Q_UNUSED(points);
    Q_UNUSED(context);
    Q_UNUSED(isDrillDown);
    auto *slot = new QLabel(widget.title);
    slot->setObjectName(chartKey);
    slot->setTextFormat(Qt::PlainText);
    slot->setAlignment(Qt::AlignCenter);
    return slot;
}

} // namespace report_chart
