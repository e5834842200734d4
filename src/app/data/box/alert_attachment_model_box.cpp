#include "app/data/box/alert_attachment_model_box.h"

std::vector<AlertAttachmentModelBox::Attachment> AlertAttachmentModelBox::getIterable() const
{
    std::vector<Attachment> rows = box().values();
    std::erase_if(rows, [](const Attachment &row) { return !row; });
    return rows;
}

bool AlertAttachmentModelBox::isExist(qint64 attachmentId) const
{
    return getData(attachmentId, std::nothrow) != nullptr;
}

AlertAttachmentModelBox::Attachment AlertAttachmentModelBox::getData(qint64 attachmentId) const
{
    if (Attachment found = getData(attachmentId, std::nothrow))
        return found;
    throw boxstore::BoxError(QStringLiteral("No attachment %1 is stored.").arg(attachmentId));
}

AlertAttachmentModelBox::Attachment AlertAttachmentModelBox::getData(qint64 attachmentId, std::nothrow_t) const
{
    // Rows are keyed by their id, but a row stored under another key still counts.
    if (Attachment row = box().get(attachmentId); row && row->attachmentId == attachmentId)
        return row;
    for (const Attachment &row : getIterable())
        if (row->attachmentId == attachmentId)
            return row;
    return nullptr;
}

void AlertAttachmentModelBox::putData(const Attachment &attachment)
{
    auto stored = box();
    stored.put(attachment->attachmentId, attachment);
}
