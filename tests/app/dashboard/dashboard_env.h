/*
 * Sets up in one constructor what a dashboard test needs, and offers short ways to the registered
 * boxes. Its steps depend on each other: the server address and session preferences come first,
 * then the registrations and the boxes, and last the client and the repository that share those
 * preferences. The free functions build records in memory only; a test stores them itself through
 * the boxes.
 */
#pragma once

// The dashboards' road as the application builds it: the local operations
// server, a signed-in session (user 1 on server 12), the box store with
// every adapter and holder opened, and the dashboard repository.

#include "../data/session_fixture.h"

#include "app/data/box/app_remote_message_model_box.h"
#include "app/data/box/load_full_notification_image_model_box.h"
#include "app/data/box/on_demand_user_notification_list_model_box.h"
#include "app/data/box/user_notification_model_box.h"
#include "app/data/network/my_api_client.h"
#include "app/data/repository/dashboard_repository.h"
#include "app/data/service/dashboard_service.h"
#include "app/data/shared/preference_keys.h"
#include "app/helpers/box_functions.h"
#include "app/helpers/get_functions.h"
#include "platform/fake_services.h"

#include <QDir>

#include <memory>

namespace dashtest {

class DashboardEnv {
public:
    explicit DashboardEnv(int userId = 1) : fakes(session.dir.filePath(QStringLiteral("documents")))
    {
        QDir().mkpath(session.dir.filePath(QStringLiteral("documents")));
        // Starts the request log empty, so that a test can count just the requests it causes.
        ops.server.clearRequests();
        session.pointAt(ops);
        session.setToken(QStringLiteral("token-1"));
        session.prefs->setInt(QStringLiteral("code"), 12);
        setUser(userId);
        get_functions::registerGet();
        // Both steps are coroutines and are run to their end here, adapters before boxes, so that
        // the record types are known when the boxes open.
        QCoro::waitFor(box_functions::registerBoxAdapters());
        QCoro::waitFor(box_functions::openBoxes());
        client = std::make_shared<MyApiClient>();
        repository = std::make_shared<DashboardRepository>(std::make_shared<DashboardService>(client, session.prefs));
    }

    // A test may call this again to change the user. It only rewrites preferences; records already
    // stored stay as they are.
    void setUser(int userId)
    {
        session.prefs->setInt(QStringLiteral("user_id"), userId);
        session.prefs->set(pref_keys::login, true);
    }

    // These accessors ask the registry on each call and own nothing. They throw if the holder is
    // not registered.
    OnDemandUserNotificationListModelBox &definitions() const
    {
        return core::Registry::find<OnDemandUserNotificationListModelBox>();
    }
    UserNotificationModelBox &snapshots() const { return core::Registry::find<UserNotificationModelBox>(); }
    LoadFullNotificationImageModelBox &fullImages() const
    {
        return core::Registry::find<LoadFullNotificationImageModelBox>();
    }
    ops::OpsServer &server() { return ops.server; }

    // Must stay declared before fakes: members are initialised in this order, and fakes takes its
    // path from session.dir.
    testsession::SessionFixture session;
    testsupport::OpsFixture ops;
    platform::PlatformFakes fakes;
    std::shared_ptr<MyApiClient> client;
    std::shared_ptr<DashboardRepository> repository;
};

// The notification user id is derived: definition 103 gets 5103, the number a refresh is asked
// for. historyCount is only a claim and stores no snapshots.
inline std::shared_ptr<OnDemandUserNotificationListModel> definition(qint64 id, int kind, qint64 user,
                                                                     qint64 historyCount = 0)
{
    auto record = std::make_shared<OnDemandUserNotificationListModel>();
    record->notificationId = id;
    record->notificationUserId = 5000 + id;
    record->typeId = QString::number(kind);
    record->userId = user;
    record->notificationName = QStringLiteral("Definition %1").arg(id);
    record->countUserNotifications = historyCount;
    return record;
}

// The snapshot's own id comes first and its definition's second; both are qint64, so the compiler
// will not notice a swap.
inline std::shared_ptr<UserNotificationModel> snapshot(qint64 id, qint64 definitionId, qint64 user)
{
    auto record = std::make_shared<UserNotificationModel>();
    record->userNotificationId = id;
    record->notificationId = definitionId;
    record->userId = user;
    return record;
}

inline std::shared_ptr<LoadFullNotificationImageModel> fullImage(qint64 id)
{
    auto record = std::make_shared<LoadFullNotificationImageModel>();
    record->userNotificationId = id;
    record->status = true;
    record->image = QStringLiteral("aW1n");
    return record;
}

} // namespace dashtest
