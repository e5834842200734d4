#pragma once

#include "app/data/box/record_layout.h"
#include "app/data/model/alert/alert_attachment_type.h"
#include "app/data/model/common/icon_data.h"

#include <QColor>
#include <QString>

#include <optional>

// A loaded attachment with its content.
struct AlertAttachmentsModel {
    qint64 attachmentId = 0;
    QString attachmentName;
    QString attachmentExtension;
    AlertAttachmentType attachmentType = AlertAttachmentType::none;
    QString attachment; // the file content as Base64 text
    IconData icon;
    std::optional<QColor> color;

    // Missing keys take their defaults; the kind and icon come from
    // "attachment_type"; a value of the wrong type fails (record::JsonError).
    static AlertAttachmentsModel fromJson(const boost::json::object &json);
};

class AlertAttachmentsModelAdapter final : public record_layout::RecordAdapter<AlertAttachmentsModel> {
public:
    AlertAttachmentsModelAdapter();
};
