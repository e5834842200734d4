/*
 * Posts a password change, turns a failed request into ApiExceptions and reads the status from the
 * answer.
 */
#include "app/data/repository/userauth/set_password_repository.h"

#include "app/data/network/api_exceptions.h"
#include "app/data/service/userauth/set_password_service.h"

#include <stdexcept>

SetPasswordRepository::SetPasswordRepository(std::shared_ptr<SetPasswordService> service)
    : _service(std::move(service))
{
}

QCoro::Task<SetPasswordModel> SetPasswordRepository::postSetPassword(SetPasswordPostModel request)
{
    ApiResponse response;
    try {
        response = co_await _service->postSetPasswordProvider(request.toJson());
    } catch (const RequestError &error) {
        throw ApiExceptions::fromRequestError(error);
    }
    if (!response.data.is_object())
        throw std::invalid_argument("The answer is not a JSON object");
    // The status is not tested here: a model that reports a refusal is returned like any other,
    // and the caller must look at it.
    co_return SetPasswordModel::fromJsonStatus(response.data.get_object());
}
