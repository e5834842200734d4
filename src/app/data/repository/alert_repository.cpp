#include "app/data/repository/alert_repository.h"

#include "app/data/box/alert_attachment_model_box.h"
#include "app/data/box/app_remote_message_model_box.h"
#include "app/data/box/user_alert_notification_model_box.h"
#include "app/data/service/alert_service.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/helpers/untrusted_bytes.h"
#include "boxstore/box_error.h"
#include "boxstore/let_go.h"

#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QUuid>

#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>

#if __has_include(<sys/random.h>)
#include <sys/random.h>
#endif

namespace {

const boost::json::object &objectOf(const boost::json::value &answer, const char *what)
{
    if (!answer.is_object())
        throw std::invalid_argument(std::string("The answer of ") + what + " is not a JSON object");
    return answer.get_object();
}

Q_LOGGING_CATEGORY(lcAlertRepository, "brevalo.alert_repository")

// The kernel's random source, read in one go where it can be: Qt's system
// generator takes the processor's random instruction word by word first,
// which costs milliseconds for the ids of ten thousand alerts.
void fillFromSystemRandom(std::vector<quint32> &words)
{
#if __has_include(<sys/random.h>)
    auto *at = reinterpret_cast<char *>(words.data());
    size_t left = words.size() * sizeof(quint32);
    while (left > 0) {
        const ssize_t got = getrandom(at, left, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break; // not offered here: Qt's generator fills the rest
        at += got;
        left -= size_t(got);
    }
    if (left == 0)
        return;
    const size_t done = words.size() - (left + sizeof(quint32) - 1) / sizeof(quint32);
    QRandomGenerator::system()->fillRange(words.data() + done, qsizetype(words.size() - done));
#else
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
#endif
}

} // namespace

bool AlertRepository::isShowable(const AlertAttachmentsModel &attachment)
{
    switch (attachment.attachmentType) {
    case AlertAttachmentType::image:
        // Only whether it decodes: read at a thumbnail's size, not whole.
        return untrusted_bytes::decodeBase64Image(attachment.attachment, nullptr, untrusted_bytes::kCheckBox)
            .has_value();
    case AlertAttachmentType::pdf: {
        const std::optional<QByteArray> bytes = untrusted_bytes::fromBase64(attachment.attachment);
        return bytes && untrusted_bytes::hasPdfSignature(*bytes);
    }
    case AlertAttachmentType::none:
        break;
    }
    // A kind this version does not show is kept as it came.
    return true;
}

AlertRepository::AlertRepository(std::shared_ptr<AlertService> service, MessageIds messageIds)
    : _service(std::move(service)), _messageIds(std::move(messageIds))
{
}

std::vector<QString> AlertRepository::newMessageIds(size_t count) const
{
    std::vector<QString> ids;
    ids.reserve(count);
    if (_messageIds) {
        for (size_t i = 0; i < count; ++i)
            ids.push_back(_messageIds());
        return ids;
    }
    // Random (version 4) UUIDs, as QUuid::createUuid() makes them, from one
    // draw of the system's random source for the whole batch.
    std::vector<quint32> words(count * 4);
    fillFromSystemRandom(words);
    for (size_t i = 0; i < count; ++i) {
        std::array<char, 16> bytes;
        std::memcpy(bytes.data(), &words[i * 4], bytes.size());
        bytes[6] = char((bytes[6] & 0x0F) | 0x40); // version 4
        bytes[8] = char((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
        ids.push_back(QUuid::fromRfc4122(QByteArrayView(bytes.data(), qsizetype(bytes.size())))
                          .toString(QUuid::WithoutBraces));
    }
    return ids;
}

bool AlertRepository::canSync() const
{
    const MySharedPreferences &preferences = holder<MySharedPreferences>();
    return preferences.get(pref_keys::host) && preferences.get(pref_keys::login);
}

bool AlertRepository::listOwed() const
{
    return holder<UserAlertNotificationModelBox>().listOwed() ||
           holder<AppRemoteMessageModelBox>().listOwed();
}

QCoro::Task<> AlertRepository::getNotificationFromServer()
{
    if (!canSync())
        co_return;
    // Only the whole list tells which of the stored rows the server deleted.
    if (listOwed()) {
        co_await replaceFromServer();
        co_return;
    }
    std::vector<Alert> alerts;
    try {
        const AnswerOwner owner = answerOwner();
        const qint64 last = co_await lastStoredId();
        ApiResponse answer = co_await askAlertsAfter(last);
        alerts = co_await keepAlerts(std::move(answer), owner, Keep::mirrored);
    } catch (const std::exception &error) {
        keepSyncFailure(error);
        throw;
    }
    _lastSyncFailure.clear();
    if (alerts.empty())
        holder<AppRemoteMessageModelBox>().updateCount();
}

QCoro::Task<> AlertRepository::replaceFromServer()
{
    if (!canSync())
        co_return;
    try {
        const AnswerOwner owner = answerOwner();
        // Named: GCC 12 destroys a temporary argument of a coroutine twice.
        ApiResponse answer = co_await askAlertsAfter(0);
        co_await keepAlerts(std::move(answer), owner, Keep::replacing);
    } catch (const std::exception &error) {
        keepSyncFailure(error);
        throw;
    }
    _lastSyncFailure.clear();
}

QCoro::Task<qint64> AlertRepository::lastStoredId()
{
    // From the index of the rows' users: after a restart no alert is built,
    // and building thousands to find the highest id held the window for seconds.
    UserAlertNotificationModelBox &alerts = holder<UserAlertNotificationModelBox>();
    co_await alerts.indexed(stillHere());
    co_return alerts.getLastNotificationAlertId();
}

QCoro::Task<std::vector<AlertRepository::Alert>> AlertRepository::keepAlerts(ApiResponse answer,
                                                                             AnswerOwner owner, Keep keep)
{
    // What the write decides over is read on the worker first: the entries'
    // notification ids, and for a replace the user's alerts it takes back
    // should the mirror fail (their keys from the index).
    if (keep != Keep::alone)
        co_await holder<AppRemoteMessageModelBox>().readAhead(stillHere());
    if (keep == Keep::replacing) {
        // Named: GCC 12 destroys a temporary argument of a coroutine twice.
        std::function<bool()> here = stillHere();
        co_await holder<UserAlertNotificationModelBox>().readListAhead(std::move(here));
    }
    Preparation prepare = preparation(keep);
    Prepared prepared = co_await readOffUiThread(std::move(answer), owner, readAlertList, std::move(prepare));
    std::vector<Alert> alerts = prepared.alerts;
    co_await store(std::move(prepared), owner, keep);
    co_return alerts;
}

AlertRepository::Preparation::Preparation(const AlertRepository *repository,
                                          boxstore::PreparedFrames alertFrames)
    : _repository(repository), _alertFrames(std::move(alertFrames))
{
}

AlertRepository::Preparation AlertRepository::preparation(Keep keep) const
{
    Preparation preparation(this, holder<UserAlertNotificationModelBox>().prepareFrames());
    if (keep != Keep::alone) {
        const AppRemoteMessageModelBox &messages = holder<AppRemoteMessageModelBox>();
        preparation._entryFrames = messages.prepareFrames();
        preparation._stored =
            messages.storedIds(keep == Keep::replacing ? AppRemoteMessageModelBox::Write::replace
                                                       : AppRemoteMessageModelBox::Write::add);
    }
    return preparation;
}

AlertRepository::Prepared AlertRepository::Preparation::operator()(std::vector<Alert> alerts)
{
    for (const Alert &alert : alerts)
        UserAlertNotificationModelBox::addFrame(_alertFrames, alert);
    Prepared prepared{std::move(alerts), std::move(_alertFrames), std::nullopt};
    if (_entryFrames)
        prepared.entries = AppRemoteMessageModelBox::prepareEntries(
            _repository->mirrorEntries(prepared.alerts), _stored, std::move(*_entryFrames));
    return prepared;
}

QCoro::Task<> AlertRepository::store(Prepared prepared, AnswerOwner owner, Keep keep)
{
    requireOwner(owner);
    const bool replacing = keep == Keep::replacing;
    // An empty answer adds nothing; replacing, it still removes the user's rows.
    if (!replacing && prepared.alerts.empty())
        co_return;
    // The slices take some turns of the event loop: a session that ends
    // meanwhile gives the write up, as its rows are not the next user's.
    const std::function<bool()> stillOwned = stillOwner(owner);
    UserAlertNotificationModelBox &alerts = holder<UserAlertNotificationModelBox>();
    UserAlertNotificationModelBox::Written written;
    try {
        // Each awaited on its own: GCC 12 destroys both arms of a conditional in a co_await.
        if (replacing)
            written = co_await alerts.replacePreparedInSlices(std::move(prepared.alertFrames), stillOwned,
                                                              stillHere());
        else
            written =
                co_await alerts.putPreparedInSlices(std::move(prepared.alertFrames), stillOwned, stillHere());
    } catch (const boxstore::BoxError &) {
        requireOwner(owner);
        throw;
    }
    try {
        // It may have ended after the rows were taken, before this resumed.
        requireOwner(owner);
        if (prepared.entries && replacing) {
            try {
                co_await holder<AppRemoteMessageModelBox>().replacePreparedInSlices(
                    std::move(*prepared.entries), stillOwned, stillHere());
            } catch (const boxstore::BoxError &) {
                requireOwner(owner);
                throw;
            }
        } else if (prepared.entries) {
            holder<AppRemoteMessageModelBox>().addPrepared(*prepared.entries);
        }
    } catch (...) {
        // The two stores hold the same alerts: the first goes back too.
        try {
            written.takeBack();
        } catch (const std::exception &error) {
            qCWarning(lcAlertRepository) << "Taking the alerts back failed:" << error.what();
        }
        throw;
    }
    // What the write superseded, and the answer's records and frames: freeing
    // 10,000 alerts here held the window some 50 ms.
    boxstore::letGoElsewhere(std::move(written));
    boxstore::letGoElsewhere(std::move(prepared));
}

void AlertRepository::keepSyncFailure(const std::exception &error)
{
    // An answer for a session that has ended says nothing about this one's.
    if (!dynamic_cast<const SessionChangedError *>(&error))
        _lastSyncFailure = messageOf(error);
}

QCoro::Task<std::vector<AlertRepository::Alert>> AlertRepository::getUserAlertNotificationList(bool useLocal)
{
    UserAlertNotificationModelBox &alerts = holder<UserAlertNotificationModelBox>();
    if (useLocal) {
        // The user's alerts are built on the worker, the others never.
        std::function<bool()> here = stillHere(); // named, as in keepAlerts
        co_await alerts.readListAhead(std::move(here));
        if (alerts.isNotEmpty())
            co_return alerts.getList();
    }
    co_return co_await getUserAlertNotificationListFromServer();
}

QCoro::Task<std::vector<AlertRepository::Alert>> AlertRepository::getUserAlertNotificationListFromServer()
{
    const AnswerOwner owner = answerOwner();
    const qint64 last = co_await lastStoredId();
    ApiResponse answer = co_await askAlertsAfter(last);
    co_return co_await keepAlerts(std::move(answer), owner, Keep::alone);
}

QCoro::Task<ApiResponse> AlertRepository::askAlertsAfter(qint64 lastId)
{
    boost::json::object query;
    query["notification_alert_id"] = 0;
    query["sync_notification_alert_id"] = lastId;
    query["per_page"] = kListPageSize;
    co_return co_await handled(_service->getUserAlertNotificationListProvider(std::move(query)));
}

std::vector<AlertRepository::Alert> AlertRepository::readAlertList(const boost::json::value &answer)
{
    const boost::json::object &body = objectOf(answer, "the alert list");
    const boost::json::value *sync = body.if_contains("sync");
    if (!sync || !sync->is_bool())
        throw std::invalid_argument("The alert list's \"sync\" is not a boolean");
    if (!sync->get_bool())
        return {};
    const boost::json::value *data = body.if_contains("data");
    if (!data || !data->is_array())
        throw std::invalid_argument("The alert list's \"data\" is not a list");
    std::vector<Alert> alerts;
    alerts.reserve(data->get_array().size());
    for (const boost::json::value &row : data->get_array()) {
        // Read on the worker: the application's end gives it up between two rows.
        off_ui_thread::stopIfAbandoned();
        if (!row.is_object())
            throw std::invalid_argument("The alert list's \"data\" holds an element that is not an object");
        auto alert = std::make_shared<UserAlertNotificationListModel>(
            UserAlertNotificationListModel::fromJson(row.get_object()));
        // A row without its id (absent or null reads as 0) would be stored
        // under 0 in place of a real alert: such an answer is no answer.
        if (alert->notificationAlertId == 0)
            throw std::invalid_argument(
                "The alert list's \"data\" holds a row without its \"notification_alert_id\"");
        alerts.push_back(std::move(alert));
    }
    return alerts;
}

std::vector<AppRemoteMessageModelBox::Entry>
AlertRepository::mirrorEntries(const std::vector<Alert> &alerts) const
{
    const std::vector<QString> ids = newMessageIds(alerts.size());
    std::vector<AppRemoteMessageModelBox::Entry> entries;
    entries.reserve(alerts.size());
    for (size_t i = 0; i < alerts.size(); ++i)
        entries.push_back(std::make_shared<AppRemoteMessageModel>(mirrorOf(*alerts[i], ids[i])));
    return entries;
}

AppRemoteMessageModel AlertRepository::mirrorOf(const UserAlertNotificationListModel &alert,
                                                const QString &messageId)
{
    AppRemoteMessageModel message;
    message.title = alert.alertText;
    message.body = alert.alertContent;
    message.messageId = messageId;
    message.isViewed = !alert.isUnread;
    message.isFocused = false;
    // The keys are made once and shared by every entry (a value is never
    // changed once made): ten thousand alerts would make a hundred thousand.
    static const std::array<boxstore::Value, 10> keys = {
        QStringLiteral("user_id"),
        QStringLiteral("notification_type"),
        QStringLiteral("alert_source_id"),
        QStringLiteral("created_time"),
        QStringLiteral("notification_id"),
        QStringLiteral("device_name"),
        QStringLiteral("device_type_name"),
        QStringLiteral("notification_type_name"),
        QStringLiteral("notification_type_id"),
        QStringLiteral("interface_name"),
    };
    message.data = {
        {keys[0], QString::number(alert.userId)},
        {keys[1], QString::number(alert.notificationType)},
        {keys[2], alert.alertSourceId},
        {keys[3], alert.alertTimeStamp},
        {keys[4], QString::number(alert.notificationAlertId)},
        {keys[5], alert.deviceName},
        {keys[6], alert.datapointType},
        {keys[7], alert.measurementNotificationTypeName},
        {keys[8], alert.measurementNotificationTypeId},
        {keys[9], alert.interfaceName},
    };
    return message;
}

QCoro::Task<std::vector<AlertRepository::Alert>>
AlertRepository::getUserAlertNotification(qint64 notificationAlertId)
{
    // Found by its key: the other stored alerts stay unread (after a restart
    // none is, and reading them all held the window for seconds), and this
    // one is built on the worker.
    UserAlertNotificationModelBox &alerts = holder<UserAlertNotificationModelBox>();
    if (std::in_range<quint32>(notificationAlertId))
        co_await alerts.readOneAhead(stillHere(), boxstore::Key(notificationAlertId));
    if (const Alert stored = alerts.getData(notificationAlertId))
        co_return std::vector<Alert>{stored};
    boost::json::object query;
    query["notification_alert_id"] = notificationAlertId;
    const ApiResponse response =
        co_await handled(_service->getUserAlertNotificationListProvider(std::move(query)));
    const boost::json::value *data = objectOf(response.data, "the alert").if_contains("data");
    if (!data || !data->is_object())
        throw std::invalid_argument("The alert's \"data\" is not an object");
    auto alert = std::make_shared<UserAlertNotificationListModel>(
        UserAlertNotificationListModel::fromJson(data->get_object()));
    holder<UserAlertNotificationModelBox>().putData(alert);
    co_return std::vector<Alert>{alert};
}

QCoro::Task<UserAlertNotificationSyncModel> AlertRepository::getUserAlertNotificationSync(qint64 lastId)
{
    boost::json::object query;
    query["notification_alert_id"] = 0;
    query["sync_notification_alert_id"] = lastId;
    query["per_page"] = kSyncCheckPageSize;
    const ApiResponse response =
        co_await handled(_service->getUserAlertNotificationListProvider(std::move(query)));
    co_return UserAlertNotificationSyncModel::fromJson(objectOf(response.data, "the sync check"));
}

QCoro::Task<AlertRepository::Attachment> AlertRepository::getAlertAttachments(qint64 attachmentId)
{
    // Built on the worker: an attachment is a whole file, and the others stay unread.
    std::function<bool()> here = stillHere(); // named, as in keepAlerts
    if (Attachment stored =
            co_await holder<AlertAttachmentModelBox>().findStored(attachmentId, std::move(here)))
        co_return stored;
    co_return co_await getAlertAttachmentsFromServer(attachmentId);
}

QCoro::Task<AlertRepository::Attachment> AlertRepository::getAlertAttachmentsFromServer(qint64 attachmentId)
{
    const ApiResponse response = co_await handled(_service->getAlertAttachmentProvider(attachmentId));
    auto attachment = std::make_shared<AlertAttachmentsModel>(
        AlertAttachmentsModel::fromJson(objectOf(response.data, "the attachment")));
    // Only what can be shown is kept: a damaged file would otherwise be
    // answered from the store, and fail, for ever.
    if (isShowable(*attachment))
        holder<AlertAttachmentModelBox>().putData(attachment);
    else
        qCWarning(lcAlertRepository) << "Attachment" << attachmentId << "does not decode: not stored";
    co_return attachment;
}

QCoro::Task<UserAlertNotificationResponseModel>
AlertRepository::updateUserAlertNotification(qint64 notificationAlertId,
                                             QList<qint64> multiNotificationAlertIds, bool isDeleted,
                                             bool isMultipleDelete)
{
    const QList<qint64> listed = multiNotificationAlertIds;
    const ApiResponse response = co_await handled(_service->updateUserAlertNotificationProvider(
        notificationAlertId, std::move(multiNotificationAlertIds), isDeleted, isMultipleDelete));
    const UserAlertNotificationResponseModel answer =
        UserAlertNotificationResponseModel::fromJson(objectOf(response.data, "the update"));
    if (answer.status) {
        // The rows the server has just deleted go too, so they are not shown
        // from the store: all of them in one write. A multi-delete names no
        // single alert (its id is 0).
        std::vector<qint64> gone;
        if (notificationAlertId > 0)
            gone.push_back(notificationAlertId);
        if (isMultipleDelete)
            gone.insert(gone.end(), listed.begin(), listed.end());
        try {
            holder<UserAlertNotificationModelBox>().deleteAll(gone);
        } catch (const boxstore::BoxError &error) {
            if (!isDiskFull(error))
                throw;
            // The server has deleted them all the same: no read shows them,
            // and the box removes them at its next write.
            qCWarning(lcAlertRepository)
                << "The deleted alerts could not be removed from the store:" << error.message();
            holder<UserAlertNotificationModelBox>().owe(gone);
        }
    }
    co_return answer;
}
