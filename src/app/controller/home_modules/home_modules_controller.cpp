/*
 * Builds the list of modules from the stored boxes and turns a click on one into a selection and a
 * page. On init the granted ids are gathered first, then the rows are copied, faded and sorted,
 * and each step is announced through the state signal. A click writes the selection into the
 * module, container and group boxes, and the ids that come back decide the page.
 */
#include "app/controller/home_modules/home_modules_controller.h"

#include "app/controller/home_modules/modules_page_table.h"
#include "app/data/box/home_modules_list_model_box.h"
#include "app/data/box/reservation_view_tab_container_model_box.h"
#include "app/data/box/reservation_view_tab_group_model_box.h"
#include "app/data/box/user_module_privilege_model_box.h"
#include "app/navigation/navigator.h"

#include <algorithm>

void HomeModulesController::onInit()
{
    // The grants must be in before the rows are built, since every row whose id is missing from
    // them is faded.
    getLocalModules();
    getHomeModules();
}

void HomeModulesController::getLocalModules()
{
    for (const auto &privilege : core::Registry::find<UserModulePrivilegeModelBox>().getIterable())
        _granted.append(privilege->moduleId);
}

void HomeModulesController::getHomeModules()
{
    setState(ListState::loading);
    const auto rows = core::Registry::find<HomeModulesListModelBox>().getIterable();
    if (rows.empty()) {
        _modules.clear();
        setState(ListState::empty);
        return;
    }
    std::vector<std::shared_ptr<HomeModulesListModel>> shown;
    shown.reserve(rows.size());
    for (const auto &row : rows) {
        auto copy = std::make_shared<HomeModulesListModel>(*row);
        // Status is only ever raised here: a granted module stored with a status other than 0
        // keeps it and stays closed to navigation().
        if (!_granted.contains(copy->id))
            copy->status = 1;
        shown.push_back(std::move(copy));
    }
    // Stable, so modules of equal status keep the box's order: statuses 1, 0, 1 for ids 5, 7, 9
    // give 7, 5, 9.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto &a, const auto &b) { return a->status < b->status; });
    // The new rows go in before the signal, so a slot that reads modules() on success finds them.
    _modules = std::move(shown);
    setState(ListState::success);
}

void HomeModulesController::setState(ListState state)
{
    _state = state;
    emit stateChanged(state);
}

void HomeModulesController::navigation(const HomeModulesListModel &module)
{
    if (module.status != 0)
        return;
    auto &modules = core::Registry::find<HomeModulesListModelBox>();
    auto &containers = core::Registry::find<ReservationViewTabContainerModelBox>();
    auto &groups = core::Registry::find<ReservationViewTabGroupModelBox>();

    modules.unselectAllModule();
    // The box's own record is selected, because the module passed in may be one of the page's
    // copies.
    for (const auto &row : modules.getIterable()) {
        if (row->id == module.id) {
            modules.selectModule(row);
            break;
        }
    }
    containers.unselectAllModule();
    const int containerId = containers.selectModuleWithId(module.id);
    groups.unselectAllModule();
    const int groupId = groups.selectModuleWithId(containerId);

    const ModuleChoice choice = modules_page_table::choose(
        module.id, module.name, containerId, groupId, [&](int id) { return containers.getContainerName(id); },
        [&](int id) { return groups.getGroupTitle(id); });
    // The old controller has to go before the page opens, or the page could pick it up again.
    modules_page_table::deleteController(choice.fresh);
    openMenuPage(choice.page);
}

void HomeModulesController::logout()
{
    core::Registry::find<navigation::Navigator>().showLogoutDialog(this, [this] { return makeLogout(true); });
}
