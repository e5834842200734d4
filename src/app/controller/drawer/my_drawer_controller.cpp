/*
 * Fills the side drawer from the stored modules, containers and groups, and carries a chosen group
 * to its page. onInit loads the three lists, and the index arguments of the other methods are
 * positions in them as filtered and sorted there. A choice ends in navigation, which moves the
 * selection on all three levels, reports it to the server and opens the page that the table gives.
 * treeChanged follows each change to the lists or their rows, while the counts arrive later from
 * tasks of their own.
 */
#include "app/controller/drawer/my_drawer_controller.h"

#include "app/data/box/app_remote_message_model_box.h"
#include "app/data/box/home_modules_list_model_box.h"
#include "app/data/box/on_demand_user_notification_list_model_box.h"
#include "app/data/box/reservation_view_tab_container_model_box.h"
#include "app/data/box/reservation_view_tab_group_model_box.h"
#include "app/data/box/user_module_privilege_model_box.h"
#include "app/data/repository/view_tab/tab_repository.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/navigation/menu_page.h"
#include "platform/platform_services.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcDrawer, "brevalo.drawer")

namespace {

// The kind of definitions behind the slide, dashboard and frame groups; 0 for other groups.
int listKindOf(int groupId)
{
    switch (groupId) {
    case 542:
        return 3;
    case 543:
        return 1;
    case 544:
        return 2;
    default:
        return 0;
    }
}

// Runs the update to its end; the drawer never waits for it and a failure
// changes nothing on screen.
QCoro::Task<> reportToServer(std::shared_ptr<TabRepository> repository, TabUpdateType type, int groupId,
                             int favouriteOrder, bool value)
{
    // The repository pointer is a by-value parameter, so the running task keeps the repository
    // alive even if the drawer controller goes first. Both catches are needed because sendUpdate
    // drops the task: nobody is left to receive an exception.
    try {
        co_await repository->updateReservationViewTab(type, groupId, favouriteOrder, value);
    } catch (const std::exception &error) {
        qCWarning(lcDrawer) << "View-tab update of group" << groupId << "failed:" << error.what();
    } catch (...) {
        qCWarning(lcDrawer) << "View-tab update of group" << groupId << "failed";
    }
}

} // namespace

MyDrawerController::MyDrawerController(std::shared_ptr<TabRepository> repository)
    : _repository(std::move(repository))
{
}

void MyDrawerController::onInit()
{
    BaseController::onInit();
    _logoUrl = preferences().get(pref_keys::logoUrl);
    emit logoUrlChanged(_logoUrl);
    // Both counts start tasks that are not awaited, so the lists below are filled without waiting
    // for them; each task sends its own signal once it has a result.
    setUnViewedCount();
    indexDefinitions();

    for (const auto &privilege : holder<UserModulePrivilegeModelBox>().getIterable())
        _granted.append(privilege->moduleId);

    const auto modules = holder<HomeModulesListModelBox>().getIterable();
    // An empty box leaves the list as it was, but a box whose rows all fail the filter leaves the
    // list empty.
    if (!modules.empty()) {
        _modules.clear();
        // A module needs both a privilege and status 0, so the granted ids must be gathered before
        // this loop. Containers and groups are not filtered this way.
        for (const Module &module : modules)
            if (_granted.contains(module->id) && module->status == 0)
                _modules.push_back(module);
    }
    auto containers = holder<ReservationViewTabContainerModelBox>().getIterable();
    if (!containers.empty())
        _containers = std::move(containers);
    auto groups = holder<ReservationViewTabGroupModelBox>().getIterable();
    if (!groups.empty()) {
        // Groups with equal titles keep the order the box gave them. The comparison goes by
        // character code, so "Zone" comes before "area".
        std::stable_sort(groups.begin(), groups.end(),
                         [](const Group &a, const Group &b) { return a->title < b->title; });
        _groups = std::move(groups);
    }
    emit treeChanged();
}

