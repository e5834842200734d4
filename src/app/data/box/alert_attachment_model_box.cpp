/*
 * Finds attachments by id in two steps: first the row whose key is the id, then a row with that
 * attachmentId under some other key. The synchronous lookups take the second step by walking all
 * values, while findStored awaits its reads and takes the candidate keys from the index that
 * boxOpened attaches to the box. Both compare the row's own id before giving it out.
 */
#include "app/data/box/alert_attachment_model_box.h"

std::vector<AlertAttachmentModelBox::Attachment> AlertAttachmentModelBox::getIterable() const
{
    std::vector<Attachment> rows = box().values();
    // Null rows go here, so callers can dereference what they get.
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

std::optional<RowIndex::Mark> AlertAttachmentModelBox::markOf(const boxstore::Value &value)
{
    const Attachment row = value.as<AlertAttachmentsModel>();
    if (!row)
        return std::nullopt;
    return RowIndex::Mark{row->attachmentId, 0};
}

void AlertAttachmentModelBox::boxOpened()
{
    _index.follow(box().shared());
}

QCoro::Task<AlertAttachmentModelBox::Attachment> AlertAttachmentModelBox::findStored(qint64 attachmentId,
                                                                                   std::function<bool()> waited)
{
    // An id outside 0 to 4294967295 is not tried as a key here: -1 or 4294967296 goes straight to
    // the index.
    if (std::in_range<quint32>(attachmentId)) {
        co_await readOneAhead(waited, boxstore::Key(attachmentId));
        if (Attachment row = box().get(attachmentId); row && row->attachmentId == attachmentId)
            co_return row;
    }
    // Under another key: looked for among the ids the index holds.
    co_await _index.ready(waited);
    // The keys are copied out before the first read is awaited, so no iterator into the index's
    // marks is held while the coroutine is suspended.
    std::vector<boxstore::Key> keys;
    for (const auto &[key, mark] : _index.marks())
        if (mark.user == attachmentId)
            keys.push_back(key);
    for (const boxstore::Key &key : keys) {
        co_await readOneAhead(waited, key);
        if (Attachment row = box().get(key); row && row->attachmentId == attachmentId)
            co_return row;
    }
    co_return Attachment();
}

void AlertAttachmentModelBox::putData(const Attachment &attachment)
{
    auto stored = box();
    stored.put(attachment->attachmentId, attachment);
}
