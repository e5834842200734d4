#include "app/data/service/server/server_service.h"

#include "app/core/registry.h"
#include "app/data/network/my_api_client.h"
#include "app/helpers/static_storage_functions.h"

#include <memory>

namespace {

// A client of its own whose base URL is the named server's: the client takes
// its base URL from the session values when it is built, so that static is
// pointed at the server for the construction only. The request may end inside
// one of the client's own signal handlers (a time-out aborts the reply), so
// the client goes only once control is back in the event loop.
std::shared_ptr<MyApiClient> pingClient(const QUrl &baseUrl)
{
    SessionValues &session = SessionValues::current();
    const QString shared = session.baseUrl;
    session.baseUrl = baseUrl.toString();
    auto client = core::makeShared<MyApiClient>(ServerService::kPingTimeout, ServerService::kPingTimeout);
    session.baseUrl = shared;
    return client;
}

} // namespace

QCoro::Task<ApiResponse> ServerService::getServerProvider(QString host) const
{
    const auto baseUrl = static_storage_functions::baseUrlForHost(host);
    if (!baseUrl)
        throw RequestError(RequestError::Kind::BadResponse, QStringLiteral("InvalidHost"),
                           QStringLiteral("The host name is not a host with an optional port."));
    const std::shared_ptr<MyApiClient> client = pingClient(*baseUrl);
    boost::json::object query;
    query["app_type"] = kAppType;
    query["app_name"] = kAppName.toStdString();
    co_return co_await client->get(QStringLiteral("/ping"), RequestOptions{}, std::move(query));
}
