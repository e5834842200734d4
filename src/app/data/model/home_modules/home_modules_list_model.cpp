/*
 * One table ties the members of a menu module to their JSON keys, box field numbers and rules for
 * missing values. fromJson, toJson and the box adapter all work from it, so the forms cannot drift
 * apart. isHide has no row and is therefore neither sent nor stored.
 */
#include "app/data/model/home_modules/home_modules_list_model.h"

#include "app/data/record/record_description.h"

namespace {

using M = HomeModulesListModel;
using namespace record;

// Fields 0 to 6 must be present in a stored row, while 7 to 10 may be missing. A further member
// needs an unused number and a stored rule that allows it to be missing, or rows written before it
// would fail to read.
constexpr auto kFields = describe<M>(
    "HomeModulesListModel",
    //    member             JSON key         box  JSON rule                   stored rule
    field(&M::id,            "id",            0,   json::orEmpty(),            box::required()),
    field(&M::name,          "name",          1,   json::orDefault("Unknown"), box::required()),
    field(&M::image,         "image",         2,   json::orEmpty(),            box::required()),
    field(&M::status,        "status",        3,   json::orEmpty(),            box::required()),
    field(&M::galleryId,     "gallery_id",    4,   json::orEmpty(),            box::required()),
    field(&M::sortOrder,     "sort_order",    5,   json::orEmpty(),            box::required()),
    field(&M::description,   "description",   6,   json::orEmpty(),            box::required()),
    field(&M::isSelected,    "is_selected",   7,   json::orEmpty(),            box::orEmpty()),
    field(&M::isFavourite,   "is_favourite",  8,   json::orEmpty(),            box::orEmpty()),
    field(&M::userId,        "user_id",       9,   json::orEmpty(),            box::orEmpty()),
    field(&M::mobileAccess,  "mobile_access", 10,  json::orEmpty(),            box::orEmpty()));

} // namespace

HomeModulesListModel HomeModulesListModel::fromJson(const boost::json::object &json)
{
    return kFields.fromJson(json);
}

boost::json::object HomeModulesListModel::toJson() const
{
    return kFields.toJson(*this);
}

HomeModulesListModelAdapter::HomeModulesListModelAdapter() : RecordAdapter(kTypeId, kFields) {}
