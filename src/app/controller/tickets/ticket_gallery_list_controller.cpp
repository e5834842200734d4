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
    _opened = true;
    _ticketId = ticketId;
    QCoro::connect(getList(), this, [] {});
    return true;
}

QCoro::Task<> TicketGalleryListController::getList()
{
    status.set(LoadStatus<>::loading());
    auto fetchedTask = fetchOne<std::vector<TicketGalleryModel>>(
        this, QStringLiteral("the ticket gallery"),
        [repository = _repository, id = _ticketId] { return repository->getTicketGallery(id); },
        "brevalo.tickets");
    const auto fetched = co_await std::move(fetchedTask);
    if (fetched.stopped)
        co_return;
    if (!fetched.value) {
        status.set(LoadStatus<>::error(fetched.message));
        co_return;
    }
    if (fetched.value->empty()) {
        status.set(LoadStatus<>::empty());
        co_return;
    }
    galleryList.set(std::move(*fetched.value));
    status.set(LoadStatus<>::success());
}
