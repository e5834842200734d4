#include "app/data/model/alert/attachment_model.h"

using namespace record_layout;
using M = Attachments;

AttachmentsAdapter::AttachmentsAdapter()
    : RecordAdapter(10, "Attachments",
                    {
                        required(0, &M::attachmentId),
                        required(1, &M::attachmentName),
                        required(2, &M::attachmentExtension),
                        required(3, &M::attachmentType),
                        required(4, &M::icon),
                        absentable(5, &M::color),
                    })
{
}
