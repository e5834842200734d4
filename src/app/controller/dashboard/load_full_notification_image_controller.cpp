#include "app/controller/dashboard/load_full_notification_image_controller.h"

#include "app/controller/step_runner.h"
#include "app/data/repository/dashboard_repository.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcFullImage, "brevalo.dashboards.fullscreen")
} // namespace

LoadFullNotificationImageController::LoadFullNotificationImageController(
    std::shared_ptr<DashboardRepository> repository)
    : _repository(std::move(repository))
{
}

QCoro::Task<> LoadFullNotificationImageController::loadImage(qint64 userNotificationId)
{
    QPointer<LoadFullNotificationImageController> self(this);
    status.set(LoadStatus<Record>::loading());
    try {
        Record record = co_await _repository->getLoadFullNotificationImage(userNotificationId);
        if (!self)
            co_return;
        if (!record->status)
            status.set(LoadStatus<Record>::error(QStringLiteral("Status Failed")));
        else if (record->image.isEmpty() && !record->isChartData)
            status.set(LoadStatus<Record>::empty());
        else {
            loadFullNotificationImageModel.set(record);
            status.set(LoadStatus<Record>::success(record));
        }
    } catch (const std::exception &error) {
        qCWarning(lcFullImage) << "Loading the full-screen snapshot failed:" << error.what();
        if (self)
            status.set(LoadStatus<Record>::error(StepRunner::messageOf(error)));
    }
}
