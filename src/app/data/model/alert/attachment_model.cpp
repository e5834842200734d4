/*
 * Reads an attachment's listing entry from JSON and lays it out for storage, using one field table
 * for both. The kind and icon are stored but have no JSON key in the table, so fromJson() derives
 * them from the same object once the table has run.
 */
#include "app/data/model/alert/attachment_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = Attachments;

// Without a content field, icon and color sit at positions 4 and 5 here, not at 5 and 6 as in
// AlertAttachmentsModel, so bytes stored in one layout do not fit the other.
constexpr auto kFields = describe<M>(
    "Attachments",
    field(&M::attachmentId,        "attachment_id",        0,   json::orEmpty(), box::required()),
    field(&M::attachmentName,      "attachment_name",      1,   json::orEmpty(), box::required()),
    field(&M::attachmentExtension, "attachment_extension", 2,   json::orEmpty(), box::required()),
    boxField(&M::attachmentType,                              3,                    box::required()),
    boxField(&M::icon,                                        4,                    box::required()),
    boxField(&M::color,                                       5,                    box::orEmpty()));

} // namespace

Attachments Attachments::fromJson(const boost::json::object &json)
{
    Attachments attachment = kFields.fromJson(json);
    // This follows the table's read because that call builds the whole record, with the kind and
    // icon still at their defaults.
    const AlertAttachmentKind kind = AlertAttachmentKind::of(json);
    attachment.attachmentType = kind.type;
    attachment.icon = kind.icon;
    return attachment;
}

AttachmentsAdapter::AttachmentsAdapter() : RecordAdapter(10, kFields) {}
