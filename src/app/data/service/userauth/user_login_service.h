#pragma once

#include "app/data/service/base_service.h"

class UserLoginService : public BaseService {
public:
    using BaseService::BaseService;

    // GET "/user-login" with the bearer header.
    QCoro::Task<ApiResponse> getUserLoginList();
};
