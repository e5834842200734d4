#include "app/data/model/userauth/login_post_model.h"

#include "app/data/model/home_modules/menu_json_fields.h"

boost::json::object LoginPostModel::toJson() const
{
    boost::json::object json;
    json["username"] = menu_json::toJsonText(username);
    json["password"] = menu_json::toJsonText(password);
    json["app_type"] = appType;
    json["app_name"] = menu_json::toJsonText(appName);
    return json;
}

void LoginPostModel::wipe()
{
    password.fill(QChar(u'\0'));
    password.clear();
}

boost::json::object OTPLoginPostModel::toJson() const
{
    boost::json::object json;
    json["username"] = menu_json::toJsonText(username);
    json["user_id"] = userId;
    json["user_login_id"] = userLoginId;
    return json;
}
