#pragma once

// The shared HTTP client: requests against the server's base URL, JSON
// answers, statuses 200-299 accepted, our own connect and receive timers so
// that each failure kind has its own message, one logging interceptor. The
// receive timer restarts with every piece of an answer, so each request also
// has an overall deadline (network::kDefaultDeadline); passing it fails the
// request as a receive time-out.

#include "app/data/network/api_response.h"
#include "app/data/network/logger_interceptor.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <boost/json/object.hpp>

#include <chrono>
#include <memory>

namespace network {
class Exchanges;
}

class MyApiClient : public QObject {
    Q_OBJECT
    // Read by the tests' waits through the meta-object (their support library
    // does not link the application).
    Q_PROPERTY(int requestsInFlight READ requestsInFlight)
    Q_PROPERTY(int requestsStarted READ requestsStarted)
public:
    static constexpr std::chrono::milliseconds defaultTimeout{60000};
    // Answers from this size on are parsed off the UI thread, so that a
    // large one does not hold the window.
    static constexpr qsizetype kReadOffUiThreadBytes = 256 << 10;

    explicit MyApiClient(std::chrono::milliseconds connectionTimeout = defaultTimeout,
                         std::chrono::milliseconds receiveTimeout = defaultTimeout,
                         QObject *parent = nullptr);
    ~MyApiClient() override;

    // GET base URL + path with the options' headers and the query parameters
    // (strings, numbers and booleans; a list repeats its key; null is left out).
    QCoro::Task<ApiResponse> get(QString path, RequestOptions options = {}, boost::json::object query = {});
    // POST the body as JSON to base URL + path.
    QCoro::Task<ApiResponse> post(QString path, boost::json::value body, RequestOptions options = {});

    // An answer's body read as every request reads it (ApiResponse::received),
    // a large one off the UI thread (dropped there when the client is
    // destroyed meanwhile).
    QCoro::Task<ApiResponse> read(int statusCode, QByteArray body, ListAnswer listAnswer = ListAnswer::whole);

    // Points the client at static_storage_functions::gBaseUrl.
    void updateBaseUrl();
    QUrl baseUrl() const { return _baseUrl; }

    // Cancels every request in flight; each fails with kind Cancel.
    void cancelAll();

    // Requests whose answer or failure has not yet been handed to the caller.
    // It drops just before the caller resumes with the answer, in the same
    // pass of the event loop: once a wait that runs the loop sees 0, every
    // answer the client has received has been taken in.
    int requestsInFlight() const { return _requestsInFlight; }
    // Every request asked of the client so far, counted where the interceptor
    // sees it: also one that fails before it reaches the network (the
    // network library missing), which never shows in requestsInFlight
    // between two turns of the event loop.
    int requestsStarted() const { return _requestsStarted; }

    std::chrono::milliseconds connectionTimeout() const { return _connectionTimeout; }
    std::chrono::milliseconds receiveTimeout() const { return _receiveTimeout; }
    // From a request's start to the last byte of its answer, at most this long.
    std::chrono::milliseconds deadline() const { return _deadline; }
    void setDeadline(std::chrono::milliseconds deadline) { _deadline = deadline; }

private:
    QCoro::Task<ApiResponse> send(QByteArray method, QString path, QByteArray query, RequestOptions options,
                                  QByteArray body);

    // Made with the first request: the network library loads then.
    std::unique_ptr<network::Exchanges> _exchanges;
    QUrl _baseUrl;
    std::chrono::milliseconds _connectionTimeout;
    std::chrono::milliseconds _receiveTimeout;
    std::chrono::milliseconds _deadline;
    LoggerInterceptor _interceptor;
    int _requestsInFlight = 0;
    int _requestsStarted = 0;
};
