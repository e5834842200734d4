#pragma once

// The road between the alert features and the server's alert endpoints: the
// synchronisation of the signed-in user's alerts into the alert store and
// their mirror entries in the notification centre's store; single alerts
// and loaded attachments read local first; the read, delete and
// multi-delete updates.
//
// Failures: a failed request leaves as the ApiExceptions of the shared
// handler (which signs out on status 401); an answer of another shape, or an
// alert that cannot be read, throws std::invalid_argument (record::JsonError
// for a record) and stores nothing; a failed box write throws
// boxstore::BoxError. Alert lists are read, and their box frames encoded,
// off the UI thread and stored from it; one whose session ends (a sign-out,
// another user) before it is stored is not stored (SessionChangedError).

#include "app/data/box/app_remote_message_model_box.h"
#include "app/data/model/alert/alert_attachments_model.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "app/data/model/alert/user_alert_notification_update_model.h"
#include "app/data/model/fcm/app_remote_message_model.h"
#include "app/data/repository/base_repository.h"
#include "app/data/repository/post_sign_in_neighbours.h"

#include <QList>

#include <boost/json/value.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AlertService;

class AlertRepository : public BaseRepository, public AlertSync {
public:
    using Alert = std::shared_ptr<UserAlertNotificationListModel>;
    using Attachment = std::shared_ptr<AlertAttachmentsModel>;
    // A new message id for a mirror entry; a random UUID unless a test pins it.
    using MessageIds = std::function<QString()>;

    static constexpr int kListPageSize = 10000;
    static constexpr int kSyncCheckPageSize = 1000;

    explicit AlertRepository(std::shared_ptr<AlertService> service, MessageIds messageIds = {});

    // Only while a server is set up and a user signed in ("host" and "login"):
    // fetches the alerts after the user's highest stored id, stores them and
    // mirrors each into the notification centre's store (skipping an alert
    // whose id the user's entries carry already). When nothing came, only the
    // app-icon badge is refreshed. Where a store's list is owed to the
    // server (listOwed()), it is replaceFromServer() instead.
    QCoro::Task<> getNotificationFromServer() override;
    // The full re-synchronisation: fetches every alert of the user (nothing
    // when no server is set up or nobody is signed in), then makes them the
    // user's only stored alerts and entries, each store written a slice per
    // turn of the event loop. The stores change only once the whole answer
    // has been read, and a failed write leaves both as they were (the alerts
    // are put back should the entries fail after them).
    QCoro::Task<> replaceFromServer();
    // Whether either store's whole list is owed to the server: an earlier
    // run could not keep which rows the server deleted, so the stores show
    // none until replaceFromServer() has taken the list again.
    bool listOwed() const;
    // The message of the last getNotificationFromServer() or replaceFromServer() that failed, or
    // empty once one has succeeded: the notification centre shows it instead
    // of an empty list that only looks like "no alerts".
    QString lastSyncFailure() const { return _lastSyncFailure; }

    // Whether an attachment's content decodes as its kind says (a picture, a
    // PDF); only such attachments are stored.
    static bool isShowable(const AlertAttachmentsModel &attachment);

    // useLocal with stored alerts: the stored ones, highest id first;
    // otherwise getUserAlertNotificationListFromServer().
    QCoro::Task<std::vector<Alert>> getUserAlertNotificationList(bool useLocal);
    // Asks for the alerts after the user's highest stored id, stores them and
    // returns them; an answer whose "sync" is false stores nothing and gives
    // an empty list.
    QCoro::Task<std::vector<Alert>> getUserAlertNotificationListFromServer();
    // The alert with that id: the stored one when the user has it, else the
    // server's, which is then stored. At most one element.
    QCoro::Task<std::vector<Alert>> getUserAlertNotification(qint64 notificationAlertId);
    // Whether the server has alerts after lastId.
    QCoro::Task<UserAlertNotificationSyncModel> getUserAlertNotificationSync(qint64 lastId);
    // The loaded attachment: the stored one, else the server's, then stored.
    QCoro::Task<Attachment> getAlertAttachments(qint64 attachmentId);
    QCoro::Task<Attachment> getAlertAttachmentsFromServer(qint64 attachmentId);
    // Sends the update. On "status" true the local row of notificationAlertId
    // (where it names one: above 0) is removed, and for a multi-delete the
    // row of every listed id too, in one write (boxstore::BoxError when it
    // fails: the rows stay as they were).
    QCoro::Task<UserAlertNotificationResponseModel>
    updateUserAlertNotification(qint64 notificationAlertId, QList<qint64> multiNotificationAlertIds,
                                bool isDeleted, bool isMultipleDelete);

