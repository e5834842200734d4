/*
 * Queues the menu steps, then the alerts, the push token and the definitions in a StepRunner, and
 * picks the closing page from its result. The menu steps pass data forward through one shared
 * MenuState: the user list finds the id, the privileges collect module and group ids, and the
 * groups collect container ids, so their order matters. Writes to the menu boxes follow a
 * signedOut() check made after the last wait before them.
 */
#include "app/controller/userauth/post_sign_in_sync.h"

#include "app/data/box/home_modules_list_model_box.h"
#include "app/data/box/on_demand_user_notification_list_model_box.h"
#include "app/data/box/read_ahead.h"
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
#include <optional>

Q_LOGGING_CATEGORY(lcPostSignInSync, "brevalo.sync")

namespace {

// A 401 during the sequence signs the user out (and shows sign-in) through
// the repositories' shared handler; nothing may be stored or shown after it.
bool signedOut()
{
    // Read afresh at each call, so a call after a co_await sees a sign-out that happened during
    // the wait.
    return !core::Registry::find<MySharedPreferences>().get(pref_keys::login);
}

// Removes the current user's rows of the holder's box whose key is not in
// kept. Its rows are read ahead (readRowsAhead) before the step writes.
template <class T> void pruneRows(const BoxHolder &holder, int T::*keyField, const QSet<int> &kept)
{
    const int userId = core::Registry::find<MySharedPreferences>().get(pref_keys::userId);
    boxstore::TypedBox<T> box = core::Registry::find<boxstore::BoxStore>().typedBox<T>(holder.getBoxName());
    // Keys are gathered first and removed in one call, so the box does not change while its rows
    // are walked. With kept {4} and the user's rows 4 and 7, only 7 goes; an empty kept removes
    // all of this user's rows.
    std::vector<boxstore::Key> gone;
    for (const std::shared_ptr<T> &row : box.values()) {
        if (row && row->userId == userId && !kept.contains((*row).*keyField))
            gone.emplace_back((*row).*keyField);
    }
    if (!gone.empty())
        box.removeAll(gone);
}

// Builds the stored rows of the holder's box on the app's worker, for as
// long as the sequence holds its state: a step looks at each row it
// replaces and prunes the others, and after a restart the box has built
// none. Not a coroutine: GCC 12 destroys a temporary argument of a
// coroutine twice.
QCoro::Task<> readRowsAhead(const BoxHolder &holder, const std::shared_ptr<void> &state)
{
    // The check holds the state weakly: a shared pointer here would itself keep the state alive,
    // and the check would never turn false.
    return box_reads::readAhead(core::Registry::find<boxstore::BoxStore>().box(holder.getBoxName()), {},
                                [held = std::weak_ptr<void>(state)] { return !held.expired(); });
}

template <class T> void sortByOrder(std::vector<std::shared_ptr<T>> &rows)
{
    // Stable, so rows with equal order stay as they were fetched.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto &a, const auto &b) { return a->order < b->order; });
}

// Runs a task that nobody waits for; its failure is only logged.
QCoro::Task<> sendUnobserved(std::shared_ptr<PushTokenSender> push, QString token)
{
    // Both parameters are taken by value, so the coroutine owns them after its caller has moved
    // on. The exception is caught here because no caller awaits the task to receive it.
    try {
        co_await push->sendToken(std::move(token));
    } catch (const std::exception &error) {
        qCWarning(lcPostSignInSync) << "Sending the push token failed:" << error.what();
    }
}

} // namespace

// What the menu steps share. privilegesKnown turns true only once the privileges step has stored
// its rows; until then ids may lack grants, so the later steps add rows but prune none.
struct PostSignInSync::MenuState {
    std::optional<int> userId; // the matched user's id; none: nothing to store
    GrantedIds ids;
    bool privilegesKnown = false;
};

PostSignInSync::PostSignInSync(Sources sources) : _sources(std::move(sources)) {}

