/*
 * Runs PostSignInSync with real repositories and services against the local server, while the
 * alert, push and dashboard features are replaced by classes that only write a line to a log. They
 * share one log, so it also shows the order of calls across features. A test builds a SyncEnv,
 * changes answers with answer() or fills the boxes, calls runSync(), and then compares
 * endpoints(), storedKeys(), the log and the current page. Changes to the server's answers must
 * come before runSync(), which blocks until the sequence has ended.
 */
#pragma once

// The post-sign-in synchronisation against the local operations server: the
// application started for a set-up server with user 1 signed in, the sign-in
// controller of the binding, and recording stand-ins of the alert, push and
// dashboard features.

#include "app/root/app_env.h"

#include "app/controller/userauth/login_controller.h"
#include "app/controller/userauth/post_sign_in_sync.h"
#include "app/data/network/my_api_client.h"
#include "app/data/repository/home_modules/home_modules_repository.h"
#include "app/data/repository/home_modules/user_module_privilege_repository.h"
#include "app/data/repository/userauth/user_login_repository.h"
#include "app/data/repository/view_tab/view_tab_repository.h"
#include "app/data/service/home_modules/home_module_service.h"
#include "app/data/service/home_modules/user_module_privilege_service.h"
#include "app/data/service/userauth/user_login_service.h"
#include "app/data/service/view_tab/view_tab_service.h"
#include "support/ops_fixture.h"

#include <boost/json.hpp>

namespace synctest {

using Log = std::shared_ptr<QStringList>;

// The log is shared with the test, which reads it after the synchronisation.
class RecordingAlerts : public AlertSync {
public:
    explicit RecordingAlerts(Log log) : log(std::move(log)) {}
    QCoro::Task<> getNotificationFromServer() override
    {
        *log << QStringLiteral("alerts");
        // Makes the function a coroutine; without it there would be no task to return.
        co_return;
    }
    Log log;
};

// The token is part of the entry, so a test sees which one was sent as well as when.
class RecordingPush : public PushTokenSender {
public:
    explicit RecordingPush(Log log) : log(std::move(log)) {}
    QCoro::Task<> sendToken(QString token) override
    {
        *log << QStringLiteral("token ") + token;
        co_return;
    }
    Log log;
};

// With syncTypes {2}, kind 1 is answered false and kind 2 true, and only kind 2 should then be
// reloaded. An empty list means that no kind has anything newer.
class RecordingDashboards : public DashboardSync {
public:
    explicit RecordingDashboards(Log log) : log(std::move(log)) {}
    QList<int> syncTypes; // the kinds whose sync answer is true
    QCoro::Task<bool> getOnDemandUserNotificationSync(int typeId, qint64 last) override
    {
        *log << QStringLiteral("sync %1 after %2").arg(typeId).arg(last);
        co_return syncTypes.contains(typeId);
    }
    QCoro::Task<> getOnDemandUserNotificationList(int typeId, bool fromBox) override
    {
        *log << QStringLiteral("reload %1 %2").arg(typeId).arg(fromBox ? "box" : "server");
        co_return;
    }
    Log log;
};

// Members are destroyed in reverse order: the sync goes first and the server fixture last, after
// everything declared here that talks to it.
class SyncEnv : public apptest::AppEnv {
public:
    SyncEnv()
    {
        // Cleared first, so endpoints() lists only what is asked from here on.
        ops.server.clearOverrides();
        ops.server.clearRequests();
        // The session and its token are stored before runStartUp(), so the application starts with
        // user 1 signed in and no sign-in page is needed.
        storeSession(1, 7, ops.host());
        secrets->setValue(QString::fromLatin1(secure_keys::accessToken), QStringLiteral("token-user-1"));
        runStartUp();
        showApp();
        client = std::make_shared<MyApiClient>();
        dashboards = std::make_shared<RecordingDashboards>(log);
        // The four repositories share one client and the same preferences, as one session.
        sync = std::make_unique<PostSignInSync>(PostSignInSync::Sources{
            core::makeShared<UserLoginRepository>(std::make_shared<UserLoginService>(client, prefs)),
            core::makeShared<UserModulePrivilegeRepository>(
                std::make_shared<UserModulePrivilegeService>(client, prefs)),
            core::makeShared<HomeModulesRepository>(std::make_shared<HomeModuleService>(client, prefs)),
            core::makeShared<ViewTabRepository>(std::make_shared<ViewTabService>(client, prefs)),
            std::make_shared<RecordingAlerts>(log), std::make_shared<RecordingPush>(log), dashboards});
        controller().setUserName(QStringLiteral("operator@harbourview.example"));
        // Raised as during a real sign-in, so a test that finds it lowered knows that the
        // synchronisation did it.
        controller().setBusy(true);
    }

    LoginController &controller() { return core::Registry::find<LoginController>(); }
    void runSync() { QCoro::waitFor(sync->commonCode(controller())); }

    // Replaces the reply to GET requests only; the endpoint keeps it until the overrides are
    // cleared.
    void answer(const QString &endpoint, const QByteArray &body, int status = 200)
    {
        ops.server.setReply("GET", endpoint, ops::Reply::json(body, status));
    }

    // In order of arrival with repeats kept, so comparing the whole list also checks order and
    // count.
    QStringList endpoints() const
    {
        QStringList seen;
        for (const auto &request : ops.server.requests())
            seen << request.endpoint;
        return seen;
    }

    // Lists what the box yields for the user in the preferences: once userId is changed to 2, the
    // rows of user 1 no longer appear.
    template <class Box> QList<int> storedKeys(Box &box, int T = 0)
    {
        Q_UNUSED(T);
        QList<int> keys;
        for (const auto &row : box.getIterable())
            keys << keyOf(*row);
        return keys;
    }

    // The row's type picks the overload. Privileges are told apart by module, not by the id of the
    // privilege row.
    static int keyOf(const HomeModulesListModel &row) { return row.id; }
    static int keyOf(const ReservationViewTabContainerModel &row) { return row.containerId; }
    static int keyOf(const ReservationViewTabGroupModel &row) { return row.groupId; }
    static int keyOf(const UserModulePrivilegeModel &row) { return row.moduleId; }

    testsupport::OpsFixture ops;
    Log log = std::make_shared<QStringList>();
    std::shared_ptr<MyApiClient> client;
    // Kept apart from the sync's own reference, so that a test can set syncTypes after
    // construction.
    std::shared_ptr<RecordingDashboards> dashboards;
    std::unique_ptr<PostSignInSync> sync;
};

} // namespace synctest
