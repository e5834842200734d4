#pragma once

// What the HTTP client hands back: an answer, or a failure of a known kind.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <boost/json/value.hpp>

#include <exception>
#include <optional>

// An answer: its status code and its decoded body (a JSON value; a body that
// is not JSON arrives as a JSON string holding the text; no body as null).
struct ApiResponse {
    int statusCode = 0;
    boost::json::value data;
};

// Request options: the headers to send.
struct RequestOptions {
    QList<QPair<QByteArray, QByteArray>> headers;

    QByteArray header(const QByteArray &name) const
    {
        for (const auto &[key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return {};
    }
};

// A failed request, as the HTTP client reports it.
class RequestError : public std::exception {
public:
    enum class Kind {
        ConnectionTimeout,
        SendTimeout,
        ReceiveTimeout,
        BadCertificate,
        BadResponse,
        Cancel,
        ConnectionError,
        Unknown,
    };

    RequestError(Kind kind, QString error, QString message,
                 std::optional<ApiResponse> response = std::nullopt, bool socketError = false)
        : kind(kind), response(std::move(response)), error(std::move(error)), message(std::move(message)),
          socketError(socketError), _what(this->message.toUtf8())
    {
    }

    const char *what() const noexcept override { return _what.constData(); }

    Kind kind;
    // The answer, for a failure of kind BadResponse.
    std::optional<ApiResponse> response;
    // The underlying error (a name, never a URL with its query or a body).
    QString error;
    QString message;
    // The failure came from the socket below HTTP (a dropped connection).
    bool socketError;

private:
    QByteArray _what;
};
