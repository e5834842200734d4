/*
 * Maps the selected module, container and group to a page by searching a fixed table. An exact
 * match on all three ids gives the page and the controller to delete beforehand; anything else
 * falls back to a placeholder whose title gets less specific step by step. Choosing changes
 * nothing by itself: the caller passes the resulting controller value to deleteController() before
 * it opens the page.
 */
#include "app/controller/home_modules/modules_page_table.h"

#include "app/controller/access_reporting/access_reporting_controller.h"
#include "app/controller/advanced_reporting/advanced_reporting_controller.h"
#include "app/controller/operator/operator_report_controller.h"
#include "app/controller/dashboard/dashboard_controller.h"
#include "app/controller/dashboard/on_demand_user_notification_list_controller.h"
#include "app/controller/location/annual_power_usage_controller.h"
#include "app/controller/location/building_map_controller.h"
#include "app/controller/location/monthly_power_usage_controller.h"
#include "app/controller/tickets/ticket_list_controller.h"

#include <array>

namespace {

using Kind = MenuPage::Kind;
using Fresh = ModuleChoice::FreshController;

// One table entry: the first three fields are the key, the rest describe the page. The type id is
// read only for on-demand lists and the frequency only for report views; other kinds ignore both.
// An entry that leaves the last field out keeps its controller registered.
struct Row {
    int module;
    int container;
    int group;
    Kind kind;
    int typeId = 0;                                              // list pages
    FrequencySpecialType frequency = FrequencySpecialType::none; // report views
    Fresh fresh = Fresh::none;
};

constexpr auto kOnDemand = FrequencySpecialType::onDemand;
constexpr auto kScheduled = FrequencySpecialType::scheduled;

// Group ids are not unique across modules: 574 occurs under both 1/153 and 12/140, so a match
// needs the whole key. The array size is written out and must follow the rows: one row too many
// does not compile, while one too few leaves an entry with the key 0/0/0.
const std::array<Row, 18> kRows{{
    {1, 142, 542, Kind::onDemandList, 3, {}, Fresh::onDemandList},
    {1, 142, 543, Kind::onDemandList, 1, {}, Fresh::onDemandList},
    {1, 142, 544, Kind::onDemandList, 2, {}, Fresh::onDemandList},
    {1, 145, 552, Kind::reportView, 0, kOnDemand},
    {1, 145, 553, Kind::reportView, 0, kScheduled},
    {1, 153, 574, Kind::dashboard},
    {9, 44, 144, Kind::ticketList, 0, {}, Fresh::ticketList},
    {12, 140, 546, Kind::annualPowerUsage},
    {12, 140, 573, Kind::monthlyPowerUsage},
    {12, 140, 574, Kind::dashboard},
    {12, 140, 534, Kind::buildingMap},
    {12, 147, 556, Kind::reportView, 0, kOnDemand},
    {12, 147, 557, Kind::reportView, 0, kScheduled},
    {15, 97, 589, Kind::accessReporting, 0, {}, Fresh::accessReporting},
    {17, 117, 445, Kind::operatorReport, 0, {}, Fresh::operatorReport},
    {18, 146, 554, Kind::reportView, 0, kOnDemand},
    {18, 146, 555, Kind::reportView, 0, kScheduled},
    {18, 141, 560, Kind::advancedReport, 0, {}, Fresh::advancedReporting},
}};

bool isListedContainer(int module, int container)
{
    for (const Row &row : kRows)
        if (row.module == module && row.container == container)
            return true;
    return false;
}

// These are the module ids found in the table, repeated by hand. A module added there belongs here
// too, otherwise its unlisted containers get the general title instead of the module's name.
bool isListedModule(int module)
{
    return module == 1 || module == 9 || module == 12 || module == 15 || module == 17 || module == 18;
}

} // namespace

namespace modules_page_table {

// Examples: 12/140/546 opens the annual power usage page. 12/140/999 matches no row, but the
// container is listed, so the placeholder carries the container's name. 12/999/1 falls back to the
// module's name, and module 5 to "Module".
ModuleChoice choose(int moduleId, const QString &moduleName, int containerId, int groupId,
                    const NameOf &containerName, const NameOf &groupTitle)
{
    for (const Row &row : kRows) {
        if (row.module != moduleId || row.container != containerId || row.group != groupId)
            continue;
        switch (row.kind) {
        case Kind::onDemandList:
            // The only place where the group's title is asked for; the other kinds never call
            // groupTitle.
            return {MenuPage::list(groupTitle(groupId), row.typeId), row.fresh};
        case Kind::reportView:
            return {MenuPage::report(moduleId, row.frequency), row.fresh};
        // Kinds that need nothing beyond themselves. A new kind that takes a parameter needs its
        // own case, or the parameter is dropped here.
        default:
            return {MenuPage::of(row.kind), row.fresh};
        }
    }
    // This test must precede the module test, which would also accept every listed container and
    // so hide the more specific name.
    if (isListedContainer(moduleId, containerId))
        return {MenuPage::placeholder(containerName(containerId))};
    if (isListedModule(moduleId))
        return {MenuPage::placeholder(moduleName)};
    return {MenuPage::placeholder(QStringLiteral("Module"))};
}

void deleteController(ModuleChoice::FreshController fresh)
{
    // There is no default case, so compilers that check enum switches can point out a controller
    // added to the enum but not handled here.
    switch (fresh) {
    case Fresh::none:
        break;
    case Fresh::onDemandList:
        core::Registry::delete_<OnDemandUserNotificationListController>();
        break;
    case Fresh::ticketList:
        // The list and its filter load together, so they start afresh together.
        core::Registry::delete_<TicketListController>();
        core::Registry::delete_<TicketStatusController>();
        break;
    case Fresh::accessReporting:
        core::Registry::delete_<AccessReportingController>();
        break;
    case Fresh::operatorReport:
        core::Registry::delete_<OperatorReportController>();
        break;
    case Fresh::advancedReporting:
        core::Registry::delete_<AdvancedReportingController>();
        break;
    case Fresh::buildingMap:
        core::Registry::delete_<BuildingMapController>();
        break;
    case Fresh::annualPowerUsage:
        core::Registry::delete_<AnnualPowerUsageController>();
        break;
    case Fresh::monthlyPowerUsage:
        core::Registry::delete_<MonthlyPowerUsageController>();
        break;
    case Fresh::dashboard:
        core::Registry::delete_<DashboardController>();
        break;
    }
}

} // namespace modules_page_table
