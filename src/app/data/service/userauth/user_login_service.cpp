#include "app/data/service/userauth/user_login_service.h"

QCoro::Task<ApiResponse> UserLoginService::getUserLoginList()
{
    // The list holds every user of the tenant, so it may be larger than most answers.
    return getData(QStringLiteral("/user-login"), {}, answer_limits::userList);
}
