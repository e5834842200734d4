#include "app/data/repository/dashboard_repository.h"

#include "app/data/box/load_full_notification_image_model_box.h"
#include "app/data/box/on_demand_user_notification_list_model_box.h"
#include "app/data/box/user_notification_model_box.h"
#include "app/data/repository/home_modules/json_list_reader.h"
#include "app/data/service/dashboard_service.h"
#include "app/helpers/later_turn.h"
#include "boxstore/box_error.h"
#include "boxstore/let_go.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <algorithm>
#include <coroutine>
#include <unordered_map>

namespace {

Q_LOGGING_CATEGORY(lcDashboards, "brevalo.dashboards")

const boost::json::object &objectAnswer(const boost::json::value &answer)
{
    if (!answer.is_object())
        throw record::JsonError("The answer is not a JSON object");
    return answer.get_object();
}

// A definitions answer: a list, or an object whose "data" is one.
const boost::json::value &definitionRows(const boost::json::value &answer)
{
    if (answer.is_object()) {
        const boost::json::value *data = answer.get_object().if_contains("data");
        if (!data || !data->is_array())
            throw record::JsonError("The answer's \"data\" is not a JSON list");
        return *data;
    }
    return answer;
}

std::vector<DashboardRepository::Definition> readDefinitions(const boost::json::value &answer)
{
    return json_list_reader::readList<OnDemandUserNotificationListModel>(definitionRows(answer));
}

// A snapshot without its id (absent or null reads as 0) would be stored
// under 0 in place of a real one and show as an empty card: an answer that
// holds one is no answer.
DashboardRepository::Snapshot checkedSnapshot(DashboardRepository::Snapshot snapshot)
{
    if (snapshot->userNotificationId == 0)
        throw record::JsonError("A snapshot of the answer has no \"user_notification_id\"");
    return snapshot;
}

// A history is kept by element (ListAnswer::byElement): its snapshots are
// read one at a time, and the parsed form of the whole answer is never held.
std::vector<DashboardRepository::Snapshot> readSnapshots(const ApiResponse &answer)
{
    std::vector<DashboardRepository::Snapshot> snapshots =
        json_list_reader::readList<UserNotificationModel>(answer);
    for (const DashboardRepository::Snapshot &snapshot : snapshots)
        checkedSnapshot(snapshot);
    // The store keeps one row per id, its later copy: the list shows that
    // row once, where its id first came.
    std::unordered_map<qint64, size_t> placeOf;
    std::vector<DashboardRepository::Snapshot> once;
    once.reserve(snapshots.size());
    for (DashboardRepository::Snapshot &snapshot : snapshots) {
        const auto [place, first] = placeOf.try_emplace(snapshot->userNotificationId, once.size());
        if (first)
            once.push_back(std::move(snapshot));
        else
            once[place->second] = std::move(snapshot);
    }
    return once;
}

// Runs one local step after a confirmed deletion; its failure stops no other.
template <class Step> void tryLocally(const char *what, Step step)
{
    try {
        step();
    } catch (const std::exception &error) {
        qCWarning(lcDashboards) << "After a deleted snapshot," << what << "failed:" << error.what();
    }
}

} // namespace

DashboardRepository::DashboardRepository(std::shared_ptr<DashboardService> service)
    : _service(std::move(service))
{
}

QCoro::Task<std::vector<DashboardRepository::Definition>>
DashboardRepository::getOnDemandUserNotificationList(int typeId, bool useLocal)
{
    auto &definitions = holder<OnDemandUserNotificationListModelBox>();
    if (useLocal) {
        // Counted by the index, the kind's rows built on the worker.
        std::function<bool()> here = stillHere(); // named: see keepSnapshots
        co_await definitions.readKindAhead(typeId, std::move(here));
        if (definitions.isNotEmpty(typeId))
            co_return definitions.getList(typeId);
    }
    co_return co_await getOnDemandUserNotificationListFromServer(typeId);
}

QCoro::Task<std::vector<DashboardRepository::Definition>>
DashboardRepository::getOnDemandUserNotificationListFromServer(int typeId)
{
    const AnswerOwner owner = answerOwner();
    boost::json::object query;
    query["type_id"] = typeId;
    query["per_page"] = kPageSize;
    ApiResponse response =
        co_await handled(_service->getOnDemandUserNotificationListProvider(std::move(query)));
    const auto records = co_await readOffUiThread(std::move(response), owner, readDefinitions);
    auto &definitions = holder<OnDemandUserNotificationListModelBox>();
    // The rows the answer replaces are read on the worker, not here.
    std::function<bool()> here = stillHere(); // named: see keepSnapshots
    co_await definitions.readKindAhead(typeId, std::move(here));
    requireOwner(owner);
    definitions.replaceKind(typeId, records);
    co_return definitions.getList(typeId);
}

