/*
 * Converts a user row to and from JSON through one table, which fixes the keys for both
 * directions.
 */
#include "app/data/model/userauth/user_login_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = UserLoginModel;

// A row without "email" reads with an empty one and without "user_id" as 0, but "user_login_id"
// must be there.
constexpr auto kFields = describe<M>(
    "UserLoginModel",
    jsonField(&M::userLoginID, "user_login_id", json::required()),
    jsonField(&M::email,       "email",         json::orEmpty()),
    jsonField(&M::userId,      "user_id",       json::orEmpty()));

} // namespace

UserLoginModel UserLoginModel::fromJson(const boost::json::object &json)
{
    return kFields.fromJson(json);
}

boost::json::object UserLoginModel::toJson() const
{
    return kFields.toJson(*this);
}
