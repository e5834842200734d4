/*
 * Reads and writes the sign-out answer through one table, so both directions share the same keys.
 */
#include "app/data/model/userauth/logout_response_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = LogoutResponseModel;

// An answer of {} reads as status false with "Internal Error!", so a missing status counts as a
// failure.
constexpr auto kFields = describe<M>(
    "LogoutResponseModel",
    jsonField(&M::status,  "status",  json::orEmpty()),
    jsonField(&M::message, "message", json::orDefault("Internal Error!")));

} // namespace

LogoutResponseModel LogoutResponseModel::fromJson(const boost::json::object &json)
{
    return kFields.fromJson(json);
}

boost::json::object LogoutResponseModel::toJson() const
{
    return kFields.toJson(*this);
}
