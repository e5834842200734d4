#pragma once

// The loaded alert attachments of the current server, keyed by attachmentId.

#include "app/data/box/typed_box_holder.h"
#include "app/data/model/alert/alert_attachments_model.h"

class AlertAttachmentModelBox : public TypedBoxHolder<AlertAttachmentsModel> {
public:
    static inline const QString kBoxPrefix = QStringLiteral("AlertAttachmentModelBoxV3_");

    explicit AlertAttachmentModelBox(std::shared_ptr<MySharedPreferences> preferences)
        : TypedBoxHolder(std::move(preferences), kBoxPrefix)
    {
    }
};
