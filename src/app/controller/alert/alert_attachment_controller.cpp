/*
 * Loads one alert attachment into attachmentModel and turns it into a file for the share sheet.
 * loadAttachment() must have stored an attachment with content before shareFilePlus() can offer
 * anything; the share then branches on its type, to prepareFile() for a picture or preparePdf()
 * for a PDF. The preparing steps hand on file paths, and an empty path ends the share without an
 * offer.
 */
#include "app/controller/alert/alert_attachment_controller.h"

#include "app/controller/step_runner.h"
#include "app/data/repository/alert_repository.h"
#include "app/helpers/share_images.h"
#include "app/helpers/untrusted_bytes.h"
#include "platform/platform_services.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcAttachment, "brevalo.alerts.attachment")
} // namespace

AlertAttachmentController::AlertAttachmentController(std::shared_ptr<AlertRepository> repository,
                                                     QVariantMap arguments)
    : _repository(std::move(repository)), _arguments(std::move(arguments))
{
}

void AlertAttachmentController::onInit()
{
    BaseController::onInit();
    // The task runs without being awaited. The callback is empty because the outcome arrives
    // through status and attachmentModel.
    QCoro::connect(loadAttachment(), this, [] {});
}

QCoro::Task<> AlertAttachmentController::loadAttachment()
{
    QPointer<AlertAttachmentController> self(this);
    status.set(LoadStatus<Attachment>::loading());
    setBusy(true);
    // A missing or non-numeric argument gives 0, and the request goes out with that id.
    const qint64 id = _arguments.value(QStringLiteral("attachment_id")).toLongLong();
    try {
        Attachment attachment = co_await _repository->getAlertAttachments(id);
        if (!self)
            co_return;
        // An attachment without content counts as empty, just like none at all. attachmentModel is
        // left untouched, so sharing does not pick it up; its type and name are kept for the
        // screen's message.
        if (!attachment || attachment->attachment.isEmpty()) {
            _emptyType = attachment ? attachment->attachmentType : AlertAttachmentType::none;
            _emptyName = attachment ? attachment->attachmentName : QString();
            status.set(LoadStatus<Attachment>::empty());
        } else {
            attachmentModel.set(attachment);
            status.set(LoadStatus<Attachment>::success(attachment));
        }
    } catch (const std::exception &error) {
        // The log line reads only locals, so it works even when the controller has gone; setting
        // the status needs the check.
        qCWarning(lcAttachment) << "Loading attachment" << id << "failed:" << error.what();
        if (self)
            status.set(LoadStatus<Attachment>::error(StepRunner::messageOf(error)));
    }
    if (self)
        setBusy(false);
}

QCoro::Task<bool> AlertAttachmentController::shareFilePlus(QRect origin)
{
    QPointer<AlertAttachmentController> self(this);
    const Attachment attachment = attachmentModel();
    if (!attachment)
        co_return false;
    QString path;
    switch (attachment->attachmentType) {
    case AlertAttachmentType::image:
        path = co_await prepareFile();
        break;
    case AlertAttachmentType::pdf:
        path = preparePdf();
        break;
    case AlertAttachmentType::none:
        co_return false;
    }
    // The controller may have gone during the await, and an empty path means a step failed; either
    // way nothing is offered.
    if (!self || path.isEmpty())
        co_return false;
    platform::services().share().offer({path}, {}, origin);
    co_return true;
}

QCoro::Task<QString> AlertAttachmentController::prepareFile()
{
    // Public and callable without shareFilePlus(), so it checks the presence and type of the
    // attachment itself.
    const Attachment attachment = attachmentModel();
    if (!attachment || attachment->attachmentType != AlertAttachmentType::image)
        co_return QString();
    // The picture comes first: when its bytes fail the check, no caption is drawn or written.
    const QString picture = prepareImage1(*attachment);
    if (picture.isEmpty())
        co_return QString();
    const QString caption = prepareImage2(*attachment);
    if (caption.isEmpty())
        co_return QString();
    co_return share_images::mergeImage(picture, caption);
}

QString AlertAttachmentController::prepareImage1(const AlertAttachmentsModel &attachment)
{
    // Holds no value when decoding fails. That is tested first below, so the image check never
    // reads a missing value.
    const std::optional<QByteArray> bytes = untrusted_bytes::fromBase64(attachment.attachment);
    // Checked before it is written: only a picture that decodes within the
    // limit is shared (read at a thumbnail's size: the file is written as it came).
    if (!bytes || !untrusted_bytes::decodeImage(*bytes, nullptr, untrusted_bytes::kCheckBox)) {
        qCWarning(lcAttachment) << "Attachment" << attachment.attachmentId << "is not a usable picture";
        return {};
    }
    return share_images::writeShareFile(kPictureName, *bytes);
}

QString AlertAttachmentController::prepareImage2(const AlertAttachmentsModel &attachment)
{
    return share_images::writeShareFile(kCaptionName, share_images::getCanvasImage(attachment.attachmentName));
}

QString AlertAttachmentController::preparePdf()
{
    const Attachment attachment = attachmentModel();
    if (!attachment || attachment->attachmentType != AlertAttachmentType::pdf)
        return {};
    const std::optional<QByteArray> bytes = untrusted_bytes::fromBase64(attachment->attachment);
    // Only the signature is checked; the rest of the document is not parsed, and the decoded bytes
    // are written unchanged.
    if (!bytes || !untrusted_bytes::hasPdfSignature(*bytes)) {
        qCWarning(lcAttachment) << "Attachment" << attachment->attachmentId << "is not a PDF file";
        return {};
    }
    return share_images::writeShareFile(kPdfName, *bytes);
}
