#include "app/data/model/userauth/logout_response_model.h"

#include <stdexcept>

LogoutResponseModel LogoutResponseModel::fromJson(const boost::json::object &json)
{
    LogoutResponseModel model;
    if (const auto *status = json.if_contains("status"); status && !status->is_null()) {
        if (!status->is_bool())
            throw std::invalid_argument("LogoutResponseModel: \"status\" is not a boolean");
        model.status = status->get_bool();
    }
    if (const auto *message = json.if_contains("message"); message && !message->is_null()) {
        if (!message->is_string())
            throw std::invalid_argument("LogoutResponseModel: \"message\" is not a text");
        const auto &text = message->get_string();
        model.message = QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    return model;
}

boost::json::object LogoutResponseModel::toJson() const
{
    return {{"status", status}, {"message", message.toStdString()}};
}
