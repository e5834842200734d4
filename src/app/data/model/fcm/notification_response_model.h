#pragma once

// The answers of the push-token, notification-settings and profile-settings
// calls: "status" (false when absent) and "message" ("Internal Error!" when
// absent), read like the sign-out's answer.

#include "app/data/model/userauth/logout_response_model.h"

using NotificationResponseModel = LogoutResponseModel;
using UserSettingResponseModel = LogoutResponseModel;
