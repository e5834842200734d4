#pragma once

// The sign-in and one-time-code requests and their answers. A plain
// repository: a 401 here signs nobody out.

#include "app/data/model/userauth/login_model.h"

#include <QCoroTask>

#include <memory>

class LoginService;

class LoginRepository {
public:
    explicit LoginRepository(std::shared_ptr<LoginService> service);

    // The status-only model when "status" is false, the full one otherwise.
    // Throws ApiExceptions when the request fails and
    // menu_json::JsonFieldError when the answer cannot be read.
    QCoro::Task<LoginModel> postLogin();
    QCoro::Task<OTPLoginModel> postOTPLogin();

    LoginService &service() const { return *_service; }

private:
    std::shared_ptr<LoginService> _service;
};
