#include "app/controller/notification/notificaiton_controller.h"

#include "app/controller/failure_snackbar.h"
#include "app/controller/full_disk.h"
#include "app/data/repository/base_repository.h"

#include "app/data/box/app_remote_message_model_box.h"
#include "app/data/box/user_alert_notification_model_box.h"
#include "app/data/repository/alert_repository.h"
#include "app/helpers/box_functions.h"
#include "app/helpers/later_turn.h"
#include "app/helpers/off_ui_thread.h"
#include "app/l10n/app_localizations.h"
#include "app/navigation/navigator.h"

#include <QHash>
#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcNotifications, "brevalo.notifications")

// A task started without waiting for it; a failure is logged, never thrown.
QCoro::Task<> unattended(QCoro::Task<> task, const char *what)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        qCWarning(lcNotifications) << what << "failed:" << error.what();
    } catch (...) {
        qCWarning(lcNotifications) << what << "failed";
    }
}

} // namespace

NotificationController::NotificationController(std::shared_ptr<AlertRepository> alertRepository)
    : _alertRepository(std::move(alertRepository))
{
}

void NotificationController::onInit()
{
    BaseController::onInit();
    unattended(getNotifications(), "Loading the notifications");
}

QString NotificationController::recordsUnavailable() const
{
    const std::optional<boxstore::BoxError> &failure = holder<UserAlertNotificationModelBox>().openFailure();
    if (!failure || !box_functions::failsAlone(*failure))
        return {};
    return BaseRepository::messageOf(*failure);
}

std::optional<qint64> NotificationController::typeOf(const AppRemoteMessageModel &entry)
{
    return entry.facts().type;
}

std::optional<qint64> NotificationController::serverIdOf(const AppRemoteMessageModel &entry)
{
    return entry.facts().serverId;
}

qint64 NotificationController::openedId(int notificationType) const
{
    if (notificationType == 1)
        return openedAlertId();
    if (notificationType == 2)
        return openedReportId();
    return 0;
}

void NotificationController::setOpened(qint64 type, qint64 serverId)
{
    if (type == 1)
        openedAlertId.set(serverId);
    else if (type == 2)
        openedReportId.set(serverId);
}

template <class Write> void NotificationController::writeStore(Write &&write, const char *what)
{
    try {
        std::forward<Write>(write)(holder<AppRemoteMessageModelBox>());
    } catch (const std::exception &error) {
        qCWarning(lcNotifications) << what << "failed:" << error.what();
    }
}

QCoro::Task<> NotificationController::getNotifications()
{
    QPointer<NotificationController> self(this);
    // Any load under way is superseded, by this one or the sync below.
    const quint64 load = ++_loads;
    // The stores list nothing of a list owed to the server: it is taken
    // from there first, once (the sync lists what it took, or its failure).
    if (!_takingOwedList && _alertRepository->listOwed()) {
        _takingOwedList = true;
        if (core::Registry::isRegistered<navigation::Navigator>())
            core::Registry::find<navigation::Navigator>().showMessage(
                QStringLiteral("listTakenAgain"),
                [](const AppLocalizations &texts) { return texts.notificationsTakenAgain(); });
        co_await syncNotifications();
        if (self)
            _takingOwedList = false;
        co_return;
    }
    status.set(Status::loading);
    Listed listed;
    try {
        // After a restart the box has read none of its entries: they are
        // read on the app's worker while the list shows its busy state.
        co_await holder<AppRemoteMessageModelBox>().readAhead(stillHere());
        const later_turn::Turn turn{stillHere()};
        co_await turn;
        for (;;) {
            if (!self || load != _loads)
                co_return;
            // Looked up after each wait: a server set up meanwhile has a store of its own.
            const std::vector<Entry> taken = holder<AppRemoteMessageModelBox>().getIterable();
            QCoro::Task<Listed> sorting = listOffUiThread(taken);
            listed = co_await std::move(sorting);
            if (load != _loads)
                co_return;
            // A change of the store meanwhile (a deletion, a sync's write)
            // is not lost: the list is taken again.
            if (holder<AppRemoteMessageModelBox>().getIterable() == taken)
                break;
        }
    } catch (const std::exception &error) {
        if (!self || load != _loads)
            co_return;
        qCWarning(lcNotifications) << "Reading the notifications failed:" << error.what();
        showError(BaseRepository::messageOf(error));
        co_return;
    }
    if (listed.entries.empty()) {
        // Nothing stored because the synchronisation failed is no "No Alerts".
        const QString failure = _alertRepository->lastSyncFailure();
        if (!failure.isEmpty())
            showError(failure);
        else
            status.set(Status::empty);
        co_return;
    }
    _arranged = std::move(listed.arranged);
    showEntries(listed.entries);
}

