#pragma once

// The password change: the request the user sends and the server's answer.

#include <QString>

#include <boost/json/object.hpp>

class SetPasswordPostModel {
public:
    QString oldPassword;
    QString password;
    // The user's login id.
    int userId = 0;
    QString formType = QStringLiteral("change_password_form");

    // "old_password", "password", "user_id", "form_type".
    boost::json::object toJson() const;
};

class SetPasswordModel {
public:
    bool status = false;
    QString message;

    // Both keys are required: a missing key or one of another type throws
    // std::invalid_argument.
    static SetPasswordModel fromJsonStatus(const boost::json::object &json);
};
