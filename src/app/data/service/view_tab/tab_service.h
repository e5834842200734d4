#pragma once

#include "app/data/service/base_service.h"

class TabService : public BaseService {
public:
    using BaseService::BaseService;

    // POST "/reservation-view-tab-group" with one group's selected or favourite flag.
    QCoro::Task<ApiResponse> updateReservationViewTabProvider(boost::json::object body);
};