QCoro::Task<NotificationController::Listed> NotificationController::listOffUiThread(std::vector<Entry> entries)
{
    // Sorted and arranged there: over 10,000 entries that held the window
    // as long as the rest of the opening did.
    auto work = [entries = std::move(entries), arrange = _arrange]() mutable {
        Listed listed{AppRemoteMessageModelBox::newestFirst(std::move(entries)), {}};
        if (arrange)
            listed.arranged = arrange(listed.entries);
        return listed;
    };
    return off_ui_thread::run(this, std::move(work));
}

void NotificationController::showEntries(const std::vector<Entry> &entries)
{
    if (entries.empty()) {
        status.set(Status::empty);
        return;
    }
    notificationList.set(entries);
    for (const Entry &entry : entries) {
        const std::optional<qint64> type = typeOf(*entry);
        const std::optional<qint64> id = serverIdOf(*entry);
        if (type && id && openedId(int(*type)) == 0)
            setOpened(*type, *id);
    }
    status.set(Status::success);
}

QCoro::Task<std::vector<NotificationController::Alert>>
NotificationController::getNotification(int notificationType)
{
    const qint64 id = openedId(notificationType);
    if (id == 0)
        co_return std::vector<Alert>{};
    try {
        co_return co_await _alertRepository->getUserAlertNotification(id);
    } catch (const std::exception &error) {
        qCWarning(lcNotifications) << "Looking up alert" << id << "failed:" << error.what();
    }
    co_return std::vector<Alert>{};
}

QCoro::Task<std::vector<NotificationController::Alert>> NotificationController::letFocus()
{
    QPointer<NotificationController> self(this);
    setBusy(true);
    std::vector<Alert> result;
    Entry entry;
    try {
        // Every entry is looked at: read on the app's worker first, as for the list.
        co_await holder<AppRemoteMessageModelBox>().readAhead(stillHere());
        for (const Entry &focused : holder<AppRemoteMessageModelBox>().getFocused()) {
            if (!_handingOver.contains(focused->messageId)) {
                entry = focused;
                break;
            }
        }
    } catch (const std::exception &error) {
        qCWarning(lcNotifications) << "Reading the focused notifications failed:" << error.what();
    }
    if (!entry) {
        setBusy(false);
        co_return result;
    }
    // A second call while this one waits must not hand the same entry over again.
    _handingOver.insert(entry->messageId);
    const std::optional<qint64> id = serverIdOf(*entry);
    if (!entry->isViewed && markViewed(entry) && id)
        unattended(readAlertNotification(*id), "Marking read");
    bool lookedUp = !id; // an entry without a server id has nothing to look up
    if (id) {
        try {
            const std::vector<Alert> records = co_await _alertRepository->getUserAlertNotification(*id);
            if (!records.empty())
                result.push_back(records.front());
            lookedUp = true;
        } catch (const std::exception &error) {
            qCWarning(lcNotifications) << "Looking up focused alert" << *id << "failed:" << error.what();
        }
    }
    if (!self)
        co_return std::vector<Alert>{};
    // A failed lookup keeps the focus, so a later call tries again.
    if (lookedUp)
        writeStore([&](AppRemoteMessageModelBox &store) { store.removeAllFocused(entry); },
                   "Clearing the focus");
    _handingOver.remove(entry->messageId);
    setBusy(false);
    co_return result;
}

