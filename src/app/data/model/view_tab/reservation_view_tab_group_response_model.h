#pragma once

// The server's answer to a view-tab group update.

#include <QString>

#include <boost/json/object.hpp>

class ReservationViewTabGroupResponseModel {
public:
    bool status = false;
    QString message = QStringLiteral("Internal Error!");

    // A missing or null key keeps its default; a value of the wrong JSON type
    // throws record::JsonError.
    static ReservationViewTabGroupResponseModel fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};
