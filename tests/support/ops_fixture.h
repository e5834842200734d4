#pragma once

#include "ops_server/ops_server.h"

#include <QNetworkReply>
#include <QString>

#include <functional>

namespace testsupport {

// Starts the local operations server on a random loopback port and makes the
// client trust its CA for the life of the fixture.
class OpsFixture {
public:
    OpsFixture();
    ~OpsFixture();
    OpsFixture(const OpsFixture &) = delete;
    OpsFixture &operator=(const OpsFixture &) = delete;

    ops::OpsServer server;
    QString host() const { return server.host(); }
    // "https://localhost:<port>/api/mobile-app"
    QString baseUrl() const;
};

// Waits (running the event loop) until the reply finishes or timeoutMs pass.
bool waitForReply(QNetworkReply *reply, int timeoutMs = 10000);

// Waits until the server has written out its answer to every request to the
// endpoint it received (at least one), and the client has handed every answer
// to its caller, late ones included: for the application's HTTP client
// (MyApiClient) its requests in flight are none, for a bare
// QNetworkAccessManager every reply below it has finished. Use it instead of
// sleeping until a slow answer "has arrived by now". A null client checks the
// server's side only. False when timeoutMs pass first.
[[nodiscard]] bool waitForAnswers(const ops::OpsServer &server, const QString &endpoint,
                                  const QObject *client, int timeoutMs = 10000);
// The same for every request the server received, whatever its endpoint.
[[nodiscard]] bool waitForAllAnswers(const ops::OpsServer &server, const QObject *client,
                                     int timeoutMs = 10000);

// Runs action once every earlier answer is in, and tells whether it asked
// the server nothing: the application's client (MyApiClient) has no request
// under way when the action returns, and the server got none once every
// answer is in again. For an action whose requests, had it made any, start
// within it: the client counts a request from the call that makes it, and
// the coroutines that lead to it run until they await its answer.
[[nodiscard]] bool asksNothing(const ops::OpsServer &server, const QObject *client,
                               const std::function<void()> &action);

} // namespace testsupport
