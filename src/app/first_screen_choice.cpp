/*
 * Decides which page the application starts on. Four checks in a fixed order lead to set-up,
 * sign-in, welcome or the modules page; once all pass, the selected module, container and group
 * are looked up together in one table. A combination the table lacks gets a placeholder with a
 * fitting title. The decision reads its input through an interface, and the stored version answers
 * each question afresh from the preferences and menu holders in the registry, keeping no copy.
 */
#include "app/first_screen_choice.h"

#include "app/core/registry.h"
#include "app/data/box/home_modules_list_model_box.h"
#include "app/data/box/reservation_view_tab_container_model_box.h"
#include "app/data/box/reservation_view_tab_group_model_box.h"
#include "app/data/shared/my_shared_preferences.h"

#include <array>

namespace {

using Kind = MenuPage::Kind;

// One menu combination and its page. The type id is read only for on-demand lists and the
// frequency only for report views; other kinds leave both at their defaults.
struct Row {
    int module;
    int container;
    int group;
    Kind kind;
    int typeId = 0;
    FrequencySpecialType frequency = FrequencySpecialType::none;
};

constexpr auto kOnDemand = FrequencySpecialType::onDemand;
constexpr auto kScheduled = FrequencySpecialType::scheduled;

// The three ids together are the key and no two rows share one, so the order of rows does not
// matter. The array size must follow the number of rows: too small does not compile, too large
// leaves rows of zeros that would match module 0, container 0, group 0.
const std::array<Row, 17> kRows{{
    {1, 142, 542, Kind::onDemandList, 3},
    {1, 142, 543, Kind::onDemandList, 1},
    {1, 142, 544, Kind::onDemandList, 2},
    {1, 145, 552, Kind::reportView, 0, kOnDemand},
    {1, 145, 553, Kind::reportView, 0, kScheduled},
    {1, 153, 574, Kind::dashboard},
    {9, 44, 144, Kind::ticketList},
    {12, 140, 546, Kind::annualPowerUsage},
    {12, 140, 573, Kind::monthlyPowerUsage},
    {12, 140, 534, Kind::buildingMap},
    {12, 147, 556, Kind::reportView, 0, kOnDemand},
    {12, 147, 557, Kind::reportView, 0, kScheduled},
    {17, 117, 445, Kind::operatorReport},
    {18, 141, 560, Kind::advancedReport},
    {18, 146, 554, Kind::reportView, 0, kOnDemand},
    {18, 146, 555, Kind::reportView, 0, kScheduled},
    {15, 97, 589, Kind::accessReporting},
}};

// Both ids must be in the same row: container 147 is listed for module 12, but not for module 1.
bool isListedContainer(int module, int container)
{
    for (const Row &row : kRows)
        if (row.module == module && row.container == container)
            return true;
    return false;
}

// Looks for an exact row first, then picks a title for the placeholder. Module 12, container 140,
// group 573 gives the monthly power usage page. With group 999 selected instead, the title is the
// name of container 140; with no group selected, it is the module's name.
MenuPage selectedPage(const RootState &state)
{
    const int module = state.selectedModule();
    const int container = state.selectedContainer();
    const int group = state.selectedGroup();
    for (const Row &row : kRows) {
        if (row.module != module || row.container != container || row.group != group)
            continue;
        // Kinds that need more than themselves to build a page have a case here; the rest go
        // through the default.
        switch (row.kind) {
        case Kind::onDemandList:
            return MenuPage::list(state.groupTitle(group), row.typeId);
        case Kind::reportView:
            return MenuPage::report(row.module, row.frequency);
        default:
            return MenuPage::of(row.kind);
        }
    }
    // The interactive dashboard's container has no other page: its title is the module's.
    const bool dashboardContainer = module == 1 && container == 153;
    if (isListedContainer(module, container) && !dashboardContainer && state.groupSelected())
        return MenuPage::placeholder(state.containerName(container));
    return MenuPage::placeholder(state.selectedModuleName());
}

} // namespace

// The order matters: hostSet also confirms that the home modules box is open, and the privilege
// and module checks below read that box. A stored login without a usable server therefore still
// leads to set-up.
MenuPage firstScreenChoice(const RootState &state)
{
    if (!state.hostSet())
        return MenuPage::of(Kind::serverSetUp);
    if (!state.signedIn())
        return MenuPage::of(Kind::signIn);
    if (!state.grantedPrivileges())
        return MenuPage::of(Kind::welcome);
    if (!state.moduleSelected())
        return MenuPage::of(Kind::modules);
    return selectedPage(state);
}

// The box holder is looked up only when a host is stored, as the second half is skipped otherwise.
bool StoredRootState::hostSet() const
{
    // A server whose boxes could not be opened in this run is not usable:
    // its set-up is shown again (start-up tells why).
    return core::Registry::find<MySharedPreferences>().get(pref_keys::host) &&
           core::Registry::find<HomeModulesListModelBox>().isOpen();
}

bool StoredRootState::signedIn() const
{
    return core::Registry::find<MySharedPreferences>().get(pref_keys::login);
}

bool StoredRootState::grantedPrivileges() const
{
    return core::Registry::find<HomeModulesListModelBox>().isUserGrantedPrivileges();
}

bool StoredRootState::moduleSelected() const
{
    return core::Registry::find<HomeModulesListModelBox>().isModuleSelected();
}

int StoredRootState::selectedModule() const
{
    return core::Registry::find<HomeModulesListModelBox>().getSelectedModule();
}

QString StoredRootState::selectedModuleName() const
{
    return core::Registry::find<HomeModulesListModelBox>().getSelectedModuleName();
}

// The holder's method speaks of a module, but in this box the selected entry is a view-tab
// container, and its id is compared with the container column of the table.
int StoredRootState::selectedContainer() const
{
    return core::Registry::find<ReservationViewTabContainerModelBox>().getSelectedModule();
}

// Asks the group holder, so the answer concerns the selected group despite the method's name.
bool StoredRootState::groupSelected() const
{
    return core::Registry::find<ReservationViewTabGroupModelBox>().isModuleSelected();
}

// As with the container, the selected entry of this holder is a group id.
int StoredRootState::selectedGroup() const
{
    return core::Registry::find<ReservationViewTabGroupModelBox>().getSelectedModule();
}

QString StoredRootState::containerName(int containerId) const
{
    return core::Registry::find<ReservationViewTabContainerModelBox>().getContainerName(containerId);
}

QString StoredRootState::groupTitle(int groupId) const
{
    return core::Registry::find<ReservationViewTabGroupModelBox>().getGroupTitle(groupId);
}
