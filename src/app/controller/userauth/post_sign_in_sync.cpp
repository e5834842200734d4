#include "app/controller/userauth/post_sign_in_sync.h"

#include "app/data/box/home_modules_list_model_box.h"
#include "app/data/box/on_demand_user_notification_list_model_box.h"
#include "app/data/box/reservation_view_tab_container_model_box.h"
#include "app/data/box/reservation_view_tab_group_model_box.h"
#include "app/data/box/user_module_privilege_model_box.h"
#include "app/data/repository/home_modules/home_modules_repository.h"
#include "app/data/repository/home_modules/user_module_privilege_repository.h"
#include "app/data/repository/userauth/user_login_repository.h"
#include "app/data/repository/view_tab/view_tab_repository.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/navigation/navigator.h"
#include "app/navigation/routes.h"
#include "platform/platform.h"
#include "platform/platform_services.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QSet>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPostSignInSync, "brevalo.sync")

namespace {

// A 401 during the sequence signs the user out (and shows sign-in) through
// the repositories' shared handler; nothing may be stored or shown after it.
bool signedOut()
{
    return !core::Registry::find<MySharedPreferences>().get(pref_keys::login);
}

void logSkipped(const char *step, const std::exception &error)
{
    qCWarning(lcPostSignInSync) << "Skipped" << step << "-" << error.what();
}

// Removes the current user's rows of the holder's box whose key is not in kept.
template <class T> void pruneRows(const BoxHolder &holder, int T::*keyField, const QSet<int> &kept)
{
    const int userId = core::Registry::find<MySharedPreferences>().get(pref_keys::userId);
    boxstore::TypedBox<T> box = core::Registry::find<boxstore::BoxStore>().typedBox<T>(holder.getBoxName());
    std::vector<boxstore::Key> gone;
    for (const std::shared_ptr<T> &row : box.values()) {
        if (row && row->userId == userId && !kept.contains((*row).*keyField))
            gone.emplace_back((*row).*keyField);
    }
    if (!gone.empty())
        box.removeAll(gone);
}

template <class T> void sortByOrder(std::vector<std::shared_ptr<T>> &rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto &a, const auto &b) { return a->order < b->order; });
}

// Runs a task that nobody waits for; its failure is only logged.
QCoro::Task<> sendUnobserved(std::shared_ptr<PushTokenSender> push, QString token)
{
    try {
        co_await push->sendToken(std::move(token));
    } catch (const std::exception &error) {
        logSkipped("sending the push token", error);
    }
}

} // namespace

PostSignInSync::PostSignInSync(Sources sources) : _sources(std::move(sources)) {}

QCoro::Task<> PostSignInSync::commonCode(LoginController &controller)
{
    QPointer<LoginController> self(&controller);
    co_await getLocalUsers(controller);
    if (!self)
        co_return;
    if (signedOut()) {
        controller.setBusy(false);
        co_return;
    }

    try {
        co_await _sources.alerts->getNotificationFromServer();
    } catch (const std::exception &error) {
        logSkipped("the alerts", error);
    }
    if (!self)
        co_return;
    if (signedOut()) {
        controller.setBusy(false);
        co_return;
    }

    if (platform::isMobile())
        co_await fcm(controller);

    co_await syncDashboards();
    if (!self)
        co_return;
    if (signedOut()) {
        controller.setBusy(false);
        co_return;
    }

    if (core::Registry::isRegistered<navigation::Navigator>()) {
        if (QWidget *root = navigation::Routes::rootPage())
            core::Registry::find<navigation::Navigator>().replaceAll(root);
    }
    if (self)
        controller.setBusy(false);
}

QCoro::Task<PostSignInSync::GrantedIds> PostSignInSync::getLocalUsers(LoginController &controller)
{
    GrantedIds ids;
    const QString userName = controller.userName().trimmed().toLower();
    std::vector<UserLoginModel> users;
    try {
        users = co_await _sources.users->getUserLoginList();
    } catch (const std::exception &error) {
        logSkipped("the user list", error);
        co_return ids;
    }
    if (signedOut())
        co_return ids;
    const auto match = std::find_if(users.begin(), users.end(), [&](const UserLoginModel &user) {
        return user.email.toLower() == userName;
    });
    if (match == users.end())
        co_return ids;
    co_await syncMenu(match->userId, ids);
    co_return ids;
}

