#include "app/data/repository/userauth/login_repository.h"

#include "app/data/model/home_modules/menu_json_fields.h"
#include "app/data/network/api_exceptions.h"
#include "app/data/service/userauth/login_service.h"

namespace {

const boost::json::object &answerObject(const ApiResponse &response)
{
    if (!response.data.is_object())
        throw menu_json::JsonFieldError("the answer is not a JSON object");
    return response.data.get_object();
}

} // namespace

LoginRepository::LoginRepository(std::shared_ptr<LoginService> service) : _service(std::move(service)) {}

QCoro::Task<LoginModel> LoginRepository::postLogin()
{
    ApiResponse response;
    try {
        response = co_await _service->postLoginProvider();
    } catch (const RequestError &error) {
        throw ApiExceptions::fromRequestError(error);
    }
    const boost::json::object &json = answerObject(response);
    LoginModel status = LoginModel::fromJsonStatus(json);
    if (!status.status)
        co_return status;
    co_return LoginModel::fromJson(json);
}

QCoro::Task<OTPLoginModel> LoginRepository::postOTPLogin()
{
    ApiResponse response;
    try {
        response = co_await _service->postOTPLoginProvider();
    } catch (const RequestError &error) {
        throw ApiExceptions::fromRequestError(error);
    }
    co_return OTPLoginModel::fromJson(answerObject(response));
}
