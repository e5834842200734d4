#pragma once

// One maintenance ticket, as the ticket list and the single-ticket answers
// carry it. Records are read once and never changed; the list controller
// replaces a whole record when the server sends a newer one. Tickets are
// never sent back, so there is no writer.

#include <QString>

#include <boost/json/object.hpp>

struct TicketListModel {
    // The status ids the server gives closed and cancelled tickets.
    static constexpr qint64 kClosedStatusId = 6;
    static constexpr qint64 kCancelledStatusId = 7;

    qint64 recordId = 0;
    qint64 ticketStatusId = 0;
    QString ticketStatus;
    QString actionCount; // a text, as the server sends it
    QString lastActionName;
    QString subject;
    qint64 ticketPurposeId = 0;
    QString ticketPurpose;
    qint64 ticketPriorityId = 0;
    QString ticketPriority;
    QString description;
    qint64 deviceTypeId = 0;
    QString deviceType;
    QString deviceName;
    qint64 datapointId = 0;
    qint64 sensorNumber = 0;
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0;
    QString workflowName;
    qint64 workflowId = 0;
    QString assignedUser;
    QString contractName;
    QString creationFrom;
    QString creationDate; // the server's date text
    QString timeSinceCreation;
    qint64 deleteStatus = 0;
    // Derived from ticketStatusId once everything is read.
    bool isClosed = false;
    bool isCancelled = false;

    // A ticket is open while it is neither closed nor cancelled.
    bool isOpen() const { return !isClosed && !isCancelled; }

    // Throws record::JsonError naming the key that is missing or mistyped.
    static TicketListModel fromJson(const boost::json::object &json);
};
