#pragma once

// One datapoint of a datapoint type, a choice of the ticket forms.

#include <QString>

#include <boost/json/object.hpp>

struct TicketDatapointListModel {
    qint64 id = 0;
    QString name;

    // Throws record::JsonError when "id" or "name" is missing or mistyped.
    static TicketDatapointListModel fromJson(const boost::json::object &json);
    boost::json::object toJson() const;

    friend bool operator==(const TicketDatapointListModel &, const TicketDatapointListModel &) = default;
};
