#pragma once

// The sign-in and one-time-code requests and their answers. A plain
// repository: a 401 here signs nobody out.

#include "app/data/model/userauth/login_model.h"
#include "app/data/model/userauth/login_post_model.h"

#include <QCoroTask>

#include <memory>

class LoginService;

class LoginRepository {
public:
    explicit LoginRepository(std::shared_ptr<LoginService> service);

    // The status-only model when "status" is false, the full one otherwise.
    // Throws ApiExceptions when the request fails and
    // record::JsonError when the answer cannot be read, also when its
    // access token is not a bearer token (one that could not be sent as a
    // header value unchanged).
    QCoro::Task<LoginModel> postLogin(LoginPostModel body);
    QCoro::Task<OTPLoginModel> postOTPLogin(OTPLoginPostModel body);

    // The token characters of a bearer token: letters, digits and "-._~+/",
    // then optional "=" padding; at least one character before the padding.
    static bool isBearerToken(const QString &token);

    LoginService &service() const { return *_service; }

private:
    std::shared_ptr<LoginService> _service;
};