void MyDrawerController::setUnViewedCount()
{
    countUnViewed();
}

QCoro::Task<> MyDrawerController::indexDefinitions()
{
    if (!core::Registry::isRegistered<OnDemandUserNotificationListModelBox>())
        co_return;
    auto &definitions = holder<OnDemandUserNotificationListModelBox>();
    // A box that is indexed already needs no signal from here: onInit emits treeChanged after this
    // call, and the titles count from the index then.
    if (!definitions.isOpen() || definitions.isIndexed())
        co_return;
    try {
        co_await definitions.indexed(stillHere());
    } catch (const std::exception &error) {
        qCWarning(lcDrawer) << "Counting the definitions failed:" << error.what();
        co_return;
    }
    // The group titles count them now.
    emit treeChanged();
}

QCoro::Task<> MyDrawerController::countUnViewed()
{
    int count = 0;
    // Without a registered and open message box the count is published as 0, whereas a failed read
    // leaves the last count standing.
    if (core::Registry::isRegistered<AppRemoteMessageModelBox>() &&
        holder<AppRemoteMessageModelBox>().isOpen()) {
        try {
            // Every entry is looked at: after a restart none is read yet.
            co_await holder<AppRemoteMessageModelBox>().readAhead(stillHere());
            count = holder<AppRemoteMessageModelBox>().unViewedCount();
        } catch (const std::exception &error) {
            qCWarning(lcDrawer) << "Counting the unviewed notifications failed:" << error.what();
            co_return;
        }
    }
    if (count == _unViewedCount)
        co_return;
    _unViewedCount = count;
    emit unViewedCountChanged(count);
}

// Keeps the title order of the groups. The result holds the same rows as the drawer, so a list
// taken earlier may contain a group that has since been unmarked.
std::vector<MyDrawerController::Group> MyDrawerController::favourites() const
{
    std::vector<Group> favourites;
    std::copy_if(_groups.begin(), _groups.end(), std::back_inserter(favourites),
                 [](const Group &group) { return group->isFavourite; });
    return favourites;
}

QString MyDrawerController::getGroupTitle(const ReservationViewTabGroupModel &group) const
{
    const int kind = listKindOf(group.groupId);
    if (kind == 0)
        return group.title;
    int count = 0;
    // Counted by the definitions' index only: until it is ready (it is
    // taken on the worker) the group's own count stands.
    if (core::Registry::isRegistered<OnDemandUserNotificationListModelBox>() &&
        holder<OnDemandUserNotificationListModelBox>().isOpen() &&
        holder<OnDemandUserNotificationListModelBox>().isIndexed())
        count = holder<OnDemandUserNotificationListModelBox>().getCounts(kind);
    // A 0 from the index falls back too. With 4 indexed definitions a group "Energy" reads "Energy
    // ( 4 )"; with none, and a count of 7 in the group itself, it reads "Energy ( 7 )".
    if (count == 0)
        count = group.count;
    return group.title + QStringLiteral(" ( ") + QString::number(count) + QStringLiteral(" )");
}

// Flips the flag in the row only: unlike makeFavourite, it passes nothing to the box or the
// server.
void MyDrawerController::makeModuleHide(int index)
{
    if (index < 0 || index >= static_cast<int>(_modules.size()))
        return;
    _modules[index]->isHide = !_modules[index]->isHide;
    emit treeChanged();
}

void MyDrawerController::makeContainerHide(int index)
{
    if (index < 0 || index >= static_cast<int>(_containers.size()))
        return;
    _containers[index]->isHide = !_containers[index]->isHide;
    emit treeChanged();
}

