#pragma once

// The application started for the local operations server with user 1
// signed in, so the drawer controller of the binding reports its updates to
// a server that records them. The test stores the menu.

#include "app/root/app_env.h"

#include "app/controller/drawer/my_drawer_controller.h"
#include "app/data/box/app_remote_message_model_box.h"
#include "app/data/box/on_demand_user_notification_list_model_box.h"
#include "boxstore/box_store.h"
#include "support/ops_fixture.h"

#include <QTest>

#include <boost/json.hpp>

namespace drawertest {

class DrawerEnv : public apptest::AppEnv {
public:
    DrawerEnv()
    {
        ops.server.clearOverrides();
        ops.server.clearRequests();
        storeSession(1, 7, ops.host());
        secrets->setValue(QString::fromLatin1(secure_keys::accessToken), QStringLiteral("token-user-1"));
        runStartUp();
        showApp();
    }

    MyDrawerController &drawer() { return core::Registry::find<MyDrawerController>(); }

    // The bodies of the view-tab updates the server received, in order.
    QList<boost::json::object> updates() const
    {
        QList<boost::json::object> bodies;
        for (const auto &request : ops.server.requestsTo(QStringLiteral("/reservation-view-tab-group")))
            if (request.method == "POST")
                bodies << boost::json::parse(request.body.toStdString()).as_object();
        return bodies;
    }

    // Stored dashboard (1), frame (2) or slide (3) definitions of a user.
    void storeDefinitions(int kind, int howMany, int userId = 1)
    {
        auto box = core::Registry::find<boxstore::BoxStore>().typedBox<OnDemandUserNotificationListModel>(
            core::Registry::find<OnDemandUserNotificationListModelBox>().getBoxName());
        for (int i = 0; i < howMany; ++i) {
            auto record = std::make_shared<OnDemandUserNotificationListModel>();
            record->notificationId = _nextDefinition++;
            record->typeId = QString::number(kind);
            record->userId = userId;
            box.put(record->notificationId, record);
        }
    }

    // A push message of the notification centre for a user.
    void storeMessage(const QString &id, int userId, bool viewed)
    {
        auto box = core::Registry::find<boxstore::BoxStore>().typedBox<AppRemoteMessageModel>(
            core::Registry::find<AppRemoteMessageModelBox>().getBoxName());
        auto entry = std::make_shared<AppRemoteMessageModel>();
        entry->messageId = id;
        entry->isViewed = viewed;
        entry->data = {{boxstore::Value("user_id"), boxstore::Value(QString::number(userId))}};
        box.put(id, entry);
    }

    template <class Box> QList<int> selected(Box &box)
    {
        QList<int> ids;
        for (const auto &row : box.getIterable())
            if (row->isSelected)
                ids << keyOf(*row);
        return ids;
    }

    static int keyOf(const HomeModulesListModel &row) { return row.id; }
    static int keyOf(const ReservationViewTabContainerModel &row) { return row.containerId; }
    static int keyOf(const ReservationViewTabGroupModel &row) { return row.groupId; }

    testsupport::OpsFixture ops;

private:
    qint64 _nextDefinition = 1;
};

// A group with its module and title.
inline std::shared_ptr<ReservationViewTabGroupModel> group(int groupId, int containerId, int moduleId,
                                                           const QString &title, int userId = 1)
{
    auto row = apptest::group(groupId, containerId, userId);
    row->moduleId = moduleId;
    row->title = title;
    return row;
}

} // namespace drawertest
