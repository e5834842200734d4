/*
 * Loads one alert by the id in the route arguments and turns the outcome into a single load status
 * for the page. onInit starts the load, which goes on by itself; its checks run from a missing
 * alert down to the state of the first chart widget. Sharing is separate and needs only the
 * picture's bytes.
 */
#include "app/controller/alert/load_full_notification_alert_controller.h"

#include "app/controller/chart_share.h"
#include "app/controller/step_runner.h"
#include "app/data/repository/alert_repository.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcFullAlert, "brevalo.alerts.fullscreen")
} // namespace

LoadFullNotificationAlertController::LoadFullNotificationAlertController(std::shared_ptr<AlertRepository> repository,
                                                                         QVariantMap arguments)
    : _repository(std::move(repository)), _arguments(std::move(arguments))
{
}

void LoadFullNotificationAlertController::onInit()
{
    QCoro::connect(loadChart(), this, [] {});
    BaseController::onInit();
}

QCoro::Task<> LoadFullNotificationAlertController::loadChart()
{
    QPointer<LoadFullNotificationAlertController> self(this);
    status.set(LoadStatus<Alert>::loading());
    setBusy(true);
    // A missing argument gives an invalid QVariant, which toLongLong turns into 0, so the
    // repository is then asked for id 0.
    const qint64 id = _arguments.value(QStringLiteral("notification_alert_id")).toLongLong();
    try {
        const std::vector<Alert> alerts = co_await _repository->getUserAlertNotification(id);
        if (!self)
            co_return;
        const Alert alert = alerts.empty() ? Alert{} : alerts.front();
        // The order matters: each test makes the next one's dereference valid, and front() needs a
        // list that is not empty.
        if (!alert) {
            status.set(LoadStatus<Alert>::error(kNoAlert));
        } else if (!alert->isChartData) {
            status.set(LoadStatus<Alert>::error(load_status::kStatusFailed));
        } else if (alert->chartData.empty() || !alert->chartData.front()) {
            status.set(LoadStatus<Alert>::error(kNoChart));
        } else if (alert->chartData.front()->status) {
            // Set before the status, so whoever reacts to success already finds the alert here.
            alertModel.set(alert);
            status.set(LoadStatus<Alert>::success(alert));
            setBusy(false);
        } else {
            status.set(LoadStatus<Alert>::empty());
        }
    } catch (const std::exception &error) {
        // Uses the coroutine's own copy of id, because the controller may be gone by now.
        qCWarning(lcFullAlert) << "Loading the chart of alert" << id << "failed:" << error.what();
        if (self)
            status.set(LoadStatus<Alert>::error(StepRunner::messageOf(error)));
    }
}

QString LoadFullNotificationAlertController::shareFilePlusChart(const QByteArray &png, const QSize &screen)
{
    return chart_share::shareChartPng(png, screen);
}
