/*
 * Runs a small HTTP server over TLS that records requests and answers them from handlers, endpoint
 * desks or fixture files. Bytes from a socket gather in _buffers; processBuffer() cuts complete
 * requests from them, has answer() choose the reply, and sends it at once, later or when released.
 * _busy blocks a connection while its answer is outstanding, so replies leave in the order of the
 * requests. A socket's entry in _buffers also shows that it is still connected, which delayed work
 * checks before touching it.
 */
#include "ops_server/ops_server.h"

#include "ops_server/report_variants.h"

#include "ops_server/alert_desk.h"
#include "ops_server/dashboard_endpoints.h"
#include "ops_server/ticket_desk.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace ops {
namespace {

// The method is put in upper case, so handlers set for "get" and "GET" share one entry, such as
// "GET /login".
QString key(const QByteArray &method, const QString &endpoint)
{
    return QString::fromLatin1(method.toUpper()) + QLatin1Char(' ') + endpoint;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    default:
        return "Status";
    }
}

// Parses one complete request at the front of buffer; returns false when more
// bytes are needed. consumed tells how many bytes it took.
bool parseRequest(const QByteArray &buffer, RecordedRequest &out, qsizetype &consumed)
{
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() removes.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    // value() gives an empty array for a part that is missing, so a broken request line yields an
    // empty method or path instead of an index error.
    out.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    const qsizetype q = target.indexOf('?');
    // Decoded after the cut at '?', so an encoded question mark stays part of the path.
    out.path = QString::fromUtf8(QByteArray::fromPercentEncoding(q < 0 ? target : target.left(q)));
    out.rawQuery = q < 0 ? QByteArray() : target.mid(q + 1);
    out.query = QUrlQuery(QString::fromUtf8(out.rawQuery));
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        out.headers.append({name, value});
        if (name.compare("content-length", Qt::CaseInsensitive) == 0)
            contentLength = value.toLongLong();
    }
    // The blank line takes 4 bytes. With headers ending at 120 and a length of 30, the body starts
    // at 124 and 154 bytes are consumed.
    const qsizetype bodyStart = headerEnd + 4;
    // The body is still arriving. The caller drops the half-filled request and parses again from
    // the start when more bytes come.
    if (buffer.size() < bodyStart + contentLength)
        return false;
    out.body = buffer.mid(bodyStart, contentLength);
    consumed = bodyStart + contentLength;
    const QString root = QString::fromLatin1(OpsServer::kApiRoot);
    // Empty for a path outside the API root, which is how answer() and routeOf() tell the two
    // apart.
    out.endpoint = out.path.startsWith(root) ? out.path.mid(root.size()) : QString();
    return true;
}

} // namespace

