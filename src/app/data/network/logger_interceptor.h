#pragma once

// One log line per request, answer and failure. Never a header, a request
// body, a password, a token or a one-time code: the answers to the sign-in
// and one-time-code requests (which carry the token) are logged without body.

#include "app/data/network/api_response.h"
#include "app/data/network/console_logger.h"

#include <QByteArray>
#include <QString>

// What the interceptor sees of a request.
struct RequestInfo {
    QByteArray method; // upper case
    QString url;       // base URL and path, without the query
    QString path;
};

class LoggerInterceptor {
public:
    void onRequest(const RequestInfo &request) const;
    void onResponse(const RequestInfo &request, const ApiResponse &response) const;
    void onError(const RequestInfo &request, const RequestError &error) const;

    // Paths whose answer bodies are not logged.
    static bool hidesAnswerBody(const QString &path);

    // At most this much of an answer body reaches the log; a longer one is
    // cut and followed by its size.
    static constexpr qsizetype maxLoggedBody = 4096;
    // The body as logged: the JSON text, cut after maxLoggedBody characters.
    static QString loggedBody(const ApiResponse &response);

private:
    ConsoleLogger _logger;
};
