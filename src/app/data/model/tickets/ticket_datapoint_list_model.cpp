/*
 * Reads and writes a datapoint through one table of two required keys, so fromJson can read back
 * what toJson gives, and a key renamed in the table changes in both directions.
 */
#include "app/data/model/tickets/ticket_datapoint_list_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = TicketDatapointListModel;

constexpr auto kFields = describe<M>(
    "TicketDatapointListModel",
    jsonField(&M::id,   "id",   json::required()),
    jsonField(&M::name, "name", json::required()));

} // namespace

TicketDatapointListModel TicketDatapointListModel::fromJson(const boost::json::object &json)
{
    return kFields.fromJson(json);
}

boost::json::object TicketDatapointListModel::toJson() const
{
    return kFields.toJson(*this);
}