// Gives the first header of that name, ignoring case. An absent header and an empty one look alike
// here; hasHeader() tells them apart.
QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &[n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

OpsServer::OpsServer(QObject *parent) : OpsServer(TlsIdentity::generate(), parent) {}

// The desks read fixtures through these lambdas when requests arrive, so a fixture folder set
// after construction still counts.
OpsServer::OpsServer(TlsIdentity identity, QObject *parent)
    : QObject(parent), _identity(std::move(identity)),
      _alerts(std::make_unique<AlertDesk>(
          [this](const QString &endpoint, const QString &account) {
              return fixture(endpoint, "GET", account);
          },
          [this](const QString &name) { return readFixtureFile(name); })),
      _dashboards(
          std::make_unique<DashboardEndpoints>([this](const QString &name) { return readFixtureFile(name); }))
{
    resetTickets();
}

// Puts a new desk in place of the old one; the alert and dashboard desks keep their state.
void OpsServer::resetTickets()
{
    _tickets = std::make_unique<TicketDesk>([this](const QString &name) { return readFixtureFile(name); });
}

OpsServer::~OpsServer()
{
    // Done here while the members still exist, because the disconnect handlers use _buffers and
    // _busy.
    stop();
}

bool OpsServer::start(quint16 port, const QHostAddress &address)
{
    // Calling start() on a running server drops its connections and opens a new listener.
    stop();
    _server = new QSslServer(this);
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(_identity.certificate);
    config.setPrivateKey(_identity.key);
    config.setPeerVerifyMode(QSslSocket::VerifyNone); // clients are not asked for certificates
    _server->setSslConfiguration(config);
    // QSslServer queues a connection once its handshake is done, so the sockets handed over are
    // already encrypted.
    connect(_server, &QTcpServer::pendingConnectionAvailable, this, &OpsServer::onNewConnection);
    return _server->listen(address, port);
}

void OpsServer::stop()
{
    if (!_server)
        return;
    _server->close();
    // keys() is a copy, needed because abort() can run the disconnect handler, which removes the
    // socket from _buffers during the loop.
    for (QSslSocket *socket : _buffers.keys())
        socket->abort();
    _buffers.clear();
    _busy.clear();
    _held.clear();
    // The sockets are children of the server and go with it, so the tables that use them as keys
    // are emptied first.
    delete _server;
    _server = nullptr;
}

quint16 OpsServer::port() const
{
    return _server ? _server->serverPort() : 0;
}

QString OpsServer::host() const
{
    return QStringLiteral("localhost:%1").arg(port());
}

void OpsServer::setReply(const QByteArray &method, const QString &endpoint, const Reply &reply)
{
    setHandler(method, endpoint, [reply](const RecordedRequest &) { return reply; });
}

// Replaces an earlier handler for the same method and path. A handler may return nothing, and
// answer() then carries on as if there were none.
void OpsServer::setHandler(const QByteArray &method, const QString &endpoint, Handler handler)
{
    _handlers.insert(key(method, endpoint), std::move(handler));
}

void OpsServer::clearOverrides()
{
    _handlers.clear();
    _answerFilter = nullptr;
    // Loops over a copy, since releaseAnswers() removes the endpoint from _holding.
    for (const QString &endpoint : QSet<QString>(_holding))
        releaseAnswers(endpoint);
}

// Holding delays the sending alone: requests are still recorded, and their replies are worked out
// on arrival.
void OpsServer::holdAnswers(const QString &endpoint)
{
    _holding.insert(endpoint);
}

void OpsServer::releaseAnswers(const QString &endpoint)
{
    _holding.remove(endpoint);
    // Sending may take the next request of a connection, which may be held again.
    const QList<HeldAnswer> held = std::exchange(_held, {});
    for (const HeldAnswer &answer : held) {
        // Answers for other routes go back on the list in their old order.
        if (routeOf(answer.request) != endpoint) {
            _held.append(answer);
            continue;
        }
        if (!answer.socket || !_buffers.contains(answer.socket.data()))
            continue; // the client has gone
        // Cleared before sending, because a dripped reply sets it again. processBuffer() then
        // takes up requests that waited in the buffer, or returns at once if the connection is
        // busy again.
        _busy[answer.socket.data()] = false;
        sendAnswer(answer.socket.data(), answer.request, answer.reply);
        processBuffer(answer.socket.data());
    }
}

int OpsServer::heldAnswers(const QString &endpoint) const
{
    return int(std::count_if(_held.begin(), _held.end(), [&endpoint](const HeldAnswer &answer) {
        return routeOf(answer.request) == endpoint;
    }));
}

// API requests go by their endpoint and others by their full path, so answers for a path such as
// "/assets/logo.png" can be held too.
QString OpsServer::routeOf(const RecordedRequest &request)
{
    return request.endpoint.isEmpty() ? request.path : request.endpoint;
}

QList<RecordedRequest> OpsServer::requestsTo(const QString &endpoint) const
{
    QList<RecordedRequest> result;
    for (const RecordedRequest &r : _requests)
        if (r.endpoint == endpoint)
            result.append(r);
    return result;
}

QByteArray OpsServer::readFixtureFile(const QString &name) const
{
    // Fixture names never climb out of the fixture folders.
    if (name.contains(QLatin1String("..")) || name.contains(QLatin1Char('\\')))
        return {};
    // The folder set by the user is searched before the built-in resources, so a file there hides
    // the built-in one of the same name. If neither has it, the null result tells the callers that
    // nothing was found.
    QStringList dirs;
    if (!_fixtureDir.isEmpty())
        dirs << _fixtureDir;
    dirs << QStringLiteral(":/ops/fixtures");
    for (const QString &dir : dirs) {
        QFile file(dir + QLatin1Char('/') + name);
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    return {};
}

QByteArray OpsServer::fixture(const QString &endpoint, const QByteArray &method, const QString &account) const
{
    const QString base = endpoint.startsWith(QLatin1Char('/')) ? endpoint.mid(1) : endpoint;
    // The account table and the pictures are not answers of the API.
    if (base.isEmpty() || base.startsWith(QLatin1String("accounts/")) ||
        base.startsWith(QLatin1String("assets/")))
        return {};
    // The file for the method comes before the general one: a GET of /login tries login.get.json,
    // then login.json.
    const QStringList names = {base + QLatin1Char('.') + QString::fromLatin1(method.toLower()) +
                                   QStringLiteral(".json"),
                               base + QStringLiteral(".json")};
    QStringList folders;
    if (!account.isEmpty())
        folders << QStringLiteral("accounts/") + account + QLatin1Char('/');
    folders << QString();
    // Folders form the outer loop, so an account's general file wins over a shared file for the
    // method.
    for (const QString &folder : folders) {
        for (const QString &name : names) {
            QByteArray body = readFixtureFile(folder + name);
            if (!body.isNull())
                return body.replace("{origin}", "https://" + host().toUtf8());
        }
    }
    return {};
}

QByteArray OpsServer::withQueryValues(QByteArray body, const RecordedRequest &request)
{
    // The values land inside JSON text, where a quote or backslash could break it. Other values
    // are skipped and their placeholder stays: page=3 turns "{query:page}" into 3, but page="3"
    // does not.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_,-]*$"));
    for (const auto &[name, value] : request.query.queryItems(QUrl::FullyDecoded))
        if (plain.match(value).hasMatch())
            body.replace("{query:" + name.toUtf8() + '}', value.toUtf8());
    return body;
}

// Looks for a fixture named after one request item, the last one sent first. For
// /report?type=2&id=5 it tries report/id=5 and then report/type=2, each with the method and
// account rules of fixture().
QByteArray OpsServer::keyedFixture(const RecordedRequest &request, const QString &account) const
{
    // The items in the order sent: the query's, then a JSON body's by their place in the text.
    QList<QPair<QString, QString>> items;
    for (const auto &[name, value] : request.query.queryItems(QUrl::FullyDecoded))
        items.append({name, value});
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    QList<QPair<qsizetype, QPair<QString, QString>>> placed;
    for (auto it = body.begin(); it != body.end(); ++it) {
        QString value;
        if (it.value().isString())
            value = it.value().toString();
        else if (it.value().isDouble())
            value = QString::number(it.value().toInteger());
        else
            continue;
        // QJsonObject iterates in key order, not in the order sent, so the position of the quoted
        // key in the raw body is kept for sorting.
        placed.append({request.body.indexOf('"' + it.key().toUtf8() + '"'), {it.key(), value}});
    }
    std::sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &entry : placed)
        items.append(entry.second);

    // Both parts become a file name, so they may not be empty or contain slashes or dots.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_,-]+$"));
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        if (!plain.match(it->first).hasMatch() || !plain.match(it->second).hasMatch())
            continue;
        const QByteArray found =
            fixture(request.endpoint + QLatin1Char('/') + it->first + QLatin1Char('=') + it->second,
                    request.method, account);
        if (!found.isNull())
            return found;
    }
    return {};
}

