/*
 * Turns the server's parsed answer into a ServerModel through one of two field tables.
 * fromJsonStatus reads just the verdict and its message, so it also takes an answer that carries
 * nothing else; fromJson reads every field and then demands more of an answer that accepts the
 * client. Both first pass the value through asObject, so a value that is no object fails with
 * FormatError before a table sees it.
 */
#include "app/data/model/server/server_model.h"

#include "app/data/record/record_description.h"

namespace {

using namespace record;
using M = ServerModel;

constexpr auto kStatusFields = describe<M>(
    "ServerModel",
    jsonField(&M::status,  "status",  json::required()),
    jsonField(&M::message, "message", json::required()));

// The client's details are required only of an answer that accepts the
// client; fromJson checks that by hand.
constexpr auto kFields = describe<M>(
    "ServerModel",
    jsonField(&M::status,            "status",              json::required()),
    jsonField(&M::message,           "message",             json::required()),
    jsonField(&M::clientName,        "client_name",         json::orEmpty()),
    jsonField(&M::clientSite,        "client_site",         json::orDefault(&ServerModel::defaultClientSite)),
    jsonField(&M::logo,              "logo",                json::orEmpty()),
    jsonField(&M::logoUrl,           "logo_url",            json::orEmpty()),
    jsonField(&M::code,              "code",                json::orEmpty()),
    jsonField(&M::companyLogoUrl,    "company_logo_url",    json::orEmpty()),
    jsonField(&M::homeBackgroundUrl, "home_background_url", json::orEmpty()),
    jsonField(&M::auth,              "auth",                json::orEmpty()));

const boost::json::object &asObject(const boost::json::value &json)
{
    if (!json.is_object())
        throw ServerModel::FormatError("ServerModel: the answer is not a JSON object");
    return json.get_object();
}

} // namespace

// The field table takes this function's address because it is constexpr and cannot hold the
// QString, which is built at run time.
QString ServerModel::defaultClientSite()
{
    return kDefaultClientSite;
}

ServerModel ServerModel::fromJsonStatus(const boost::json::value &json)
{
    return kStatusFields.fromJson(asObject(json));
}

ServerModel ServerModel::fromJson(const boost::json::value &json)
{
    const boost::json::object &object = asObject(json);
    ServerModel model = kFields.fromJson(object);
    // The table lets these keys be missing, so that a refusal can be read without them. An
    // accepting answer with "logo" missing or null fails here, while an empty text passes.
    if (model.status) {
        for (const char *key : {"client_name", "logo", "logo_url"}) {
            const boost::json::value *value = object.if_contains(key);
            if (!value || value->is_null())
                kFields.fail(key, "is required");
        }
    }
    return model;
}

ServerModel ServerModel::failure(const QString &message)
{
    ServerModel model;
    model.status = false;
    model.message = message;
    return model;
}