void NotificationController::readNotification(const QString &messageId)
{
    setBusy(true);
    const std::vector<Entry> &entries = notificationList();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const Entry &entry) { return entry->messageId == messageId; });
    if (found != entries.end()) {
        const Entry entry = *found;
        const std::optional<qint64> id = serverIdOf(*entry);
        if (!entry->isViewed && markViewed(entry)) {
            notificationList.notify();
            if (id)
                unattended(readAlertNotification(*id), "Marking read");
        }
        if (const std::optional<qint64> type = typeOf(*entry); type && id)
            setOpened(*type, *id);
    }
    setBusy(false);
}

bool NotificationController::markViewed(const Entry &entry)
{
    try {
        holder<AppRemoteMessageModelBox>().updateView(entry);
        return true;
    } catch (const std::exception &error) {
        // The write was undone: the entry is unviewed in the store and on screen.
        qCWarning(lcNotifications) << "Marking viewed failed:" << error.what();
        if (BaseRepository::isDiskFull(error))
            full_disk::tell();
        else
            failure_snackbar::show(&AppLocalizations::notificationNotMarkedRead);
    }
    return false;
}

QCoro::Task<NotificationController::Answer>
NotificationController::sendUpdate(qint64 notificationAlertId, QList<qint64> ids, bool isDeleted,
                                   bool isMultiple, const char *what)
{
    try {
        const UserAlertNotificationResponseModel answer =
            co_await _alertRepository->updateUserAlertNotification(notificationAlertId, std::move(ids),
                                                                   isDeleted, isMultiple);
        if (answer.status)
            co_return Answer::done;
        if (core::Registry::isRegistered<navigation::Navigator>())
            core::Registry::find<navigation::Navigator>().showSnackbar(QStringLiteral("Failed!"),
                                                                       answer.message);
        co_return Answer::refused;
    } catch (const std::exception &error) {
        qCWarning(lcNotifications) << what << notificationAlertId << "failed:" << error.what();
    }
    co_return Answer::failed;
}

QCoro::Task<> NotificationController::readAlertNotification(qint64 notificationAlertId)
{
    co_await sendUpdate(notificationAlertId, {}, false, false, "Marking read alert");
}

QCoro::Task<> NotificationController::deleteAlertNotification(qint64 notificationAlertId)
{
    co_await sendUpdate(notificationAlertId, {}, true, false, "Deleting alert");
}

QCoro::Task<> NotificationController::deleteAllAlertNotification(QList<qint64> notificationAlertIds)
{
    co_await sendUpdate(0, std::move(notificationAlertIds), true, true, "Deleting alerts");
}

void NotificationController::deleteNotification(const QString &messageId)
{
    removeEntries({messageId});
}

void NotificationController::deleteNotifications(const QStringList &messageIds)
{
    const QSet<QString> gone(messageIds.begin(), messageIds.end());
    QHash<QString, qint64> serverIds;
    for (const Entry &entry : notificationList())
        if (gone.contains(entry->messageId))
            if (const std::optional<qint64> id = serverIdOf(*entry))
                serverIds.insert(entry->messageId, *id);
    QList<qint64> ids;
    QStringList onServer;
    for (const QString &messageId : messageIds)
        if (const auto found = serverIds.constFind(messageId); found != serverIds.constEnd()) {
            ids << *found;
            onServer << messageId;
        }
    unattended(deleteEverywhere(std::move(ids), messageIds, std::move(onServer)), "Deleting alerts");
}

