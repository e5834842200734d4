/*
 * Chooses the message for a failed request from the kind of its error. A bad response is narrowed
 * down further by its HTTP status, and an unknown error by whether a socket error came with it.
 */
#include "app/data/network/api_exceptions.h"

namespace {

QString statusMessage(const std::optional<ApiResponse> &response)
{
    // Without a response the switch runs on 0, which matches no case and ends in the general text,
    // as does an unlisted status such as 503.
    switch (response ? response->statusCode : 0) {
    case 400:
        return QStringLiteral("Bad request");
    case 401:
        return QStringLiteral("Unauthorized");
    case 403:
        return QStringLiteral("Forbidden");
    case 404:
        return QStringLiteral("Not found");
    case 500:
        return QStringLiteral("Internal server error");
    case 502:
        return QStringLiteral("Bad gateway");
    default:
        return QStringLiteral("Oops something went wrong");
    }
}

} // namespace

ApiExceptions ApiExceptions::fromRequestError(const RequestError &error)
{
    using Kind = RequestError::Kind;
    switch (error.kind) {
    case Kind::ConnectionTimeout:
        return ApiExceptions(QStringLiteral("Connection timeout with API server"));
    case Kind::SendTimeout:
        return ApiExceptions(QStringLiteral("Send timeout in connection with API server"));
    case Kind::ReceiveTimeout:
        return ApiExceptions(QStringLiteral("Receive timeout in connection with API server"));
    case Kind::BadCertificate:
        return ApiExceptions(QStringLiteral("Something went wrong : Bad Certificate"));
    case Kind::BadResponse:
        return ApiExceptions(statusMessage(error.response));
    case Kind::AnswerTooLarge:
        // The shift turns bytes into whole megabytes, rounded down: 26214400 gives 25. A limit
        // under 1 MB, such as 524288, would give 0 and is shown as 1.
        return ApiExceptions(QStringLiteral("The answer from API server is too large (over %1 MB)")
                                 .arg(qMax<qint64>(1, error.answerLimit >> 20)));
    case Kind::Cancel:
        return ApiExceptions(QStringLiteral("Request to API server was cancelled"));
    case Kind::ConnectionError:
        return ApiExceptions(QStringLiteral("Something went wrong : Connection Error"));
    case Kind::Unknown:
        break;
    }
    // Kind::Unknown leaves the switch to get here; a ConnectionError has returned its own text by
    // now, even with a socket error set.
    if (error.socketError)
        return ApiExceptions(QStringLiteral("No Internet"));
    return ApiExceptions(QStringLiteral("Something went wrong : unknown"));
}
