/*
 * Sends the sign-out request through the repository and publishes it in the registry as
 * ServerSignOut, so a caller needs no reference to this controller.
 */
#include "app/controller/userauth/logout_controller.h"

#include "app/controller/server_sign_out.h"
#include "app/data/repository/userauth/logout_repository.h"

LogoutController::LogoutController(std::shared_ptr<LogoutRepository> repository, QObject *parent)
    : BaseController(parent), _repository(std::move(repository))
{
}

QCoro::Task<LogoutResponseModel> LogoutController::makeLogoutFromServer()
{
    // The repository outlives this controller, which a sign-out may delete.
    auto repository = _repository;
    co_return co_await repository->getLogout();
}

void LogoutController::registerServerSignOut()
{
    core::Registry::replace<ServerSignOut>(
        std::make_shared<ServerSignOut>(ServerSignOut{[]() -> QCoro::Task<> {
            // Nothing is caught here, so a failed request reaches whoever awaits the registered
            // function.
            co_await core::Registry::find<LogoutController>().makeLogoutFromServer();
        }}));
}