QCoro::Task<> PostSignInSync::commonCode(LoginController &controller)
{
    // The controller may be deleted while the steps run; the reference is used after the wait only
    // if this pointer is still set.
    QPointer<LoginController> self(&controller);
    auto state = std::make_shared<MenuState>();
    StepRunner steps(&controller, "brevalo.sync");
    addMenuSteps(steps, state, controller.userName());
    steps.add(
        QStringLiteral("the alerts"),
        [alerts = _sources.alerts] { return alerts->getNotificationFromServer(); },
        StepRunner::OnFailure::ignore);
    // The token and definition steps call back into this object, so it has to live until run()
    // returns. The alerts step holds its own copy of the source pointer instead.
    if (platform::isMobile())
        steps.add(
            QStringLiteral("the push token"), [this] { return fcm(); }, StepRunner::OnFailure::ignore);
    steps.add(
        QStringLiteral("the dashboards and frames"), [this] { return syncDashboards(); },
        StepRunner::OnFailure::ignore);
    const StepRunner::Result result = co_await steps.run();
    if (!self)
        co_return;
    if (result.stopped()) {
        // Signed out meanwhile: the sign-in page is shown already.
        controller.setBusy(false);
        co_return;
    }
    if (core::Registry::isRegistered<navigation::Navigator>()) {
        QWidget *page = result.failed() ? navigation::Routes::syncFailurePage(result.message)
                                        : navigation::Routes::rootPage();
        // A null page leaves the navigation as it is; the busy flag is cleared below all the same.
        if (page)
            core::Registry::find<navigation::Navigator>().replaceAll(page);
    }
    // Replacing the pages can delete the controller, so the pointer is asked again.
    if (self)
        controller.setBusy(false);
}

QCoro::Task<PostSignInSync::GrantedIds> PostSignInSync::getLocalUsers(LoginController &controller)
{
    auto state = std::make_shared<MenuState>();
    StepRunner steps(&controller, "brevalo.sync");
    addMenuSteps(steps, state, controller.userName());
    // The result is not looked at: after a failed or stopped run the caller gets the ids collected
    // so far, at least the 0 in each list.
    co_await steps.run();
    co_return state->ids;
}

void PostSignInSync::addMenuSteps(StepRunner &steps, std::shared_ptr<MenuState> state,
                                  const QString &userName)
{
    using OnFailure = StepRunner::OnFailure;
    // The name is normalised once here and each email is lower-cased for the comparison, so " Ana
    // " matches "ANA". The step captures copies because it runs after this method has returned.
    steps.add(
        QStringLiteral("the user list"),
        [users = _sources.users, state, name = userName.trimmed().toLower()]() -> QCoro::Task<> {
            const std::vector<UserLoginModel> rows = co_await users->getUserLoginList();
            const auto match = std::find_if(rows.begin(), rows.end(), [&](const UserLoginModel &user) {
                return user.email.toLower() == name;
            });
            // No match is not a failure: userId stays empty and the later menu steps return before
            // fetching, so they neither store nor prune.
            if (match != rows.end())
                state->userId = match->userId;
        },
        OnFailure::goOn);

    steps.add(
        QStringLiteral("the module privileges"),
        [privileges = _sources.privileges, state]() -> QCoro::Task<> {
            if (!state->userId)
                co_return;
            auto rows = co_await privileges->getUserModulePrivilegeList();
            auto &box = core::Registry::find<UserModulePrivilegeModelBox>();
            co_await readRowsAhead(box, state);
            // The last wait is behind this check, so no sign-out can slip in between it and the
            // writes below.
            if (signedOut())
                co_return;
            QSet<int> stored;
            for (const auto &row : rows) {
                // The answer can hold rows of other users; only the matched user's rows grant ids
                // and are stored.
                if (row->userId != *state->userId)
                    continue;
                state->ids.modules.append(row->moduleId);
                state->ids.groups.append(row->appPrivilegeGroupIds());
                box.putData(row);
                stored.insert(row->moduleId);
            }
            // Reached only after a successful fetch. If the answer had no row for the user, stored
            // is empty and the user's old rows all go.
            pruneRows(box, &UserModulePrivilegeModel::moduleId, stored);
            state->privilegesKnown = true;
        },
        OnFailure::goOn);

    steps.add(
        QStringLiteral("the home modules"),
        [modules = _sources.modules, state]() -> QCoro::Task<> {
            if (!state->userId)
                co_return;
            auto rows = co_await modules->getHomeModulesList();
            // Two stable sorts: status leads, and sortOrder decides among equal status. As
            // (status, sortOrder), the rows (1,2), (0,5), (1,1) become (0,5), (1,1), (1,2).
            std::stable_sort(rows.begin(), rows.end(),
                             [](const auto &a, const auto &b) { return a->sortOrder < b->sortOrder; });
            std::stable_sort(rows.begin(), rows.end(),
                             [](const auto &a, const auto &b) { return a->status < b->status; });
            auto &box = core::Registry::find<HomeModulesListModelBox>();
            co_await readRowsAhead(box, state);
            if (signedOut())
                co_return;
            QSet<int> stored;
            for (const auto &row : rows) {
                if (!state->ids.modules.contains(row->id))
                    continue;
                box.putData(row);
                stored.insert(row->id);
            }
            // After a failed privileges step ids.modules may hold just 0, and pruning by it would
            // drop modules the user still has.
            if (state->privilegesKnown)
                pruneRows(box, &HomeModulesListModel::id, stored);
        },
        OnFailure::goOn);

    // Groups and containers go together: the containers kept are those the groups name.
    steps.add(
        QStringLiteral("the view-tab groups and containers"),
        [viewTabs = _sources.viewTabs, state]() -> QCoro::Task<> {
            if (!state->userId)
                co_return;
            auto groups = co_await viewTabs->getReservationViewTabGroupList();
            sortByOrder(groups);
            auto &groupBox = core::Registry::find<ReservationViewTabGroupModelBox>();
            co_await readRowsAhead(groupBox, state);
            if (signedOut())
                co_return;
            QSet<int> storedGroups;
            for (const auto &row : groups) {
                // A group needs both a grant and show equal to 1. Its container id is collected
                // only then, so a hidden group does not bring in its container.
                if (!state->ids.groups.contains(row->groupId) || row->show != 1)
                    continue;
                state->ids.containers.append(row->containerId);
                groupBox.putData(row);
                storedGroups.insert(row->groupId);
            }
            if (state->privilegesKnown)
                pruneRows(groupBox, &ReservationViewTabGroupModel::groupId, storedGroups);
            if (signedOut())
                co_return;

            // The groups are stored by now. If this fetch throws, they stay and the container box
            // is left as it was.
            auto containers = co_await viewTabs->getReservationViewTabContainerList();
            sortByOrder(containers);
            auto &containerBox = core::Registry::find<ReservationViewTabContainerModelBox>();
            co_await readRowsAhead(containerBox, state);
            if (signedOut())
                co_return;
            QSet<int> storedContainers;
            for (const auto &row : containers) {
                if (row->show != 1 || !state->ids.containers.contains(row->containerId))
                    continue;
                containerBox.putData(row);
                storedContainers.insert(row->containerId);
            }
            if (state->privilegesKnown)
                pruneRows(containerBox, &ReservationViewTabContainerModel::containerId, storedContainers);
        },
        OnFailure::goOn);
}

