#pragma once

// What the HTTP client hands back: an answer, or a failure of a known kind.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <boost/json/value.hpp>

#include <exception>
#include <memory>
#include <optional>
#include <string_view>

// The largest answer a request accepts, in bytes. A larger answer fails the
// request before it is read whole, so a broken or hostile server cannot fill
// the memory. Services that fetch reports or attachments ask for more.
namespace answer_limits {
inline constexpr qint64 standard = qint64(1) << 20; // 1 MB
inline constexpr qint64 userList = qint64(4) << 20; // every user of the tenant
inline constexpr qint64 reports = qint64(32) << 20; // reports and attachments
} // namespace answer_limits

namespace boost::json {
class monotonic_resource;
}

// How an answer that is a JSON list is read (RequestOptions::listAnswer).
enum class ListAnswer {
    // Parsed whole into `data`, as every answer.
    whole,
    // Kept as it came (`ApiResponse::listBody`), its elements parsed one at a
    // time by whoever reads them (json_list_reader::forEachElement): the
    // parsed form of a large list is never held whole. An answer that is not
    // a list is parsed whole.
    byElement,
};

// An answer: its status code and its decoded body (a JSON value; a body that
// is not JSON arrives as a JSON string holding the text; no body as null).
//
// A received body is parsed into an arena of its own (`arena`), which the
// answer and its copies share: `data` takes no reference count per value
// and is let go in a few blocks, without a walk over the tree. So read what
// you keep into records while the answer lives; a copy of a part of `data`
// made with its storage (a plain copy or move) is only good as long as the
// answer is. boost::json::value(part, {}) copies into the default storage.
struct ApiResponse {
    ApiResponse() = default;
    ApiResponse(int statusCode, boost::json::value data, qint64 bodySize = 0);
    ApiResponse(const ApiResponse &other);
    ApiResponse(ApiResponse &&other) noexcept;
    ApiResponse &operator=(const ApiResponse &other);
    ApiResponse &operator=(ApiResponse &&other) noexcept;
    ~ApiResponse();

    // An answer as received: the body decoded as described above, its text
    // values without the direction controls (embeddings, overrides,
    // isolates) they carry, so that no server text shown turns its letters
    // around. Keys stay as sent: a key with a control in it is another key.
    // listAnswer: see ListAnswer.
    static ApiResponse received(int statusCode, const QByteArray &body,
                                ListAnswer listAnswer = ListAnswer::whole);

    int statusCode = 0;
    // Declared before `data`, which is built in it: it outlives the value.
    std::shared_ptr<boost::json::monotonic_resource> arena;
    boost::json::value data;
    // A list answer read by element: its body as received, checked as far
    // as its first byte ('['); `data` is null then. Each element loses its
    // texts' direction controls as it is parsed (dropDirectionControls).
    QByteArray listBody;
    // The size of the body as received, in bytes.
    qint64 bodySize = 0;
};

// Drops the direction controls (string_functions::isDirectionControl) from
// every text value of a value parsed from source, keys left as they are;
// where source cannot hold one, the value is not walked.
void dropDirectionControls(boost::json::value &value, std::string_view source);

// Request options: the headers to send and the largest answer accepted.
struct RequestOptions {
    QList<QPair<QByteArray, QByteArray>> headers;
    qint64 maxAnswerBytes = answer_limits::standard;
    ListAnswer listAnswer = ListAnswer::whole;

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
        // The answer is larger than the request accepts.
        AnswerTooLarge,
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
    // For AnswerTooLarge: the limit that the answer passed, in bytes.
    qint64 answerLimit = 0;
    // For BadResponse: the Authorization header the request carried, so a
    // refusal (status 401) can be matched to the session it refused. Compared
    // only; never shown or logged.
    QByteArray authorization;

private:
    QByteArray _what;
};
