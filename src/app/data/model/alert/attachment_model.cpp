#include "app/data/model/alert/attachment_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = Attachments;

constexpr auto kFields = describe<M>(
    "Attachments",
    boxField(&M::attachmentId,        0,   box::required()),
    boxField(&M::attachmentName,      1,   box::required()),
    boxField(&M::attachmentExtension, 2,   box::required()),
    boxField(&M::attachmentType,      3,   box::required()),
    boxField(&M::icon,                4,   box::required()),
    boxField(&M::color,               5,   box::orEmpty()));

} // namespace

AttachmentsAdapter::AttachmentsAdapter() : RecordAdapter(10, kFields) {}
