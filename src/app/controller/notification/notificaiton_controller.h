#pragma once

// The notification centre's state and moves: the signed-in user's entries
// (mirrored alerts and stored push messages, newest first), the entry of
// each type whose alert the wide layout shows, marking entries viewed and
// read, handing over the entry an opened push message focused, deleting
// entries locally and on the server, and the full re-synchronisation.
//
// The list is loaded when the controller is created and after its own sync,
// not after other synchronisations. No operation throws: the server requests
// show "Failed!" with the server's message when it refuses, and are only
// logged when they fail on the way; the local changes stay either way.
//
// Entry data read here: "notification_type" (1 alert, 2 report) and
// "notification_id" (the server id); an entry without a decimal one of them
// is listed but never becomes an opened entry and sends nothing.

#include "app/controller/base_controller.h"
#include "app/core/observable.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "app/data/model/fcm/app_remote_message_model.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AlertRepository;

class NotificationController : public BaseController {
    Q_OBJECT
public:
    // error: the list could not be read, or the last synchronisation failed
    // and left nothing to show; errorMessage() says why.
    enum class Status { loading, success, empty, error };
    using Entry = std::shared_ptr<AppRemoteMessageModel>;
    using Alert = std::shared_ptr<UserAlertNotificationListModel>;

    explicit NotificationController(std::shared_ptr<AlertRepository> alertRepository);

    // Starts the first load.
    void onInit() override;

    core::Observable<Status> status{Status::loading};
    // The message of the error status.
    QString errorMessage() const { return _errorMessage; }
    core::Observable<std::vector<Entry>> notificationList;
    // The server ids of the alert (type 1) and report (type 2) entries whose
    // record the wide layout shows; 0 for none.
    core::Observable<qint64> openedAlertId{0};
    core::Observable<qint64> openedReportId{0};

    // The opened id of a type (1 or 2); 0 for any other type.
    qint64 openedId(int notificationType) const;

    // Loads the list from the store; the first entry of each type becomes
    // that type's opened entry while none is opened. The status is loading
    // until the list is in: the entries are read, sorted and arranged on the
    // app's worker, and the list is taken from the store in a later turn
    // than the call's, so the screen that created this controller shows
    // its busy state first. A later load supersedes this one (its list is
    // never shown); a change of the store meanwhile is read again. Where the
    // stores' list is owed to the server (AlertRepository::listOwed), the
    // user is told and syncNotifications() takes it from there instead.
    QCoro::Task<> getNotifications();
    // What the screen makes of a list that a load read (its sections),
    // worked out on the worker with the sort, from the entries newest first;
    // it reads nothing but its argument and what it holds (the screen's
    // choices, copied). The screen sets it whenever its choices change;
    // none by default.
    using Arrange = std::function<std::any(const std::vector<Entry> &)>;
    void setArrangement(Arrange arrange) { _arrange = std::move(arrange); }
    // What the arrangement made of the list the last load listed; empty
    // when it had none. The screen checks it was made of the list it shows.
    const std::any &arranged() const { return _arranged; }
    // The record of the opened entry of the type (stored, else the server's):
    // empty for another type, for no opened entry and when the lookup fails.
    QCoro::Task<std::vector<Alert>> getNotification(int notificationType);
    // Why no entry's record can be looked up at all, in the interface
    // language: the alert store could not be opened at start (data of a
    // newer version, damage that could not be set aside). Empty otherwise.
    QString recordsUnavailable() const;
    // Hands over the newest focused entry (one whose push message was
    // opened) that no earlier call is handing over: marks it viewed and read
    // when it is not (as readNotification does), and clears its focus once its record has been looked
    // up. Returns that record, or nothing (no focused entry, no record, a
    // failed lookup, which keeps the focus for a later call).
    QCoro::Task<std::vector<Alert>> letFocus();
    // Opens the entry: marks it viewed (and read on the server) when it is
    // not and makes it the opened entry of its type. The mark is stored
    // first and sent only once stored: where the store refuses it (a full
    // disk, a file that cannot be written) the entry stays unviewed, in the
    // store and on screen, nothing is sent, and the user is told. It does not focus the
    // entry: focus is what an opened push message asks for, and the screen
    // looks the opened entry up by its id. An unknown message id changes nothing.
    void readNotification(const QString &messageId);
    // The server requests; they complete when the answer or failure has come.
    QCoro::Task<> readAlertNotification(qint64 notificationAlertId);
    QCoro::Task<> deleteAlertNotification(qint64 notificationAlertId);
    QCoro::Task<> deleteAllAlertNotification(QList<qint64> notificationAlertIds);
    // Removes the entry from the store and the list; nothing goes to the server.
    void deleteNotification(const QString &messageId);
    // Deletes the entries on the server and here: first starts the one
    // multi-delete request with the server id of every entry listed (in the
    // order given; ids no longer listed send none), then removes them all
    // from the store in one write and from the list in one change. When the
    // write fails, the store and the list keep every entry and the user is
    // told; the request has gone all the same. On a full disk the server's
    // answer decides: where it deleted them, the entries with a server id
    // leave the list all the same, the store owes their removal (no read
    // shows them; its next write or sync removes them) and the user is told
    // that this device could not record the deletion; otherwise they stay.
    void deleteNotifications(const QStringList &messageIds);
    // Empties the list, fetches every alert again, makes them the user's
    // only rows of both stores (push entries go) and reloads; the sync flag is
    // set meanwhile. The stores change only once the answer has been read and
    // written whole: on any failure they keep what they held, the stored
    // entries are listed again and the failure is told (the error status
    // where nothing is stored; a full disk in its own message).
    QCoro::Task<> syncNotifications();

