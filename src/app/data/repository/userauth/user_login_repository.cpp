/*
 * Fetches the user list through handled() and returns the users as plain values.
 */
#include "app/data/repository/userauth/user_login_repository.h"

#include "app/data/repository/home_modules/json_list_reader.h"
#include "app/data/service/userauth/user_login_service.h"

UserLoginRepository::UserLoginRepository(std::shared_ptr<UserLoginService> service)
    : _service(std::move(service))
{
}

QCoro::Task<std::vector<UserLoginModel>> UserLoginRepository::getUserLoginList()
{
    const ApiResponse response = co_await handled(_service->getUserLoginList());
    std::vector<UserLoginModel> users;
    // Each user is copied out of its pointer, because the list that owns the pointers is a
    // temporary that ends with the loop.
    for (const auto &user : json_list_reader::readList<UserLoginModel>(response.data))
        users.push_back(*user);
    co_return users;
}
