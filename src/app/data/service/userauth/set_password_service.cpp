/*
 * Passes the caller's body on unchanged and returns the base's task.
 */
#include "app/data/service/userauth/set_password_service.h"

QCoro::Task<ApiResponse> SetPasswordService::postSetPasswordProvider(boost::json::object body)
{
    return postData(QStringLiteral("/set-new-password"), std::move(body));
}
