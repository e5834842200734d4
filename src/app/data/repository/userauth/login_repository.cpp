/*
 * Posts sign-in and one-time-code requests and reads their answers. Both methods turn a
 * RequestError into ApiExceptions themselves instead of using a shared handler, then insist on a
 * JSON object. A sign-in must also pass isBearerToken before its model is returned.
 */
#include "app/data/repository/userauth/login_repository.h"

#include "app/data/network/api_exceptions.h"
#include "app/data/record/json_codec.h"
#include "app/data/service/userauth/login_service.h"

namespace {

const boost::json::object &answerObject(const ApiResponse &response)
{
    if (!response.data.is_object())
        throw record::JsonError("the answer is not a JSON object");
    return response.data.get_object();
}

} // namespace

LoginRepository::LoginRepository(std::shared_ptr<LoginService> service) : _service(std::move(service)) {}

bool LoginRepository::isBearerToken(const QString &token)
{
    // One index runs over the token characters, then over the padding, and must end at the size.
    // "ab+/==" stops at 4, then at 6 of 6, and passes; "ab=c" stops at 3 of 4 and fails; "=="
    // fails with no token character.
    qsizetype i = 0;
    const auto isTokenChar = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' ||
               u == '.' || u == '_' || u == '~' || u == '+' || u == '/';
    };
    while (i < token.size() && isTokenChar(token[i]))
        ++i;
    if (i == 0)
        return false;
    while (i < token.size() && token[i] == QLatin1Char('='))
        ++i;
    return i == token.size();
}

QCoro::Task<LoginModel> LoginRepository::postLogin(LoginPostModel body)
{
    ApiResponse response;
    try {
        response = co_await _service->postLoginProvider(std::move(body));
    } catch (const RequestError &error) {
        throw ApiExceptions::fromRequestError(error);
    }
    const boost::json::object &json = answerObject(response);
    // The status is read alone first, so a refused sign-in need not carry the fields of the full
    // model, nor a valid token.
    LoginModel status = LoginModel::fromJsonStatus(json);
    if (!status.status)
        co_return status;
    LoginModel model = LoginModel::fromJson(json);
    if (!isBearerToken(model.accessToken)) {
        // Wiped here because the throw destroys the model before a caller could do it.
        model.wipeToken();
        throw record::JsonError("\"access_token\" is not a bearer token");
    }
    co_return model;
}

QCoro::Task<OTPLoginModel> LoginRepository::postOTPLogin(OTPLoginPostModel body)
{
    ApiResponse response;
    try {
        response = co_await _service->postOTPLoginProvider(std::move(body));
    } catch (const RequestError &error) {
        throw ApiExceptions::fromRequestError(error);
    }
    co_return OTPLoginModel::fromJson(answerObject(response));
}
