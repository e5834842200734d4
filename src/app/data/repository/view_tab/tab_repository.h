#pragma once

#include "app/data/model/view_tab/reservation_view_tab_group_response_model.h"
#include "app/data/model/view_tab/tab_update_type.h"
#include "app/data/repository/base_repository.h"

#include <memory>

class TabService;

class TabRepository : public BaseRepository {
public:
    explicit TabRepository(std::shared_ptr<TabService> service);

    // Reports one group's selected or favourite flag. The drawer does not
    // wait for it, so every failure, a 401 included, reaches the caller as it
    // came (RequestError, record::JsonError) and signs nobody out.
    QCoro::Task<ReservationViewTabGroupResponseModel>
    updateReservationViewTab(TabUpdateType type, int groupId, int favouriteOrder, bool value);

    // The body the update posts, keys in the server's order.
    static boost::json::object updateBody(TabUpdateType type, int groupId, int favouriteOrder, bool value);

private:
    std::shared_ptr<TabService> _service;
};
