/*
 * Reads and writes the ticket master data. The outer table handles the lists, while the item types
 * forward to readItem and writeItem, which are no templates and so share one item table for all
 * kinds.
 */
#include "app/data/model/tickets/ticket_master_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;

// The shape every item kind shares; the kind's own name goes into the failure text.
struct Item {
    qint64 id = 0;
    QString name;
};

constexpr auto kItemFields = describe<Item>(
    "TicketMasterItem",
    jsonField(&Item::id,   "id",   json::required()),
    jsonField(&Item::name, "name", json::required()));

using M = TicketMasterModel;

constexpr auto kFields = describe<M>(
    "TicketMasterModel",
    jsonField(&M::ticketAction,   "ticket_action",    json::required()),
    jsonField(&M::ticketStatus,   "ticket_status",    json::required()),
    jsonField(&M::ticketTimeType, "ticket_time_type", json::required()),
    jsonField(&M::ticketPriority, "ticket_priority",  json::required()),
    jsonField(&M::ticketPurpose,  "ticket_purpose",   json::required()),
    jsonField(&M::datapointType,  "datapoint_type",   json::required()),
    jsonField(&M::workflows,      "workflows",        json::required()));

} // namespace

namespace ticket_master_detail {

boost::json::object writeItem(qint64 id, const QString &name)
{
    return kItemFields.toJson(Item{id, name});
}

void readItem(const boost::json::object &json, const char *recordName, qint64 &id, QString &name)
{
    // Reading goes into a local item first, so that id and name keep their old values when a key
    // is missing or mistyped.
    Item item;
    try {
        item = kItemFields.fromJson(json);
    } catch (const JsonError &error) {
        // The shared table cannot tell which kind it is reading, so the kind is put in front: a
        // purpose without a name fails with a text that starts with "TicketPurpose: ".
        throw JsonError(std::string(recordName) + ": " + error.what());
    }
    id = item.id;
    name = item.name;
}

} // namespace ticket_master_detail

TicketMasterModel TicketMasterModel::fromJson(const boost::json::object &json)
{
    return kFields.fromJson(json);
}

boost::json::object TicketMasterModel::toJson() const
{
    return kFields.toJson(*this);
}
