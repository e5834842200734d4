/*
 * Reads one ticket in two steps: the table fills the members from the JSON keys, then fromJson
 * works out the closed and cancelled flags from the status id. The flags have no line in the
 * table, so they depend on that second step, and isOpen relies on them. A missing optional id or
 * coordinate does not stop the reading but leaves a zero, which then looks just like a 0 that was
 * sent.
 */
#include "app/data/model/tickets/ticket_list_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = TicketListModel;

// For purpose, priority and device type the name is required while the id may be missing: without
// "ticket_purpose_id" the id is 0, and the name is still there to show.
constexpr auto kFields = describe<M>(
    "TicketListModel",
    jsonField(&M::recordId,          "record_id",           json::required()),
    jsonField(&M::ticketStatusId,    "ticket_status_id",    json::required()),
    jsonField(&M::ticketStatus,      "ticket_status",       json::required()),
    jsonField(&M::actionCount,       "action_count",        json::required()),
    jsonField(&M::lastActionName,    "last_action_name",    json::required()),
    jsonField(&M::subject,           "subject",             json::required()),
    jsonField(&M::ticketPurposeId,   "ticket_purpose_id",   json::orEmpty()),
    jsonField(&M::ticketPurpose,     "ticket_purpose",      json::required()),
    jsonField(&M::ticketPriorityId,  "ticket_priority_id",  json::orEmpty()),
    jsonField(&M::ticketPriority,    "ticket_priority",     json::required()),
    jsonField(&M::description,       "description",         json::required()),
    jsonField(&M::deviceTypeId,      "device_type_id",      json::orEmpty()),
    jsonField(&M::deviceType,        "device_type",         json::required()),
    jsonField(&M::deviceName,        "device_name",         json::required()),
    jsonField(&M::datapointId,       "datapoint_id",        json::orEmpty()),
    jsonField(&M::sensorNumber,      "sensor_number",       json::orEmpty()),
    jsonField(&M::latitude,          "latitude",            json::orEmpty()),
    jsonField(&M::longitude,         "longitude",           json::orEmpty()),
    jsonField(&M::altitude,          "altitude",            json::orEmpty()),
    jsonField(&M::workflowName,      "workflow_name",       json::required()),
    jsonField(&M::workflowId,        "workflow_id",         json::orEmpty()),
    jsonField(&M::assignedUser,      "assigned_user",       json::required()),
    jsonField(&M::contractName,      "contract_name",       json::required()),
    jsonField(&M::creationFrom,      "creation_from",       json::required()),
    jsonField(&M::creationDate,      "creation_date",       json::required()),
    jsonField(&M::timeSinceCreation, "time_since_creation", json::required()),
    jsonField(&M::deleteStatus,      "delete_status",       json::orEmpty()));

} // namespace

TicketListModel TicketListModel::fromJson(const boost::json::object &json)
{
    TicketListModel ticket = kFields.fromJson(json);
    // The status id must have been read by now. Id 6 sets isClosed, 7 sets isCancelled, and any
    // other, such as 3, leaves both false, so that isOpen gives true.
    ticket.isClosed = ticket.ticketStatusId == kClosedStatusId;
    ticket.isCancelled = ticket.ticketStatusId == kCancelledStatusId;
    return ticket;
}
