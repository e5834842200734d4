#pragma once

#include "app/data/model/userauth/user_login_model.h"
#include "app/data/repository/base_repository.h"

#include <memory>
#include <vector>

class UserLoginService;

class UserLoginRepository : public BaseRepository {
public:
    explicit UserLoginRepository(std::shared_ptr<UserLoginService> service);

    // The server's users in the answer's order. A failed request throws
    // ApiExceptions (signing out on 401); an answer that is not a list of
    // user objects throws record::JsonError.
    QCoro::Task<std::vector<UserLoginModel>> getUserLoginList();

private:
    std::shared_ptr<UserLoginService> _service;
};
