/*
 * Fetches one picture and turns the answer into a load status. open() is the way in: it stores the
 * id and then starts loadImage(), which copies that id into its request, so the order of the two
 * matters.
 */
#include "app/controller/tickets/ticket_gallery_full_image_controller.h"

#include "app/controller/step_runner.h"
#include "app/controller/tickets/ticket_rights.h"

TicketGalleryFullImageController::TicketGalleryFullImageController(
    std::shared_ptr<TicketRepository> repository)
    : _repository(std::move(repository))
{
}

bool TicketGalleryFullImageController::open(const QString &assetGalleryId)
{
    // A refusal for want of the right leaves _opened false, so a later call can still start the
    // load.
    if (_opened || !TicketRights::current().ticketGallery)
        return false;
    _opened = true;
    _assetGalleryId = assetGalleryId;
    QCoro::connect(loadImage(), this, [] {});
    return true;
}

QCoro::Task<> TicketGalleryFullImageController::loadImage()
{
    auto loading = loadPage<TicketGalleryFullImageModel>(
        this, status, QStringLiteral("the full picture"),
        [repository = _repository, id = _assetGalleryId] { return repository->getTicketFullImage(id); },
        [this](TicketGalleryFullImageModel value) {
            // The status is tested before the picture: an answer with a false status and no
            // picture is an error, not empty.
            if (!value.status)
                return LoadStatus<>::error(kStatusFailed);
            if (value.image.isEmpty())
                return LoadStatus<>::empty();
            fullImage.set(std::move(value));
            return LoadStatus<>::success();
        },
        "brevalo.tickets");
    co_await std::move(loading);
}
