#include "app/controller/dashboard/user_notification_controller.h"

#include "app/controller/failure_snackbar.h"
#include "app/controller/full_disk.h"
#include "app/controller/step_runner.h"
#include "app/data/box/app_remote_message_model_box.h"
#include "app/data/box/user_notification_model_box.h"
#include "app/data/repository/dashboard_repository.h"
#include "app/l10n/app_localizations.h"
#include "app/navigation/navigator.h"
#include "boxstore/box_store.h"

#include <QLoggingCategory>
#include <qcoro/qcorotimer.h>

#include <QScopedValueRollback>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

Q_LOGGING_CATEGORY(lcSnapshots, "brevalo.dashboards.history")

constexpr qint64 kReportMessage = 2;

bool isListed(const UserNotificationController::Rows &rows, qint64 userNotificationId)
{
    return std::any_of(rows.begin(), rows.end(),
                       [&](const auto &row) { return row->userNotificationId == userNotificationId; });
}

} // namespace

UserNotificationController::UserNotificationController(std::shared_ptr<DashboardRepository> repository)
    : _repository(std::move(repository))
{
}

QCoro::Task<> UserNotificationController::getUserNotificationList(bool useLocal)
{
    QPointer<UserNotificationController> self(this);
    status.set(LoadStatus<Rows>::loading());
    const qint64 definition = _notificationId;
    bool storedCopyDamaged = false;
    const quint64 load = ++_loads;
    try {
        if (useLocal && co_await _repository->holdsUserNotificationList(definition)) {
            if (self && load == _loads)
                co_await listStored(definition, load);
            co_return;
        }
        Rows rows = co_await _repository->getUserNotificationList(definition, useLocal);
        if (!self || load != _loads)
            co_return;
        showRows(std::move(rows), useLocal, definition);
    } catch (const std::exception &error) {
        qCWarning(lcSnapshots) << "Loading the snapshots failed:" << error.what();
        if (!self || load != _loads)
            co_return;
        storedCopyDamaged = useLocal && BaseRepository::isStoredCopyDamaged(error);
        if (!storedCopyDamaged) {
            if (full_disk::keepStoredOnView(error, userNotificationList, status, [this, definition] {
                    return holder<UserNotificationModelBox>().getList(definition);
                }))
                co_return;
            status.set(LoadStatus<Rows>::error(StepRunner::messageOf(error)));
        }
    }
    if (storedCopyDamaged)
        co_await askServerForDamagedCopy();
}

QCoro::Task<> UserNotificationController::askServerForDamagedCopy()
{
    // The file was damaged since start-up: the damaged part is cut and
    // kept beside the box, as at start-up, and the server's list takes
    // the place of what the stored copy held.
    auto &snapshots = holder<UserNotificationModelBox>();
    try {
        if (const auto box = core::Registry::find<boxstore::BoxStore>().box(snapshots.getBoxName()))
            box->setDamageAside();
    } catch (const std::exception &error) {
        qCWarning(lcSnapshots) << "The damaged snapshots could not be set aside:" << error.what();
    }
    failure_snackbar::show(&AppLocalizations::storedCopyNotRead);
    co_await getUserNotificationList(false);
}

QCoro::Task<> UserNotificationController::listStored(qint64 definition, quint64 load)
{
    QPointer<UserNotificationController> self(this);
    // After a restart none of the snapshots is read yet, and reading a
    // history of thousands of charts takes seconds: the cards in view are
    // read and shown first, the older ones follow.
    const int first = _firstPage;
    Rows rows =
        co_await _repository->getStoredUserNotifications(definition, DashboardRepository::kNewest, first);
    if (!self || load != _loads)
        co_return;
    const bool more = int(rows.size()) == first;
    const qint64 oldest = rows.empty() ? 0 : rows.back()->userNotificationId;
    showRows(std::move(rows), true, definition);
    if (!more)
        co_return;
    // The first cards are drawn before the rest is asked for: finding the
    // rest's keys takes a turn of its own.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!self || load != _loads)
        co_return;
    Rows rest;
    bool storedCopyDamaged = false;
    try {
        rest = co_await _repository->getStoredUserNotifications(definition, oldest,
                                                                std::numeric_limits<int>::max());
    } catch (const std::exception &error) {
        // The first page stays listed, unless the older part of the file
        // was damaged since start-up.
        qCWarning(lcSnapshots) << "Reading the older snapshots failed:" << error.what();
        storedCopyDamaged = BaseRepository::isStoredCopyDamaged(error);
    }
    if (storedCopyDamaged && self && load == _loads) {
        co_await askServerForDamagedCopy();
        co_return;
    }
    // A reload since (the sync button) lists what it found instead.
    if (!self || load != _loads || rest.empty())
        co_return;
    // Added to what is listed now: a snapshot deleted meanwhile has left
    // the store too, one added meanwhile stays where it was put.
    const QScopedValueRollback<bool> growing(_growing, true);
    userNotificationList.modify([&](Rows &listed) {
        QSet<qint64> ids;
        for (const auto &row : listed)
            ids.insert(row->userNotificationId);
        for (auto &row : rest)
            if (!ids.contains(row->userNotificationId))
                listed.push_back(std::move(row));
    });
}

