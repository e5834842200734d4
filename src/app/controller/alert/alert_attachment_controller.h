#pragma once

// One attachment of an alert, loaded for the attachments viewer (the route
// argument "attachment_id"): the stored copy when there is one, else the
// server's. It also prepares the attachment's share files:
// - a picture: the picture as sent ("brevalo_image1.png"), the caption band
//   of its name ("brevalo_image2.png") and the two stacked
//   ("brevalo_image.png"), which is the file offered;
// - a PDF: "brevalo_pdf.pdf", written from this attachment's bytes right
//   before it is offered, so no earlier file is ever shared in its place.
// Bytes are checked before anything decodes them (untrusted_bytes.h): a
// picture that does not decode within the limit, or a PDF that does not
// start with "%PDF-", is not shared.
//
// The load never throws: a failure becomes the error status with its
// message. The share steps never throw either; a step that fails ends the
// share without a message.

#include "app/controller/base_controller.h"
#include "app/controller/load_status.h"
#include "app/core/observable.h"
#include "app/data/model/alert/alert_attachments_model.h"

#include <QRect>
#include <QVariantMap>

#include <memory>

class AlertRepository;

class AlertAttachmentController : public BaseController {
    Q_OBJECT
public:
    using Attachment = std::shared_ptr<AlertAttachmentsModel>;

    static inline const QString kPictureName = QStringLiteral("brevalo_image1.png");
    static inline const QString kCaptionName = QStringLiteral("brevalo_image2.png");
    static inline const QString kPdfName = QStringLiteral("brevalo_pdf.pdf");

    // arguments: the route's map with "attachment_id".
    AlertAttachmentController(std::shared_ptr<AlertRepository> repository, QVariantMap arguments = {});

    // Starts the load (not awaited).
    void onInit() override;

    core::Observable<Attachment> attachmentModel{Attachment{}};
    core::Observable<LoadStatus<Attachment>> status{LoadStatus<Attachment>::loading()};

    // Loading, then success with the attachment, empty when it has no
    // content, or the failure's message; the busy flag is up meanwhile.
    QCoro::Task<> loadAttachment();
    // The kind of the attachment that came without content (the empty
    // status): a PDF says so in other words than a picture. None otherwise.
    AlertAttachmentType emptyAttachmentType() const { return _emptyType; }
    // Its name, as the server gave it; empty otherwise.
    const QString &emptyAttachmentName() const { return _emptyName; }

    // Offers the loaded attachment through the share sheet anchored at
    // origin (global coordinates): the captioned picture or the PDF. False
    // when nothing was offered (no attachment, kind none, a check failed).
    QCoro::Task<bool> shareFilePlus(QRect origin = {});
    // The captioned picture's path; empty when a step failed.
    QCoro::Task<QString> prepareFile();
    // The PDF written from the loaded attachment; empty when it is not one.
    QString preparePdf();

private:
    QString prepareImage1(const AlertAttachmentsModel &attachment);
    QString prepareImage2(const AlertAttachmentsModel &attachment);

    std::shared_ptr<AlertRepository> _repository;
    QVariantMap _arguments;
    AlertAttachmentType _emptyType = AlertAttachmentType::none;
    QString _emptyName;
};
