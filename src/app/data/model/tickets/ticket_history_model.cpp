/*
 * Maps a history row to and from JSON through one table for both directions. A row with nothing to
 * say in "comment" or "time" must still send the key, or the whole row fails with JsonError. A
 * further column needs a member in the struct and a line in the table; reading and writing then
 * both take it up.
 */
#include "app/data/model/tickets/ticket_history_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = TicketHistoryModel;

constexpr auto kFields = describe<M>(
    "TicketHistoryModel",
    jsonField(&M::id,          "id",           json::required()),
    jsonField(&M::recordId,    "record_id",    json::required()),
    jsonField(&M::status,      "status",       json::required()),
    jsonField(&M::action,      "action",       json::required()),
    jsonField(&M::comment,     "comment",      json::required()),
    jsonField(&M::time,        "time",         json::required()),
    jsonField(&M::timeType,    "time_type",    json::required()),
    jsonField(&M::actionBy,    "action_by",    json::required()),
    jsonField(&M::createdDate, "created_date", json::required()));

} // namespace

TicketHistoryModel TicketHistoryModel::fromJson(const boost::json::object &json)
{
    return kFields.fromJson(json);
}

boost::json::object TicketHistoryModel::toJson() const
{
    return kFields.toJson(*this);
}
