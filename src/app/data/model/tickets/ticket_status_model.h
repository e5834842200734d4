#pragma once

// The body of an action on a ticket: the status it moves to, the action
// taken, a comment and the time spent (as the form gives it) with its type.

#include "app/data/model/userauth/logout_response_model.h"

#include <QString>

#include <boost/json/object.hpp>

struct TicketStatusModel {
    qint64 id = 0; // the ticket's record id
    qint64 ticketStatus = 0;
    qint64 ticketAction = 0;
    QString comment;
    QString ticketTime;
    qint64 ticketTimeType = 0;

    // Every key, in the server's order.
    boost::json::object toJson() const;
};

// "status" (false when absent) and "message" ("Internal Error!" when absent).
using TicketStatusResponseModel = LogoutResponseModel;
