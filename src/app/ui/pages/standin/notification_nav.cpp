/*
 * Shows the animation, awaits the given synchronisation if there is one, then hands the root page
 * to the navigator. A std::exception from the synchronisation is logged and does not keep the user
 * from the root page.
 */
#include "app/ui/pages/standin/notification_nav.h"

#include "app/core/registry.h"
#include "app/navigation/navigator.h"
#include "app/navigation/routes.h"
#include "app/ui/widget/three_dot_animation.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcNotificationNav, "brevalo.root")

NotificationNav::NotificationNav(SyncAlerts syncAlerts, QWidget *parent)
    : QWidget(parent), _syncAlerts(std::move(syncAlerts))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ThreeDotAnimation, 0, Qt::AlignCenter);
    // Starts run() from the event loop, once construction is over, and not at all if the widget is
    // destroyed first.
    QTimer::singleShot(0, this, [this] { run(); });
}

QCoro::Task<> NotificationNav::run()
{
    // The widget may be deleted during the co_await; this guard then reads null and run() ends.
    QPointer<NotificationNav> self(this);
    try {
        if (_syncAlerts)
            co_await _syncAlerts();
    } catch (const std::exception &error) {
        qCWarning(lcNotificationNav) << "Alert synchronisation failed:" << error.what();
    }
    if (!self || !core::Registry::isRegistered<navigation::Navigator>())
        co_return;
    if (QWidget *root = navigation::Routes::rootPage())
        core::Registry::find<navigation::Navigator>().replaceAll(root);
}
