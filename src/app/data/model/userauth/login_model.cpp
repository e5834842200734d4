#include "app/data/model/userauth/login_model.h"

#include "app/data/model/home_modules/menu_json_fields.h"

#include <string>

using namespace menu_json;

namespace {

bool isPresent(const boost::json::object &json, std::string_view key)
{
    const boost::json::value *value = json.if_contains(key);
    return value && !value->is_null();
}

bool requiredBool(const boost::json::object &json, std::string_view key)
{
    if (!isPresent(json, key))
        throw JsonFieldError("\"" + std::string(key) + "\" is required");
    return boolOr(json, key, false);
}

const boost::json::object &requiredObject(const boost::json::object &json, std::string_view key)
{
    if (!isPresent(json, key) || !json.at(key).is_object())
        throw JsonFieldError("\"" + std::string(key) + "\" is not an object");
    return json.at(key).get_object();
}

} // namespace

MainScreen MainScreen::fromJson(const boost::json::object &json)
{
    MainScreen screen;
    screen.addNew = boolOr(json, "add_new", false);
    screen.edit = boolOr(json, "edit", false);
    screen.action = boolOr(json, "action", false);
    screen.view = boolOr(json, "view", false);
    screen.location = boolOr(json, "location", false);
    screen.ticketGallery = boolOr(json, "ticket_gallery", false);
    screen.addTicketImage = boolOr(json, "add_ticket_image", false);
    screen.closeTicket = boolOr(json, "close_ticket", false);
    screen.cancelTicket = boolOr(json, "cancel_ticket", false);
    screen.historyView = boolOr(json, "history_view", false);
    return screen;
}

UserPrivileges UserPrivileges::fromJson(const boost::json::object &json)
{
    UserPrivileges privileges;
    privileges.id = requiredInt(json, "id");
    privileges.name = requiredText(json, "name");
    privileges.enable = requiredBool(json, "enable");
    privileges.mainScreen = MainScreen::fromJson(requiredObject(json, "main_screen"));
    return privileges;
}

LoginModel LoginModel::fromJsonStatus(const boost::json::object &json)
{
    LoginModel model;
    model.status = requiredBool(json, "status");
    model.message = requiredText(json, "message");
    return model;
}

LoginModel LoginModel::fromJson(const boost::json::object &json)
{
    LoginModel model = fromJsonStatus(json);
    model.name = textOr(json, "name", QString());
    model.profileImage = requiredText(json, "profile_image");
    model.title = textOr(json, "title", QString());
    model.companyDetail = textOr(json, "company_detail", QString());
    model.languageId = requiredInt(json, "language_id");
    model.accessToken = requiredText(json, "access_token");
    model.tokenExpireAt = requiredText(json, "token_expire_at");
    model.userTimezone = requiredInt(json, "user_timezone");
    if (!isPresent(json, "user_privilege"))
        throw JsonFieldError("\"user_privilege\" is required");
    model.userPrivileges = getUserPrivilege(json.at("user_privilege"));
    model.userId = intOr(json, "user_id", 0);
    model.userLoginID = requiredInt(json, "user_login_id");
    model.createTime = textOr(json, "create_time", QString());
    model.updateTime = textOr(json, "update_time", QString());
    model.numberFormat = intOr(json, "number_format", 1);
    model.isTwoFactorAuth = boolOr(json, "is_two_factor_auth", false);
    model.mfaStatus = intOr(json, "mfa_status", 0);
    model.otpType = intOr(json, "otp_type", 0);
    model.mfaMobileStatus = boolOr(json, "mfa_mobile_status", false);
    return model;
}

QList<UserPrivileges> LoginModel::getUserPrivilege(const boost::json::value &list)
{
    if (!list.is_array())
        throw JsonFieldError("\"user_privilege\" is not a list");
    QList<UserPrivileges> privileges;
    for (const boost::json::value &element : list.get_array()) {
        if (!element.is_object())
            throw JsonFieldError("\"user_privilege\" holds an element that is not an object");
        privileges << UserPrivileges::fromJson(element.get_object());
    }
    return privileges;
}

void LoginModel::wipeToken()
{
    accessToken.fill(QChar(u'\0'));
    accessToken.clear();
}

OTPLoginModel OTPLoginModel::fromJson(const boost::json::object &json)
{
    OTPLoginModel model;
    model.status = requiredBool(json, "status");
    model.message = requiredText(json, "message");
    if (isPresent(json, "otp"))
        model.otp = requiredInt(json, "otp");
    model.otpType = intOr(json, "otp_type", 0);
    model.otpTimer = intOr(json, "otp_timer", kDefaultTimer);
    model.otpRefNumber = textOr(json, "otp_ref_no", QString());
    return model;
}

bool OTPLoginModel::accepts(const QString &entry) const
{
    if (!otp || *otp < 0 || *otp > 999999 || entry.size() != 6)
        return false;
    return entry == QStringLiteral("%1").arg(*otp, 6, 10, QChar(u'0'));
}
