#pragma once

// One user of the server, as "/user-login" lists them; the post-sign-in step
// finds the signed-in user's row by e-mail. Never stored.

#include <QString>

#include <boost/json/object.hpp>

class UserLoginModel {
public:
    int userLoginID = 0;
    QString email;
    int userId = 0;

    // Throws record::JsonError for a missing "user_login_id" or a
    // value of the wrong JSON type.
    static UserLoginModel fromJson(const boost::json::object &json);
    boost::json::object toJson() const;

    friend bool operator==(const UserLoginModel &, const UserLoginModel &) = default;
};
