#pragma once

#include "app/data/service/base_service.h"

class LogoutService : public BaseService {
public:
    using BaseService::BaseService;

    // POST "/logout" with the sign-in's login id and access token.
    QCoro::Task<ApiResponse> postLogoutProvider();
};
