/*
 * Fetches the pictures of one ticket, with open() as the guarded start and getList() turning the
 * answer into a list and a load status.
 */
#include "app/controller/tickets/ticket_gallery_list_controller.h"

#include "app/controller/step_runner.h"
#include "app/controller/tickets/ticket_rights.h"

TicketGalleryListController::TicketGalleryListController(std::shared_ptr<TicketRepository> repository)
    : _repository(std::move(repository))
{
}

bool TicketGalleryListController::open(qint64 ticketId)
{
    if (_opened || !TicketRights::current().ticketGallery)
        return false;
    // The flag and the id are set before getList() starts, because it copies the id into its
    // request.
    _opened = true;
    _ticketId = ticketId;
    QCoro::connect(getList(), this, [] {});
    return true;
}

QCoro::Task<> TicketGalleryListController::getList()
{
    auto loading = loadPage<std::vector<TicketGalleryModel>>(
        this, status, QStringLiteral("the ticket gallery"),
        [repository = _repository, id = _ticketId] { return repository->getTicketGallery(id); },
        [this](std::vector<TicketGalleryModel> value) {
            // An empty answer leaves galleryList untouched; otherwise the list is filled before
            // success is returned.
            if (value.empty())
                return LoadStatus<>::empty();
            galleryList.set(std::move(value));
            return LoadStatus<>::success();
        },
        "brevalo.tickets");
    co_await std::move(loading);
}
