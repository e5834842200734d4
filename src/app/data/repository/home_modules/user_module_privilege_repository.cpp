/*
 * Requests the user's module privileges, leaves a failed request to the shared handler and reads
 * the parsed array into records; an empty array gives an empty vector, while null or an object
 * throws.
 */
#include "app/data/repository/home_modules/user_module_privilege_repository.h"

#include "app/data/repository/home_modules/json_list_reader.h"
#include "app/data/service/home_modules/user_module_privilege_service.h"

UserModulePrivilegeRepository::UserModulePrivilegeRepository(
    std::shared_ptr<UserModulePrivilegeService> service)
    : _service(std::move(service))
{
}

QCoro::Task<std::vector<std::shared_ptr<UserModulePrivilegeModel>>>
UserModulePrivilegeRepository::getUserModulePrivilegeList()
{
    const ApiResponse response = co_await handled(_service->getUserModulePrivilegeList());
    co_return json_list_reader::readList<UserModulePrivilegeModel>(response.data);
}