QCoro::Task<> NotificationController::deleteEverywhere(QList<qint64> ids, QStringList messageIds,
                                                       QStringList onServer)
{
    QPointer<NotificationController> self(this);
    // On its way before anything here changes, so no redrawing holds it up.
    QCoro::Task<Answer> request = sendUpdate(0, std::move(ids), true, true, "Deleting alerts");
    const Removal removal = removeEntries(messageIds, false);
    const Answer answer = co_await std::move(request);
    if (!self || removal != Removal::diskFull)
        co_return;
    if (answer != Answer::done || onServer.isEmpty()) {
        // Deleted nowhere: they stay, as stored. A refusal has shown the server's message.
        if (answer != Answer::refused)
            failure_snackbar::show(&AppLocalizations::notificationsNotDeleted);
        co_return;
    }
    // The server has deleted them: listing them would say the delete failed.
    try {
        holder<AppRemoteMessageModelBox>().owe(onServer);
    } catch (const std::exception &error) {
        qCWarning(lcNotifications) << "The deleted entries cannot be left out:" << error.what();
        co_return;
    }
    unlist(onServer);
    if (core::Registry::isRegistered<navigation::Navigator>())
        core::Registry::find<navigation::Navigator>().showMessage(
            QStringLiteral("deletedNotStored"),
            [](const AppLocalizations &texts) { return texts.notificationsDeletedNotStored(); });
}

NotificationController::Removal NotificationController::removeEntries(const QStringList &messageIds,
                                                                      bool tellDiskFull)
{
    try {
        holder<AppRemoteMessageModelBox>().deleteAll(messageIds);
    } catch (const std::exception &error) {
        // The write was undone: the entries are still stored, so they stay listed.
        qCWarning(lcNotifications) << "Deleting" << messageIds.size() << "entries failed:" << error.what();
        if (BaseRepository::isDiskFull(error)) {
            if (tellDiskFull)
                full_disk::tell();
            return Removal::diskFull;
        }
        failure_snackbar::show(&AppLocalizations::notificationsNotDeleted);
        return Removal::failed;
    }
    unlist(messageIds);
    return Removal::done;
}

void NotificationController::unlist(const QStringList &messageIds)
{
    const QSet<QString> gone(messageIds.begin(), messageIds.end());
    const auto isGone = [&](const Entry &entry) { return gone.contains(entry->messageId); };
    const std::vector<Entry> &listed = notificationList();
    if (std::any_of(listed.begin(), listed.end(), isGone))
        notificationList.modify([&](std::vector<Entry> &entries) { std::erase_if(entries, isGone); });
}

void NotificationController::showError(const QString &message)
{
    _errorMessage = message;
    // Observers compare the status only: a second error with another message
    // still has to reach them.
    if (status() == Status::error)
        status.set(Status::loading);
    status.set(Status::error);
}

QCoro::Task<> NotificationController::syncNotifications()
{
    QPointer<NotificationController> self(this);
    setSyncing(true);
    notificationList.set({});
    std::optional<QString> failure;
    try {
        // The stores change only once the whole answer is in and written.
        co_await _alertRepository->replaceFromServer();
    } catch (const std::exception &error) {
        qCWarning(lcNotifications) << "Synchronising the notifications failed:" << error.what();
        if (!self)
            co_return;
        // On a full disk the stored entries, untouched, go back on view.
        if (const std::optional<std::vector<Entry>> stored = full_disk::storedRows<std::vector<Entry>>(
                error, [this] { return holder<AppRemoteMessageModelBox>().getList(); })) {
            setSyncing(false);
            status.set(Status::loading);
            showEntries(*stored);
            co_return;
        }
        failure = BaseRepository::messageOf(error);
    }
    if (!self)
        co_return;
    if (failure) {
        setSyncing(false);
        // getNotifications shows the failure itself where nothing is stored.
        co_await getNotifications();
        // With nothing stored the page's error state says it; a refused
        // session has signed out and said so, so there is nothing to add then.
        if (self && !notificationList().empty())
            failure_snackbar::show(*failure);
        co_return;
    }
    co_await getNotifications();
    if (self)
        setSyncing(false);
}
