#pragma once

// One row of a ticket's history: a status change or an action.

#include <QString>

#include <boost/json/object.hpp>

struct TicketHistoryModel {
    qint64 id = 0;
    qint64 recordId = 0;
    QString status;
    QString action;
    QString comment;
    QString time;
    QString timeType;
    QString actionBy;
    QString createdDate;

    // Every key is required; throws record::JsonError.
    static TicketHistoryModel fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};
