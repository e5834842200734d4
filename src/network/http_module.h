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

struct Request {
    QByteArray method; // "GET" or "POST"
    QUrl url;
    // The address as failure texts may show it: the network layer's own
    // texts can quote the full URL, query included.
    QString logUrl;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Connect: until the request is on its way. Receive: from then on, at
    // most this long between two pieces of the answer.
    std::chrono::milliseconds connectionTimeout{60000};
    std::chrono::milliseconds receiveTimeout{60000};
    // An answer announced or arriving larger than this is refused.
    qint64 maxAnswerBytes = 0;
};

// Why a request has no answer.
struct Failure {
    enum class Kind { ConnectionTimeout, ReceiveTimeout, Cancel, AnswerTooLarge, BadCertificate, ConnectionError, Unknown };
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

struct Module {
    // Every request verifies its peer against the system's trust plus, when
    // the file is named, the certificate authorities in it (development
    // builds only). False when the file holds no certificate.
    bool (*setUp)(const QString &extraCaFile);
    Exchanges *(*create)();
    // A GET of a picture or other small file, with a 60 s transfer timeout;
    // `cached` goes through the process's disk cache of pictures. done gets
    // the body, or nothing when the request fails; it is not called once
    // context is gone.
    void (*fetch)(const QUrl &url, bool cached, QObject *context,
                  std::function<void(std::optional<QByteArray>)> done);
};

} // namespace network

// The library's one entry point.
extern "C" const network::Module *brevaloNetworkModule();
