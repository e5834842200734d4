#pragma once

// One ticket's picture gallery, loaded once when its screen opens it.

#include "app/controller/base_controller.h"
#include "app/controller/load_status.h"
#include "app/core/observable.h"
#include "app/data/repository/ticket_repository.h"

#include <memory>
#include <vector>

class TicketGalleryListController : public BaseController {
    Q_OBJECT
public:
    explicit TicketGalleryListController(std::shared_ptr<TicketRepository> repository);

    core::Observable<std::vector<TicketGalleryModel>> galleryList;
    core::Observable<LoadStatus<>> status;

    // Starts the load for the ticket, once; nothing without the gallery
    // right. Returns whether it started.
    bool open(qint64 ticketId);
    // The ticket opened; 0 before.
    qint64 ticketId() const { return _ticketId; }

private:
    QCoro::Task<> getList();

    std::shared_ptr<TicketRepository> _repository;
    qint64 _ticketId = 0;
    bool _opened = false;
};
