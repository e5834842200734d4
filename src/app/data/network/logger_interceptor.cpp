/*
 * Turns the steps of an HTTP exchange into log entries: method and URL first, then the status with
 * the body, or the error's details. An answer's body is added unless hidesAnswerBody names its
 * path, and loggedBody bounds how much of it becomes text.
 */
#include "app/data/network/logger_interceptor.h"

#include <boost/json/serializer.hpp>

void LoggerInterceptor::onRequest(const RequestInfo &request) const
{
    _logger.info(QString::fromLatin1(request.method) + QStringLiteral(" request => ") + request.url);
}

void LoggerInterceptor::onResponse(const RequestInfo &request, const ApiResponse &response) const
{
    QString line = QStringLiteral("StatusCode: ") + QString::number(response.statusCode);
    if (!hidesAnswerBody(request.path))
        line += QStringLiteral(", Data: ") + loggedBody(response);
    _logger.debug(line);
}

void LoggerInterceptor::onError(const RequestInfo &request, const RequestError &error) const
{
    _logger.error(QString::fromLatin1(request.method) + QStringLiteral(" request => ") + request.url);
    _logger.debug(QStringLiteral("Error: ") + error.error + QStringLiteral(", Message: ") + error.message);
}

bool LoggerInterceptor::hidesAnswerBody(const QString &path)
{
    // The match is exact, on the path without the base URL: a further request whose answer carries
    // a token must be added here.
    return path == QLatin1String("/login") || path == QLatin1String("/otp_login");
}

QString LoggerInterceptor::loggedBody(const ApiResponse &response)
{
    QString text;
    if (!response.listBody.isEmpty()) {
        // A list kept by element is logged as it came.
        text = QString::fromUtf8(response.listBody.first(qMin(response.listBody.size(), maxLoggedBody)));
        if (response.listBody.size() <= maxLoggedBody)
            return text;
    } else {
        // Only the part that is logged is serialised.
        boost::json::serializer serializer;
        serializer.reset(&response.data);
        char buffer[maxLoggedBody];
        // read writes at most the buffer's 4096 bytes and returns the part it filled; done() then
        // tells whether the whole value fitted.
        const std::string_view head = serializer.read(buffer, sizeof buffer);
        text = QString::fromUtf8(head.data(), qsizetype(head.size()));
        if (serializer.done())
            return text;
    }
    // A cut inside a multi-byte character leaves a replacement mark at the end; drop it.
    if (text.endsWith(QChar::ReplacementCharacter))
        text.chop(1);
    // bodySize counts the bytes received, which can differ from the length of the re-serialised
    // JSON.
    return text + QStringLiteral("... [cut; the body has %1 bytes]").arg(response.bodySize);
}
