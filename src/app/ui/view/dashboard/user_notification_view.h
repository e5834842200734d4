#pragma once

// The history of one dashboard, frame or slide: its snapshots as cards,
// newest first from the store, in the server's order after a reload. A card
// opens its snapshot in full screen and deletes it (link or swipe, after a
// confirmation; the last one cannot go). The back button closes the page
// with the result "Refresh", which makes the list read its definitions
// again; the sync button (and F5) reloads from the server.

#include "app/controller/dashboard/user_notification_controller.h"
#include "app/ui/view/dashboard/snapshot_card.h"
#include "app/ui/view/dashboard/snapshot_widgets.h"
#include "app/ui/widget/menu_page_scaffold.h"

#include <functional>

class SpinningIconButton;

class UserNotificationView : public MenuPageScaffold {
    Q_OBJECT
public:
    // openFullScreen opens a snapshot by its id.
    UserNotificationView(const QString &title, qint64 notificationId,
                         std::function<void(qint64)> openFullScreen, QWidget *parent = nullptr);

    UserNotificationController &controller() const { return *_controller; }
    snapshot_widgets::StatusBody *body() const { return _body; }
    // The cards built now: those in view and about half a view around.
    QList<SnapshotCard *> cards() const;
    SpinningIconButton *syncButton() const { return _sync; }
    void reloadFromServer();

signals:
    // The page closed through its back button, with its result.
    void finished(const QString &result);

protected:
    // Cards and charts take the theme and the language when built: a new
    // theme or language rebuilds them.
    void changeEvent(QEvent *event) override;

private:
    void showStatus();
    void rebuildCards();

    snapshot_widgets::RouteController<UserNotificationController> _controller;
    std::function<void(qint64)> _openFullScreen;
    snapshot_widgets::StatusBody *_body;
    SpinningIconButton *_sync;
    // Whether the cards shown were built as the list's only one (no delete link).
    bool _builtAsLastOne = false;
    ListedSnapshots _listed{this,
                            [this](qint64 id) {
                                if (_openFullScreen)
                                    _openFullScreen(id);
                            },
                            [this] { rebuildCards(); }};
};
