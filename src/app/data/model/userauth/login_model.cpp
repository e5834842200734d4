/*
 * Reads the login answer, the privileges inside it and the one-time code answer, and checks a
 * typed code. "user_privilege" holds UserPrivileges, each with its MainScreen, so reading a full
 * login runs down through three tables. A login can be read at two depths: fromJsonStatus takes
 * the status and message, fromJson the whole session with its access token. wipeToken empties that
 * token when the caller asks for it.
 */
#include "app/data/model/userauth/login_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;

using S = MainScreen;
// Every key may be missing, so an empty "main_screen" object is accepted, although UserPrivileges
// requires the object itself.
constexpr auto kMainScreenFields = describe<S>(
    "MainScreen",
    jsonField(&S::addNew,         "add_new",          json::orEmpty()),
    jsonField(&S::edit,           "edit",             json::orEmpty()),
    jsonField(&S::action,         "action",           json::orEmpty()),
    jsonField(&S::view,           "view",             json::orEmpty()),
    jsonField(&S::location,       "location",         json::orEmpty()),
    jsonField(&S::ticketGallery,  "ticket_gallery",   json::orEmpty()),
    jsonField(&S::addTicketImage, "add_ticket_image", json::orEmpty()),
    jsonField(&S::closeTicket,    "close_ticket",     json::orEmpty()),
    jsonField(&S::cancelTicket,   "cancel_ticket",    json::orEmpty()),
    jsonField(&S::historyView,    "history_view",     json::orEmpty()));

using U = UserPrivileges;
constexpr auto kPrivilegeFields = describe<U>(
    "UserPrivileges",
    jsonField(&U::id,         "id",          json::required()),
    jsonField(&U::name,       "name",        json::required()),
    jsonField(&U::enable,     "enable",      json::required()),
    jsonField(&U::mainScreen, "main_screen", json::required()));

using L = LoginModel;
constexpr auto kStatusFields = describe<L>(
    "LoginModel",
    jsonField(&L::status,  "status",  json::required()),
    jsonField(&L::message, "message", json::required()));

// An answer with just a status and a message fails here, since keys such as "access_token" and
// "user_login_id" are required whatever the status says; fromJsonStatus can read such an answer.
constexpr auto kLoginFields = describe<L>(
    "LoginModel",
    jsonField(&L::status,          "status",             json::required()),
    jsonField(&L::message,         "message",            json::required()),
    jsonField(&L::name,            "name",               json::orEmpty()),
    jsonField(&L::profileImage,    "profile_image",      json::required()),
    jsonField(&L::title,           "title",              json::orEmpty()),
    jsonField(&L::companyDetail,   "company_detail",     json::orEmpty()),
    jsonField(&L::languageId,      "language_id",        json::required()),
    jsonField(&L::accessToken,     "access_token",       json::required()),
    jsonField(&L::tokenExpireAt,   "token_expire_at",    json::required()),
    jsonField(&L::userTimezone,    "user_timezone",      json::required()),
    jsonField(&L::userPrivileges,  "user_privilege",     json::required()),
    jsonField(&L::userId,          "user_id",            json::orEmpty()),
    jsonField(&L::userLoginID,     "user_login_id",      json::required()),
    jsonField(&L::createTime,      "create_time",        json::orEmpty()),
    jsonField(&L::updateTime,      "update_time",        json::orEmpty()),
    jsonField(&L::numberFormat,    "number_format",      json::orDefault(1)),
    jsonField(&L::isTwoFactorAuth, "is_two_factor_auth", json::orEmpty()),
    jsonField(&L::mfaStatus,       "mfa_status",         json::orEmpty()),
    jsonField(&L::otpType,         "otp_type",           json::orEmpty()),
    jsonField(&L::mfaMobileStatus, "mfa_mobile_status",  json::orEmpty()));

using O = OTPLoginModel;
// The status and message must be there, but the code itself may be missing, so an answer is not
// rejected for lacking one.
constexpr auto kOtpFields = describe<O>(
    "OTPLoginModel",
    jsonField(&O::status,       "status",     json::required()),
    jsonField(&O::message,      "message",    json::required()),
    jsonField(&O::otp,          "otp",        json::orEmpty()),
    jsonField(&O::otpType,      "otp_type",   json::orEmpty()),
    jsonField(&O::otpTimer,     "otp_timer",  json::orDefault(OTPLoginModel::kDefaultTimer)),
    jsonField(&O::otpRefNumber, "otp_ref_no", json::orEmpty()));

} // namespace

MainScreen MainScreen::fromJson(const boost::json::object &json)
{
    return kMainScreenFields.fromJson(json);
}

boost::json::object MainScreen::toJson() const
{
    return kMainScreenFields.toJson(*this);
}

UserPrivileges UserPrivileges::fromJson(const boost::json::object &json)
{
    return kPrivilegeFields.fromJson(json);
}

boost::json::object UserPrivileges::toJson() const
{
    return kPrivilegeFields.toJson(*this);
}

LoginModel LoginModel::fromJsonStatus(const boost::json::object &json)
{
    return kStatusFields.fromJson(json);
}

LoginModel LoginModel::fromJson(const boost::json::object &json)
{
    return kLoginFields.fromJson(json);
}

// Takes the list itself, not the object that holds it. Any outcome other than a value is reported
// under "user_privilege" through the login table, so the failure names the key just as for a full
// login.
QList<UserPrivileges> LoginModel::getUserPrivilege(const boost::json::value &list)
{
    QList<UserPrivileges> privileges;
    if (json::Codec<QList<UserPrivileges>>::read(list, privileges) != json::Outcome::value)
        kLoginFields.fail("user_privilege", "is not a list of objects");
    return privileges;
}

void LoginModel::wipeToken()
{
    // The characters are overwritten before clear(), which drops the text and would leave nothing
    // to fill.
    accessToken.fill(QChar(u'\0'));
    accessToken.clear();
}

OTPLoginModel OTPLoginModel::fromJson(const boost::json::object &json)
{
    return kOtpFields.fromJson(json);
}

bool OTPLoginModel::accepts(const QString &entry) const
{
    // Besides an otp that is not set, this refuses numbers that are no code of up to six digits:
    // -1 would also be padded to six characters and could otherwise match a typed text.
    if (!otp || *otp < 0 || *otp > 999999 || entry.size() != 6)
        return false;
    // Texts are compared, not numbers, so leading zeros count: an otp of 42 becomes "000042" and
    // matches that entry, while "42" has already been refused for its length.
    return entry == QStringLiteral("%1").arg(*otp, 6, 10, QChar(u'0'));
}
