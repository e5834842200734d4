/*
 * Binds a compact combo box to the controller's year list and selected year, so the choice itself
 * lives in the controller.
 */
#include "app/ui/view/access_reporting/month_chart/dropdown/year_list.h"

#include "app/controller/access_reporting/access_reporting_controller.h"
#include "app/ui/widget/choice_box.h"

YearListDropDown::YearListDropDown(std::shared_ptr<AccessReportingController> controller, QWidget *parent)
    : QComboBox(parent), _controller(std::move(controller))
{
    setObjectName(QStringLiteral("yearListDropDown"));
    choice_box::compactAppBarBox(this);
    // A year without an id still gets an entry, which reads "-".
    choice_box::bind<AccessReportingController::Year>(
        this, _controller->yearList, _controller->selectedYear,
        [](const AccessReportingController::Year &year) { return year->id.value_or(QStringLiteral("-")); });
}
