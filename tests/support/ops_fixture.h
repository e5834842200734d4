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
// server's side only. The app's worker has handed back every work by then,
// and a whole turn of the event loop after that (the calls queued by then,
// and those they queue) started no request and got no answer: a request that
// an answer's reader or a queued call starts a turn later is waited for too.
// False when timeoutMs pass first.
[[nodiscard]] bool waitForAnswers(const ops::OpsServer &server, const QString &endpoint,
                                  const QObject *client, int timeoutMs = 10000);
// The same for every request the server received, whatever its endpoint.
[[nodiscard]] bool waitForAllAnswers(const ops::OpsServer &server, const QObject *client,
                                     int timeoutMs = 10000);

// Runs action once every earlier answer is in, and tells whether it asked
// nothing: the application's client (MyApiClient) was asked for no request
// (counted where its interceptor sees a request, so one that fails before it
// reaches the network counts too), and the server got none, once the client
// has come to rest as waitForAllAnswers waits for it: the works the action
// left on the worker handed back, the calls it queued run, and what they
// started answered. A request started after a timer with a delay of its own
// is the test's to wait for.
[[nodiscard]] bool asksNothing(const ops::OpsServer &server, const QObject *client,
                               const std::function<void()> &action);

} // namespace testsupport