QCoro::Task<OnDemandUserNotificationSyncModel>
DashboardRepository::getOnDemandUserNotificationSync(int typeId, qint64 lastNotificationId)
{
    boost::json::object query;
    query["type_id"] = typeId;
    query["sync_notification_id"] = lastNotificationId;
    const ApiResponse response =
        co_await handled(_service->getOnDemandUserNotificationListProvider(std::move(query)));
    co_return OnDemandUserNotificationSyncModel::fromJson(objectAnswer(response.data));
}

QCoro::Task<UserDashboardModel> DashboardRepository::getUserDashboard(qint64 notificationUserId)
{
    const ApiResponse response = co_await handled(_service->getUserDashboardProvider(notificationUserId));
    const boost::json::object &answer = objectAnswer(response.data);
    auto fullImage =
        std::make_shared<LoadFullNotificationImageModel>(LoadFullNotificationImageModel::fromJson(answer));
    UserDashboardModel refreshed = UserDashboardModel::fromJson(answer);
    keepFullImage(fullImage);
    co_return refreshed;
}

QCoro::Task<DashboardRepository::Snapshot> DashboardRepository::getUserNotification(qint64 userNotificationId)
{
    // Found by its key, and built on the worker.
    if (std::in_range<quint32>(userNotificationId))
        co_await holder<UserNotificationModelBox>().readOneAhead(stillHere(), boxstore::Key(userNotificationId));
    if (Snapshot stored = holder<UserNotificationModelBox>().getData(userNotificationId))
        co_return stored;
    const ApiResponse response = co_await handled(_service->getUserNotificationProvider(userNotificationId));
    Snapshot snapshot = checkedSnapshot(std::make_shared<UserNotificationModel>(
        UserNotificationModel::fromJson(objectAnswer(response.data))));
    holder<UserNotificationModelBox>().putData(snapshot);
    co_return snapshot;
}

QCoro::Task<std::vector<DashboardRepository::Snapshot>>
DashboardRepository::getUserNotificationList(qint64 notificationId, bool useLocal)
{
    // Named: GCC 12 misplaces the resume pointer of a frame awaiting in an if's condition and a co_return.
    const bool stored = useLocal && co_await holdsUserNotificationList(notificationId);
    if (stored)
        co_return co_await getStoredUserNotifications(notificationId, kNewest,
                                                      std::numeric_limits<int>::max());
    co_return co_await getUserNotificationListFromServer(notificationId);
}

QCoro::Task<bool> DashboardRepository::holdsUserNotificationList(qint64 notificationId)
{
    if (notificationId == 0)
        co_return false;
    auto &definitions = holder<OnDemandUserNotificationListModelBox>();
    // The definition is built on the worker, found by its key.
    if (std::in_range<quint32>(notificationId))
        co_await definitions.readOneAhead(stillHere(), boxstore::Key(notificationId));
    // A definition that is not stored counts as a mismatch: the server decides.
    std::optional<qint64> expected;
    try {
        expected = definitions.getCountUserNotifications(notificationId);
    } catch (const NoElementError &) {
    }
    if (!expected)
        co_return false;
    // After a restart the box has read none of its rows: they are counted
    // by their index, while the page shows its busy state.
    co_await holder<UserNotificationModelBox>().indexed(stillHere());
    co_return holder<UserNotificationModelBox>().getCounts(notificationId) == *expected;
}

QCoro::Task<std::vector<DashboardRepository::Snapshot>>
DashboardRepository::getStoredUserNotifications(qint64 notificationId, qint64 before, int count)
{
    co_await holder<UserNotificationModelBox>().readOlderAhead(notificationId, before, count, stillHere());
    co_return holder<UserNotificationModelBox>().getOlder(notificationId, before, count);
}

QCoro::Task<std::vector<DashboardRepository::Snapshot>>
DashboardRepository::getUserNotificationListFromServer(qint64 notificationId)
{
    const AnswerOwner owner = answerOwner();
    boost::json::object query;
    query["user_notification_id"] = 0;
    query["notification_id"] = notificationId;
    ApiResponse response = co_await handled(_service->getUserNotificationListProvider(std::move(query)));
    co_return co_await keepSnapshots(std::move(response), owner);
}

