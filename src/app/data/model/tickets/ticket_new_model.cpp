/*
 * Writes the body that creates or edits a ticket and reads the server's answer to it, each through
 * its own table.
 */
#include "app/data/model/tickets/ticket_new_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = TicketNewModel;

constexpr auto kFields = describe<M>(
    "TicketNewModel",
    jsonField(&M::id,               "id",                 json::required()),
    jsonField(&M::subject,          "subject",            json::required()),
    jsonField(&M::description,      "description",        json::required()),
    jsonField(&M::ticketPurposeId,  "ticket_purpose_id",  json::required<json::DecimalText>()),
    jsonField(&M::ticketPriorityId, "ticket_priority_id", json::required<json::DecimalText>()),
    jsonField(&M::datapointType,    "t_datapoint_type",   json::required()),
    jsonField(&M::datapointId,      "datapoint_id",       json::required()),
    jsonField(&M::sensorNumber,     "sensor_number",      json::required()));

using R = TicketNewResponseModel;

// No key is required here: an empty answer object reads as a refusal, with status false, "Internal
// Error!" and record id 0.
constexpr auto kAnswerFields = describe<R>(
    "TicketNewResponseModel",
    jsonField(&R::status,   "status",    json::orEmpty()),
    jsonField(&R::message,  "message",   json::orDefault("Internal Error!")),
    jsonField(&R::recordId, "record_id", json::orEmpty()));

} // namespace

boost::json::object TicketNewModel::toJson() const
{
    // toJson is const and the caller's model must stay as it is, so the sensor number is set to 0
    // in a copy: a model holding 5 sends 0 and still holds 5.
    M body = *this;
    body.sensorNumber = 0;
    return kFields.toJson(body);
}

TicketNewResponseModel TicketNewResponseModel::fromJson(const boost::json::object &json)
{
    return kAnswerFields.fromJson(json);
}
