/*
 * Reads an attachment with its content from JSON and lays it out for storage, both from one field
 * table. fromJson() runs the table first and then adds the kind and icon, which the table cannot
 * take from JSON. The adapter passes the same table on for the stored form.
 */
#include "app/data/model/alert/alert_attachments_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = AlertAttachmentsModel;

// The numbers are stored field positions, so renumbering them would put the values of existing
// records into the wrong members. Rows made with boxField have no JSON key, which is why color
// stays unset after fromJson().
constexpr auto kFields = describe<M>(
    "AlertAttachmentsModel",
    field(&M::attachmentId,        "attachment_id",        0,   json::orEmpty(), box::required()),
    field(&M::attachmentName,      "attachment_name",      1,   json::orEmpty(), box::required()),
    field(&M::attachmentExtension, "attachment_extension", 2,   json::orEmpty(), box::required()),
    boxField(&M::attachmentType,                              3,                    box::required()),
    field(&M::attachment,          "attachment",           4,   json::orEmpty(), box::required()),
    boxField(&M::icon,                                        5,                    box::required()),
    boxField(&M::color,                                       6,                    box::orEmpty()));

} // namespace

AlertAttachmentsModel AlertAttachmentsModel::fromJson(const boost::json::object &json)
{
    AlertAttachmentsModel attachment = kFields.fromJson(json);
    // One lookup supplies both members, so the kind and its icon cannot disagree.
    const AlertAttachmentKind kind = AlertAttachmentKind::of(json);
    attachment.attachmentType = kind.type;
    attachment.icon = kind.icon;
    return attachment;
}

AlertAttachmentsModelAdapter::AlertAttachmentsModelAdapter() : RecordAdapter(9, kFields) {}
