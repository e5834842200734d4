#pragma once

// What the post-sign-in step asks of the alert, push and dashboard features.

#include <QString>

#include <qcoro/qcorotask.h>

class AlertSync {
public:
    virtual ~AlertSync() = default;
    // Fetches the alerts newer than the stored ones into the alert box and
    // the notification centre.
    virtual QCoro::Task<> getNotificationFromServer() = 0;
};

class PushTokenSender {
public:
    virtual ~PushTokenSender() = default;
    // Sends the device's push token to the server.
    virtual QCoro::Task<> sendToken(QString token) = 0;
};

class DashboardSync {
public:
    virtual ~DashboardSync() = default;
    // Whether the server has definitions of the kind (1 dashboards, 2 frames)
    // newer than lastNotificationId.
    virtual QCoro::Task<bool> getOnDemandUserNotificationSync(int typeId, qint64 lastNotificationId) = 0;
    // Reloads the kind's definitions; fromBox false asks the server.
    virtual QCoro::Task<> getOnDemandUserNotificationList(int typeId, bool fromBox) = 0;
};
