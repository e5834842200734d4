/*
 * Checks how an HTTP client sends JSON requests, decodes the answers, and turns transport and
 * status failures into typed errors and user messages. Requests mostly go to one local HTTPS
 * server shared by the cases, which hands out scripted replies and records what it received; a few
 * cases open their own listener to play a peer that refuses, hangs or drops the connection. A case
 * scripts the reply, builds a client, runs one request to its end and examines the outcome, which
 * holds either a value or a request error. The client copies the session's base URL when it is
 * built, so a case that needs another address must set it first.
 */
#include "app/data/network/api_exceptions.h"
#include "app/data/network/my_api_client.h"
#include "app/data/network/network_module.h"
#include "app/helpers/static_storage_functions.h"
#include "support/ops_fixture.h"

#include "app/data/session_fixture.h"
#include "support/test_case.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <boost/json/serialize.hpp>

using namespace std::chrono_literals;
using testsession::run;

namespace {

// Gives the user message of a failed request. Without a request failure it returns a marker text
// instead of dereferencing an empty optional, so a comparison fails with a readable difference.
QString messageOf(const testsession::Outcome<ApiResponse> &outcome)
{
    return outcome.requestError ? ApiExceptions::fromRequestError(*outcome.requestError).message
                                : QStringLiteral("<no request failure>");
}

} // namespace

