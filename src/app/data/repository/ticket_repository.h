#pragma once

// The ticket requests as records. Nothing is cached: every operation asks
// the server.
//
// Failures: a failed request (no connection, time-out, HTTP error status)
// goes through exceptionHandler once (status 401 signs out) and leaves as
// its ApiExceptions; an answer of the wrong shape, or a record that cannot
// be read, leaves unchanged as record::JsonError (a std::invalid_argument).
// A post answered with "status" false is returned, not thrown.
//
// \code
//   const TicketNewResponseModel answer = co_await repository->postTicketAdd(body);
//   if (answer.status)
//       co_await listController->addTicket(answer.recordId);
// \endcode

#include "app/data/model/tickets/ticket_add_images_model.h"
#include "app/data/model/tickets/ticket_cancel_model.h"
#include "app/data/model/tickets/ticket_close_model.h"
#include "app/data/model/tickets/ticket_datapoint_list_model.h"
#include "app/data/model/tickets/ticket_gallery_full_image_model.h"
#include "app/data/model/tickets/ticket_gallery_model.h"
#include "app/data/model/tickets/ticket_history_model.h"
#include "app/data/model/tickets/ticket_list_model.h"
#include "app/data/model/tickets/ticket_master_model.h"
#include "app/data/model/tickets/ticket_new_model.h"
#include "app/data/model/tickets/ticket_status_model.h"
#include "app/data/repository/base_repository.h"

#include <memory>
#include <vector>

class TicketService;

using TicketPtr = std::shared_ptr<const TicketListModel>;

class TicketRepository : public BaseRepository {
public:
    explicit TicketRepository(std::shared_ptr<TicketService> service);

    QCoro::Task<TicketMasterModel> getTicketMaster();
    QCoro::Task<std::vector<TicketDatapointListModel>> getTicketDatapoint(qint64 datapointTypeId);
    // In the server's order.
    QCoro::Task<std::vector<TicketPtr>> getTicketList();
    QCoro::Task<TicketPtr> getTicket(qint64 recordId);
    QCoro::Task<std::vector<TicketHistoryModel>> getTicketHistoryList(qint64 ticketId);
    QCoro::Task<std::vector<TicketGalleryModel>> getTicketGallery(qint64 ticketId);
    QCoro::Task<TicketGalleryFullImageModel> getTicketFullImage(QString assetGalleryId);

    QCoro::Task<TicketNewResponseModel> postTicketAdd(TicketNewModel body);
    QCoro::Task<TicketAddImagesResponseModel> postTicketImageAdd(TicketAddImagesModel body);
    QCoro::Task<TicketStatusResponseModel> postTicketStatusUpdate(TicketStatusModel body);
    QCoro::Task<TicketCancelResponseModel> postTicketCancel(TicketCancelModel body);
    QCoro::Task<TicketCloseResponseModel> postTicketClose(TicketCloseModel body);

    // The ticket list answer: a JSON array of tickets, or an object whose
    // "data" is that array. Throws record::JsonError.
    static std::vector<TicketPtr> readTicketList(const boost::json::value &answer);
    // The single-ticket answer: an object whose "data" is one ticket object.
    // An array answer names no ticket and fails too. Throws record::JsonError.
    static TicketPtr readTicket(const boost::json::value &answer);

private:
    std::shared_ptr<TicketService> _service;
};
