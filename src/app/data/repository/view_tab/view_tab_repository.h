#pragma once

#include "app/data/model/view_tab/reservation_view_tab_container_model.h"
#include "app/data/model/view_tab/reservation_view_tab_group_model.h"
#include "app/data/repository/base_repository.h"

#include <memory>
#include <vector>

class ViewTabService;

class ViewTabRepository : public BaseRepository {
public:
    explicit ViewTabRepository(std::shared_ptr<ViewTabService> service);

    // Both read lists in the answer's order. A failed request throws
    // ApiExceptions (signing out on 401); a malformed answer throws
    // record::JsonError.
    QCoro::Task<std::vector<std::shared_ptr<ReservationViewTabGroupModel>>> getReservationViewTabGroupList();
    QCoro::Task<std::vector<std::shared_ptr<ReservationViewTabContainerModel>>>
    getReservationViewTabContainerList();

private:
    std::shared_ptr<ViewTabService> _service;
};
