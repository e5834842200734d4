/*
 * Sends the ticket requests through the service and turns their JSON answers into records. Each
 * operation awaits its request through handled(), then reads the answer with a helper that first
 * checks its outer shape: objectOf for single objects, readValues for plain lists, readTicketList
 * and readTicket for tickets. The last two are static and use no member, so an answer can be read
 * without a repository.
 */
#include "app/data/repository/ticket_repository.h"

#include "app/data/repository/home_modules/json_list_reader.h"
#include "app/data/service/ticket_service.h"

namespace {

// The reference points into the answer, which must outlive it; the coroutines below hold the
// response in a local while they read.
const boost::json::object &objectOf(const boost::json::value &answer)
{
    if (!answer.is_object())
        throw record::JsonError("The answer is not a JSON object");
    return answer.get_object();
}

// readList hands its records over behind pointers; each record is moved out into the vector, in
// list order. The emptied originals go away with the temporary list after the loop.
template <class T> std::vector<T> readValues(const boost::json::value &answer)
{
    std::vector<T> records;
    for (auto &record : json_list_reader::readList<T>(answer))
        records.push_back(std::move(*record));
    return records;
}

} // namespace

TicketRepository::TicketRepository(std::shared_ptr<TicketService> service) : _service(std::move(service)) {}

std::vector<TicketPtr> TicketRepository::readTicketList(const boost::json::value &answer)
{
    // The pointer ends at the answer itself or at its "data" member, so one loop serves both
    // shapes. [a, b] and {"data": [a, b]} give the same two tickets, and {} or {"data": null}
    // throws.
    const boost::json::value *list = &answer;
    if (!answer.is_array()) {
        list = objectOf(answer).if_contains("data");
        if (!list || !list->is_array())
            throw record::JsonError("The answer's \"data\" is not a JSON list");
    }
    std::vector<TicketPtr> tickets;
    // A vector of pointers to mutable tickets does not convert to a vector of TicketPtr, so the
    // pointers are moved over one by one; the tickets themselves are not copied.
    for (auto &ticket : json_list_reader::readList<TicketListModel>(*list))
        tickets.push_back(std::move(ticket));
    return tickets;
}

TicketPtr TicketRepository::readTicket(const boost::json::value &answer)
{
    // objectOf refuses an array answer first; a missing "data" then shows as a null pointer, which
    // must be tested before is_object().
    const boost::json::value *data = objectOf(answer).if_contains("data");
    if (!data || !data->is_object())
        throw record::JsonError("The answer's \"data\" is not a ticket object");
    return std::make_shared<const TicketListModel>(TicketListModel::fromJson(data->get_object()));
}

QCoro::Task<TicketMasterModel> TicketRepository::getTicketMaster()
{
    // Only the request runs inside handled(). Reading comes after it, so a JsonError does not pass
    // through the failure handler; the other requests below keep this order too.
    const ApiResponse response = co_await handled(_service->getTicketMasterProvider());
    co_return TicketMasterModel::fromJson(objectOf(response.data));
}

QCoro::Task<std::vector<TicketDatapointListModel>> TicketRepository::getTicketDatapoint(qint64 datapointTypeId)
{
    const ApiResponse response = co_await handled(_service->getTicketDatapointProvider(datapointTypeId));
    // The answer goes to readList as it is, without the search for "data" that readTicketList
    // makes; the history and gallery lists do the same.
    co_return readValues<TicketDatapointListModel>(response.data);
}

QCoro::Task<std::vector<TicketPtr>> TicketRepository::getTicketList()
{
    const ApiResponse response = co_await handled(_service->getTicketListProvider());
    co_return readTicketList(response.data);
}

QCoro::Task<TicketPtr> TicketRepository::getTicket(qint64 recordId)
{
    const ApiResponse response = co_await handled(_service->getTicketProvider(recordId));
    co_return readTicket(response.data);
}

QCoro::Task<std::vector<TicketHistoryModel>> TicketRepository::getTicketHistoryList(qint64 ticketId)
{
    const ApiResponse response = co_await handled(_service->getTicketHistoryListProvider(ticketId));
    co_return readValues<TicketHistoryModel>(response.data);
}

QCoro::Task<std::vector<TicketGalleryModel>> TicketRepository::getTicketGallery(qint64 ticketId)
{
    const ApiResponse response = co_await handled(_service->getTicketGalleryProvider(ticketId));
    co_return readValues<TicketGalleryModel>(response.data);
}

QCoro::Task<TicketGalleryFullImageModel> TicketRepository::getTicketFullImage(QString assetGalleryId)
{
    const ApiResponse response = co_await handled(_service->getTicketImageFullProvider(std::move(assetGalleryId)));
    co_return TicketGalleryFullImageModel::fromJson(objectOf(response.data));
}

QCoro::Task<TicketNewResponseModel> TicketRepository::postTicketAdd(TicketNewModel body)
{
    const ApiResponse response = co_await handled(_service->postTicketAddProvider(body.toJson()));
    co_return TicketNewResponseModel::fromJson(objectOf(response.data));
}

QCoro::Task<TicketAddImagesResponseModel> TicketRepository::postTicketImageAdd(TicketAddImagesModel body)
{
    const ApiResponse response = co_await handled(_service->postTicketImageAddProvider(body.toJson()));
    co_return TicketAddImagesResponseModel::fromJson(objectOf(response.data));
}

QCoro::Task<TicketStatusResponseModel> TicketRepository::postTicketStatusUpdate(TicketStatusModel body)
{
    // Only the server's reply comes back: tickets the caller already holds are not changed by
    // this, nor by a cancel or a close, and must be fetched again.
    const ApiResponse response = co_await handled(_service->postTicketStatusUpdateProvider(body.toJson()));
    co_return TicketStatusResponseModel::fromJson(objectOf(response.data));
}

QCoro::Task<TicketCancelResponseModel> TicketRepository::postTicketCancel(TicketCancelModel body)
{
    const ApiResponse response = co_await handled(_service->postTicketCancelProvider(body.toJson()));
    co_return TicketCancelResponseModel::fromJson(objectOf(response.data));
}

QCoro::Task<TicketCloseResponseModel> TicketRepository::postTicketClose(TicketCloseModel body)
{
    const ApiResponse response = co_await handled(_service->postTicketCloseProvider(body.toJson()));
    co_return TicketCloseResponseModel::fromJson(objectOf(response.data));
}
