// The proof that an action asked the server nothing (testsupport::asksNothing)
// and the wait for every answer (waitForAllAnswers) see a request whenever it
// starts: inside the action, a turn later after a queued call, a zero timer
// or the app's worker handing back, and one that fails before it reaches the
// network.

#include "app/data/network/my_api_client.h"
#include "app/data/network/network_module.h"
#include "app/helpers/off_ui_thread.h"
#include "app/helpers/session_values.h"
#include "support/ops_fixture.h"
#include "support/test_case.h"

#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// A request nobody awaits, its failure dropped: the way a slot starts one.
QCoro::Task<> ask(QPointer<MyApiClient> client)
{
    if (!client)
        co_return;
    try {
        co_await client->get(QStringLiteral("/building-list"));
    } catch (const std::exception &) {
    }
}

// How an action starts its request: the names of the rows.
enum class Start {
    never,
    inTheAction,
    afterAQueuedCall,
    afterTwoQueuedCalls,
    afterAZeroTimer,
    afterTheWorker
};

QCoro::Task<> askAfterTheWorker(QPointer<MyApiClient> client)
{
    co_await off_ui_thread::run(client.data(), [] { return 0; });
    co_await ask(client);
}

void start(Start when, MyApiClient *client)
{
    const QPointer<MyApiClient> target(client);
    switch (when) {
    case Start::never:
        return;
    case Start::inTheAction:
        ask(target);
        return;
    case Start::afterAQueuedCall:
        QMetaObject::invokeMethod(
            client, [target] { ask(target); }, Qt::QueuedConnection);
        return;
    case Start::afterTwoQueuedCalls:
        QMetaObject::invokeMethod(
            client,
            [target] {
                QMetaObject::invokeMethod(
                    target.data(), [target] { ask(target); }, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
        return;
    case Start::afterAZeroTimer:
        QTimer::singleShot(0, client, [target] { ask(target); });
        return;
    case Start::afterTheWorker:
        askAfterTheWorker(target);
        return;
    }
}

} // namespace

class AsksNothingTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void init()
    {
        _ops.server.clearOverrides();
        _ops.server.clearRequests();
        SessionValues::current().baseUrl = _ops.baseUrl();
        _client = std::make_unique<MyApiClient>();
    }

    void cleanup()
    {
        QVERIFY(testsupport::waitForAllAnswers(_ops.server, _client.get()));
        _client.reset();
        TestCase::cleanup();
    }

    void seesTheRequestWhenItStarts_data()
    {
        QTest::addColumn<int>("when");
        QTest::addColumn<bool>("asked");
        QTest::newRow("none") << int(Start::never) << false;
        QTest::newRow("in the action") << int(Start::inTheAction) << true;
        QTest::newRow("after a queued call") << int(Start::afterAQueuedCall) << true;
        QTest::newRow("after a queued call's queued call") << int(Start::afterTwoQueuedCalls) << true;
        QTest::newRow("after a zero timer") << int(Start::afterAZeroTimer) << true;
        QTest::newRow("after the worker hands back") << int(Start::afterTheWorker) << true;
    }

    void seesTheRequestWhenItStarts()
    {
        QFETCH(int, when);
        QFETCH(bool, asked);
        const bool nothing =
            testsupport::asksNothing(_ops.server, _client.get(), [&] { start(Start(when), _client.get()); });
        QCOMPARE(nothing, !asked);
        // Once the proof is given, the request it saw has been answered.
        QCOMPARE(_ops.server.requests().size(), asked ? 1 : 0);
        QCOMPARE(_ops.server.answersSent(), asked ? 1 : 0);
        QCOMPARE(_client->requestsInFlight(), 0);
    }

    // The wait for every answer waits for the request that starts a turn
    // after it is called, too.
    void waitForAllAnswersWaitsForALaterRequest_data() { seesTheRequestWhenItStarts_data(); }
    void waitForAllAnswersWaitsForALaterRequest()
    {
        QFETCH(int, when);
        QFETCH(bool, asked);
        start(Start(when), _client.get());
        QVERIFY(testsupport::waitForAllAnswers(_ops.server, _client.get()));
        QCOMPARE(_ops.server.answersSent(), asked ? 1 : 0);
        QCOMPARE(_client->requestsInFlight(), 0);
        QCOMPARE(_client->requestsStarted(), asked ? 1 : 0);
    }

    // Last: the network library ends for the rest of the program. A request
    // then fails inside the call that makes it, before any network: neither
    // the server nor the client's count of requests in flight ever sees it.
    void seesARequestThatFailsBeforeTheNetwork()
    {
        // The library is loaded (the ending stops it; a later request fails at once).
        QVERIFY(testsupport::asksNothing(_ops.server, _client.get(), [&] {}));
        ask(_client.get());
        QVERIFY(testsupport::waitForAllAnswers(_ops.server, _client.get()));
        network_module::endAll();
        _ops.server.clearRequests();
        bool inFlightSeen = false;
        const bool nothing = testsupport::asksNothing(_ops.server, _client.get(), [&] {
            ask(_client.get());
            inFlightSeen = _client->requestsInFlight() > 0;
        });
        QVERIFY(!inFlightSeen);
        QVERIFY(_ops.server.requests().isEmpty());
        QVERIFY(!nothing);
    }

private:
    testsupport::OpsFixture _ops;
    std::unique_ptr<MyApiClient> _client;
};

QTEST_MAIN(AsksNothingTest)
#include "test_asks_nothing.moc"