// Qt Test runs the private slots as test functions, and a slot named with the suffix _data fills
// the rows for the slot it is named after. init() is the exception: it is run before each test
// function and again before each data row.
class MyApiClientTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void init()
    {
        // The server outlives the single case, so scripted replies and recorded requests are
        // dropped here; otherwise the request counts, and the checks that nothing arrived, would
        // see what earlier cases left.
        _ops.server.clearOverrides();
        _ops.server.clearRequests();
        // Several cases point the session at another address and do not put it back. Resetting it
        // here keeps them independent of their order.
        SessionValues::current().baseUrl = _ops.baseUrl();
    }

    void defaults()
    {
        MyApiClient client;
        QCOMPARE(client.connectionTimeout(), 60s);
        QCOMPARE(client.receiveTimeout(), 60s);
        QCOMPARE(client.baseUrl().toString(), _ops.baseUrl());
    }

    void getDecodesJsonInServerOrder()
    {
        // The keys are deliberately out of alphabetical order, at both levels, so a decoder that
        // sorts them would fail the comparison of the serialized text.
        _ops.server.setReply(
            "GET", "/things",
            ops::Reply::json("{\"zeta\":1,\"alpha\":[1,2.5],\"mid\":{\"b\":true,\"a\":null}}"));
        MyApiClient client;
        // One value for each form the query has to handle: a number, reserved and non-ASCII
        // characters, a leading byte order mark, a boolean, a null and a list.
        boost::json::object query{{"user_id", 5},
                                  {"name", "a&b=c d+é"},
                                  {"mark", "\xEF\xBB\xBF"
                                           "Pump"},
                                  {"on", true},
                                  {"skip", nullptr},
                                  {"ids", boost::json::array{1, 2}}};
        const auto outcome = run(client.get(QStringLiteral("/things"), {}, query));
        QVERIFY(outcome.value);
        QCOMPARE(outcome.value->statusCode, 200);
        // Boost.JSON writes doubles with an exponent, so the 2.5 that was sent reads 2.5E0 here,
        // while the integer 1 stays as it was.
        QCOMPARE(boost::json::serialize(outcome.value->data),
                 std::string("{\"zeta\":1,\"alpha\":[1,2.5E0],\"mid\":{\"b\":true,\"a\":null}}"));
        const auto requests = _ops.server.requestsTo(QStringLiteral("/things"));
        // Exactly one request: a silent repeat would show here.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("GET"));
        // The client puts the path of the base URL in front of the path it is given, while
        // requestsTo() is asked with the short one.
        QCOMPARE(requests[0].path, QStringLiteral("/api/mobile-app/things"));
        QCOMPARE(requests[0].query.queryItemValue(QStringLiteral("user_id")), QStringLiteral("5"));
        // FullyDecoded is needed because the default form leaves encoded delimiters such as %26 as
        // they are. Had the client sent & or = bare, the value would have been split and come back
        // shorter than a&b=c d+é.
        QCOMPARE(requests[0].query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded),
                 QStringLiteral("a&b=c d+é"));
        QCOMPARE(requests[0].query.queryItemValue(QStringLiteral("on")), QStringLiteral("true"));
        // A leading U+FEFF is a character of the value: sent, not dropped.
        QVERIFY2(requests[0].rawQuery.contains("&mark=%EF%BB%BFPump&"), requests[0].rawQuery.constData());
        // A null value leaves the whole parameter out; it is not sent as an empty one.
        QVERIFY(!requests[0].query.hasQueryItem(QStringLiteral("skip")));
        // A list becomes a repeated parameter, ids=1 and ids=2, in the order of the array.
        QCOMPARE(requests[0].query.allQueryItemValues(QStringLiteral("ids")), (QStringList{"1", "2"}));
    }

    void postSendsJsonBodyAndHeaders()
    {
        _ops.server.setReply("POST", "/things", ops::Reply::json("[1,\"two\"]", 201));
        MyApiClient client;
        RequestOptions options;
        // Only the authorization header is given by the caller. The content type checked below
        // therefore comes from the client, and the caller's headers are added to it, not put in
        // its place.
        options.headers.append(qMakePair(QByteArray("Authorization"), QByteArray("Bearer abc")));
        const auto outcome =
            run(client.post(QStringLiteral("/things"), boost::json::object{{"b", 1}, {"a", "x"}}, options));
        QVERIFY(outcome.value);
        QCOMPARE(outcome.value->statusCode, 201);
        QVERIFY(outcome.value->data.is_array());
        // value(0) gives an empty request if none arrived, so the case fails at a comparison and
        // does not read past the end of the list.
        const auto request = _ops.server.requestsTo(QStringLiteral("/things")).value(0);
        // The body keeps the order in which the keys were inserted, b before a.
        QCOMPARE(request.body, QByteArray("{\"b\":1,\"a\":\"x\"}"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer abc"));
    }

    void answerBodyForms_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("decoded");
        // An answer without a body is a success whose data is JSON null.
        QTest::newRow("empty") << QByteArray() << "null";
        // Text that does not parse is no failure either: the whole body is kept as a JSON string.
        // The outer quotes in the expected text come from serializing that string again.
        QTest::newRow("not json") << QByteArray("<html>oops</html>") << "\"<html>oops</html>\"";
        // The part that did parse is not kept: the data is the raw text from its first byte, with
        // its quotes escaped by the serializer.
        QTest::newRow("truncated json") << QByteArray("{\"status\":tr") << "\"{\\\"status\\\":tr\"";
    }

    void answerBodyForms()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, decoded);
        _ops.server.setReply("GET", "/body", ops::Reply::json(body));
        MyApiClient client;
        const auto outcome = run(client.get(QStringLiteral("/body")));
        QVERIFY(outcome.value);
        // Comparing serialized text keeps null apart from a string: the first gives null, a string
        // holding that word would give it in quotes.
        QCOMPARE(QString::fromStdString(boost::json::serialize(outcome.value->data)), decoded);
    }

    void statusTexts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("400") << 400 << "Bad request";
        QTest::newRow("401") << 401 << "Unauthorized";
        QTest::newRow("403") << 403 << "Forbidden";
        QTest::newRow("404") << 404 << "Not found";
        // A status without a text of its own falls back to the general message.
        QTest::newRow("418") << 418 << "Oops something went wrong";
        QTest::newRow("500") << 500 << "Internal server error";
        QTest::newRow("502") << 502 << "Bad gateway";
        // With no location to follow, the redirect ends as a bad response like the error statuses,
        // and takes the general message too.
        QTest::newRow("301 without location") << 301 << "Oops something went wrong";
    }

    void statusTexts()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        _ops.server.setReply("GET", "/status", ops::Reply::json("{\"status\":false}", status));
        MyApiClient client;
        const auto outcome = run(client.get(QStringLiteral("/status")));
        QVERIFY(!outcome.value);
        QVERIFY(outcome.requestError);
        QCOMPARE(outcome.requestError->kind, RequestError::Kind::BadResponse);
        // The error carries the answer, so a caller can still read the status code behind the
        // message.
        QVERIFY(outcome.requestError->response);
        QCOMPARE(outcome.requestError->response->statusCode, status);
        QCOMPARE(messageOf(outcome), message);
    }

    void refusedConnection()
    {
        // Listening for a moment makes the system pick a free port. The number must be read before
        // close(), since a server that is not listening reports port 0; afterwards nothing accepts
        // there and the connection is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        SessionValues::current().baseUrl = QStringLiteral("https://localhost:%1/api/mobile-app").arg(port);
        MyApiClient client;
        const auto outcome = run(client.get(QStringLiteral("/ping")));
        QVERIFY(outcome.requestError);
        QCOMPARE(outcome.requestError->kind, RequestError::Kind::ConnectionError);
        QCOMPARE(messageOf(outcome), QStringLiteral("Something went wrong : Connection Error"));
    }

    // A peer that takes the connection and never answers the TLS hello: the
    // connect time-out ends the request, well before the deadline that
    // started with it (which would end it as a receive time-out).
    void connectTimeout()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        // Taking each socket out of the queue keeps the connection accepted and open, with nothing
        // written to it. The sockets are children of the server and go with it.
        QList<QTcpSocket *> held;
        connect(&silent, &QTcpServer::newConnection, this, [&] { held << silent.nextPendingConnection(); });
        SessionValues::current().baseUrl =
            QStringLiteral("https://localhost:%1/api/mobile-app").arg(silent.serverPort());
        // The three limits are far enough apart to tell which one fired: 300 ms to connect, 3 s
        // for the deadline, 5 s to receive.
        MyApiClient client(300ms, 5s);
        client.setDeadline(3s);
        const auto outcome = run(client.get(QStringLiteral("/ping")));
        QVERIFY(outcome.requestError);
        QCOMPARE(outcome.requestError->kind, RequestError::Kind::ConnectionTimeout);
        QCOMPARE(messageOf(outcome), QStringLiteral("Connection timeout with API server"));
    }

    void receiveTimeout()
    {
        ops::Reply stalled;
        stalled.stall = true;
        _ops.server.setReply("GET", "/slow", stalled);
        // The connect limit is well above the receive limit here, the reverse of connectTimeout(),
        // so the 300 ms wait for the answer is what runs out.
        MyApiClient client(5s, 300ms);
        const auto outcome = run(client.get(QStringLiteral("/slow")));
        QVERIFY(outcome.requestError);
        QCOMPARE(outcome.requestError->kind, RequestError::Kind::ReceiveTimeout);
        QCOMPARE(messageOf(outcome), QStringLiteral("Receive timeout in connection with API server"));
    }

    // The receive time-out restarts with every piece of the answer; the
    // deadline does not, so an answer that keeps trickling in still ends.
    void trickleEndsAtTheDeadline()
    {
        // Leading spaces are valid JSON, so the body is a correct answer that is merely long;
        // nothing but time can end it.
        ops::Reply trickle = ops::Reply::json(QByteArray(100 * 1024, ' ') + "{}");
        trickle.dripBytes = 64;
        trickle.dripMs = 50; // about 80 s in all, a piece every 50 ms
        _ops.server.setReply("GET", "/trickle", trickle);
        // Pieces come every 50 ms, so the 2 s receive time-out keeps restarting and does not fire.
        // The 400 ms deadline passes after about eight pieces.
        MyApiClient client(5s, 2s);
        QCOMPARE(client.deadline(), network::kDefaultDeadline);
        client.setDeadline(400ms);
        const auto outcome = run(client.get(QStringLiteral("/trickle")));
        QVERIFY(outcome.requestError);
        QCOMPARE(outcome.requestError->kind, RequestError::Kind::ReceiveTimeout);
        // The kind and the message are the same as for a receive time-out. This error text is what
        // tells the deadline apart.
        QCOMPARE(outcome.requestError->error, QStringLiteral("DeadlineExceeded"));
        QCOMPARE(messageOf(outcome), QStringLiteral("Receive timeout in connection with API server"));
    }

    // An answer that arrives in pieces within the deadline is read whole.
    void piecesWithinTheDeadline()
    {
        // The body is 18 + 2000 + 2 = 2020 bytes, so it comes as four pieces of 500 and a last one
        // of 20.
        ops::Reply pieces = ops::Reply::json("{\"ok\":true,\"pad\":\"" + QByteArray(2000, 'x') + "\"}");
        pieces.dripBytes = 500;
        pieces.dripMs = 1;
        _ops.server.setReply("GET", "/pieces", pieces);
        MyApiClient client(5s, 5s);
        const auto outcome = run(client.get(QStringLiteral("/pieces")));
        QVERIFY(outcome.value);
        QVERIFY(outcome.value->data.as_object().at("ok").as_bool());
    }

    // A slow answer within the receive time-out is no failure.
    void slowAnswerWithinTimeout()
    {
        ops::Reply slow = ops::Reply::json("{\"ok\":true}");
        slow.delayMs = 150;
        _ops.server.setReply("GET", "/slow", slow);
        MyApiClient client(5s, 1500ms);
        QVERIFY(run(client.get(QStringLiteral("/slow"))).value);
    }

    void badCertificate()
    {
        ops::OpsServer untrusted; // its own CA, which nobody trusts
        QVERIFY(untrusted.start());
        SessionValues::current().baseUrl = QStringLiteral("https://%1/api/mobile-app").arg(untrusted.host());
        MyApiClient client;
        const auto outcome = run(client.get(QStringLiteral("/ping")));
        QVERIFY(outcome.requestError);
        QCOMPARE(outcome.requestError->kind, RequestError::Kind::BadCertificate);
        QCOMPARE(messageOf(outcome), QStringLiteral("Something went wrong : Bad Certificate"));
        // The handshake fails before any HTTP is sent, so the request and its headers do not reach
        // a server whose certificate was refused.
        QVERIFY(untrusted.requests().isEmpty());
    }

    void cancel()
    {
        ops::Reply stalled;
        stalled.stall = true;
        _ops.server.setReply("GET", "/slow", stalled);
        MyApiClient client;
        // The timer has to be set before run(), which returns only with the outcome. With the
        // client as its context, it cannot fire once the client is gone. The client keeps its 60 s
        // time-outs, so they cannot end the request first.
        QTimer::singleShot(200, &client, [&client] { client.cancelAll(); });
        const auto outcome = run(client.get(QStringLiteral("/slow")));
        QVERIFY(outcome.requestError);
        QCOMPARE(outcome.requestError->kind, RequestError::Kind::Cancel);
        QCOMPARE(messageOf(outcome), QStringLiteral("Request to API server was cancelled"));
    }

    // No server set up yet: the request fails instead of going anywhere.
    void noHostYet()
    {
        // Three slashes leave the host empty while the path stays in place.
        SessionValues::current().baseUrl = QStringLiteral("https:///api/mobile-app");
        MyApiClient client;
        const auto outcome = run(client.get(QStringLiteral("/ping")));
        QVERIFY(outcome.requestError);
        QVERIFY(_ops.server.requests().isEmpty());
    }

    void updateBaseUrlFollowsTheStatic()
    {
        MyApiClient client;
        SessionValues::current().baseUrl = QStringLiteral("https://other.example:9/api/mobile-app");
        // The client still has the address it read when built. A change to the session takes
        // effect in an existing client only through updateBaseUrl().
        QCOMPARE(client.baseUrl().toString(), _ops.baseUrl());
        client.updateBaseUrl();
        QCOMPARE(client.baseUrl().toString(), QStringLiteral("https://other.example:9/api/mobile-app"));
    }

    void messageTable_data()
    {
        using K = RequestError::Kind;
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("socket");
        QTest::addColumn<QString>("message");
        QTest::newRow("connect") << int(K::ConnectionTimeout) << false
                                 << "Connection timeout with API server";
        QTest::newRow("send") << int(K::SendTimeout) << false << "Send timeout in connection with API server";
        QTest::newRow("receive") << int(K::ReceiveTimeout) << false
                                 << "Receive timeout in connection with API server";
        QTest::newRow("certificate") << int(K::BadCertificate) << false
                                     << "Something went wrong : Bad Certificate";
        // With no answer attached there is no status to choose a text by, so the general message
        // is used.
        QTest::newRow("no answer") << int(K::BadResponse) << false << "Oops something went wrong";
        QTest::newRow("cancel") << int(K::Cancel) << false << "Request to API server was cancelled";
        QTest::newRow("connection") << int(K::ConnectionError) << false
                                    << "Something went wrong : Connection Error";
        // This row and the next have the same kind; the socket flag alone decides between "No
        // Internet" and the unknown message.
        QTest::newRow("socket") << int(K::Unknown) << true << "No Internet";
        QTest::newRow("unknown") << int(K::Unknown) << false << "Something went wrong : unknown";
    }

    void messageTable()
    {
        QFETCH(int, kind);
        QFETCH(bool, socket);
        QFETCH(QString, message);
        const RequestError error(RequestError::Kind(kind), QString(), QString(), std::nullopt, socket);
        const ApiExceptions exception = ApiExceptions::fromRequestError(error);
        // The message is offered in three forms that must agree: the field, toString(), and what()
        // as UTF-8 bytes.
        QCOMPARE(exception.message, message);
        QCOMPARE(exception.toString(), message);
        QCOMPARE(QString::fromUtf8(exception.what()), message);
    }

    // The peer closes the connection as soon as it is made.
    void droppedConnectionIsNoInternet()
    {
        // Unlike refusedConnection(), the connection is made here and then lost before TLS is set
        // up. That sets the socket flag, and the message becomes "No Internet" instead of the
        // connection error.
        QTcpServer dropping;
        QVERIFY(dropping.listen(QHostAddress::LocalHost));
        connect(&dropping, &QTcpServer::newConnection, this, [&] {
            QTcpSocket *socket = dropping.nextPendingConnection();
            socket->close();
            socket->deleteLater();
        });
        SessionValues::current().baseUrl =
            QStringLiteral("https://localhost:%1/api/mobile-app").arg(dropping.serverPort());
        MyApiClient client;
        const auto outcome = run(client.get(QStringLiteral("/ping")));
        QVERIFY(outcome.requestError);
        QVERIFY(outcome.requestError->socketError);
        QCOMPARE(messageOf(outcome), QStringLiteral("No Internet"));
    }

    // Answers over the request's limit fail before they are read whole; the
    // limit is the request's, so a report may be larger than a list. The body
    // is taken from the connection piece by piece as it arrives: the pieces
    // count together against the limit, and an answer in pieces comes whole.
    void answerSizeLimit_data()
    {
        QTest::addColumn<qint64>("bodyBytes");
        QTest::addColumn<qint64>("limit");
        // Whether the reply states its length up front. Without it the client cannot refuse by the
        // header and has to count the bytes as they come.
        QTest::addColumn<bool>("announced");
        QTest::addColumn<qsizetype>("pieceBytes");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("small, standard limit")
            << qint64(1000) << answer_limits::standard << true << qsizetype(0) << true;
        // The limit is inclusive: 4096 bytes pass against 4096, and the next row fails with 4097.
        QTest::newRow("exactly the limit") << qint64(4096) << qint64(4096) << true << qsizetype(0) << true;
        QTest::newRow("one byte over") << qint64(4097) << qint64(4096) << true << qsizetype(0) << false;
        // The same 2 MB body is refused under the standard limit and accepted in the next row
        // under the larger one for reports.
        QTest::newRow("2 MB, standard limit")
            << (qint64(2) << 20) << answer_limits::standard << true << qsizetype(0) << false;
        QTest::newRow("2 MB, report limit")
            << (qint64(2) << 20) << answer_limits::reports << true << qsizetype(0) << true;
        QTest::newRow("2 MB in pieces, report limit")
            << (qint64(2) << 20) << answer_limits::reports << true << qsizetype(256 * 1024) << true;
        // Four pieces of 1000 bytes and one of 96 add up to exactly 4096.
        QTest::newRow("unannounced, in pieces, exactly the limit")
            << qint64(4096) << qint64(4096) << false << qsizetype(1000) << true;
        // No piece exceeds 1000 bytes, yet the fifth brings the total to 5000, over 4096. A check
        // of single pieces would let this answer through.
        QTest::newRow("unannounced, in pieces each within the limit, over it together")
            << qint64(8192) << qint64(4096) << false << qsizetype(1000) << false;
    }

    void answerSizeLimit()
    {
        QFETCH(qint64, bodyBytes);
        QFETCH(qint64, limit);
        QFETCH(bool, announced);
        QFETCH(qsizetype, pieceBytes);
        QFETCH(bool, accepted);
        // A JSON text of the given size: a string of x and y, so a piece
        // lost or repeated shows.
        QByteArray text(bodyBytes - 2, 'x');
        // Neither piece size used, 1000 or 256 * 1024, is a multiple of 7, so the pattern starts
        // at another offset in the next piece and pieces in the wrong order show as well.
        for (qint64 i = 0; i < text.size(); i += 7)
            text[i] = 'y';
        // The two quotes bring the body back to bodyBytes: a row of 4096 holds 4094 characters of
        // text.
        const QByteArray body = '"' + text + '"';
        ops::Reply reply = ops::Reply::json(body);
        reply.announceLength = announced;
        reply.dripBytes = pieceBytes;
        reply.dripMs = pieceBytes > 0 ? 20 : 0;
        _ops.server.setReply("GET", "/big", reply);
        MyApiClient client;
        RequestOptions options;
        options.maxAnswerBytes = limit;
        const auto outcome = run(client.get(QStringLiteral("/big"), options));
        if (accepted) {
            QVERIFY(outcome.value);
            // bodySize counts the body as received, quotes included, and not the length of the
            // decoded string.
            QCOMPARE(outcome.value->bodySize, bodyBytes);
            QVERIFY(outcome.value->data.as_string() ==
                    boost::json::string_view(text.constData(), text.size()));
            return;
        }
        QVERIFY(outcome.requestError);
        QCOMPARE(outcome.requestError->kind, RequestError::Kind::AnswerTooLarge);
        // The error keeps the limit that was exceeded, because the message names it.
        QCOMPARE(outcome.requestError->answerLimit, limit);
        // Only the start is compared, since the rest of the message depends on the limit of the
        // row.
        QVERIFY2(messageOf(outcome).startsWith(QStringLiteral("The answer from API server is too large")),
                 qPrintable(messageOf(outcome)));
    }

    void defaultLimitIsOneMegabyte()
    {
        QCOMPARE(RequestOptions{}.maxAnswerBytes, qint64(1) << 20);
        const RequestError error(RequestError::Kind::AnswerTooLarge, QString(), QString());
        RequestError withLimit = error;
        // The message takes its figure from this field, converted to megabytes: the limit for
        // reports reads as 32 MB.
        withLimit.answerLimit = answer_limits::reports;
        QCOMPARE(ApiExceptions::fromRequestError(withLimit).message,
                 QStringLiteral("The answer from API server is too large (over 32 MB)"));
    }

    // The connection closes after part of the announced body: not an answer.
    void bodyCutBeforeItsLength_data()
    {
        QTest::addColumn<int>("status");
        // Both statuses must end the same way: a cut body counts as a broken connection even under
        // a 404, which would otherwise read "Not found".
        QTest::newRow("200") << 200;
        QTest::newRow("404") << 404;
    }

    void bodyCutBeforeItsLength()
    {
        QFETCH(int, status);
        ops::Reply cut =
            ops::Reply::json(R"({"status":true,"message":"all of it","data":[1,2,3,4,5,6,7,8,9]})", status);
        // Twenty bytes end inside the second key, after {"status":true,"mess. Unlike the truncated
        // row of answerBodyForms_data(), where the text is all the server meant to send, this must
        // not come back as a string value.
        cut.cutAfter = 20;
        _ops.server.setReply("GET", "/cut", cut);
        MyApiClient client;
        const auto outcome = run(client.get(QStringLiteral("/cut")));
        QVERIFY(!outcome.value);
        QVERIFY(outcome.requestError);
        QCOMPARE(outcome.requestError->kind, RequestError::Kind::ConnectionError);
        QCOMPARE(messageOf(outcome), QStringLiteral("Something went wrong : Connection Error"));
    }

private:
    // Shared by all cases and alive as long as the test object; init() clears what a case leaves
    // in it.
    testsupport::OpsFixture _ops;
};

// No window system is needed, but the application object is: sockets and timers work through its
// event loop.
QTEST_GUILESS_MAIN(MyApiClientTest)
#include "test_my_api_client.moc"
