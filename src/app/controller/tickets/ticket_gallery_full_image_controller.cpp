#include "app/controller/tickets/ticket_gallery_full_image_controller.h"

#include "app/controller/step_runner.h"
#include "app/controller/tickets/ticket_rights.h"

TicketGalleryFullImageController::TicketGalleryFullImageController(std::shared_ptr<TicketRepository> repository)
    : _repository(std::move(repository))
{
}

bool TicketGalleryFullImageController::open(const QString &assetGalleryId)
{
    if (_opened || !TicketRights::current().ticketGallery)
        return false;
    _opened = true;
    _assetGalleryId = assetGalleryId;
    QCoro::connect(loadImage(), this, [] {});
    return true;
}

QCoro::Task<> TicketGalleryFullImageController::loadImage()
{
    status.set(LoadStatus<>::loading());
    auto fetchedTask = fetchOne<TicketGalleryFullImageModel>(
        this, QStringLiteral("the full picture"),
        [repository = _repository, id = _assetGalleryId] { return repository->getTicketFullImage(id); },
        "brevalo.tickets");
    const auto fetched = co_await std::move(fetchedTask);
    if (fetched.stopped)
        co_return;
    if (!fetched.value) {
        status.set(LoadStatus<>::error(fetched.message));
        co_return;
    }
    if (!fetched.value->status) {
        status.set(LoadStatus<>::error(kStatusFailed));
        co_return;
    }
    if (fetched.value->image.isEmpty()) {
        status.set(LoadStatus<>::empty());
        co_return;
    }
    fullImage.set(std::move(*fetched.value));
    status.set(LoadStatus<>::success());
}
