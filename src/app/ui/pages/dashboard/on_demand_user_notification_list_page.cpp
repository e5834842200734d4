/*
 * Joins one controller, one view and two app bar buttons into a page for a single kind of
 * definition. Clicks go to the view and F5 goes straight to the controller; the controller's busy,
 * count and syncing changes come back to the buttons. The view also receives the two route
 * functions, through which it can open a snapshot or a history on the navigator.
 */
#include "app/ui/pages/dashboard/on_demand_user_notification_list_page.h"

#include "app/l10n/language_follower.h"
#include "app/navigation/navigator.h"
#include "app/ui/view/dashboard/load_full_notification_image_view.h"
#include "app/ui/view/dashboard/on_demand_user_notification_list_view.h"
#include "app/ui/view/dashboard/user_notification_view.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/spinning_icon_button.h"

#include <QAction>

namespace dashboard_routes {

void openFullScreen(qint64 userNotificationId)
{
    // Without a registered navigator the call does nothing, and no page is created that nobody
    // would own.
    if (core::Registry::isRegistered<navigation::Navigator>())
        core::Registry::find<navigation::Navigator>().push(
            new LoadFullNotificationImageView(userNotificationId));
}

void openHistory(const OnDemandUserNotificationListController::Record &definition,
                 std::function<void()> reload)
{
    // Leaving before the page is created keeps it from being left without an owner.
    if (!core::Registry::isRegistered<navigation::Navigator>())
        return;
    auto *history =
        new UserNotificationView(definition->typeName, definition->notificationId, openFullScreen);
    // An empty result means there is nothing to reload. The callback itself is tested too, since
    // calling an empty std::function throws.
    QObject::connect(history, &UserNotificationView::finished, history, [reload](const QString &result) {
        if (!result.isEmpty() && reload)
            reload();
    });
    core::Registry::find<navigation::Navigator>().push(history);
}

} // namespace dashboard_routes

OnDemandUserNotificationListPage::OnDemandUserNotificationListPage(const QString &title, int typeId,
                                                                   QWidget *parent)
    : MenuPageScaffold(title, parent), _typeId(typeId)
{
    setObjectName(QStringLiteral("OnDemandUserNotificationListPage"));
    const AppLocalizations &texts = localizedTexts(this);
    // Every type other than 1 takes the frame wording, so slides (3) show the frame tooltips as
    // well.
    const bool dashboards = typeId == 1;
    // "Dashboard", "Frame" or "Slide" from the menu reads in the language of
    // the moment; a group name of the server's own stays as it is.
    if (const TextGetter titleText = knownTextGetter(texts, title))
        l10n::followLanguage(
            this, [this, titleText] { titleLabel()->setText((localizedTexts(this).*titleText)()); });

    _refreshAll = new SpinningIconButton(MaterialGlyph::refresh, this);
    _refreshAll->setObjectName(QStringLiteral("refreshAllButton"));
    _refreshAll->setToolTip(dashboards ? texts.refreshAllDashboardFromServer()
                                       : texts.refreshAllFrameFromServer());
    l10n::followLanguage(this, [this, dashboards] {
        const AppLocalizations &now = localizedTexts(this);
        _refreshAll->setToolTip(dashboards ? now.refreshAllDashboardFromServer()
                                           : now.refreshAllFrameFromServer());
        _syncAll->setToolTip(dashboards ? now.syncAllDashboardWithServer() : now.syncAllFrameFromServer());
    });
    addAppBarAction(_refreshAll);
    _syncAll = new SpinningIconButton(MaterialGlyph::sync, this);
    _syncAll->setObjectName(QStringLiteral("syncAllButton"));
    _syncAll->setToolTip(dashboards ? texts.syncAllDashboardWithServer() : texts.syncAllFrameFromServer());
    _syncAll->setContentsMargins(20, 0, 20, 0);
    addAppBarAction(_syncAll);

    _view = new OnDemandUserNotificationListView(
        *_controller, typeId, {dashboard_routes::openFullScreen, dashboard_routes::openHistory}, this);
    setBody(_view);

    connect(_refreshAll, &QToolButton::clicked, _view, &OnDemandUserNotificationListView::refreshAll);
    connect(_syncAll, &QToolButton::clicked, _view, &OnDemandUserNotificationListView::syncAll);
    // The desktop's pull-to-refresh: F5 reloads from the server, also during a refresh-all.
    auto *f5 = new QAction(this);
    f5->setShortcut(QKeySequence(Qt::Key_F5));
    // F5 works while the focus is on this page or a widget inside it, so pages elsewhere in the
    // window do not react to it.
    f5->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(f5);
    // The type comes from the member, because the constructor's argument no longer exists when the
    // key is pressed.
    connect(f5, &QAction::triggered, this, [this] {
        QCoro::connect(_controller->getOnDemandUserNotificationList(false, _typeId), this, [] {});
    });

    // Both the busy flag and the count lead here, and both are read afresh. Busy with a count of 3
    // gives a spinning button showing 3; once not busy, the number is removed whatever the count
    // still holds.
    const auto followBusy = [this] {
        const bool busy = _controller->isBusy();
        _refreshAll->setSpinning(busy);
        _refreshAll->setCount(busy ? std::optional<int>(_controller->refreshCount()) : std::nullopt);
    };
    connect(_controller.get(), &BaseController::busyChanged, this, followBusy);
    _controller->refreshCount.watch(this, [followBusy](int) { followBusy(); });
    connect(_controller.get(), &BaseController::syncingChanged, _syncAll, &SpinningIconButton::setDotVisible);

    // The first load starts after the connections above, so the buttons follow it from its
    // beginning. It passes true where F5 passes false.
    QCoro::connect(_controller->getOnDemandUserNotificationList(true, typeId), this, [] {});
}
