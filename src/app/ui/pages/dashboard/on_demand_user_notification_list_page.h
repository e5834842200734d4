#pragma once

// The page of a kind's dashboards (1), frames (2) or slides (3): the menu's
// frame with the side drawer, the refresh-all and sync-all buttons, and the
// definitions' grid. Each opening starts with a fresh controller.

#include "app/controller/dashboard/on_demand_user_notification_list_controller.h"
#include "app/ui/view/dashboard/snapshot_widgets.h"
#include "app/ui/widget/menu_page_scaffold.h"

class OnDemandUserNotificationListView;
class SpinningIconButton;

class OnDemandUserNotificationListPage : public MenuPageScaffold {
    Q_OBJECT
public:
    OnDemandUserNotificationListPage(const QString &title, int typeId, QWidget *parent = nullptr);

    int typeId() const { return _typeId; }
    OnDemandUserNotificationListController &controller() const { return *_controller; }
    OnDemandUserNotificationListView *view() const { return _view; }
    SpinningIconButton *refreshAllButton() const { return _refreshAll; }
    SpinningIconButton *syncAllButton() const { return _syncAll; }

private:
    snapshot_widgets::RouteController<OnDemandUserNotificationListController> _controller;
    int _typeId;
    OnDemandUserNotificationListView *_view;
    SpinningIconButton *_refreshAll;
    SpinningIconButton *_syncAll;
};

namespace dashboard_routes {

// Pushes the full-screen page of a snapshot.
void openFullScreen(qint64 userNotificationId);
// Pushes a definition's history; reload runs when it closes with a result.
void openHistory(const OnDemandUserNotificationListController::Record &definition,
                 std::function<void()> reload);

} // namespace dashboard_routes