// Returns the folder of the demo account a request belongs to, or an empty string for the main
// one. The sign-in request is matched by the user name in its body, others by their bearer token;
// without a match, or without an account table, the main account answers.
QString OpsServer::accountOf(const RecordedRequest &request) const
{
    const QJsonArray accounts =
        QJsonDocument::fromJson(readFixtureFile(QStringLiteral("accounts/accounts.json"))).array();
    if (accounts.isEmpty())
        return {};
    QString email;
    if (request.endpoint == QLatin1String("/login"))
        email = QJsonDocument::fromJson(request.body).object().value(QLatin1String("username")).toString();
    const QByteArray authorization = request.header("Authorization");
    const QByteArray token = authorization.startsWith("Bearer ") ? authorization.mid(7) : QByteArray();
    for (const QJsonValue &entry : accounts) {
        const QJsonObject account = entry.toObject();
        const QString folder = account.value(QLatin1String("folder")).toString();
        // The folder becomes part of a path, so entries that are not a plain name are passed over.
        if (folder.isEmpty() || folder.contains(QLatin1Char('/')) || folder.contains(QLatin1String("..")))
            continue;
        if (!email.isEmpty() && email.trimmed().compare(account.value(QLatin1String("email")).toString(),
                                                        Qt::CaseInsensitive) == 0)
            return folder;
        if (!token.isEmpty() && token == account.value(QLatin1String("access_token")).toString().toUtf8())
            return folder;
    }
    return {};
}

