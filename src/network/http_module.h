#pragma once

// The part of the HTTP client that needs Qt Network, built as a library of
// its own (brevalo_network) that the application loads with its first
// request: Qt Network and the libraries under it (Kerberos, the proxy
// resolver, QCoro's network part) are not loaded when the application
// starts. Only Qt Core types cross this line; the application turns answers
// and failures into its own types.

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

class QObject;

namespace network {

// A request, or a picture fetch, that has not ended this long after it
// started is aborted, so an answer that drips in never holds a page for ever.
inline constexpr std::chrono::milliseconds kDefaultDeadline{180000};

struct Request {
    QByteArray method; // "GET" or "POST"
    QUrl url;
    // The address as failure texts may show it: the network layer's own
    // texts can quote the full URL, query included.
    QString logUrl;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Connect: until the request is on its way. Receive: from then on, at
    // most this long between two pieces of the answer. Deadline: from the
    // start to the last byte, however steadily the answer trickles in.
    std::chrono::milliseconds connectionTimeout{60000};
    std::chrono::milliseconds receiveTimeout{60000};
    std::chrono::milliseconds deadline{kDefaultDeadline};
    // An answer announced or arriving larger than this is refused.
    qint64 maxAnswerBytes = 0;
};

// Why a request has no answer.
struct Failure {
    enum class Kind {
        ConnectionTimeout,
        ReceiveTimeout,
        // The answer was still arriving when the request's deadline passed.
        Deadline,
        Cancel,
        AnswerTooLarge,
        BadCertificate,
        ConnectionError,
        Unknown
    };
    Kind kind = Kind::Unknown;
    QString name;    // the underlying error's name, never a URL or a body
    QString message; // for people
    bool socketError = false;
};

// The status and body of an answer, any status; or the failure.
struct Answer {
    int status = 0;
    QByteArray body;
    std::optional<Failure> failure;
};

// The requests of one client, which it can cancel together.
class Exchanges {
public:
    // Cancels what is still in flight.
    virtual ~Exchanges() = default;
    virtual QCoro::Task<Answer> send(Request request) = 0;
    // Every request in flight ends with a failure of kind Cancel.
    virtual void cancelAll() = 0;
};

struct Fetch {
    QUrl url;
    bool cached = true;
    qint64 maxBytes = 0;
    std::chrono::milliseconds deadline{kDefaultDeadline};
};

struct Module {
    // Every request verifies its peer against the system's trust plus, when
    // the file is named, the certificate authorities in it (development
    // builds only). False when the file holds no certificate.
    bool (*setUp)(const QString &extraCaFile);
    Exchanges *(*create)();
    // A GET of a picture or other small file, with a 60 s transfer timeout
    // and the fetch's deadline; `cached` goes through the process's disk
    // cache of pictures. A body announced or arriving larger than maxBytes
    // is refused (AnswerTooLarge), and that address is not asked for again
    // while the process runs: the same refusal comes back at once. done gets
    // the answer (status 200 and the body) or its failure; it is not called
    // once context is gone.
    void (*fetch)(const Fetch &fetch, QObject *context, std::function<void(Answer)> done);
    // Ends the network work of the process: every request and fetch in
    // flight fails as cancelled, and the network managers go with their
    // threads; from then on a request or fetch fails at once. It runs by
    // itself when the application object ends, whatever still holds a
    // client: a network thread that outlived it would go on (a retry, a
    // host-name lookup) with no application object.
    void (*endAll)();
};

} // namespace network

// The library's one entry point.
extern "C" const network::Module *brevaloNetworkModule();
