#pragma once

#include "app/controller/base_controller.h"
#include "app/data/model/userauth/logout_response_model.h"

class LogoutRepository;

class LogoutController : public BaseController {
    Q_OBJECT
public:
    explicit LogoutController(std::shared_ptr<LogoutRepository> repository, QObject *parent = nullptr);

    // The server sign-out; throws ApiExceptions when the request fails.
    QCoro::Task<LogoutResponseModel> makeLogoutFromServer();

private:
    std::shared_ptr<LogoutRepository> _repository;
};
