#pragma once

#include "app/data/model/home_modules/user_module_privilege_model.h"
#include "app/data/repository/base_repository.h"

#include <memory>
#include <vector>

class UserModulePrivilegeService;

class UserModulePrivilegeRepository : public BaseRepository {
public:
    explicit UserModulePrivilegeRepository(std::shared_ptr<UserModulePrivilegeService> service);

    // The user's privileges in the answer's order. A failed request throws
    // ApiExceptions (signing out on 401); a malformed answer throws
    // record::JsonError.
    QCoro::Task<std::vector<std::shared_ptr<UserModulePrivilegeModel>>> getUserModulePrivilegeList();

private:
    std::shared_ptr<UserModulePrivilegeService> _service;
};
