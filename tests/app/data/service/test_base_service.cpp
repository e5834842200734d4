/*
 * Checks that a service built on BaseService sends the stored token as a bearer header and follows
 * a changed base URL, by making requests to a local operations server and reading back what that
 * server recorded. init() builds a new session, client and service for each test or data row
 * around one server that lives as long as the test object. Requests go through run(), which turns
 * a thrown error into an outcome without a value.
 */
#include "app/data/service/base_service.h"

#include "app/data/session_fixture.h"
#include "support/test_case.h"

#include <QTest>

using testsession::run;

namespace {

class ProbeService : public BaseService {
public:
    using BaseService::BaseService;
};

} // namespace

class BaseServiceTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void init()
    {
        _session = std::make_unique<testsession::SessionFixture>();
        _session->pointAt(_ops);
        _ops.server.clearOverrides();
        // The tests count recorded requests from zero, and the server still holds those of the row
        // before.
        _ops.server.clearRequests();
        _ops.server.setReply("GET", "/probe", ops::Reply::json("{\"ok\":true}"));
        _ops.server.setReply("POST", "/probe", ops::Reply::json("{\"ok\":true}"));
        _client = std::make_shared<MyApiClient>();
        _service = std::make_unique<ProbeService>(_client, _session->prefs);
    }
    void cleanup()
    {
        _service.reset();
        // Ended here and not by the next init(): the assignment there builds the new fixture
        // first, and the old one's destructor would then empty the registry the new one had just
        // filled.
        _session.reset();
        TestCase::cleanup();
    }

    void bearerHeader_data()
    {
        QTest::addColumn<QString>("token"); // null: none stored
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("token") << "abc.def-123" << QByteArray("Bearer abc.def-123");
        QTest::newRow("no token") << QString() << QByteArray("Bearer ");
        // Must give the same bare header as no token at all; sent as it stands, the text after the
        // break would arrive as a header of its own.
        QTest::newRow("line break") << "abc\r\nX-Injected: 1" << QByteArray("Bearer ");
    }

    void bearerHeader()
    {
        QFETCH(QString, token);
        QFETCH(QByteArray, header);
        if (!token.isNull())
            _session->setToken(token);
        // Looks at the header as the service builds it, before anything is sent; the requests
        // below show what arrives.
        const RequestOptions options = QCoro::waitFor(_service->getOptions());
        QCOMPARE(options.headers.size(), 1);
        QCOMPARE(options.header("Authorization"), header);

        QVERIFY(run(_service->getData(QStringLiteral("/probe"))).value);
        QVERIFY(run(_service->postData(QStringLiteral("/probe"), boost::json::object{{"a", 1}})).value);
        const auto requests = _ops.server.requestsTo(QStringLiteral("/probe"));
        // One GET and one POST.
        QCOMPARE(requests.size(), 2);
        for (const auto &request : requests) {
            // The server trims the blank after a bare "Bearer".
            QCOMPARE(request.header("Authorization"), header.trimmed());
            QVERIFY(!request.hasHeader("X-Injected"));
        }
    }

    // Server set-up changes the static base URL; the next request follows it
    // without a new client.
    void nextRequestGoesToNewHost()
    {
        ops::OpsServer second(_ops.server.identity());
        QVERIFY(second.start());
        second.setReply("GET", "/probe", ops::Reply::json("{\"second\":true}"));
        QVERIFY(run(_service->getData(QStringLiteral("/probe"))).value);
        QCOMPARE(_ops.server.requestsTo(QStringLiteral("/probe")).size(), 1);

        SessionValues::current().baseUrl =
            static_storage_functions::baseUrlForHost(second.host())->toString();
        const auto outcome = run(_service->getData(QStringLiteral("/probe"), {{"page", 2}}));
        QVERIFY(outcome.value);
        QVERIFY(outcome.value->data.as_object().contains("second"));
        QCOMPARE(_client->baseUrl().port(), int(second.port()));
        QCOMPARE(second.requestsTo(QStringLiteral("/probe")).size(), 1);
        QCOMPARE(second.requestsTo(QStringLiteral("/probe"))[0].query.queryItemValue("page"),
                 QStringLiteral("2"));
        // Still the one request from before the switch: the second did not go to both servers.
        QCOMPARE(_ops.server.requestsTo(QStringLiteral("/probe")).size(), 1);
    }

private:
    testsupport::OpsFixture _ops;
    std::unique_ptr<testsession::SessionFixture> _session;
    std::shared_ptr<MyApiClient> _client;
    std::unique_ptr<ProbeService> _service;
};

QTEST_GUILESS_MAIN(BaseServiceTest)
#include "test_base_service.moc"
