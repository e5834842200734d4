#pragma once

// The body shared by the cancel and close requests: the ticket, the workflow
// (always 0) and the user's comment. Tag tells the two apart.

#include "app/data/model/userauth/logout_response_model.h"

#include <QString>

#include <boost/json/object.hpp>

namespace ticket_comment_detail {
boost::json::object write(qint64 ticketId, const QString &comment);
}

template <class Tag> struct TicketCommentModel {
    qint64 ticketId = 0;
    qint64 workflowId = 0; // always sent as 0
    QString comment;

    // "ticket_id", "workflow_id", "comment", in that order.
    boost::json::object toJson() const { return ticket_comment_detail::write(ticketId, comment); }
};
