#pragma once

// The request bodies of the sign-in and of the one-time code. The sign-in
// body holds the password: it is handed to the service as an argument and
// wiped once encoded.

#include <QString>

#include <boost/json/object.hpp>

class LoginPostModel {
public:
    QString username; // trimmed, capitals kept
    QString password; // exactly as typed
    int appType = 1;
    QString appName = QStringLiteral("brevalo");

    boost::json::object toJson() const;
    // Overwrites the password in place before it is released.
    void wipe();
};

class OTPLoginPostModel {
public:
    QString username; // trimmed and lower-cased
    int userId = 0;
    int userLoginId = 0;

    boost::json::object toJson() const;
};
