/*
 * Turns the two sign-in requests into JSON bodies, with one table per class pairing members with
 * their keys; both toJson methods just run their table over the object.
 */
#include "app/data/model/userauth/login_post_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;

using L = LoginPostModel;
constexpr auto kFields = describe<L>(
    "LoginPostModel",
    jsonField(&L::username, "username", json::required()),
    jsonField(&L::password, "password", json::required()),
    jsonField(&L::appType,  "app_type", json::required()),
    jsonField(&L::appName,  "app_name", json::required()));

using O = OTPLoginPostModel;
constexpr auto kOtpFields = describe<O>(
    "OTPLoginPostModel",
    jsonField(&O::username,    "username",      json::required()),
    jsonField(&O::userId,      "user_id",       json::required()),
    jsonField(&O::userLoginId, "user_login_id", json::required()));

} // namespace

boost::json::object LoginPostModel::toJson() const
{
    return kFields.toJson(*this);
}

void LoginPostModel::wipe()
{
    // The order matters: fill overwrites the characters while the string still holds them, and
    // after clear there would be nothing left to overwrite.
    password.fill(QChar(u'\0'));
    password.clear();
}

boost::json::object OTPLoginPostModel::toJson() const
{
    return kOtpFields.toJson(*this);
}
