/*
 * Checks how BaseRepository's handled() treats a failed request, using a small service and
 * repository against a local test server. A test sets the server's reply for /probe, runs
 * fetchCount() and looks at the outcome, the stored session and the number of sign-in navigations.
 * A 401 must clear the session and navigate once, while other client failures must only raise
 * their message. init() builds a signed-in session and a new repository for each test, so no test
 * depends on what an earlier one left behind.
 */
#include "app/data/repository/base_repository.h"
#include "app/data/service/base_service.h"

#include "app/data/session_fixture.h"
#include "support/test_case.h"

#include <QTest>

#include <stdexcept>

using testsession::run;

namespace {

// The least that a repository needs: BaseService's constructors and one GET, whose answer each
// test chooses on the server.
class ProbeService : public BaseService {
public:
    using BaseService::BaseService;
    QCoro::Task<ApiResponse> fetch() { return getData(QStringLiteral("/probe")); }
};

// A feature repository following the convention: client failures go through
// the shared handler, anything else passes unchanged.
class ProbeRepository : public BaseRepository {
public:
    explicit ProbeRepository(std::shared_ptr<ProbeService> service) : _service(std::move(service)) {}

    QCoro::Task<int> fetchCount()
    {
        // A client failure leaves the coroutine here, after the handler has dealt with it, so the
        // lines below see delivered answers only.
        const ApiResponse response = co_await handled(_service->fetch());
        // The kind is tested first because as_object() throws its own error on a list. With the
        // answer [1,2] the caller gets this message instead.
        if (!response.data.is_object() || !response.data.as_object().contains("count"))
            throw std::invalid_argument("answer without count");
        // The conversion is checked: a count that is no number, or does not fit an int, throws.
        co_return int(response.data.as_object().at("count").to_number<int>());
    }

private:
    std::shared_ptr<ProbeService> _service;
};

} // namespace

class BaseRepositoryTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void init()
    {
        // Comes first, as the preferences and the token set below belong to it.
        _session = std::make_unique<testsession::SessionFixture>();
        _session->pointAt(_ops);
        _session->prefs->set(pref_keys::login, true);
        _session->prefs->set(pref_keys::userId, 9);
        _session->setToken(QStringLiteral("tok"));
        _signIns = 0;
        // Replaces the real navigation with a counter, so a test can tell one sign-out from
        // several.
        BaseController::setSignInNavigation([this] { ++_signIns; });
        // The server lives as long as the test object, so replies and recorded requests of the
        // previous test have to be dropped here.
        _ops.server.clearOverrides();
        _ops.server.clearRequests();
        _repository = std::make_unique<ProbeRepository>(
            std::make_shared<ProbeService>(std::make_shared<MyApiClient>(), _session->prefs));
    }
    void cleanup()
    {
        // Released before the session, whose preferences the service was given.
        _repository.reset();
        _session.reset();
        // This slot hides the base class's cleanup(), which therefore has to be called by name.
        TestCase::cleanup();
    }

    void success()
    {
        _ops.server.setReply("GET", "/probe", ops::Reply::json("{\"count\":3}"));
        const auto outcome = run(_repository->fetchCount());
        QCOMPARE(outcome.value, std::optional<int>(3));
        QCOMPARE(_signIns, 0);
    }

    // The local sign-out removes the login flag, the user id and the token. No request goes to
    // /logout, as the server has just refused this token.
    void unauthorizedSignsOutLocally()
    {
        _ops.server.setReply("GET", "/probe", ops::Reply::json("{\"status\":false}", 401));
        const auto outcome = run(_repository->fetchCount());
        QCOMPARE(outcome.apiMessage, std::optional<QString>("Unauthorized"));
        QCOMPARE(_signIns, 1);
        QVERIFY(!_session->prefs->containsKey(QStringLiteral("login")));
        QVERIFY(!_session->prefs->containsKey(QStringLiteral("user_id")));
        QCOMPARE(_session->token(), std::nullopt);
        QVERIFY(_ops.server.requestsTo(QStringLiteral("/logout")).isEmpty());
    }

    // Several refused requests in flight sign out once and navigate once.
    void burstOfUnauthorizedSignsOutOnce()
    {
        _ops.server.setReply("GET", "/probe", ops::Reply::json("{}", 401));
        // All three tasks are started before the first is waited for, so their requests overlap
        // and the later refusals arrive for a session that is already being signed out.
        auto a = testsession::catching(_repository->fetchCount());
        auto b = testsession::catching(_repository->fetchCount());
        auto c = testsession::catching(_repository->fetchCount());
        const auto ra = QCoro::waitFor(a);
        const auto rb = QCoro::waitFor(b);
        const auto rc = QCoro::waitFor(c);
        // Each call did send its own request and each gets its own error; just the sign-out is
        // shared.
        QCOMPARE(_ops.server.requestsTo(QStringLiteral("/probe")).size(), 3);
        for (const auto &outcome : {ra, rb, rc})
            QCOMPARE(outcome.apiMessage, std::optional<QString>("Unauthorized"));
        QCOMPARE(_signIns, 1);
    }

    // The message follows from the status alone, as the body is the same empty object in each row.
    void otherFailuresKeepTheSession_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("404") << 404 << "Not found";
        QTest::newRow("403") << 403 << "Forbidden";
        QTest::newRow("500") << 500 << "Internal server error";
    }

    void otherFailuresKeepTheSession()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        _ops.server.setReply("GET", "/probe", ops::Reply::json("{}", status));
        const auto outcome = run(_repository->fetchCount());
        QCOMPARE(outcome.apiMessage, std::optional<QString>(message));
        QCOMPARE(_signIns, 0);
        QCOMPARE(_session->prefs->get(pref_keys::login), true);
        QCOMPARE(_session->token(), std::optional<QString>("tok"));
    }

    void transportFailureKeepsTheSession()
    {
        // Points the client away from the test server, to a port where the connection is expected
        // to fail. There is then no status to judge by, and the session must survive.
        SessionValues::current().baseUrl = QStringLiteral("https://localhost:1/api/mobile-app");
        const auto outcome = run(_repository->fetchCount());
        QCOMPARE(outcome.apiMessage, std::optional<QString>("Something went wrong : Connection Error"));
        QCOMPARE(_signIns, 0);
        QCOMPARE(_session->prefs->get(pref_keys::login), true);
    }

    // A failure that is not the client's reaches the caller unchanged.
    void otherExceptionsPassUnchanged()
    {
        // The request itself succeeds, so handled() is done when fetchCount() rejects the list
        // with its own exception.
        _ops.server.setReply("GET", "/probe", ops::Reply::json("[1,2]"));
        const auto outcome = run(_repository->fetchCount());
        // The outcome keeps client failures and other exceptions in separate fields; this one must
        // show up in the second only.
        QVERIFY(!outcome.apiMessage);
        QCOMPARE(outcome.otherError, std::optional<QString>("answer without count"));
    }

private:
    // Shared by all tests of the class, unlike the session and the repository below, which init()
    // builds anew.
    testsupport::OpsFixture _ops;
    std::unique_ptr<testsession::SessionFixture> _session;
    std::unique_ptr<ProbeRepository> _repository;
    int _signIns = 0;
};

QTEST_GUILESS_MAIN(BaseRepositoryTest)
#include "test_base_repository.moc"
