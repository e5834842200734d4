#pragma once

// The ticket master data: the choice lists of the ticket forms and of the
// list's status filter. Seven item kinds share one shape (an integer id and
// the name shown in the lists); each is its own type so that a purpose can
// never be put where a priority belongs.
//
// Readers throw record::JsonError (a std::invalid_argument) when a required
// key is missing or a value has the wrong JSON type; nothing is half read.

#include <QString>

#include <boost/json/object.hpp>

#include <vector>

namespace ticket_master_detail {

boost::json::object writeItem(qint64 id, const QString &name);
void readItem(const boost::json::object &json, const char *recordName, qint64 &id, QString &name);

} // namespace ticket_master_detail

// One entry of a master-data list; Tag names the kind.
template <class Tag> struct TicketMasterItem {
    qint64 id = 0;
    QString name;

    static TicketMasterItem fromJson(const boost::json::object &json)
    {
        TicketMasterItem item;
        ticket_master_detail::readItem(json, Tag::kName, item.id, item.name);
        return item;
    }
    boost::json::object toJson() const { return ticket_master_detail::writeItem(id, name); }

    friend bool operator==(const TicketMasterItem &, const TicketMasterItem &) = default;
};

struct TicketActionTag {
    static constexpr const char *kName = "TicketAction";
};
struct TicketStatusTag {
    static constexpr const char *kName = "TicketStatus";
};
struct TicketTimeTypeTag {
    static constexpr const char *kName = "TicketTimeType";
};
struct TicketPriorityTag {
    static constexpr const char *kName = "TicketPriority";
};
struct TicketPurposeTag {
    static constexpr const char *kName = "TicketPurpose";
};
struct DatapointTypeTag {
    static constexpr const char *kName = "DatapointType";
};
struct WorkflowsTag {
    static constexpr const char *kName = "Workflows";
};

using TicketAction = TicketMasterItem<TicketActionTag>;
using TicketStatus = TicketMasterItem<TicketStatusTag>;
using TicketTimeType = TicketMasterItem<TicketTimeTypeTag>;
using TicketPriority = TicketMasterItem<TicketPriorityTag>;
using TicketPurpose = TicketMasterItem<TicketPurposeTag>;
using DatapointType = TicketMasterItem<DatapointTypeTag>;
using Workflows = TicketMasterItem<WorkflowsTag>;

// The answer of GET "/get-ticket-actions". Every list is required and keeps
// the server's order, also "workflows", which no screen shows.
struct TicketMasterModel {
    std::vector<TicketAction> ticketAction;
    std::vector<TicketStatus> ticketStatus;
    std::vector<TicketTimeType> ticketTimeType;
    std::vector<TicketPriority> ticketPriority;
    std::vector<TicketPurpose> ticketPurpose;
    std::vector<DatapointType> datapointType;
    std::vector<Workflows> workflows;

    static TicketMasterModel fromJson(const boost::json::object &json);
    boost::json::object toJson() const;
};