Reply OpsServer::asset(const RecordedRequest &request) const
{
    const QString name = request.path.mid(1); // "assets/..."
    QByteArray type;
    if (name.endsWith(QLatin1String(".png")))
        type = "image/png";
    else if (name.endsWith(QLatin1String(".svg")))
        type = "image/svg+xml";
    else if (name.endsWith(QLatin1String(".jpg")) || name.endsWith(QLatin1String(".jpeg")))
        type = "image/jpeg";
    // An extension without a known type is treated like a missing file and ends in the same 404.
    const QByteArray body = type.isEmpty() ? QByteArray() : readFixtureFile(name);
    if (request.method != "GET" || body.isNull())
        return Reply::json(R"({"status":false,"message":"Not found"})", 404);
    Reply reply{200, body};
    reply.contentType = type;
    return reply;
}

void OpsServer::onNewConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied here.
    while (_server && _server->hasPendingConnections()) {
        auto *socket = qobject_cast<QSslSocket *>(_server->nextPendingConnection());
        if (!socket)
            continue;
        _buffers.insert(socket, {});
        connect(socket, &QSslSocket::readyRead, this, [this, socket] {
            _buffers[socket].append(socket->readAll());
            processBuffer(socket);
        });
        // Held or delayed answers for this socket are not removed here; they find its buffer gone
        // and are dropped when their turn comes.
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            _buffers.remove(socket);
            _busy.remove(socket);
            // Deletion waits for the event loop because this runs inside a signal of the socket
            // itself.
            socket->deleteLater();
        });
    }
}

// Handles complete requests until the bytes run out or an answer has to wait. Requests sent ahead
// on the same connection stay in the buffer meanwhile. If a socket disconnects while being
// answered, its buffer reads as empty and the loop ends.
void OpsServer::processBuffer(QSslSocket *socket)
{
    while (!_busy.value(socket)) {
        RecordedRequest request;
        qsizetype consumed = 0;
        if (!parseRequest(_buffers.value(socket), request, consumed))
            return;
        _buffers[socket].remove(0, consumed);
        _requests.append(request);
        emit requestReceived(request);
        Reply reply = answer(request);
        // Runs on the finished reply, whatever its source, and may change it before the stall,
        // hold and delay checks below.
        if (_answerFilter)
            _answerFilter(request, reply);
        // No reply is sent and nothing clears the flag, so the connection stays silent until it
        // closes.
        if (reply.stall) {
            _busy[socket] = true;
            return;
        }
        if (_holding.contains(routeOf(request))) {
            _busy[socket] = true;
            _held.append({socket, request, reply});
            return;
        }
        if (reply.delayMs <= 0) {
            sendAnswer(socket, request, reply);
            continue;
        }
        _busy[socket] = true;
        // The pointer turns null when the socket is deleted; the look in _buffers also covers one
        // that has disconnected but still awaits deletion.
        QPointer<QSslSocket> guard(socket);
        QTimer::singleShot(reply.delayMs, this, [this, guard, request, reply] {
            if (!guard || !_buffers.contains(guard.data()))
                return;
            _busy[guard.data()] = false;
            sendAnswer(guard.data(), request, reply);
            processBuffer(guard.data());
        });
        return;
    }
}

