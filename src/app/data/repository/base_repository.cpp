#include "app/data/repository/base_repository.h"

ApiExceptions BaseRepository::exceptionHandler(const RequestError &error)
{
    if (error.response && error.response->statusCode == 401)
        makeLogout(false);
    return ApiExceptions::fromRequestError(error);
}

QCoro::Task<ApiResponse> BaseRepository::handled(QCoro::Task<ApiResponse> request)
{
    try {
        co_return co_await std::move(request);
    } catch (const RequestError &error) {
        throw exceptionHandler(error);
    }
}
