#pragma once

#include "app/data/service/base_service.h"

// POST "/set-new-password" with the bearer header, like every other
// request of a signed-in user.
class SetPasswordService : public BaseService {
public:
    using BaseService::BaseService;

    QCoro::Task<ApiResponse> postSetPasswordProvider(boost::json::object body);
};
