/*
 * Writes the body of a ticket action from the field table, which also fixes the order of the keys.
 * No value is checked here: ids left at 0 and empty texts go out as they are, so the caller must
 * fill them in first.
 */
#include "app/data/model/tickets/ticket_status_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = TicketStatusModel;

constexpr auto kFields = describe<M>(
    "TicketStatusModel",
    jsonField(&M::id,             "id",               json::required()),
    jsonField(&M::ticketStatus,   "ticket_status",    json::required()),
    jsonField(&M::ticketAction,   "ticket_action",    json::required()),
    jsonField(&M::comment,        "comment",          json::required()),
    jsonField(&M::ticketTime,     "ticket_time",      json::required()),
    jsonField(&M::ticketTimeType, "ticket_time_type", json::required()));

} // namespace

boost::json::object TicketStatusModel::toJson() const
{
    return kFields.toJson(*this);
}
