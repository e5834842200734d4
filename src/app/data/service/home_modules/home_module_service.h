/*
 * Declares the home module request, sent with BaseService's client and bearer header.
 */
#pragma once

#include "app/data/service/base_service.h"

class HomeModuleService : public BaseService {
public:
    using BaseService::BaseService;

    // GET "/home-modules".
    QCoro::Task<ApiResponse> getHomeModuleList();
};
