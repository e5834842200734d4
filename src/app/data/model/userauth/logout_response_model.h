#pragma once

// The server's answer to the sign-out.

#include <QString>

#include <boost/json/object.hpp>

class LogoutResponseModel {
public:
    bool status = false;
    QString message = QStringLiteral("Internal Error!");

    // A missing or null key keeps its default; a present value of another
    // type throws record::JsonError (a std::invalid_argument).
    static LogoutResponseModel fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};
