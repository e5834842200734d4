#include "ops_server/ops_server.h"
#include "platform/tls_trust.h"
#include "support/ops_fixture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>

using testsupport::OpsFixture;
using testsupport::waitForReply;

class OpsServerTest : public QObject {
    Q_OBJECT

    QNetworkReply *get(QNetworkAccessManager &nam, const QString &url)
    {
        QNetworkRequest request{QUrl(url)};
        request.setSslConfiguration(platform::TlsTrust::configuration());
        return nam.get(request);
    }

private slots:
    void servesPingFixtureOverVerifiedTls()
    {
        OpsFixture fixture;
        QNetworkAccessManager nam;
        std::unique_ptr<QNetworkReply> reply(
            get(nam, fixture.baseUrl() + QStringLiteral("/ping?app_type=1&app_name=brevalo")));
        QVERIFY(waitForReply(reply.get()));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        const QByteArray body = reply->readAll();
        QVERIFY(body.contains("\"status\":true"));
        QCOMPARE(body, fixture.server.fixture(QStringLiteral("/ping")));

        const auto recorded = fixture.server.requestsTo(QStringLiteral("/ping"));
        QCOMPARE(recorded.size(), 1);
        QCOMPARE(recorded.first().method, QByteArray("GET"));
        QCOMPARE(recorded.first().query.queryItemValue(QStringLiteral("app_type")), QStringLiteral("1"));
        QCOMPARE(recorded.first().query.queryItemValue(QStringLiteral("app_name")),
                 QStringLiteral("brevalo"));
    }

    void certificateFromAnotherCaIsRefused()
    {
        OpsFixture trusted; // the client trusts this CA only
        ops::OpsServer stranger(ops::TlsIdentity::generate(QStringLiteral("Stranger CA")));
        QVERIFY(stranger.start());
        QNetworkAccessManager nam;
        std::unique_ptr<QNetworkReply> reply(
            get(nam, QStringLiteral("https://%1/api/mobile-app/ping").arg(stranger.host())));
        QVERIFY(waitForReply(reply.get()));
        QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
        QVERIFY(stranger.requests().isEmpty());
    }

    void withoutTheTestCaTheServerIsRefused()
    {
        OpsFixture fixture;
        platform::TlsTrust::setExtraCaCertificates({});
        QNetworkAccessManager nam;
        std::unique_ptr<QNetworkReply> reply(get(nam, fixture.baseUrl() + QStringLiteral("/ping")));
        QVERIFY(waitForReply(reply.get()));
        QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
    }

    void overridesRecordingAndUnknownEndpoints()
    {
        OpsFixture fixture;
        fixture.server.setReply("POST", QStringLiteral("/logout"), ops::Reply::json(R"({"x":1})", 401));
        QNetworkAccessManager nam;
        QNetworkRequest request{QUrl(fixture.baseUrl() + QStringLiteral("/logout"))};
        request.setSslConfiguration(platform::TlsTrust::configuration());
        request.setRawHeader("Authorization", "Bearer abc");
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        std::unique_ptr<QNetworkReply> reply(nam.post(request, QByteArray(R"({"id":5})")));
        QVERIFY(waitForReply(reply.get()));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401);
        QCOMPARE(reply->readAll(), QByteArray(R"({"x":1})"));
        const auto recorded = fixture.server.requestsTo(QStringLiteral("/logout"));
        QCOMPARE(recorded.size(), 1);
        QCOMPARE(recorded.first().header("authorization"), QByteArray("Bearer abc"));
        QCOMPARE(recorded.first().body, QByteArray(R"({"id":5})"));

        std::unique_ptr<QNetworkReply> missing(get(nam, fixture.baseUrl() + QStringLiteral("/no-such")));
        QVERIFY(waitForReply(missing.get()));
        QCOMPARE(missing->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    }

    void delayedAndStalledReplies()
    {
        OpsFixture fixture;
        fixture.server.setReply("GET", QStringLiteral("/ping"), ops::Reply{200, "{}", 300});
        QNetworkAccessManager nam;
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<QNetworkReply> reply(get(nam, fixture.baseUrl() + QStringLiteral("/ping")));
        QVERIFY(waitForReply(reply.get()));
        QVERIFY(timer.elapsed() >= 250);
        QCOMPARE(reply->readAll(), QByteArray("{}"));

        ops::Reply stall;
        stall.stall = true;
        fixture.server.setReply("GET", QStringLiteral("/ping"), stall);
        QNetworkRequest request{QUrl(fixture.baseUrl() + QStringLiteral("/ping"))};
        request.setSslConfiguration(platform::TlsTrust::configuration());
        request.setTransferTimeout(400);
        std::unique_ptr<QNetworkReply> stalled(nam.get(request));
        QVERIFY(waitForReply(stalled.get()));
        QCOMPARE(stalled->error(), QNetworkReply::OperationCanceledError);
    }
};

QTEST_MAIN(OpsServerTest)
#include "test_ops_server.moc"
