/*
 * Declares two reads on top of BaseService, whose constructors it inherits, and adds no state of
 * its own.
 */
#pragma once

#include "app/data/service/base_service.h"

class ViewTabService : public BaseService {
public:
    using BaseService::BaseService;

    // GET "/reservation-view-tab-group".
    QCoro::Task<ApiResponse> getReservationViewTabGroupList();
    // GET "/reservation-view-tab-container".
    QCoro::Task<ApiResponse> getReservationViewTabContainerList();
};
