#pragma once

// The password change request. A plain repository: a refused password (even
// with status 401) must not sign the user out.

#include "app/data/model/userauth/set_password_model.h"

#include <QCoroTask>

#include <memory>

class SetPasswordService;

class SetPasswordRepository {
public:
    explicit SetPasswordRepository(std::shared_ptr<SetPasswordService> service);

    // Throws ApiExceptions when the request fails, std::invalid_argument when
    // the answer is not an object with "status" and "message".
    QCoro::Task<SetPasswordModel> postSetPassword(SetPasswordPostModel request);

private:
    std::shared_ptr<SetPasswordService> _service;
};
