#include "app/data/model/alert/alert_attachments_model.h"

using namespace record_layout;
using M = AlertAttachmentsModel;

AlertAttachmentsModelAdapter::AlertAttachmentsModelAdapter()
    : RecordAdapter(9, "AlertAttachmentsModel",
                    {
                        required(0, &M::attachmentId),
                        required(1, &M::attachmentName),
                        required(2, &M::attachmentExtension),
                        required(3, &M::attachmentType),
                        required(4, &M::attachment),
                        required(5, &M::icon),
                        absentable(6, &M::color),
                    })
{
}
