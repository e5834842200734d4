/*
 * Posts the sign-out, despite the method's name, and turns a RequestError into ApiExceptions.
 */
#include "app/data/repository/userauth/logout_repository.h"

#include "app/data/network/api_exceptions.h"
#include "app/data/service/userauth/logout_service.h"

LogoutRepository::LogoutRepository(std::shared_ptr<LogoutService> service) : _service(std::move(service)) {}

QCoro::Task<LogoutResponseModel> LogoutRepository::getLogout()
{
    ApiResponse response;
    try {
        response = co_await _service->postLogoutProvider();
    } catch (const RequestError &error) {
        throw ApiExceptions::fromRequestError(error);
    }
    // An answer that is no JSON object, such as a text, counts as answered: it gives a default
    // model instead of an exception.
    if (!response.data.is_object())
        co_return LogoutResponseModel{};
    co_return LogoutResponseModel::fromJson(response.data.get_object());
}