void MyDrawerController::makeFavourite(int index, int favouriteCount)
{
    if (index < 0 || index >= static_cast<int>(_groups.size()))
        return;
    const Group group = _groups[index];
    // The row changes and the views are told before the box and the server hear of it. A failed
    // server update is only logged, so the mark is not taken back.
    group->isFavourite = !group->isFavourite;
    emit treeChanged();
    holder<ReservationViewTabGroupModelBox>().selectFavourite(group);
    // The order sent is one past the given count in both directions: with a count of 2, a 3 goes
    // out with true when marking and with false when unmarking.
    sendUpdate(TabUpdateType::favorite, group->groupId, favouriteCount + 1, group->isFavourite);
}

QString MyDrawerController::pathTitle(const QString &containerTitle, const QString &groupTitle)
{
    return containerTitle + QStringLiteral(" / ") + groupTitle;
}

void MyDrawerController::navigationSelected(const ReservationViewTabGroupModel &group,
                                            const drawer_page_table::ListTitles &titles)
{
    // The group carries only its container's id, while the path title needs the container's title.
    // Without a matching row nothing is selected and no page opens.
    const auto container = std::find_if(_containers.begin(), _containers.end(), [&](const Container &row) {
        return row->containerId == group.containerId;
    });
    if (container == _containers.end()) {
        qCWarning(lcDrawer) << "Favourite group" << group.groupId << "has no container in the menu";
        return;
    }
    // Copies: navigation() changes the stored rows the arguments may come from.
    const int moduleId = group.moduleId;
    const int containerId = group.containerId;
    const int groupId = group.groupId;
    navigation(moduleId, containerId, groupId, pathTitle((*container)->title, group.title), titles);
}

void MyDrawerController::navigation(int moduleId, int containerId, int groupId, const QString &title,
                                    const drawer_page_table::ListTitles &titles)
{
    // Every visible selection goes first, also one of a module the drawer
    // leaves out, so exactly one row per level is selected afterwards.
    HomeModulesListModelBox &moduleHolder = holder<HomeModulesListModelBox>();
    moduleHolder.unselectAllModule();
    for (const Module &module : _modules)
        if (module->id == moduleId)
            moduleHolder.selectModule(module);
    ReservationViewTabContainerModelBox &containerHolder = holder<ReservationViewTabContainerModelBox>();
    containerHolder.unselectAllModule();
    for (const Container &container : _containers)
        if (container->containerId == containerId)
            containerHolder.selectModule(container);
    ReservationViewTabGroupModelBox &groupHolder = holder<ReservationViewTabGroupModelBox>();
    groupHolder.unselectAllModule();
    for (const Group &group : _groups) {
        // When no listed group has this id, nothing is selected or reported on this level, yet the
        // page below still opens, since it depends on the id alone.
        if (group->groupId == groupId) {
            groupHolder.selectModule(group);
            sendUpdate(TabUpdateType::selected, group->groupId, 0, true);
        }
    }
    emit treeChanged();

    const ModuleChoice choice = drawer_page_table::choose(groupId, title, titles);
    // The controller goes before the page opens; in the reverse order the page could pick up the
    // old one with its earlier state.
    modules_page_table::deleteController(choice.fresh);
    openMenuPage(choice.page);
}

std::optional<QUrl> MyDrawerController::customerSiteUrl(const QString &text)
{
    // Strict parsing makes malformed text an invalid address instead of repairing it. Surrounding
    // spaces are trimmed first so that they do not spoil a good one.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!platform::UrlLauncher::isLaunchable(url))
        return std::nullopt;
    return url;
}

bool MyDrawerController::openCustomerSite()
{
    // The result is false both for an unusable address and when the platform reports that opening
    // failed; only the first case is logged here.
    const std::optional<QUrl> url = customerSiteUrl(preferences().get(pref_keys::clientSite));
    if (!url) {
        qCInfo(lcDrawer) << "The customer site is not an http(s) address; nothing opened";
        return false;
    }
    return platform::services().urls().open(*url);
}

void MyDrawerController::sendUpdate(TabUpdateType type, int groupId, int favouriteOrder, bool value)
{
    // Without a repository the change stays local and no update is sent.
    if (_repository)
        reportToServer(_repository, type, groupId, favouriteOrder, value);
}