QCoro::Task<std::vector<DashboardRepository::Snapshot>> DashboardRepository::keepSnapshots(ApiResponse answer,
                                                                                           AnswerOwner owner)
{
    // The snapshots' frames are encoded on the worker too, after the answer
    // is let go, and written from the UI thread as they are encoded, a slice
    // per turn of its event loop: one write, the box holds the old rows or
    // all the new ones. A session that ends while it runs gives it up: its
    // rows are not the next user's.
    box_writes::StreamedPut put =
        holder<UserNotificationModelBox>().streamedPut(stillOwner(owner), stillHere());
    auto prepare = [put](std::vector<Snapshot> snapshots) {
        put.produce([&](boxstore::PreparedFrames &frames) {
            for (const Snapshot &snapshot : snapshots)
                UserNotificationModelBox::addFrame(frames, snapshot);
        });
        return snapshots;
    };
    std::vector<Snapshot> snapshots;
    try {
        snapshots = co_await readOffUiThread(std::move(answer), owner, readSnapshots, std::move(prepare));
        // Named above: GCC 12 destroys a temporary awaiter twice.
        co_await put;
    } catch (const std::exception &error) {
        // What was read, and the frames that hold it, are freed on a worker,
        // as the list a page replaces is: thousands of records freed here
        // (for a session that ended meanwhile, say) held the window.
        boxstore::letGoElsewhere(std::make_pair(std::move(snapshots), std::move(put)));
        if (dynamic_cast<const boxstore::BoxError *>(&error))
            requireOwner(owner);
        throw;
    }
    // The caller lists the snapshots in a turn of its own: the write's last
    // slice took this one.
    const later_turn::Turn later{stillHere()};
    co_await later;
    co_return std::move(snapshots);
}

QCoro::Task<UserNotificationSyncModel>
DashboardRepository::getUserNotificationSync(qint64 notificationId, qint64 lastUserNotificationId)
{
    boost::json::object query;
    query["user_notification_id"] = 0;
    query["notification_id"] = notificationId;
    query["sync_user_notification_id"] = lastUserNotificationId;
    const ApiResponse response =
        co_await handled(_service->getUserNotificationListProvider(std::move(query)));
    co_return UserNotificationSyncModel::fromJson(objectAnswer(response.data));
}

QCoro::Task<UserNotificationResponseModel>
DashboardRepository::deleteUserNotification(qint64 userNotificationId, qint64 notificationId)
{
    const ApiResponse response =
        co_await handled(_service->deleteUserNotificationProvider(userNotificationId));
    const UserNotificationResponseModel answer =
        UserNotificationResponseModel::fromJson(objectAnswer(response.data));
    if (answer.status) {
        tryLocally("removing the snapshot",
                   [&] { holder<UserNotificationModelBox>().deleteData(userNotificationId); });
        tryLocally("lowering the history count", [&] {
            holder<OnDemandUserNotificationListModelBox>().decreaseHistoryCount(notificationId);
        });
        tryLocally("removing the full-screen snapshot",
                   [&] { holder<LoadFullNotificationImageModelBox>().deleteData(userNotificationId); });
    }
    co_return answer;
}

QCoro::Task<DashboardRepository::FullImage>
DashboardRepository::getLoadFullNotificationImage(qint64 userNotificationId)
{
    auto &fullImages = holder<LoadFullNotificationImageModelBox>();
    // The picture and what tells whether it is the user's are read on the
    // worker: the picture and its snapshot by their keys, the definitions
    // by the index of their users.
    if (std::in_range<quint32>(userNotificationId)) {
        co_await fullImages.readOneAhead(stillHere(), boxstore::Key(userNotificationId));
        co_await holder<UserNotificationModelBox>().readOneAhead(stillHere(), boxstore::Key(userNotificationId));
    }
    std::function<bool()> here = stillHere(); // named: see keepSnapshots
    co_await holder<OnDemandUserNotificationListModelBox>().readKindAhead(0, std::move(here));
    if (const FullImage stored = fullImages.getData(userNotificationId);
        stored && isUsersSnapshot(userNotificationId))
        co_return stored;
    boost::json::object query;
    query["user_notification_id"] = userNotificationId;
    const ApiResponse response =
        co_await handled(_service->getLoadFullNotificationImageProvider(std::move(query)));
    auto record = std::make_shared<LoadFullNotificationImageModel>(
        LoadFullNotificationImageModel::fromJson(objectAnswer(response.data)));
    keepFullImage(record);
    co_return record;
}

bool DashboardRepository::isUsersSnapshot(qint64 userNotificationId) const
{
    if (holder<UserNotificationModelBox>().getData(userNotificationId))
        return true;
    const auto definitions = holder<OnDemandUserNotificationListModelBox>().getIterable();
    return std::any_of(definitions.begin(), definitions.end(),
                       [&](const Definition &d) { return d->lastUserNotificationId == userNotificationId; });
}

void DashboardRepository::keepFullImage(const FullImage &record) const
{
    // A refused answer, or one without a snapshot id, would stand for the
    // snapshot for good: it is not kept, so the next opening asks again.
    if (!record->status || record->userNotificationId == 0)
        return;
    holder<LoadFullNotificationImageModelBox>().putData(record);
}
