#pragma once

// What push handling keeps for as long as the application runs (mobile
// only): every return to the foreground first stores the messages that the
// background entry point handed over while this application held the
// message box, then synchronises the alerts; a message handed over while
// the application is in the foreground is stored at once. Handed-over
// messages are stored like foreground messages (not focused, nothing
// opens), and the app badge shows the unviewed count afterwards, as the
// background entry point would have set it.

#include "app/notification/notification_nav.h"

#include <QObject>

class PushInboxWatcher;

class PushReceiver : public QObject {
    Q_OBJECT
public:
    // documentsFolder: where the background entry point hands messages over.
    PushReceiver(const QString &documentsFolder, NotificationNav::SyncAlerts syncAlerts, QObject *parent);

    // What a return to the foreground does. Never throws; a failed
    // synchronisation is only logged, the next return tries again.
    QCoro::Task<> resumed();
    // Stores what waits in the inbox now.
    void takeHandedOver();

private:
    void onStateChanged(Qt::ApplicationState state);

    NotificationNav::SyncAlerts _syncAlerts;
    PushInboxWatcher *_inbox;
    bool _wasActive = true;
};
