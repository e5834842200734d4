/*
 * Builds the password-change body and reads its answer key by key with Boost.JSON directly,
 * instead of through a field table.
 */
#include "app/data/model/userauth/set_password_model.h"
#include "app/data/record/json_codec.h"

#include <stdexcept>

boost::json::object SetPasswordPostModel::toJson() const
{
    boost::json::object body;
    body["old_password"] = record::json::toJsonString(oldPassword);
    body["password"] = record::json::toJsonString(password);
    body["user_id"] = userId;
    body["form_type"] = record::json::toJsonString(formType);
    return body;
}

SetPasswordModel SetPasswordModel::fromJsonStatus(const boost::json::object &json)
{
    // if_contains gives a null pointer for an absent key, so that test must come before is_bool. A
    // JSON null or the number 1 is refused too, as neither is a boolean.
    const auto *status = json.if_contains("status");
    if (!status || !status->is_bool())
        throw std::invalid_argument("SetPasswordModel: \"status\" is missing or not a boolean");
    const auto *message = json.if_contains("message");
    if (!message || !message->is_string())
        throw std::invalid_argument("SetPasswordModel: \"message\" is missing or not a text");
    // Both values are checked by now, so get_bool and get_string match the kinds held.
    SetPasswordModel model;
    model.status = status->get_bool();
    const auto &value = message->get_string();
    model.message = record::json::toQString(value);
    return model;
}
