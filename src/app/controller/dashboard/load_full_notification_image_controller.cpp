/*
 * Loads one snapshot for the full screen and hands its picture or chart to the platform's share
 * service. A load publishes the record first and then its status, which tells picture or chart,
 * nothing, or failure apart. Sharing a picture reads the record again, writes picture and caption
 * as files and offers the merged one; a chart arrives as finished PNG bytes and skips those steps.
 */
#include "app/controller/dashboard/load_full_notification_image_controller.h"

#include "app/controller/step_runner.h"
#include "app/data/repository/dashboard_repository.h"
#include "app/helpers/share_images.h"
#include "app/helpers/untrusted_bytes.h"
#include "platform/platform_services.h"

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
    // The controller may be destroyed during the wait, so self is tested before any member is
    // touched again.
    QPointer<LoadFullNotificationImageController> self(this);
    status.set(LoadStatus<Record>::loading());
    try {
        Record record = co_await _repository->getLoadFullNotificationImage(userNotificationId);
        if (!self)
            co_return;
        // A refusal is tested first, so its content is not looked at. A missing picture counts as
        // empty only when the record holds no chart data either.
        if (!record->status)
            status.set(LoadStatus<Record>::error(load_status::kStatusFailed));
        else if (record->image.isEmpty() && !record->isChartData)
            status.set(LoadStatus<Record>::empty());
        else {
            // Set before the status, so that whoever reacts to success finds the new record here.
            loadFullNotificationImageModel.set(record);
            status.set(LoadStatus<Record>::success(record));
        }
    } catch (const std::exception &error) {
        qCWarning(lcFullImage) << "Loading the full-screen snapshot failed:" << error.what();
        if (self)
            status.set(LoadStatus<Record>::error(StepRunner::messageOf(error)));
    }
}

// Type "A", type name "B" and name "C" give "A : B : C".
QString LoadFullNotificationImageController::captionOf(const LoadFullNotificationImageModel &record)
{
    return record.type + QStringLiteral(" : ") + record.typeName + QStringLiteral(" : ") + record.notificationName;
}

QCoro::Task<QString> LoadFullNotificationImageController::prepareFile(Record record)
{
    try {
        // Read again: the store holds what the screen shows.
        const Record stored = co_await _repository->getLoadFullNotificationImage(record->userNotificationId);
        // A picture that cannot be decoded becomes empty bytes, and the result of writing them
        // decides below whether the merge goes ahead.
        const std::optional<QByteArray> picture = untrusted_bytes::fromBase64(stored->image);
        const QString first =
            share_images::writeShareFile(QStringLiteral("brevalo_image1.png"), picture.value_or(QByteArray()));
        const QString second =
            share_images::writeShareFile(QStringLiteral("brevalo_image2.png"), share_images::getCanvasImage(captionOf(*stored)));
        if (first.isEmpty() || second.isEmpty())
            co_return QString();
        co_return share_images::mergeImage(first, second);
    } catch (const std::exception &error) {
        qCWarning(lcFullImage) << "Preparing the share files failed:" << error.what();
        co_return QString();
    }
}

QCoro::Task<bool> LoadFullNotificationImageController::shareFilePlus(Record record, QRect origin)
{
    const QString path = co_await prepareFile(std::move(record));
    if (path.isEmpty())
        co_return false;
    // Only the merged file is offered. True means it was handed to the share service, not that the
    // user sent it.
    platform::services().share().offer({path}, {}, origin);
    co_return true;
}

// Needs no record and no wait: an empty path from prepareImage is the one failure it reports.
bool LoadFullNotificationImageController::shareFilePlusChart(const QByteArray &png, QRect origin)
{
    const QString path = share_images::prepareImage(png);
    if (path.isEmpty())
        return false;
    platform::services().share().offer({path}, {}, origin);
    return true;
}
