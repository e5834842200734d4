#pragma once

// The loaded alert attachments of the current server, keyed by attachmentId
// and shared by the server's users, so each is fetched once.
//
// An attachment holds a whole file: after a restart none is built, and
// findStored() builds only the one it gives, on the app's worker. A row
// stored under another key than its id is found by an index of the rows'
// ids (RowIndex, taken from the stored bytes on the worker).

#include "app/data/box/row_index.h"
#include "app/data/box/typed_box_holder.h"
#include "app/data/model/alert/alert_attachments_model.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <new>
#include <vector>

class AlertAttachmentModelBox : public TypedBoxHolder<AlertAttachmentsModel> {
public:
    using Attachment = std::shared_ptr<AlertAttachmentsModel>;
    static inline const QString kBoxPrefix = QStringLiteral("AlertAttachmentModelBoxV3_");

    explicit AlertAttachmentModelBox(std::shared_ptr<MySharedPreferences> preferences)
        : TypedBoxHolder(std::move(preferences), kBoxPrefix), _index(&markOf, kStoredMark)
    {
    }

    // The stored attachment with that id, null when there is none, as
    // isExist and getData find it, its record built on the app's worker.
    // Resumes on the UI thread while waited says the caller is there;
    // throws boxstore::BoxError where the box is closed or unreadable.
    QCoro::Task<Attachment> findStored(qint64 attachmentId, std::function<bool()> waited);

    // Every stored attachment, ascending id.
    std::vector<Attachment> getIterable() const;
    bool isExist(qint64 attachmentId) const;
    // The stored attachment; throws boxstore::BoxError when there is none (ask isExist first).
    Attachment getData(qint64 attachmentId) const;
    void putData(const Attachment &attachment);

protected:
    void boxOpened() override;

private:
    Attachment getData(qint64 attachmentId, std::nothrow_t) const;
    // A row's mark: its attachmentId (as its "user"; no group).
    static std::optional<RowIndex::Mark> markOf(const boxstore::Value &value);
    static inline const RowIndex::StoredMark kStoredMark{typeid(AlertAttachmentsModel), 0, 0};

    RowIndex _index;
};
