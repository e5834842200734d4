/*
 * Writes the one body that every TicketCommentModel<Tag> sends; since write is no template, the
 * tags share a single field table.
 */
#include "app/data/model/tickets/ticket_comment_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;

struct Body {
    qint64 ticketId = 0;
    qint64 workflowId = 0;
    QString comment;
};

constexpr auto kFields = describe<Body>(
    "TicketCommentModel",
    jsonField(&Body::ticketId,   "ticket_id",   json::required()),
    jsonField(&Body::workflowId, "workflow_id", json::required()),
    jsonField(&Body::comment,    "comment",     json::required()));

} // namespace

namespace ticket_comment_detail {

boost::json::object write(qint64 ticketId, const QString &comment)
{
    // The 0 is the workflow id, so a workflowId set on the model never reaches the body.
    return kFields.toJson(Body{ticketId, 0, comment});
}

} // namespace ticket_comment_detail
