#include "support/ops_fixture.h"

#include "network/tls_trust.h"
#include "support/test_case.h"
#include "support/waits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <utility>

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

namespace {

// What the server and the client have done so far: a request received,
// answered, or asked of the client.
struct Activity {
    qsizetype received = 0;
    int answered = 0;
    int started = 0;
    bool operator==(const Activity &) const = default;
};

Activity activityOf(const ops::OpsServer &server, const QObject *client)
{
    const QVariant started = client ? client->property("requestsStarted") : QVariant();
    return {server.requests().size(), server.answersSent(), started.isValid() ? started.toInt() : 0};
}

// Counts the queued calls the UI thread runs (a queued invokeMethod, a
// zero-delay single shot, a queued signal, a worker's hand-back) while it
// is installed.
class QueuedCallCount : public QObject {
public:
    QueuedCallCount() { QCoreApplication::instance()->installEventFilter(this); }
    ~QueuedCallCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    int take() { return std::exchange(_count, 0); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++_count;
        return false;
    }

private:
    int _count = 0;
};

// Runs the event loop until ready() holds, the app's worker has handed back
// every work, and a whole round of the event loop after that (every call
// queued by then run) ran no queued call but its own and started no request,
// no work and no answer: what a worker's hand-back or a chain of queued calls
// starts some turns later is waited for too. A timer with a delay of its own
// is not.
bool untilSettled(const ops::OpsServer &server, const QObject *client, const std::function<bool()> &ready,
                  int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    const auto left = [&deadline] { return int(qMax<qint64>(0, deadline.remainingTime())); };
    const auto quiet = [&ready] { return ready() && TestCase::unfinishedWorks() == 0; };
    QueuedCallCount queuedCalls;
    for (;;) {
        if (!QTest::qWaitFor(quiet, left()))
            return false;
        const Activity before = activityOf(server, client);
        queuedCalls.take();
        if (!waitForQueuedCalls(left()))
            return false;
        // The round's own call is the one queued call expected.
        if (queuedCalls.take() <= 1 && quiet() && activityOf(server, client) == before)
            return true;
        if (deadline.hasExpired())
            return false;
    }
}

} // namespace

bool waitForAnswers(const ops::OpsServer &server, const QString &endpoint, const QObject *client,
                    int timeoutMs)
{
    return untilSettled(
        server, client,
        [&] {
            const qsizetype received = server.requestsTo(endpoint).size();
            return received > 0 && server.answersSentTo(endpoint) >= received && clientIdle(client);
        },
        timeoutMs);
}

bool waitForAllAnswers(const ops::OpsServer &server, const QObject *client, int timeoutMs)
{
    return untilSettled(
        server, client,
        [&] { return server.answersSent() >= server.requests().size() && clientIdle(client); }, timeoutMs);
}

bool asksNothing(const ops::OpsServer &server, const QObject *client, const std::function<void()> &action)
{
    if (!client || !client->property("requestsStarted").isValid())
        qFatal("asksNothing: a %s counts no requests",
               client ? client->metaObject()->className() : "null client");
    if (!waitForAllAnswers(server, client)) {
        qWarning("asksNothing: the answers asked before the action did not all come in");
        return false;
    }
    const Activity before = activityOf(server, client);
    action();
    const bool answered = waitForAllAnswers(server, client);
    const Activity after = activityOf(server, client);
    const QList<ops::RecordedRequest> received = server.requests();
    for (qsizetype i = before.received; i < received.size(); ++i)
        qWarning("asksNothing: the server got %s %s", received.at(i).method.constData(),
                 qPrintable(received.at(i).endpoint));
    if (after.started != before.started)
        qWarning("asksNothing: the client was asked for %d request(s)", after.started - before.started);
    if (!answered)
        qWarning("asksNothing: the client did not come to rest");
    return answered && after.received == before.received && after.started == before.started;
}

} // namespace testsupport
