/*
 * Reads and writes the answer to a group update through one table of two optional keys.
 */
#include "app/data/model/view_tab/reservation_view_tab_group_response_model.h"

#include "app/data/record/record_description.h"

namespace {

using M = ReservationViewTabGroupResponseModel;
using namespace record;

// With both keys absent the result is status false and "Internal Error!", so an empty answer is
// taken as a failed update.
constexpr auto kFields = describe<M>(
    "ReservationViewTabGroupResponseModel",
    jsonField(&M::status,   "status",  json::orEmpty()),
    jsonField(&M::message,  "message", json::orDefault("Internal Error!")));

} // namespace

ReservationViewTabGroupResponseModel
ReservationViewTabGroupResponseModel::fromJson(const boost::json::object &json)
{
    return kFields.fromJson(json);
}

boost::json::object ReservationViewTabGroupResponseModel::toJson() const
{
    return kFields.toJson(*this);
}