    // How an answer's alerts are kept: added with their entries in the
    // notification centre (the synchronisation), added alone, or made the
    // user's only alerts and entries (the full re-synchronisation).
    enum class Keep { mirrored, alone, replacing };
    // The second half of a synchronisation, once the answer is in: reads the
    // alerts and encodes their box frames, and their entries', off the UI
    // thread (preparation), then writes them from it (store). Returns the
    // alerts; nothing is stored from an answer that fails to read.
    QCoro::Task<std::vector<Alert>> keepAlerts(ApiResponse answer, AnswerOwner owner, Keep keep);

    // Reads the whole answer: empty when "sync" is false; a row without its
    // id fails the whole answer (std::invalid_argument).
    static std::vector<Alert> readAlertList(const boost::json::value &answer);

    // What keepAlerts writes: the alerts with their frames and, unless kept
    // alone, their entries decided and encoded over the entries stored when
    // the preparation was taken (checked again when written).
    struct Prepared {
        std::vector<Alert> alerts;
        boxstore::PreparedFrames alertFrames;
        std::optional<AppRemoteMessageModelBox::PreparedEntries> entries;
    };
    // The step that makes it: taken on the UI thread (the stores' frames and
    // stored ids), run once anywhere (on the worker that reads the answer).
    class Preparation {
    public:
        Prepared operator()(std::vector<Alert> alerts);

    private:
        friend class AlertRepository;
        Preparation(const AlertRepository *repository, boxstore::PreparedFrames alertFrames);

        const AlertRepository *_repository;
        boxstore::PreparedFrames _alertFrames;
        std::optional<boxstore::PreparedFrames> _entryFrames;
        AppRemoteMessageModelBox::StoredIds _stored;
    };
    Preparation preparation(Keep keep) const;
    // Writes what was prepared from the UI thread, alerts first, and only
    // while the session is owner's (SessionChangedError otherwise). The
    // alerts go a slice per turn of the event loop, so that the window
    // answers meanwhile (readers see the old rows until then); their
    // entries after them, added in one go or, replacing, a slice per turn
    // too. Replacing, each store removes the user's rows it holds when its
    // own write begins, and decides the entries it keeps over what it holds
    // then; a change during a store's slices completes that write first and
    // is made after it. Both stores or neither: when the entries' write
    // fails, or the session ends before it is in, the alerts are taken back.
    QCoro::Task<> store(Prepared prepared, AnswerOwner owner, Keep keep);

    // The notification-centre entry of an alert: its text and content, the
    // ten data keys, viewed when the alert is read, under the given id.
    static AppRemoteMessageModel mirrorOf(const UserAlertNotificationListModel &alert,
                                          const QString &messageId);

private:
    std::vector<QString> newMessageIds(size_t count) const;
    std::vector<std::shared_ptr<AppRemoteMessageModel>> mirrorEntries(const std::vector<Alert> &alerts) const;
    // Whether a server is set up and a user signed in.
    bool canSync() const;
    void keepSyncFailure(const std::exception &error);
    // Sends the alert-list query after the given id; a failure is thrown on
    // (its callers keep it as lastSyncFailure()).
    QCoro::Task<ApiResponse> askAlertsAfter(qint64 lastId);
    // The user's highest stored alert id, read from the alert store's index
    // (readied on the worker where it is not).
    QCoro::Task<qint64> lastStoredId();
    QString _lastSyncFailure;
    std::shared_ptr<AlertService> _service;
    MessageIds _messageIds;
};
