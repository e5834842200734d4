/*
 * Feeds messages from the inbox watcher to NotificationNav::navigate as store-only, and recounts
 * the badge whenever the watcher signals drained. The inbox is drained at construction and on a
 * return to the active state, there ahead of the alert synchronisation.
 */
#include "app/notification/push_receiver.h"

#include "app/core/registry.h"
#include "app/data/box/app_remote_message_model_box.h"
#include "app/firebase/push_inbox.h"

#include <QGuiApplication>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcPushReceiver, "brevalo.push")
} // namespace

PushReceiver::PushReceiver(const QString &documentsFolder, NotificationNav::SyncAlerts syncAlerts,
                           QObject *parent)
    : QObject(parent), _syncAlerts(std::move(syncAlerts)),
      _inbox(new PushInboxWatcher(
          documentsFolder,
          [](const platform::RemoteMessage &message) { NotificationNav::navigate(message, true, true); }, this))
{
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &PushReceiver::onStateChanged);
    // Connected before the constructor's own drain, so a drained signal raised by that drain
    // already finds its handler.
    connect(_inbox, &PushInboxWatcher::drained, this, [] {
        try {
            core::Registry::find<AppRemoteMessageModelBox>().updateCount();
        } catch (const std::exception &error) {
            qCWarning(lcPushReceiver) << "The badge was not updated:" << error.what();
        }
    });
    // Messages handed over while the application was not yet watching.
    takeHandedOver();
}

void PushReceiver::takeHandedOver()
{
    _inbox->drain();
}

void PushReceiver::onStateChanged(Qt::ApplicationState state)
{
    // The start's own activation is no return.
    const bool active = state == Qt::ApplicationActive;
    // _wasActive starts true: a first Active is no return, while Inactive followed by Active is
    // one.
    const bool returned = active && !_wasActive;
    _wasActive = active;
    if (returned)
        resumed();
}

QCoro::Task<> PushReceiver::resumed()
{
    takeHandedOver();
    try {
        // Calling an empty function would throw and be logged as a failed synchronisation.
        if (_syncAlerts)
            co_await _syncAlerts();
    } catch (const std::exception &error) {
        qCWarning(lcPushReceiver) << "Alert synchronisation on return failed:" << error.what();
    }
}
