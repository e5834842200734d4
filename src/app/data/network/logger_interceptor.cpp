#include "app/data/network/logger_interceptor.h"

#include <boost/json/serialize.hpp>

void LoggerInterceptor::onRequest(const RequestInfo &request) const
{
    _logger.info(QString::fromLatin1(request.method) + QStringLiteral(" request => ") + request.url);
}

void LoggerInterceptor::onResponse(const RequestInfo &request, const ApiResponse &response) const
{
    QString line = QStringLiteral("StatusCode: ") + QString::number(response.statusCode);
    if (!hidesAnswerBody(request.path))
        line += QStringLiteral(", Data: ") + QString::fromStdString(boost::json::serialize(response.data));
    _logger.debug(line);
}

void LoggerInterceptor::onError(const RequestInfo &request, const RequestError &error) const
{
    _logger.error(QString::fromLatin1(request.method) + QStringLiteral(" request => ") + request.url);
    _logger.debug(QStringLiteral("Error: ") + error.error + QStringLiteral(", Message: ") + error.message);
}

bool LoggerInterceptor::hidesAnswerBody(const QString &path)
{
    return path == QLatin1String("/login") || path == QLatin1String("/otp_login");
}