    // The entry's type and server id; nothing when not a decimal integer.
    static std::optional<qint64> typeOf(const AppRemoteMessageModel &entry);
    static std::optional<qint64> serverIdOf(const AppRemoteMessageModel &entry);

private:
    // How the server answered an update.
    enum class Answer { done, refused, failed };
    QCoro::Task<Answer> sendUpdate(qint64 notificationAlertId, QList<qint64> ids, bool isDeleted,
                                   bool isMultiple, const char *what);
    // deleteNotifications once the ids are known: onServer, the entries
    // that have a server id.
    QCoro::Task<> deleteEverywhere(QList<qint64> ids, QStringList messageIds, QStringList onServer);
    void setOpened(qint64 type, qint64 serverId);
    // Stores the entry as viewed; where the write fails the entry stays
    // unviewed and the user is told why. Whether it was stored.
    bool markViewed(const Entry &entry);
    // A load's list: the entries newest first, and what the arrangement made of them.
    struct Listed {
        std::vector<Entry> entries;
        std::any arranged;
    };
    // The entries sorted and arranged on the app's worker. Not a coroutine:
    // GCC 12 destroys a temporary argument of a coroutine twice.
    QCoro::Task<Listed> listOffUiThread(std::vector<Entry> entries);
    // Removes the entries from the store in one write, then from the list in
    // one change; a failed write changes neither and is told, a full disk
    // only where tellDiskFull says so. Whether the write found the disk full.
    enum class Removal { done, diskFull, failed };
    Removal removeEntries(const QStringList &messageIds, bool tellDiskFull = true);
    // Takes the entries out of the list in one change.
    void unlist(const QStringList &messageIds);
    template <class Write> void writeStore(Write &&write, const char *what);

    void showError(const QString &message);
    // Lists the entries (status success), or status empty when there are none.
    void showEntries(const std::vector<Entry> &entries);

    std::shared_ptr<AlertRepository> _alertRepository;
    QString _errorMessage;
    Arrange _arrange;
    std::any _arranged;
    // Tells a load from a later one, which supersedes it.
    quint64 _loads = 0;
    // Message ids that a letFocus call is handing over right now.
    QSet<QString> _handingOver;
    // getNotifications is taking a list owed to the server.
    bool _takingOwedList = false;
};
