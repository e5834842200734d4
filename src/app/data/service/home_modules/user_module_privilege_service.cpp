/*
 * Requests the user's module privileges without a query, under the standard answer limit.
 */
#include "app/data/service/home_modules/user_module_privilege_service.h"

QCoro::Task<ApiResponse> UserModulePrivilegeService::getUserModulePrivilegeList()
{
    return getData(QStringLiteral("/user-module-privilege"));
}
