#pragma once

// The alert whose chart the full-screen chart page shows (the route
// argument "notification_alert_id"), from the alert store or else from the
// server, and the share of that chart's picture.
//
// The load never throws: an alert without chart data ends in the error
// "Status Failed", one whose first widget is not valid ("status" false) in
// the empty status, a failure or a missing alert or widget in the error
// status with its message.

#include "app/controller/base_controller.h"
#include "app/controller/load_status.h"
#include "app/core/observable.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"

#include <QByteArray>
#include <QSize>
#include <QVariantMap>

#include <memory>

class AlertRepository;

class LoadFullNotificationAlertController : public BaseController {
    Q_OBJECT
public:
    using Alert = std::shared_ptr<UserAlertNotificationListModel>;

    static inline const QString kNoAlert = QStringLiteral("The alert was not found");
    static inline const QString kNoChart = QStringLiteral("The alert has no chart");

    // arguments: the route's map with "notification_alert_id".
    LoadFullNotificationAlertController(std::shared_ptr<AlertRepository> repository, QVariantMap arguments = {});

    // Starts the load (not awaited).
    void onInit() override;

    core::Observable<Alert> alertModel{Alert{}};
    core::Observable<LoadStatus<Alert>> status{LoadStatus<Alert>::loading()};

    QCoro::Task<> loadChart();

    // Writes the chart's PNG as "brevalo_chart.png" in the share folder and
    // offers it, the sheet anchored at the upper half of a screen of the
    // given size. The file's path; empty when nothing could be written.
    QString shareFilePlusChart(const QByteArray &png, const QSize &screen);

private:
    std::shared_ptr<AlertRepository> _repository;
    QVariantMap _arguments;
};
