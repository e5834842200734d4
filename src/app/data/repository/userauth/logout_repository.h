#pragma once

// The server sign-out. A plain repository: a 401 here must not start a
// second sign-out, so it does not use the shared failure handler.

#include "app/data/model/userauth/logout_response_model.h"

#include <QCoroTask>

#include <memory>

class LogoutService;

class LogoutRepository {
public:
    explicit LogoutRepository(std::shared_ptr<LogoutService> service);

    // Throws ApiExceptions when the request fails.
    QCoro::Task<LogoutResponseModel> getLogout();

private:
    std::shared_ptr<LogoutService> _service;
};
