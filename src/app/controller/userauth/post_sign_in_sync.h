#pragma once

// The synchronisation after a completed sign-in: the user's row of
// "/user-login", then the privileges, modules, view-tab groups and
// containers the user is granted, stored in the menu boxes; then the alerts,
// the push token on mobile and the dashboard and frame definitions; it ends
// on the root page with the sign-in's busy flag cleared.
//
// Each step stands alone: a failed one is skipped and the next runs. After a
// successful fetch the current user's rows the server no longer grants are
// removed from that box; a failed fetch removes nothing. Once a refused
// session (401) has signed the user out, or the sign-in's controller is
// gone, the sequence stops and touches nothing.
//
// A failed step of the menu (the user list, privileges, modules, groups and
// containers) makes the synchronisation failed: it ends on the failure page
// (its message, Retry and Logout) instead of the root page, so a user without
// stored privileges never lands on the welcome page because of a failure.
// Failures of the alerts, push token and dashboards are only logged.

#include "app/controller/step_runner.h"
#include "app/controller/userauth/login_controller.h"
#include "app/data/repository/post_sign_in_neighbours.h"

#include <QList>

#include <memory>

class HomeModulesRepository;
class UserLoginRepository;
class UserModulePrivilegeRepository;
class ViewTabRepository;

class PostSignInSync {
public:
    struct Sources {
        std::shared_ptr<UserLoginRepository> users;
        std::shared_ptr<UserModulePrivilegeRepository> privileges;
        std::shared_ptr<HomeModulesRepository> modules;
        std::shared_ptr<ViewTabRepository> viewTabs;
        std::shared_ptr<AlertSync> alerts;
        std::shared_ptr<PushTokenSender> push;
        std::shared_ptr<DashboardSync> dashboards;
    };

    // The ids the user is granted, as the steps collect them; each list
    // starts with 0, so rows with id 0 pass.
    struct GrantedIds {
        QList<int> modules{0};
        QList<int> groups{0};
        QList<int> containers{0};
    };

    explicit PostSignInSync(Sources sources);

    // The whole sequence for the sign-in the controller has just completed.
    // Never throws.
    QCoro::Task<> commonCode(LoginController &controller);
    // The user list and the menu tree (steps up to the containers). Returns
    // the ids it collected. Never throws.
    QCoro::Task<GrantedIds> getLocalUsers(LoginController &controller);
    // Mobile only: the push token, sent without waiting and kept in "fcm_token".
    QCoro::Task<> fcm();

private:
    struct MenuState;
    void addMenuSteps(StepRunner &steps, std::shared_ptr<MenuState> state, const QString &userName);
    QCoro::Task<> syncDashboards();

    Sources _sources;
};
