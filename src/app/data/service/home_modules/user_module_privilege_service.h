/*
 * Declares the module privilege request, sent with BaseService's client and bearer header.
 */
#pragma once

#include "app/data/service/base_service.h"

class UserModulePrivilegeService : public BaseService {
public:
    using BaseService::BaseService;

    // GET "/user-module-privilege".
    QCoro::Task<ApiResponse> getUserModulePrivilegeList();
};
