#include "app/data/model/alert/alert_attachments_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = AlertAttachmentsModel;

constexpr auto kFields = describe<M>(
    "AlertAttachmentsModel",
    boxField(&M::attachmentId,        0,   box::required()),
    boxField(&M::attachmentName,      1,   box::required()),
    boxField(&M::attachmentExtension, 2,   box::required()),
    boxField(&M::attachmentType,      3,   box::required()),
    boxField(&M::attachment,          4,   box::required()),
    boxField(&M::icon,                5,   box::required()),
    boxField(&M::color,               6,   box::orEmpty()));

} // namespace

AlertAttachmentsModelAdapter::AlertAttachmentsModelAdapter() : RecordAdapter(9, kFields) {}