QCoro::Task<> PostSignInSync::syncMenu(int userId, GrantedIds &ids)
{
    auto &privilegeBox = core::Registry::find<UserModulePrivilegeModelBox>();
    auto &moduleBox = core::Registry::find<HomeModulesListModelBox>();
    auto &groupBox = core::Registry::find<ReservationViewTabGroupModelBox>();
    auto &containerBox = core::Registry::find<ReservationViewTabContainerModelBox>();

    // What was granted is known only when every fetch that decides it succeeded.
    bool privilegesKnown = false;
    try {
        auto privileges = co_await _sources.privileges->getUserModulePrivilegeList();
        QSet<int> stored;
        for (const auto &row : privileges) {
            if (row->userId != userId)
                continue;
            ids.modules.append(row->moduleId);
            ids.groups.append(row->appPrivilegeGroupIds());
            privilegeBox.putData(row);
            stored.insert(row->moduleId);
        }
        pruneRows(privilegeBox, &UserModulePrivilegeModel::moduleId, stored);
        privilegesKnown = true;
    } catch (const std::exception &error) {
        logSkipped("the module privileges", error);
    }
    if (signedOut())
        co_return;

    try {
        auto modules = co_await _sources.modules->getHomeModulesList();
        std::stable_sort(modules.begin(), modules.end(),
                         [](const auto &a, const auto &b) { return a->sortOrder < b->sortOrder; });
        std::stable_sort(modules.begin(), modules.end(),
                         [](const auto &a, const auto &b) { return a->status < b->status; });
        QSet<int> stored;
        for (const auto &row : modules) {
            if (!ids.modules.contains(row->id))
                continue;
            moduleBox.putData(row);
            stored.insert(row->id);
        }
        if (privilegesKnown)
            pruneRows(moduleBox, &HomeModulesListModel::id, stored);
    } catch (const std::exception &error) {
        logSkipped("the home modules", error);
    }
    if (signedOut())
        co_return;

    try {
        auto groups = co_await _sources.viewTabs->getReservationViewTabGroupList();
        sortByOrder(groups);
        QSet<int> storedGroups;
        for (const auto &row : groups) {
            if (!ids.groups.contains(row->groupId) || row->show != 1)
                continue;
            ids.containers.append(row->containerId);
            groupBox.putData(row);
            storedGroups.insert(row->groupId);
        }
        if (privilegesKnown)
            pruneRows(groupBox, &ReservationViewTabGroupModel::groupId, storedGroups);
        if (signedOut())
            co_return;

        auto containers = co_await _sources.viewTabs->getReservationViewTabContainerList();
        sortByOrder(containers);
        QSet<int> storedContainers;
        for (const auto &row : containers) {
            if (row->show != 1 || !ids.containers.contains(row->containerId))
                continue;
            containerBox.putData(row);
            storedContainers.insert(row->containerId);
        }
        if (privilegesKnown)
            pruneRows(containerBox, &ReservationViewTabContainerModel::containerId, storedContainers);
    } catch (const std::exception &error) {
        logSkipped("the view-tab groups and containers", error);
    }
}

QCoro::Task<> PostSignInSync::fcm(LoginController &controller)
{
    QPointer<LoginController> self(&controller);
    try {
        platform::PushMessaging &push = platform::services().push();
        push.requestPermission();
        const QString token = co_await push.token();
        if (!self)
            co_return;
        // Not awaited: only the token's arrival matters to the sign-in.
        sendUnobserved(_sources.push, token);
        controller.preferences().set(pref_keys::fcmToken, token);
    } catch (const std::exception &error) {
        logSkipped("the push token", error);
    }
}

QCoro::Task<> PostSignInSync::syncDashboards()
{
    try {
        auto &definitions = core::Registry::find<OnDemandUserNotificationListModelBox>();
        for (const int typeId : {1, 2}) {
            const bool sync = co_await _sources.dashboards->getOnDemandUserNotificationSync(
                typeId, definitions.getLastNotificationId(typeId));
            if (signedOut())
                co_return;
            if (sync)
                co_await _sources.dashboards->getOnDemandUserNotificationList(typeId, false);
        }
    } catch (const std::exception &error) {
        logSkipped("the dashboards and frames", error);
    }
}
