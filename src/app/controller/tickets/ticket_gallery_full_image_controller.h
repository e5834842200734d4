#pragma once

// One gallery picture at full size, loaded once when its screen opens it.
// An answer with "status" false is an error with the text "Status Failed";
// one with an empty picture is empty.

#include "app/controller/base_controller.h"
#include "app/controller/load_status.h"
#include "app/core/observable.h"
#include "app/data/repository/ticket_repository.h"

#include <memory>
#include <optional>

class TicketGalleryFullImageController : public BaseController {
    Q_OBJECT
public:
    static inline const QString kStatusFailed = load_status::kStatusFailed;

    explicit TicketGalleryFullImageController(std::shared_ptr<TicketRepository> repository);

    core::Observable<std::optional<TicketGalleryFullImageModel>> fullImage;
    core::Observable<LoadStatus<>> status;

    // Starts the load of the picture, once; nothing without the gallery
    // right. Returns whether it started.
    bool open(const QString &assetGalleryId);

private:
    QCoro::Task<> loadImage();

    std::shared_ptr<TicketRepository> _repository;
    QString _assetGalleryId;
    bool _opened = false;
};
