/*
 * Turns each ticket operation into one getData or postData call of the base class and hands back
 * that call's task. The methods are no coroutines: nothing is awaited, parsed or caught here, so
 * the answer and any failure reach the caller through the returned task. No state is kept between
 * calls, so they need no order among themselves.
 */
#include "app/data/service/ticket_service.h"
#include "app/data/record/json_codec.h"

QCoro::Task<ApiResponse> TicketService::getTicketMasterProvider()
{
    return getData(QStringLiteral("/get-ticket-actions"));
}

QCoro::Task<ApiResponse> TicketService::getTicketDatapointProvider(qint64 datapointTypeId)
{
    return getData(QStringLiteral("/datapoint-list"), {{"t_datapoint_type", datapointTypeId}});
}

QCoro::Task<ApiResponse> TicketService::getTicketListProvider()
{
    // A thousand tickets with their texts can pass the standard limit.
    return getData(QStringLiteral("/ticket/list"), {{"per_page", kPerPage}}, answer_limits::userList);
}

QCoro::Task<ApiResponse> TicketService::getTicketProvider(qint64 recordId)
{
    // Shares its path with the list request, but "record_id" takes the place of "per_page": 42
    // sends record_id 42 and no page size, under the default answer limit.
    return getData(QStringLiteral("/ticket/list"), {{"record_id", recordId}});
}

QCoro::Task<ApiResponse> TicketService::getTicketHistoryListProvider(qint64 ticketId)
{
    return getData(QStringLiteral("/ticket-history"), {{"ticket_id", ticketId}});
}

QCoro::Task<ApiResponse> TicketService::getTicketGalleryProvider(qint64 ticketId)
{
    // The thumbnails come inline as Base64.
    return getData(QStringLiteral("/ticket-gallery"), {{"id", ticketId}}, answer_limits::reports);
}

QCoro::Task<ApiResponse> TicketService::getTicketImageFullProvider(QString assetGalleryId)
{
    // This id is text, unlike the qint64 ids above, so it is converted to a JSON string first.
    return getData(QStringLiteral("/load-full-ticket-image"),
                   {{"asset_gallery_id", record::json::toJsonString(assetGalleryId)}},
                   answer_limits::reports);
}

QCoro::Task<ApiResponse> TicketService::postTicketAddProvider(boost::json::object body)
{
    // No field is checked or added here: the caller must hand over a complete body.
    return postData(QStringLiteral("/add-edit-ticket"), std::move(body));
}

QCoro::Task<ApiResponse> TicketService::postTicketImageAddProvider(boost::json::object body)
{
    return postData(QStringLiteral("/add-edit-asset-gallery"), std::move(body));
}

QCoro::Task<ApiResponse> TicketService::postTicketStatusUpdateProvider(boost::json::object body)
{
    return postData(QStringLiteral("/update-ticket-status"), std::move(body));
}

QCoro::Task<ApiResponse> TicketService::postTicketCancelProvider(boost::json::object body)
{
    return postData(QStringLiteral("/cancel-ticket"), std::move(body));
}

QCoro::Task<ApiResponse> TicketService::postTicketCloseProvider(boost::json::object body)
{
    return postData(QStringLiteral("/close-ticket"), std::move(body));
}
