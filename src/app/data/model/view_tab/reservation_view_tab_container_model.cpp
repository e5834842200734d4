/*
 * Describes a container once, in a table that serves both its JSON form and its stored form.
 * fromJson and toJson run the table over JSON objects, and the adapter hands the same table to the
 * record storage.
 */
#include "app/data/model/view_tab/reservation_view_tab_container_model.h"

#include "app/data/record/record_description.h"

namespace {

using M = ReservationViewTabContainerModel;
using namespace record;

// The box number ties a member to its stored field, so changing one would break the match with
// records already written. isHide has no row here: a container read from JSON starts with it true,
// yet operator== still compares it.
constexpr auto kFields = describe<M>(
    "ReservationViewTabContainerModel",
    //    member             JSON key          box  JSON rule          stored rule
    field(&M::show,          "show",           0,   json::required(),  box::required()),
    field(&M::order,         "order",          1,   json::required(),  box::required()),
    field(&M::title,         "title",          2,   json::required(),  box::required()),
    field(&M::moduleId,      "module_id",      3,   json::required(),  box::required()),
    field(&M::webAccess,     "web_access",     4,   json::required(),  box::required()),
    field(&M::containerId,   "container_id",   5,   json::required(),  box::required()),
    field(&M::mobileAccess,  "mobile_access",  6,   json::orEmpty(),   box::orEmpty()),
    field(&M::tabletAccess,  "tablet_access",  7,   json::required(),  box::required()),
    field(&M::isSelected,    "is_selected",    8,   json::orEmpty(),   box::orEmpty()),
    field(&M::isFavourite,   "is_favourite",   9,   json::orEmpty(),   box::orEmpty()),
    field(&M::userId,        "user_id",        10,  json::orEmpty(),   box::orEmpty()));

} // namespace

ReservationViewTabContainerModel ReservationViewTabContainerModel::fromJson(const boost::json::object &json)
{
    return kFields.fromJson(json);
}

boost::json::object ReservationViewTabContainerModel::toJson() const
{
    return kFields.toJson(*this);
}

// kFields is a compile-time constant, so it is ready even if an adapter is built during static
// initialisation.
ReservationViewTabContainerModelAdapter::ReservationViewTabContainerModelAdapter() : RecordAdapter(kTypeId, kFields)
{
}
