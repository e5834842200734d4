#pragma once

// The first screen on mobile. It shows a loading animation and handles the
// push message that launched the application: that message is stored,
// focused and opens the notification centre on its tab, with this page left
// beneath. Without one (or when the message opens nothing) the alerts are
// synchronised and the root page takes this page's place, also when the
// synchronisation fails.
//
// From its creation on, messages that arrive in the foreground are stored,
// and a message whose notification the user opens is stored, focused and
// opens the centre. Those subscriptions stay for the life of the process;
// their handlers hold nothing of the page.

#include "platform/services.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>

class NotificationNav : public QWidget {
    Q_OBJECT
public:
    using SyncAlerts = std::function<QCoro::Task<>()>;

    // The registered AlertRepository's synchronisation (nothing when none).
    static SyncAlerts registeredAlertSync();

    explicit NotificationNav(SyncAlerts syncAlerts = registeredAlertSync(), QWidget *parent = nullptr);

    // Stores the message's entry in the notification-centre store. Unless
    // storeOnly, focuses the entry when it was new and, for a
    // "notification_type" of 1 or 2, opens the centre on that tab with
    // {"from_forground_notification": fromForeground}. Answers whether the
    // centre opened. A message without notification or id, an id that is not
    // decimal or a store that is not open store and open nothing (logged); a
    // store whose write fails (a full disk) keeps what it held, opens nothing
    // and tells the user. Never throws.
    static bool navigate(const platform::RemoteMessage &message, bool fromForeground, bool storeOnly);

private:
    QCoro::Task<> storeRemoteMessage();
    static void foregroundRemoteMessage();
    static void foregroundMiniRemoteMessage();
    static void tellNotStored(const std::exception &error);

    SyncAlerts _syncAlerts;
};
