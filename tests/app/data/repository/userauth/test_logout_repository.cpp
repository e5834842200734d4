/*
 * Runs the logout call from controller or repository down to a local test server and checks both
 * sides of it. The request must carry the login id and the token of the session that init() sets
 * up. An answer that arrives always gives a result with a status and a message, even if its body
 * is unusable. An HTTP failure raises its message and, unlike in other repositories, leaves the
 * session alone.
 */
#include "app/controller/userauth/logout_controller.h"
#include "app/data/repository/userauth/logout_repository.h"
#include "app/data/service/userauth/logout_service.h"

#include "app/data/session_fixture.h"
#include "support/test_case.h"

#include <QTest>

using testsession::run;

class LogoutRepositoryTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void init()
    {
        _session = std::make_unique<testsession::SessionFixture>();
        _session->pointAt(_ops);
        _session->prefs->set(pref_keys::login, true);
        // This id and the token below are the two values that answers() expects in the request
        // body.
        _session->prefs->set(pref_keys::userLoginId, 31);
        _session->setToken(QStringLiteral("tok-9"));
        _signIns = 0;
        // Counts navigations to the sign-in page, which must stay at 0 when the logout itself is
        // refused.
        BaseController::setSignInNavigation([this] { ++_signIns; });
        _ops.server.clearOverrides();
        _ops.server.clearRequests();
        // Shared ownership, as LogoutController is handed the same repository.
        _repository = std::make_shared<LogoutRepository>(
            std::make_shared<LogoutService>(std::make_shared<MyApiClient>(), _session->prefs));
    }
    void cleanup()
    {
        // The repository goes before the session whose preferences its service uses.
        _repository.reset();
        _session.reset();
        TestCase::cleanup();
    }

    void answers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("true") << QByteArray("{\"status\":true,\"message\":\"Bye\"}") << true << "Bye";
        // A refusal in the body is an ordinary result with the server's own message, not an
        // exception.
        QTest::newRow("false") << QByteArray("{\"status\":false,\"message\":\"Unknown token\"}") << false
                               << "Unknown token";
        // A list, plain text and an empty body have no status to read, so all three give false and
        // the same fixed message.
        QTest::newRow("list") << QByteArray("[true]") << false << "Internal Error!";
        QTest::newRow("not json") << QByteArray("done") << false << "Internal Error!";
        QTest::newRow("empty") << QByteArray() << false << "Internal Error!";
    }

    void answers()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, status);
        QFETCH(QString, message);
        _ops.server.setReply("POST", "/logout", ops::Reply::json(body));
        const auto outcome = run(LogoutController(_repository).makeLogoutFromServer());
        // Must come before the two lines that look inside the value.
        QVERIFY(outcome.value);
        QCOMPARE(outcome.value->status, status);
        QCOMPARE(outcome.value->message, message);
        // value(0) gives an empty request if none was sent, so the comparison below fails instead
        // of reading past the end.
        const auto request = _ops.server.requestsTo(QStringLiteral("/logout")).value(0);
        // Compares exact bytes: the order of the keys counts, and the id must be a number without
        // quotes.
        QCOMPARE(request.body, QByteArray("{\"user_login_id\":31,\"login_token\":\"tok-9\"}"));
    }

    // A refused session here raises its message and starts no second sign-out.
    void failuresRaiseWithoutSigningOut_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Elsewhere a 401 starts the local sign-out; here one is already what the caller is asking
        // for.
        QTest::newRow("401") << 401 << "Unauthorized";
        QTest::newRow("502") << 502 << "Bad gateway";
    }

    void failuresRaiseWithoutSigningOut()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        _ops.server.setReply("POST", "/logout", ops::Reply::json("{}", status));
        // Calls the repository directly, so the raised message is seen without the controller in
        // between.
        const auto outcome = run(_repository->getLogout());
        QCOMPARE(outcome.apiMessage, std::optional<QString>(message));
        QCOMPARE(_signIns, 0);
        // The login flag is still set, so the failed call has not cleared the session on its own.
        QCOMPARE(_session->prefs->get(pref_keys::login), true);
    }

private:
    testsupport::OpsFixture _ops;
    std::unique_ptr<testsession::SessionFixture> _session;
    std::shared_ptr<LogoutRepository> _repository;
    int _signIns = 0;
};

QTEST_GUILESS_MAIN(LogoutRepositoryTest)
#include "test_logout_repository.moc"
