#pragma once

#include "ops_server/tls_identity.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>

class QSslServer;
class QSslSocket;

namespace ops {

class AlertDesk;
class DashboardEndpoints;
class TicketDesk;

// One request as the server received it, kept for tests to assert on.
struct RecordedRequest {
    QByteArray method;
    QString path;     // full path, e.g. "/api/mobile-app/ping"
    QString endpoint; // path below the API root, e.g. "/ping"; empty when outside it
    QByteArray rawQuery;
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // First header of that name (case-insensitive), or a null array.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
};

// What the server answers. A stalled reply never answers: the connection stays
// open and silent until the client gives up.
struct Reply {
    int status = 200;
    QByteArray body;
    int delayMs = 0;
    bool stall = false;
    QByteArray contentType = "application/json";
    // When 0 or more: only this many bytes of the body are sent, then the
    // connection closes (the header still announces the whole body).
    qsizetype cutAfter = -1;
    // When false, no Content-Length is sent: the body goes out and the
    // connection closes, so the client learns its size only by reading it.
    bool announceLength = true;
    // When above 0, the body goes out in pieces of this many bytes, one
    // every dripMs (the first at once), as a server that trickles.
    qsizetype dripBytes = 0;
    int dripMs = 0;

    static Reply json(QByteArray body, int status = 200) { return Reply{status, std::move(body)}; }
};

using Handler = std::function<std::optional<Reply>(const RecordedRequest &)>;

// A small HTTPS server on loopback that serves canned answers per endpoint
// from fixture files, with per-test overrides, and records every request.
//
// Answer lookup, for a request to "/api/mobile-app/<endpoint>":
//   1. a handler or reply set for (method, endpoint) by the test,
//   1a. the ticket endpoints, which keep state (see ticket_desk.h),
//   2. fixtures/accounts/<folder>/<endpoint>.<method>.json and .../<endpoint>.json
//      when the request belongs to a demo account (below),
//   3. fixtures/<endpoint>/<name>=<value>.<method>.json or .../<name>=<value>.json
//      for a query item or a top-level entry of a JSON body, the last one
//      sent tried first (so "/space-list?building_id=1&tower_id=4" finds
//      space-list/tower_id=4.json before space-list/building_id=1.json);
//      only values of letters, digits, "_", "-" and "," are looked up,
//   3b. fixtures/<endpoint>/<name>.json whose name lists several parameters the
//      request carries, as "key=value" pairs joined by "+"
//      ("building=2+year=2024"; "day=any" stands for any value but 0 or
//      empty), tried before 3; the file naming the most pairs wins.
//      Parameters are the query's items and the scalar members of a JSON
//      object body.
//   4. fixtures/<endpoint>.<method in lower case>.json,
//   5. fixtures/<endpoint>.json,
//   6. 404 with {"status":false,"message":"Not found"}.
// The answers of 2 to 5 of a few reports are then fitted to the request's
// months, years and space (report_variants.h).
// "{origin}" in a fixture reads "https://localhost:<port>", and "{query:<name>}"
// the request's query value of that name when it is made of letters, digits,
// "_", "-" and "," (so one fixture can answer for any date it is asked for).
// Before 3, the alert desk (alert_desk.h) and the dashboard endpoints
// (dashboard_endpoints.h) answer their endpoints with state of their own.
//
// Demo accounts: fixtures/accounts/accounts.json lists {"email", "folder",
// "access_token"}. A sign-in whose "username" is the e-mail, and every
// request that carries that access token, is answered from the account's
// folder first. Every other request gets the main fixtures.
//
// Pictures: GET "/assets/<path>" serves fixtures/assets/<path> (PNG, JPEG, SVG).
// Alerts: the alert endpoints are answered by an AlertDesk (alert_desk.h)
// from the fixtures, after a test's own handler or reply.
class OpsServer : public QObject {
    Q_OBJECT
public:
    static constexpr const char *kApiRoot = "/api/mobile-app";

    explicit OpsServer(QObject *parent = nullptr);
    OpsServer(TlsIdentity identity, QObject *parent = nullptr);
    ~OpsServer() override;

    bool start(quint16 port = 0, const QHostAddress &address = QHostAddress::LocalHost);
    void stop();
    quint16 port() const;
    // "localhost:<port>", what a user types as the host name.
    QString host() const;
    const TlsIdentity &identity() const { return _identity; }

