#pragma once

// The answers of the sign-in ("/login") and of the one-time code
// ("/otp_login"). A required key that is missing, null or of another type,
// or an optional one of another type, makes fromJson throw
// record::JsonError: the answer cannot be read.

#include <QList>
#include <QString>

#include <boost/json/object.hpp>

#include <optional>

// The ticket rights of a privilege entry; absent flags read as false.
struct MainScreen {
    bool addNew = false;
    bool edit = false;
    bool action = false;
    bool view = false;
    bool location = false;
    bool ticketGallery = false;
    bool addTicketImage = false;
    bool closeTicket = false;
    bool cancelTicket = false;
    bool historyView = false;

    static MainScreen fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

struct UserPrivileges {
    int id = 0;
    QString name;
    bool enable = false;
    MainScreen mainScreen;

    static UserPrivileges fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};

class LoginModel {
public:
    bool status = false;
    QString message;
    QString name;
    QString profileImage;
    QString title;
    QString companyDetail;
    int languageId = 0;
    QString accessToken;
    QString tokenExpireAt;
    int userTimezone = 0;
    QList<UserPrivileges> userPrivileges;
    int userId = 0;
    int userLoginID = 0;
    QString createTime;
    QString updateTime;
    int numberFormat = 1;
    bool isTwoFactorAuth = false;
    int mfaStatus = 0;
    int otpType = 0;
    bool mfaMobileStatus = false;

    // Only "status" and "message".
    static LoginModel fromJsonStatus(const boost::json::object &json);
    static LoginModel fromJson(const boost::json::object &json);
    // Maps each element of "user_privilege", in order.
    static QList<UserPrivileges> getUserPrivilege(const boost::json::value &list);

    // Overwrites the access token in place before it is released.
    void wipeToken();
};

class OTPLoginModel {
public:
    static constexpr int kDefaultTimer = 120;

    bool status = false;
    QString message;
    std::optional<int> otp; // none: no entry can be confirmed
    int otpType = 0;        // 0 e-mail address, any other value mobile number
    int otpTimer = kDefaultTimer;
    QString otpRefNumber;

    static OTPLoginModel fromJson(const boost::json::object &json);

    // Whether a typed entry is this code: six digits, the code written with
    // leading zeros to six places. Codes outside 0..999999 match nothing.
    bool accepts(const QString &entry) const;
    bool codeGoesToMobile() const { return otpType != 0; }
};
