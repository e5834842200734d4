#include "support/ops_fixture.h"

#include "network/tls_trust.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace testsupport {

OpsFixture::OpsFixture()
{
    if (!server.start())
        qFatal("OpsFixture: the operations server could not listen on loopback");
    network::TlsTrust::setExtraCaCertificates({server.identity().ca});
}

OpsFixture::~OpsFixture()
{
    network::TlsTrust::setExtraCaCertificates({});
}

QString OpsFixture::baseUrl() const
{
    return QStringLiteral("https://") + host() + QString::fromLatin1(ops::OpsServer::kApiRoot);
}

bool waitForReply(QNetworkReply *reply, int timeoutMs)
{
    if (reply->isFinished())
        return true;
    QSignalSpy spy(reply, &QNetworkReply::finished);
    return spy.wait(timeoutMs);
}

namespace {

// The client has handed every answer it received to its caller (no client:
// nothing to wait for). The application's client keeps its replies out of
// sight and counts its requests in flight; a bare network manager owns its
// replies. Any other object cannot be waited for: a wait that would pass at
// once stops the program instead.
bool clientIdle(const QObject *client)
{
    if (!client)
        return true;
    const QVariant inFlight = client->property("requestsInFlight");
    if (inFlight.isValid())
        return inFlight.toInt() == 0;
    if (!qobject_cast<const QNetworkAccessManager *>(client))
        qFatal("waitForAnswers: a %s neither counts its requests nor owns its replies",
               client->metaObject()->className());
    const auto replies = client->findChildren<QNetworkReply *>();
    return std::all_of(replies.begin(), replies.end(),
                       [](QNetworkReply *reply) { return reply->isFinished(); });
}

} // namespace

bool waitForAnswers(const ops::OpsServer &server, const QString &endpoint, const QObject *client,
                    int timeoutMs)
{
    return QTest::qWaitFor(
        [&] {
            const qsizetype received = server.requestsTo(endpoint).size();
            return received > 0 && server.answersSentTo(endpoint) >= received && clientIdle(client);
        },
        timeoutMs);
}

bool waitForAllAnswers(const ops::OpsServer &server, const QObject *client, int timeoutMs)
{
    return QTest::qWaitFor(
        [&] { return server.answersSent() >= server.requests().size() && clientIdle(client); }, timeoutMs);
}

bool asksNothing(const ops::OpsServer &server, const QObject *client, const std::function<void()> &action)
{
    if (!client || !client->property("requestsInFlight").isValid())
        qFatal("asksNothing: a %s counts no requests",
               client ? client->metaObject()->className() : "null client");
    if (!waitForAllAnswers(server, client))
        return false;
    const qsizetype before = server.requests().size();
    action();
    const bool idle = clientIdle(client);
    const bool answered = waitForAllAnswers(server, client);
    const QList<ops::RecordedRequest> received = server.requests();
    for (qsizetype i = before; i < received.size(); ++i)
        qWarning("asksNothing: the server got %s %s", received.at(i).method.constData(),
                 qPrintable(received.at(i).endpoint));
    return idle && answered && received.size() == before;
}

} // namespace testsupport
