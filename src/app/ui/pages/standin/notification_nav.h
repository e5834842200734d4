#pragma once

// The first screen on mobile: a loading animation while the alerts are
// synchronised, then the root page in its place.

#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class NotificationNav : public QWidget {
    Q_OBJECT
public:
    using SyncAlerts = std::function<QCoro::Task<>()>;

    explicit NotificationNav(SyncAlerts syncAlerts, QWidget *parent = nullptr);

private:
    QCoro::Task<> run();

    SyncAlerts _syncAlerts;
};
