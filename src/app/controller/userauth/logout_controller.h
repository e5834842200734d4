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

    // Registers makeLogoutFromServer as the ServerSignOut of BaseController::makeLogout;
    // the controller is looked up at each sign-out, since a sign-out may delete it.
    static void registerServerSignOut();

private:
    std::shared_ptr<LogoutRepository> _repository;
};
