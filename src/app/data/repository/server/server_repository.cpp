#include "app/data/repository/server/server_repository.h"

ServerRepository::ServerRepository(std::shared_ptr<ServerService> service) : _service(std::move(service)) {}

QCoro::Task<ServerModel> ServerRepository::getServer(QString host)
{
    ApiResponse response;
    try {
        response = co_await _service->getServerProvider(host);
    } catch (const RequestError &) {
        co_return ServerModel::failure(kInvalidHost);
    }
    // A body that is not JSON arrives as a text (a web page, a proxy's notice).
    if (response.data.is_string())
        co_return ServerModel::failure(kNotAServer);
    if (response.statusCode == 200 && ServerModel::fromJsonStatus(response.data).status)
        co_return ServerModel::fromJson(response.data);
    // The server's own message is not shown.
    co_return ServerModel::failure(kInternalError);
}
