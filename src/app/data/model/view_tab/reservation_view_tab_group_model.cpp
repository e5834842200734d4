/*
 * Keeps the JSON keys, the stored field numbers and the rules for absent values of a group in one
 * table. fromJson and toJson use its JSON side, while the adapter passes the table on for storage
 * under its own type id. A new member that should travel or be stored needs a row here, not
 * changes in the methods.
 */
#include "app/data/model/view_tab/reservation_view_tab_group_model.h"

#include "app/data/record/record_description.h"

namespace {

using M = ReservationViewTabGroupModel;
using namespace record;

// The two rule columns differ on purpose for title, html_id, html_class and software_comp_type:
// the server may leave them out, but a stored record must hold them. An answer without "title" and
// "html_id" gives "Unknown" and an empty text, and those values are then what gets stored as
// fields 2 and 3.
constexpr auto kFields = describe<M>(
    "ReservationViewTabGroupModel",
    //    member                 JSON key              box  JSON rule                   stored rule
    field(&M::show,              "show",               0,   json::required(),           box::required()),
    field(&M::order,             "order",              1,   json::required(),           box::required()),
    field(&M::title,             "title",              2,   json::orDefault("Unknown"), box::required()),
    field(&M::htmlId,            "html_id",            3,   json::orEmpty(),            box::required()),
    field(&M::groupId,           "group_id",           4,   json::required(),           box::required()),
    field(&M::moduleId,          "module_id",          5,   json::required(),           box::required()),
    field(&M::htmlClass,         "html_class",         6,   json::orEmpty(),            box::required()),
    field(&M::webAccess,         "web_access",         7,   json::required(),           box::required()),
    field(&M::containerId,       "container_id",       8,   json::required(),           box::required()),
    field(&M::mobileAccess,      "mobile_access",      9,   json::orEmpty(),            box::orEmpty()),
    field(&M::tabletAccess,      "tablet_access",      10,  json::required(),           box::required()),
    field(&M::softwareCompType,  "software_comp_type", 11,  json::orEmpty(),            box::required()),
    field(&M::isSelected,        "is_selected",        12,  json::orEmpty(),            box::orEmpty()),
    field(&M::isFavourite,       "is_favourite",       13,  json::orEmpty(),            box::orEmpty()),
    field(&M::userId,            "user_id",            14,  json::orEmpty(),            box::orEmpty()),
    field(&M::count,             "count",              15,  json::orEmpty(),            box::orEmpty()));

} // namespace

ReservationViewTabGroupModel ReservationViewTabGroupModel::fromJson(const boost::json::object &json)
{
    return kFields.fromJson(json);
}

boost::json::object ReservationViewTabGroupModel::toJson() const
{
    return kFields.toJson(*this);
}

// The type id 3 tells these records from the containers, which use 2; the two must stay different.
ReservationViewTabGroupModelAdapter::ReservationViewTabGroupModelAdapter() : RecordAdapter(kTypeId, kFields) {}
