#pragma once

// The loaded alert attachments of the current server, keyed by attachmentId
// and shared by the server's users, so each is fetched once.

#include "app/data/box/typed_box_holder.h"
#include "app/data/model/alert/alert_attachments_model.h"

#include <memory>
#include <new>
#include <vector>

class AlertAttachmentModelBox : public TypedBoxHolder<AlertAttachmentsModel> {
public:
    using Attachment = std::shared_ptr<AlertAttachmentsModel>;
    static inline const QString kBoxPrefix = QStringLiteral("AlertAttachmentModelBoxV3_");

    explicit AlertAttachmentModelBox(std::shared_ptr<MySharedPreferences> preferences)
        : TypedBoxHolder(std::move(preferences), kBoxPrefix)
    {
    }

    // Every stored attachment, ascending id.
    std::vector<Attachment> getIterable() const;
    bool isExist(qint64 attachmentId) const;
    // The stored attachment; throws boxstore::BoxError when there is none (ask isExist first).
    Attachment getData(qint64 attachmentId) const;
    void putData(const Attachment &attachment);

private:
    Attachment getData(qint64 attachmentId, std::nothrow_t) const;
};