QCoro::Task<> PostSignInSync::fcm()
{
    platform::PushMessaging &push = platform::services().push();
    push.requestPermission();
    const QString token = co_await push.token();
    // Not awaited: only the token's arrival matters to the sign-in.
    sendUnobserved(_sources.push, token);
    // Kept whatever becomes of the sending, which logs its own failure. The sender got a copy, so
    // the token is still whole here.
    core::Registry::find<MySharedPreferences>().set(pref_keys::fcmToken, token);
}

QCoro::Task<> PostSignInSync::syncDashboards()
{
    auto &definitions = core::Registry::find<OnDemandUserNotificationListModelBox>();
    // Dashboards, then frames; a failure of one kind is only logged, and the
    // other kind still runs.
    for (const int typeId : {1, 2}) {
        try {
            // The last id from the index of the stored rows, readied on the worker.
            // Named: GCC 12 destroys a temporary argument inside a co_await twice.
            std::function<bool()> held = [sync = std::weak_ptr(_sources.dashboards)] { return !sync.expired(); };
            co_await definitions.indexed(std::move(held));
            if (signedOut())
                co_return;
            // The last stored id of this kind goes out with the question, and the list is fetched
            // only on a true answer.
            const bool sync = co_await _sources.dashboards->getOnDemandUserNotificationSync(
                typeId, definitions.getLastNotificationId(typeId));
            if (signedOut())
                co_return;
            if (sync)
                co_await _sources.dashboards->getOnDemandUserNotificationList(typeId, false);
        } catch (const std::exception &error) {
            qCWarning(lcPostSignInSync) << "Synchronising the definitions of kind" << typeId << "failed:"
                                        << error.what();
        }
        // Stands outside the try so that a sign-out which surfaced as an exception for kind 1 also
        // ends the loop before kind 2.
        if (signedOut())
            co_return;
    }
}
