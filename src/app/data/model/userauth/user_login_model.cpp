#include "app/data/model/userauth/user_login_model.h"

#include "app/data/model/home_modules/menu_json_fields.h"

UserLoginModel UserLoginModel::fromJson(const boost::json::object &json)
{
    UserLoginModel model;
    model.userLoginID = menu_json::requiredInt(json, "user_login_id");
    model.email = menu_json::textOr(json, "email", QString());
    model.userId = menu_json::intOr(json, "user_id", 0);
    return model;
}
