/*
 * Sends requests through a service to a test server and compares the lines logged for them in the
 * HTTP category. A message handler installed before each test records the messages in global
 * lists, and the earlier handler returns afterwards. Exact lines are compared only where the
 * console logger is built in. The request tests end with a scan of everything recorded for the
 * token, the password and query strings.
 */
#include "app/data/network/logger_interceptor.h"
#include "app/data/service/base_service.h"

#include "app/data/session_fixture.h"
#include "support/test_case.h"

#include <QTest>

using testsession::run;

namespace {

struct LogLine {
    QtMsgType type;
    QString text;
};

// Globals, because a Qt message handler is a plain function without a context argument. gLines
// holds the HTTP category alone, gEverything the text of every category, so a secret logged
// elsewhere is found too.
QList<LogLine> gLines;
QStringList gEverything;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Recorded before the category test, and not passed on to the earlier handler.
    gEverything << text;
    if (qstrcmp(context.category, "brevalo.http") == 0)
        gLines.append({type, text});
}

class ProbeService : public BaseService {
public:
    using BaseService::BaseService;
    using BaseService::getData;
    using BaseService::postData;
};

// Letters, digits and hyphens only: neither JSON nor URL encoding changes them, so a plain text
// search finds a leak.
const QString kToken = QStringLiteral("tok-SECRET-1234");
const QString kPassword = QStringLiteral("pw-SECRET-5678");

} // namespace

class LoggerInterceptorTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void init()
    {
        _session = std::make_unique<testsession::SessionFixture>();
        _session->pointAt(_ops);
        _session->setToken(kToken);
        // The server is shared by all tests of the class, unlike the session and the service,
        // which are built anew for each.
        _ops.server.clearOverrides();
        gLines.clear();
        gEverything.clear();
        // Installed after the session is set up and before the service exists, so messages from
        // the service's construction are recorded but those from the session's are not.
        _previous = qInstallMessageHandler(capture);
        _service = std::make_unique<ProbeService>(std::make_shared<MyApiClient>(), _session->prefs);
    }

    void cleanup()
    {
        // Goes first, so that messages from the teardown below reach the earlier handler. The
        // service is then released before the session whose prefs it was given.
        qInstallMessageHandler(_previous);
        _service.reset();
        _session.reset();
        TestCase::cleanup();
    }

    void requestAndAnswer()
    {
        _ops.server.setReply("GET", "/user-login", ops::Reply::json("{\"status\":true,\"data\":[1]}"));
        const auto outcome =
            run(_service->getData(QStringLiteral("/user-login"), {{"user_id", 7}, {"q", "x y"}}));
        QVERIFY(outcome.value);
        // With the logger off the request must still succeed but log nothing; the return keeps the
        // checks below from indexing an empty list.
        if constexpr (!ConsoleLogger::enabled()) {
            QVERIFY(gLines.isEmpty());
            return;
        }
        QCOMPARE(gLines.size(), 2);
        QCOMPARE(gLines[0].type, QtInfoMsg);
        // The request had the parameters user_id and q, yet the line ends at the path.
        QCOMPARE(gLines[0].text, "GET request => " + _ops.baseUrl() + "/user-login");
        QCOMPARE(gLines[1].type, QtDebugMsg);
        QCOMPARE(gLines[1].text, QStringLiteral("StatusCode: 200, Data: {\"status\":true,\"data\":[1]}"));
        assertNoSecrets();
    }

    // The request body (which carries the password) and the token never show.
    void postBodyIsNotLogged()
    {
        _ops.server.setReply("POST", "/set-new-password", ops::Reply::json("{\"status\":true}"));
        const auto outcome = run(_service->postData(
            QStringLiteral("/set-new-password"), boost::json::object{{"password", kPassword.toStdString()}}));
        QVERIFY(outcome.value);
        if constexpr (ConsoleLogger::enabled()) {
            QCOMPARE(gLines.size(), 2);
            QCOMPARE(gLines[0].text, "POST request => " + _ops.baseUrl() + "/set-new-password");
        }
        assertNoSecrets();
    }

    void signInAnswersWithoutBody_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("sign-in") << "/login";
        QTest::newRow("one-time code") << "/otp_login";
    }

    void signInAnswersWithoutBody()
    {
        QFETCH(QString, path);
        // The answer repeats the session's token, so logging its body would fail both the exact
        // line below and the final scan.
        _ops.server.setReply("POST", path,
                             ops::Reply::json(("{\"access_token\":\"" + kToken + "\"}").toUtf8()));
        const auto outcome =
            run(_service->postData(path, boost::json::object{{"password", kPassword.toStdString()}}));
        QVERIFY(outcome.value);
        if constexpr (ConsoleLogger::enabled()) {
            QCOMPARE(gLines.size(), 2);
            QCOMPARE(gLines[0].text, "POST request => " + _ops.baseUrl() + path);
            QCOMPARE(gLines[1].text, QStringLiteral("StatusCode: 200"));
        }
        assertNoSecrets();
    }

    void failureLines()
    {
        _ops.server.setReply("GET", "/missing", ops::Reply::json("{\"status\":false}", 404));
        // The token is sent as a query parameter here, so a logged address that kept its query
        // would give it away.
        const auto outcome =
            run(_service->getData(QStringLiteral("/missing"), {{"token", kToken.toStdString()}}));
        QVERIFY(outcome.requestError);
        if constexpr (!ConsoleLogger::enabled()) {
            QVERIFY(gLines.isEmpty());
            return;
        }
        // A failure gives three lines: the request as info, the request again as critical, then
        // the error as debug.
        QCOMPARE(gLines.size(), 3);
        QCOMPARE(gLines[0].type, QtInfoMsg);
        QCOMPARE(gLines[1].type, QtCriticalMsg);
        QCOMPARE(gLines[1].text, "GET request => " + _ops.baseUrl() + "/missing");
        QCOMPARE(gLines[2].type, QtDebugMsg);
        QCOMPARE(gLines[2].text,
                 QStringLiteral("Error: HTTP status 404, Message: The server answered with status 404."));
        assertNoSecrets();
    }

    void transportFailureLines()
    {
        // Nothing is expected to listen on port 1, so the connection is refused and the error line
        // has a network error's name instead of an HTTP status.
        SessionValues::current().baseUrl = QStringLiteral("https://localhost:1/api/mobile-app");
        const auto outcome = run(_service->getData(QStringLiteral("/ping"), {{"app_type", 1}}));
        QVERIFY(outcome.requestError);
        if constexpr (ConsoleLogger::enabled()) {
            QCOMPARE(gLines.size(), 3);
            QCOMPARE(gLines[1].text,
                     QStringLiteral("GET request => https://localhost:1/api/mobile-app/ping"));
            QVERIFY(gLines[2].text.startsWith(QStringLiteral("Error: ConnectionRefusedError, Message: ")));
        }
        assertNoSecrets();
    }

    // A large answer is logged by its first few KB and its size, not whole,
    // a list kept to be read by element too.
    void largeAnswerBodyIsCut_data()
    {
        QTest::addColumn<ListAnswer>("listAnswer");
        QTest::newRow("parsed whole") << ListAnswer::whole;
        QTest::newRow("kept by element") << ListAnswer::byElement;
    }

    void largeAnswerBodyIsCut()
    {
        QFETCH(ListAnswer, listAnswer);
        // 900 * 1024 letters and the four characters around them make 921604 bytes, the size the
        // cut note must give.
        const QByteArray body = "[\"" + QByteArray(900 * 1024, 'y') + "\"]";
        _ops.server.setReply("GET", "/user-login", ops::Reply::json(body));
        const auto outcome =
            run(_service->getData(QStringLiteral("/user-login"), {}, answer_limits::standard, listAnswer));
        QVERIFY(outcome.value);
        // Shows that the answer was really kept in the form the row names.
        QCOMPARE(outcome.value->listBody.isEmpty(), listAnswer == ListAnswer::whole);
        if constexpr (!ConsoleLogger::enabled())
            return;
        QCOMPARE(gLines.size(), 2);
        QString logged = gLines[1].text;
        // The head compared below has 25 + 100 = 125 characters, so the break after 120 would fall
        // inside it.
        logged.remove(QLatin1Char('\n')); // the logger wraps long entries
        const QString head = QStringLiteral("StatusCode: 200, Data: [\"") + QString(100, QLatin1Char('y'));
        QVERIFY(logged.startsWith(head));
        // The 200 leave room for the 23 characters before the body and the 32 of the cut note.
        QVERIFY2(logged.size() < LoggerInterceptor::maxLoggedBody + 200,
                 qPrintable(QString::number(logged.size())));
        QVERIFY2(logged.endsWith(QStringLiteral("[cut; the body has %1 bytes]").arg(body.size())),
                 qPrintable(logged.right(80)));
    }

    void shortAnswerBodyIsWhole()
    {
        const ApiResponse response{200, boost::json::array{1, 2, 3}, 7};
        QCOMPARE(LoggerInterceptor::loggedBody(response), QStringLiteral("[1,2,3]"));
        const QByteArray list = R"([ {"é":1}, 2 ])";
        const ApiResponse kept = ApiResponse::received(200, list, ListAnswer::byElement);
        QVERIFY(!kept.listBody.isEmpty());
        // A kept list is logged as received, with its spaces; the parsed array above is written
        // out compactly.
        QCOMPARE(LoggerInterceptor::loggedBody(kept), QString::fromUtf8(list));
    }

    void longEntriesWrapAt120()
    {
        const QString text(250, QLatin1Char('x'));
        const QStringList lines = ConsoleLogger::wrap(text).split(QLatin1Char('\n'));
        // 250 characters split into 120, 120 and 10.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].size(), 120);
        QCOMPARE(lines[2].size(), 10);
        QCOMPARE(ConsoleLogger::wrap(QStringLiteral("short")), QStringLiteral("short"));
    }

private:
    // Any question mark fails, in whatever category, since it would mean a logged query. The texts
    // recorded before cleanup are all searched, not just the HTTP lines.
    void assertNoSecrets()
    {
        for (const QString &text : std::as_const(gEverything)) {
            QVERIFY2(!text.contains(kToken), qPrintable(text));
            QVERIFY2(!text.contains(kPassword), qPrintable(text));
            QVERIFY2(!text.contains(QLatin1Char('?')), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("Bearer")), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("Authorization")), qPrintable(text));
        }
    }

    testsupport::OpsFixture _ops;
    std::unique_ptr<testsession::SessionFixture> _session;
    std::unique_ptr<ProbeService> _service;
    QtMessageHandler _previous = nullptr;
};

QTEST_GUILESS_MAIN(LoggerInterceptorTest)
#include "test_logger_interceptor.moc"
