#pragma once

// The body that creates (id 0) or edits (a ticket's record id) a ticket, and
// the server's answer. Purpose and priority go out as decimal texts while
// the datapoint type and the datapoint go out as integers: what the server
// expects.

#include <QString>

#include <boost/json/object.hpp>

struct TicketNewModel {
    qint64 id = 0;
    QString subject;
    QString description;
    qint64 ticketPurposeId = 0;  // written as a decimal text
    qint64 ticketPriorityId = 0; // written as a decimal text
    qint64 datapointType = 0;
    qint64 datapointId = 0;
    qint64 sensorNumber = 0; // always 0

    // Every key, in the server's order; none is left out.
    boost::json::object toJson() const;
};

struct TicketNewResponseModel {
    bool status = false;
    QString message = QStringLiteral("Internal Error!");
    qint64 recordId = 0; // the created or edited ticket

    // Missing keys keep their defaults; a mistyped value throws record::JsonError.
    static TicketNewResponseModel fromJson(const boost::json::object &json);
};
