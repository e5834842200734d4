#include "app/notification/notification_nav.h"

#include "app/controller/failure_snackbar.h"
#include "app/controller/full_disk.h"
#include "app/core/registry.h"
#include "app/data/box/app_remote_message_model_box.h"
#include "app/data/repository/base_repository.h"
#include "app/data/repository/alert_repository.h"
#include "app/firebase/firebase_messaging.h"
#include "app/l10n/app_localizations.h"
#include "app/navigation/navigator.h"
#include "app/navigation/routes.h"
#include "app/ui/pages/notification/notification_page.h"
#include "app/ui/widget/three_dot_animation.h"
#include "platform/platform_services.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
Q_LOGGING_CATEGORY(lcNotificationNav, "brevalo.push")
} // namespace

// A write of the push messages' store that failed, told to the user: a full
// disk by the message that stays until read, any other failure in a snackbar.
void NotificationNav::tellNotStored(const std::exception &error)
{
    if (BaseRepository::isDiskFull(error))
        full_disk::tell();
    else
        failure_snackbar::show(&AppLocalizations::notificationNotStored);
}

NotificationNav::SyncAlerts NotificationNav::registeredAlertSync()
{
    return []() -> QCoro::Task<> {
        if (core::Registry::isRegistered<AlertRepository>())
            co_await core::Registry::find<AlertRepository>().getNotificationFromServer();
    };
}

NotificationNav::NotificationNav(SyncAlerts syncAlerts, QWidget *parent)
    : QWidget(parent), _syncAlerts(std::move(syncAlerts))
{
    setObjectName(QStringLiteral("NotificationNav"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ThreeDotAnimation, 0, Qt::AlignCenter);
    // After the navigator shows this page, so the centre opens above it.
    QTimer::singleShot(0, this, [this] { storeRemoteMessage(); });
    foregroundRemoteMessage();
    foregroundMiniRemoteMessage();
}

void NotificationNav::foregroundRemoteMessage()
{
    platform::services().push().onMessage(
        [](const platform::RemoteMessage &message) { navigate(message, true, true); });
}

void NotificationNav::foregroundMiniRemoteMessage()
{
    platform::services().push().onMessageOpenedApp(
        [](const platform::RemoteMessage &message) { navigate(message, true, false); });
}

QCoro::Task<> NotificationNav::storeRemoteMessage()
{
    QPointer<NotificationNav> self(this);
    std::optional<platform::RemoteMessage> launch;
    try {
        launch = co_await platform::services().push().initialMessage();
    } catch (const std::exception &error) {
        qCWarning(lcNotificationNav) << "The launching push message is unknown:" << error.what();
    }
    // A launch message that opens nothing would leave the user on this page:
    // the start goes on as without one.
    if (launch && navigate(*launch, false, false))
        co_return;
    try {
        if (self && _syncAlerts)
            co_await _syncAlerts();
    } catch (const std::exception &error) {
        qCWarning(lcNotificationNav) << "Alert synchronisation failed:" << error.what();
    }
    if (!self || !core::Registry::isRegistered<navigation::Navigator>())
        co_return;
    if (QWidget *root = navigation::Routes::rootPage())
        core::Registry::find<navigation::Navigator>().replaceAll(root);
}

bool NotificationNav::navigate(const platform::RemoteMessage &message, bool fromForeground, bool storeOnly)
{
    const std::shared_ptr<AppRemoteMessageModel> entry = firebase_messaging::entryOf(message);
    if (!entry) {
        qCInfo(lcNotificationNav) << "A push message without notification or id is ignored";
        return false;
    }
    AppRemoteMessageModelBox *messages = nullptr;
    bool stored = false;
    try {
        messages = &core::Registry::find<AppRemoteMessageModelBox>();
        stored = messages->addData(entry);
    } catch (const std::exception &error) {
        // The write was undone: the store holds what it held, and the user knows why the message is missing.
        qCWarning(lcNotificationNav) << "A push message was not stored:" << error.what();
        tellNotStored(error);
        return false;
    }
    if (storeOnly)
        return false;
    if (stored) {
        try {
            messages->setFocused(entry);
        } catch (const std::exception &error) {
            // Stored, not marked to be shown first: the centre still opens on its tab.
            qCWarning(lcNotificationNav) << "A push message was not marked to be shown:" << error.what();
            tellNotStored(error);
        }
    }
    const std::optional<qint64> type = entry->facts().type;
    if (!type || (*type != 1 && *type != 2) || !core::Registry::isRegistered<navigation::Navigator>())
        return false;
    core::Registry::find<navigation::Navigator>().push(
        new NotificationPage(int(*type), {{QStringLiteral("from_forground_notification"), fromForeground}}));
    return true;
}
