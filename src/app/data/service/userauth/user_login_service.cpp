#include "app/data/service/userauth/user_login_service.h"

QCoro::Task<ApiResponse> UserLoginService::getUserLoginList()
{
    return getData(QStringLiteral("/user-login"));
}
