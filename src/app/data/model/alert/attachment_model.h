#pragma once

#include "app/data/box/record_layout.h"
#include "app/data/model/alert/alert_attachment_type.h"
#include "app/data/model/common/icon_data.h"

#include <QColor>
#include <QString>

#include <optional>

// An attachment as an alert lists it (without its content).
struct Attachments {
    qint64 attachmentId = 0;
    QString attachmentName;
    QString attachmentExtension;
    AlertAttachmentType attachmentType = AlertAttachmentType::none;
    IconData icon;
    std::optional<QColor> color; // never set by a parser; stored as null when unset

    // Missing keys take their defaults; the kind and icon come from
    // "attachment_type"; a value of the wrong type fails (record::JsonError).
    static Attachments fromJson(const boost::json::object &json);
};

class AttachmentsAdapter final : public record_layout::RecordAdapter<Attachments> {
public:
    AttachmentsAdapter();
};