// Gathers query items and body members in one table. Body members go in last and replace a query
// item of the same name; null, arrays and nested objects are left out.
QHash<QString, QString> OpsServer::parameters(const RecordedRequest &request)
{
    QHash<QString, QString> values;
    for (const auto &[key, value] : request.query.queryItems(QUrl::FullyDecoded))
        values.insert(key, value);
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    for (auto member = body.begin(); member != body.end(); ++member) {
        const QJsonValue value = member.value();
        if (value.isDouble())
            values.insert(member.key(), QString::number(qint64(value.toDouble())));
        else if (value.isString())
            values.insert(member.key(), value.toString());
        else if (value.isBool())
            values.insert(member.key(), value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
    }
    return values;
}

// Picks a fixture whose file name lists several conditions, such as type=2+from=any.json in the
// endpoint's folder. All pairs must hold, and "any" accepts a value that is neither empty nor "0".
// The first folder with a match decides, even if the built-in one has a more specific file.
QByteArray OpsServer::variantFixture(const RecordedRequest &request) const
{
    const QString base = request.endpoint.mid(1);
    if (base.isEmpty() || base.contains(QLatin1String("..")) || base.startsWith(QLatin1String("accounts")) ||
        base.startsWith(QLatin1String("assets")))
        return {};
    QStringList dirs;
    if (!_fixtureDir.isEmpty())
        dirs << _fixtureDir;
    dirs << QStringLiteral(":/ops/fixtures");
    const QHash<QString, QString> values = parameters(request);
    for (const QString &dir : dirs) {
        const QStringList names = QDir(dir + QLatin1Char('/') + base)
                                      .entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        QString best;
        int bestCount = 0;
        for (const QString &name : names) {
            // Cuts off ".json" before splitting.
            const QStringList pairs = name.chopped(5).split(QLatin1Char('+'), Qt::SkipEmptyParts);
            // A single "name=value" is the keyed look-up's; this one takes
            // several pairs, or "any".
            bool matches =
                pairs.size() > 1 || (pairs.size() == 1 && pairs.first().endsWith(QLatin1String("=any")));
            for (const QString &pair : pairs) {
                const QString key = pair.section(QLatin1Char('='), 0, 0);
                const QString wanted = pair.section(QLatin1Char('='), 1);
                const auto found = values.constFind(key);
                if (found == values.constEnd() || (wanted != QLatin1String("any") && *found != wanted) ||
                    (wanted == QLatin1String("any") && (found->isEmpty() || *found == QLatin1String("0"))))
                    matches = false;
            }
            // The file with the most pairs wins; among equals the first by name stays, as the
            // comparison is strict.
            if (matches && pairs.size() > bestCount) {
                best = name;
                bestCount = int(pairs.size());
            }
        }
        if (!best.isEmpty())
            return readFixtureFile(base + QLatin1Char('/') + best)
                .replace("{origin}", "https://" + host().toUtf8());
    }
    return {};
}

// Tries the sources in a fixed order: a handler set for the route, then assets or a 404 outside
// the API, the alert, dashboard and ticket desks, and last the fixture files. A source that
// returns nothing passes the request on, so an earlier one hides those after it.
Reply OpsServer::answer(const RecordedRequest &request)
{
    if (request.endpoint.isEmpty()) {
        const auto handler = _handlers.constFind(key(request.method, request.path));
        if (handler != _handlers.constEnd()) {
            if (std::optional<Reply> reply = (*handler)(request))
                return *reply;
        }
    }
    if (request.endpoint.isEmpty() && request.path.startsWith(QLatin1String("/assets/")))
        return asset(request);
    if (request.endpoint.isEmpty())
        return Reply::json(R"({"status":false,"message":"Not found"})", 404);
    const auto handler = _handlers.constFind(key(request.method, request.endpoint));
    if (handler != _handlers.constEnd()) {
        if (std::optional<Reply> reply = (*handler)(request))
            return *reply;
    }
    const QString account = accountOf(request);
    if (std::optional<Reply> reply = _alerts->answer(request, account))
        return *reply;
    if (std::optional<Reply> reply = _dashboards->answer(request, account))
        return *reply;
    // The sign-in answer gives the account's zone; the server writes its times in it.
    const int zone = TicketDesk::serves(request.endpoint)
                         ? QJsonDocument::fromJson(fixture(QStringLiteral("/login"), "POST", account))
                               .object()
                               .value("user_timezone")
                               .toInt(240)
                         : 240;
    if (std::optional<Reply> reply = _tickets->answer(request, zone))
        return *reply;
    QByteArray body;
    const QString base = request.endpoint.mid(1);
    const QString accountFolder = QStringLiteral("accounts/") + account + QLatin1Char('/');
    // Variant fixtures are shared between accounts, so they are skipped when the account has a
    // file of its own, which would otherwise be hidden by them.
    const bool accountAnswers =
        !account.isEmpty() &&
        (!readFixtureFile(accountFolder + base + QLatin1Char('.') +
                          QString::fromLatin1(request.method.toLower()) + QStringLiteral(".json"))
              .isNull() ||
         !readFixtureFile(accountFolder + base + QStringLiteral(".json")).isNull());
    if (!accountAnswers)
        body = variantFixture(request);
    // Null means not found yet, so the look-up goes from the most specific file to the plain one.
    if (body.isNull())
        body = keyedFixture(request, account);
    if (body.isNull())
        body = fixture(request.endpoint, request.method, account);
    if (!body.isNull())
        return Reply::json(
            withQueryValues(report_variants::fit(request.endpoint, parameters(request), body), request));
    return Reply::json(R"({"status":false,"message":"Not found"})", 404);
}

void OpsServer::sendAnswer(QSslSocket *socket, const RecordedRequest &request, const Reply &reply)
{
    // For a dripped reply this returns after the first piece, so the count and the signal can come
    // before the whole body has gone out.
    send(socket, reply);
    ++_answersSent[request.endpoint];
    emit answerSent(request, reply.status);
}

void OpsServer::send(QSslSocket *socket, const Reply &reply)
{
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    if (reply.announceLength) {
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        out += "Connection: keep-alive\r\n\r\n";
    } else {
        // Without a length the client can tell the end of the body only by the connection closing,
        // which the branches below bring about.
        out += "Connection: close\r\n\r\n";
    }
    // Comes first, so a dripped reply ignores cutAfter. The busy flag keeps a later reply from
    // landing between the pieces.
    if (reply.dripBytes > 0) {
        socket->write(out);
        _busy[socket] = true;
        drip(socket, reply, 0);
        return;
    }
    if (!reply.announceLength) {
        socket->write(out + reply.body);
        socket->disconnectFromHost();
        return;
    }
    if (reply.cutAfter < 0) {
        out += reply.body;
        socket->write(out);
        return;
    }
    // Announces the full length but sends less: with a body of 1000 and cutAfter 100 the client
    // waits for 900 bytes that do not come. disconnectFromHost() still writes out what is queued
    // before closing.
    out += reply.body.left(reply.cutAfter);
    socket->write(out);
    socket->disconnectFromHost();
}

void OpsServer::drip(QSslSocket *socket, const Reply &reply, qsizetype from)
{
    socket->write(reply.body.mid(from, reply.dripBytes));
    // A body of 25 bytes at 10 a time goes out from 0, 10 and 20; the last step reaches 30 and
    // ends the reply. An empty body ends at once.
    const qsizetype next = from + reply.dripBytes;
    if (next >= reply.body.size()) {
        _busy[socket] = false;
        if (!reply.announceLength)
            socket->disconnectFromHost();
        else
            processBuffer(socket);
        return;
    }
    QPointer<QSslSocket> guard(socket);
    // The reply is captured by value, because the caller's reference may be gone when the timer
    // fires.
    QTimer::singleShot(reply.dripMs, this, [this, guard, reply, next] {
        if (guard && _buffers.contains(guard.data()))
            drip(guard.data(), reply, next);
    });
}

} // namespace ops
