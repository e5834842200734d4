/*
 * Binds a compact combo box to the controller's month list and selected month; the choice itself
 * lives in the controller.
 */
#include "app/ui/view/access_reporting/month_chart/dropdown/month_list.h"

#include "app/controller/access_reporting/access_reporting_controller.h"
#include "app/ui/view/access_reporting/month_chart/dropdown/year_list.h"
#include "app/ui/widget/choice_box.h"

MonthListDropDown::MonthListDropDown(std::shared_ptr<AccessReportingController> controller, QWidget *parent)
    : QComboBox(parent), _controller(std::move(controller))
{
    setObjectName(QStringLiteral("monthListDropDown"));
    choice_box::compactAppBarBox(this);
    choice_box::bind<AccessReportingController::Month>(
        this, _controller->monthList, _controller->selectedMonth,
        [](const AccessReportingController::Month &month) {
            // Falls back when a value is missing, not when it is empty; a month with neither name
            // nor id reads "-".
            return month->name.value_or(month->id.value_or(QStringLiteral("-")));
        });
}
