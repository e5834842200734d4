#pragma once

// The twelve ticket requests. Each method sends one request through the
// shared client with the bearer header; the repository reads the answers.

#include "app/data/service/base_service.h"

#include <QString>

class TicketService : public BaseService {
public:
    using BaseService::BaseService;

    // GET "/get-ticket-actions".
    QCoro::Task<ApiResponse> getTicketMasterProvider();
    // GET "/datapoint-list" with "t_datapoint_type".
    QCoro::Task<ApiResponse> getTicketDatapointProvider(qint64 datapointTypeId);
    // GET "/ticket/list" with "per_page" 1000, the only page ever asked for.
    QCoro::Task<ApiResponse> getTicketListProvider();
    // GET "/ticket/list" with "record_id".
    QCoro::Task<ApiResponse> getTicketProvider(qint64 recordId);
    // GET "/ticket-history" with "ticket_id".
    QCoro::Task<ApiResponse> getTicketHistoryListProvider(qint64 ticketId);
    // GET "/ticket-gallery" with the ticket under "id".
    QCoro::Task<ApiResponse> getTicketGalleryProvider(qint64 ticketId);
    // GET "/load-full-ticket-image" with "asset_gallery_id".
    QCoro::Task<ApiResponse> getTicketImageFullProvider(QString assetGalleryId);
    // POST "/add-edit-ticket".
    QCoro::Task<ApiResponse> postTicketAddProvider(boost::json::object body);
    // POST "/add-edit-asset-gallery".
    QCoro::Task<ApiResponse> postTicketImageAddProvider(boost::json::object body);
    // POST "/update-ticket-status".
    QCoro::Task<ApiResponse> postTicketStatusUpdateProvider(boost::json::object body);
    // POST "/cancel-ticket".
    QCoro::Task<ApiResponse> postTicketCancelProvider(boost::json::object body);
    // POST "/close-ticket".
    QCoro::Task<ApiResponse> postTicketCloseProvider(boost::json::object body);

    static constexpr int kPerPage = 1000;
};