void UserNotificationController::showRows(Rows rows, bool useLocal, qint64 definition)
{
    if (rows.empty()) {
        status.set(LoadStatus<Rows>::empty());
        return;
    }
    // The records may be the ones listed already, changed in place: the
    // list is told either way.
    userNotificationList.modify([&](Rows &listed) { listed = rows; });
    status.set(LoadStatus<Rows>::success(std::move(rows)));
    if (useLocal)
        QCoro::connect(getOnDemandUserNotificationSync(definition), this, [] {});
    else
        setSyncing(false);
}

QCoro::Task<> UserNotificationController::getOnDemandUserNotificationSync(qint64 notificationId)
{
    QPointer<UserNotificationController> self(this);
    try {
        // From the index of the stored rows, readied on the worker.
        auto &snapshots = holder<UserNotificationModelBox>();
        co_await snapshots.indexed(stillHere());
        const qint64 last = snapshots.getLastUserNotificationId(notificationId);
        const UserNotificationSyncModel answer =
            co_await _repository->getUserNotificationSync(notificationId, last);
        if (self)
            setSyncing(answer.sync);
    } catch (const std::exception &error) {
        qCInfo(lcSnapshots) << "The history sync check failed:" << error.what();
    }
}

QCoro::Task<> UserNotificationController::addUserNotification(qint64 userNotificationId)
{
    QPointer<UserNotificationController> self(this);
    try {
        auto snapshot = co_await _repository->getUserNotification(userNotificationId);
        if (!self || isListed(userNotificationList(), userNotificationId))
            co_return;
        userNotificationList.modify([&](Rows &rows) { rows.insert(rows.begin(), std::move(snapshot)); });
    } catch (const std::exception &error) {
        qCInfo(lcSnapshots) << "Adding a snapshot failed:" << error.what();
    }
}

QCoro::Task<bool> UserNotificationController::deleteUserNotification(qint64 userNotificationId,
                                                                     qint64 notificationId)
{
    QPointer<UserNotificationController> self(this);
    try {
        const UserNotificationResponseModel answer =
            co_await _repository->deleteUserNotification(userNotificationId, notificationId);
        if (!self)
            co_return answer.status;
        if (!answer.status) {
            if (core::Registry::isRegistered<navigation::Navigator>())
                core::Registry::find<navigation::Navigator>().showSnackbar(QStringLiteral("Failed!"),
                                                                           answer.message);
            co_return false;
        }
        userNotificationList.modify([&](Rows &rows) {
            std::erase_if(rows,
                          [&](const auto &row) { return row->userNotificationId == userNotificationId; });
        });
        co_return true;
    } catch (const std::exception &error) {
        qCWarning(lcSnapshots) << "Deleting a snapshot failed:" << error.what();
        co_return false;
    }
}

QCoro::Task<UserNotificationController::Rows> UserNotificationController::letFocus()
{
    QPointer<UserNotificationController> self(this);
    Rows result;
    try {
        auto &messages = holder<AppRemoteMessageModelBox>();
        // Every entry is looked at: after a restart none is read yet, and
        // they are read on the app's worker, as the notification centre does.
        co_await messages.readAhead(stillHere());
        std::shared_ptr<AppRemoteMessageModel> entry;
        for (const auto &focused : messages.getFocused()) {
            const auto type = focused->facts().type;
            if (!type)
                throw std::invalid_argument("A focused message has no readable \"notification_type\"");
            if (*type == kReportMessage) {
                entry = focused;
                break;
            }
        }
        if (!entry)
            co_return result;
        const auto snapshotId = entry->facts().serverId;
        if (!snapshotId)
            throw std::invalid_argument("A focused report has no readable \"notification_id\"");
        auto snapshot = co_await _repository->getUserNotification(*snapshotId);
        if (!self)
            co_return result;
        // The entry may have been taken meanwhile by an overlapping call.
        if (!entry->isFocused)
            co_return result;
        if (!isListed(userNotificationList(), snapshot->userNotificationId)) {
            userNotificationList.modify([&](Rows &rows) { rows.insert(rows.begin(), snapshot); });
            status.set(LoadStatus<Rows>::success(userNotificationList()));
        }
        result.push_back(snapshot);
        holder<AppRemoteMessageModelBox>().removeAllFocused(entry);
    } catch (const std::exception &error) {
        qCWarning(lcSnapshots) << "Taking the focused report failed:" << error.what();
        result.clear();
    }
    co_return result;
}