    // Files in this folder take precedence over the built-in fixtures.
    void setFixtureDir(const QString &dir) { _fixtureDir = dir; }

    void setReply(const QByteArray &method, const QString &endpoint, const Reply &reply);
    // endpoint is the path below the API root, or a full path outside it
    // ("/assets/logos/big.png") to answer a picture in place of its file.
    void setHandler(const QByteArray &method, const QString &endpoint, Handler handler);
    // Runs over every answer before it is sent (e.g. to lengthen every name
    // in every answer); cleared with the other overrides.
    using AnswerFilter = std::function<void(const RecordedRequest &, Reply &)>;
    void setAnswerFilter(AnswerFilter filter) { _answerFilter = std::move(filter); }
    // Also releases the answers held.
    void clearOverrides();
    // Answers to the endpoint (named as setHandler names it) wait, each on
    // its connection, until releaseAnswers(): a test looks at what shows
    // while a request is under way without racing a delay. An answer held
    // is not sent, and not counted as sent.
    void holdAnswers(const QString &endpoint);
    // Sends the answers held for the endpoint, in the order asked, without
    // their delays, and answers the endpoint at once from then on.
    void releaseAnswers(const QString &endpoint);
    int heldAnswers(const QString &endpoint) const;
    // Forgets what requests changed in the ticket endpoints' state.
    void resetTickets();

    QList<RecordedRequest> requests() const { return _requests; }
    QList<RecordedRequest> requestsTo(const QString &endpoint) const;
    // How many answers to requests of the endpoint have been written out
    // (a delayed answer counts once its delay has passed; a stalled one never).
    int answersSentTo(const QString &endpoint) const { return _answersSent.value(endpoint); }
    // The same over every endpoint.
    int answersSent() const
    {
        int sent = 0;
        for (int count : _answersSent)
            sent += count;
        return sent;
    }
    void clearRequests()
    {
        _requests.clear();
        _answersSent.clear();
    }

    // The fixture for an endpoint, as served without overrides; account is
    // a demo account's folder, or empty for the main fixtures.
    QByteArray fixture(const QString &endpoint, const QByteArray &method = "GET",
                       const QString &account = QString()) const;
    // The demo account's folder that a request belongs to, or empty.
    QString accountOf(const RecordedRequest &request) const;

signals:
    void requestReceived(const ops::RecordedRequest &request);
    // The answer to the request has been written out.
    void answerSent(const ops::RecordedRequest &request, int status);

private:
    struct Connection;
    void onNewConnection();
    void processBuffer(QSslSocket *socket);
    Reply answer(const RecordedRequest &request);
    Reply asset(const RecordedRequest &request) const;
    QByteArray readFixtureFile(const QString &name) const;
    // The fixture of step 3, or a null array.
    QByteArray keyedFixture(const RecordedRequest &request, const QString &account) const;
    static QByteArray withQueryValues(QByteArray body, const RecordedRequest &request);
    QByteArray variantFixture(const RecordedRequest &request) const;
    static QHash<QString, QString> parameters(const RecordedRequest &request);
    void send(QSslSocket *socket, const Reply &reply);
    // The rest of a dripping body, one piece per tick; then the next request.
    void drip(QSslSocket *socket, const Reply &reply, qsizetype from);
    // send, then counts the answer and tells.
    void sendAnswer(QSslSocket *socket, const RecordedRequest &request, const Reply &reply);
    // The endpoint below the API root, else the full path.
    static QString routeOf(const RecordedRequest &request);

    struct HeldAnswer {
        QPointer<QSslSocket> socket;
        RecordedRequest request;
        Reply reply;
    };

    TlsIdentity _identity;
    std::unique_ptr<TicketDesk> _tickets;
    QSslServer *_server = nullptr;
    QString _fixtureDir;
    QHash<QString, Handler> _handlers;
    AnswerFilter _answerFilter;
    QList<RecordedRequest> _requests;
    QHash<QString, int> _answersSent;
    QHash<QSslSocket *, QByteArray> _buffers;
    QHash<QSslSocket *, bool> _busy;
    QSet<QString> _holding;
    QList<HeldAnswer> _held;
    std::unique_ptr<AlertDesk> _alerts;
    std::unique_ptr<DashboardEndpoints> _dashboards;
};

} // namespace ops
