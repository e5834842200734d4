#include "app/data/model/server/server_model.h"

#include <boost/json/object.hpp>

#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using FormatError = ServerModel::FormatError;

const boost::json::object &asObject(const boost::json::value &json)
{
    if (!json.is_object())
        throw FormatError("ServerModel: the answer is not a JSON object");
    return json.get_object();
}

// The value of a key, or null when it is missing or JSON null.
const boost::json::value *present(const boost::json::object &json, std::string_view key)
{
    const boost::json::value *value = json.if_contains(key);
    return value && !value->is_null() ? value : nullptr;
}

FormatError wrongType(std::string_view key, const char *expected)
{
    return FormatError("ServerModel: \"" + std::string(key) + "\" is not " + expected);
}

FormatError missing(std::string_view key)
{
    return FormatError("ServerModel: \"" + std::string(key) + "\" is missing");
}

bool flag(const boost::json::object &json, std::string_view key, std::optional<bool> fallback)
{
    const boost::json::value *value = present(json, key);
    if (!value) {
        if (!fallback)
            throw missing(key);
        return *fallback;
    }
    if (!value->is_bool())
        throw wrongType(key, "a boolean");
    return value->get_bool();
}

QString text(const boost::json::object &json, std::string_view key, std::optional<QString> fallback)
{
    const boost::json::value *value = present(json, key);
    if (!value) {
        if (!fallback)
            throw missing(key);
        return *fallback;
    }
    if (!value->is_string())
        throw wrongType(key, "a text");
    const auto &string = value->get_string();
    return QString::fromUtf8(string.data(), qsizetype(string.size()));
}

int integer(const boost::json::object &json, std::string_view key, int fallback)
{
    const boost::json::value *value = present(json, key);
    if (!value)
        return fallback;
    if (value->is_int64() && value->get_int64() >= std::numeric_limits<int>::min() &&
        value->get_int64() <= std::numeric_limits<int>::max())
        return int(value->get_int64());
    if (value->is_uint64() && value->get_uint64() <= std::numeric_limits<int>::max())
        return int(value->get_uint64());
    throw wrongType(key, "an integer");
}

} // namespace

ServerModel ServerModel::fromJsonStatus(const boost::json::value &json)
{
    const boost::json::object &object = asObject(json);
    ServerModel model;
    model.status = flag(object, "status", std::nullopt);
    model.message = text(object, "message", std::nullopt);
    return model;
}

ServerModel ServerModel::fromJson(const boost::json::value &json)
{
    const boost::json::object &object = asObject(json);
    ServerModel model = fromJsonStatus(json);
    // The client's details are only required of an answer that accepts it.
    const std::optional<QString> required = model.status ? std::nullopt : std::optional<QString>(QString());
    model.clientName = text(object, "client_name", required);
    model.clientSite = text(object, "client_site", kDefaultClientSite);
    model.logo = text(object, "logo", required);
    model.logoUrl = text(object, "logo_url", required);
    model.code = integer(object, "code", 0);
    model.companyLogoUrl = text(object, "company_logo_url", QString());
    model.homeBackgroundUrl = text(object, "home_background_url", QString());
    model.auth = flag(object, "auth", false);
    return model;
}

ServerModel ServerModel::failure(const QString &message)
{
    ServerModel model;
    model.status = false;
    model.message = message;
    return model;
}
