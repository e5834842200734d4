// The twelve ticket requests: paths, queries and bodies as the server
// receives them, the answer shapes the repository reads, and which failures
// go through the shared handler (once, signing out on 401) and which pass
// unchanged.

#include "app/data/repository/ticket_repository.h"
#include "app/data/service/ticket_service.h"

#include "app/data/session_fixture.h"
#include "support/test_case.h"

#include <QTest>

#include <boost/json/serialize.hpp>

using testsession::run;

// Runs a TicketRepository against the local test server and checks both directions: the request
// that reaches the server and the outcome made of its answer. init() builds a fresh signed-in
// session and repository for each test and each data row, while the server is a member that lives
// on and is wiped there. A test sets a reply with setReply() where the server's own answer will
// not do, and then calls the repository through run(). The outcome is read from value, apiMessage
// (the shared handler's text) or otherError (a failure passed on unchanged).
class TestTicketRepository : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and, for data-driven ones, before each row. The
    // session has to exist and point at the server before the repository is built, since its
    // service takes the session's prefs.
    void init()
    {
        _session = std::make_unique<testsession::SessionFixture>();
        _session->pointAt(_ops);
        _session->prefs->set(pref_keys::login, true);
        _session->prefs->set(pref_keys::userId, 1);
        _session->setToken(QStringLiteral("tok"));
        _signIns = 0;
        // The navigation is set on BaseController itself, not on an object of this test, so the
        // tests see a sign-out only as a step of _signIns. The count is set to zero first.
        BaseController::setSignInNavigation([this] { ++_signIns; });
        // Without these three calls a reply set by one row would answer the next, and the check
        // for exactly one request in getRequests() would count older ones.
        _ops.server.clearOverrides();
        _ops.server.clearRequests();
        _ops.server.resetTickets();
        _repository = std::make_unique<TicketRepository>(
            std::make_shared<TicketService>(std::make_shared<MyApiClient>(), _session->prefs));
    }
    void cleanup()
    {
        // The repository goes before the session whose prefs its service uses. This slot hides the
        // one of TestCase, which therefore has to be called by name.
        _repository.reset();
        _session.reset();
        TestCase::cleanup();
    }

    void getRequests_data()
    {
        // A row cannot hold a call, so "which" picks it in the switch below. The ids there and the
        // query here belong together: case 4 asks for ticket 42 and its row expects ticket_id=42.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("query");
        QTest::newRow("master") << 0 << "/get-ticket-actions" << "";
        QTest::newRow("datapoints") << 1 << "/datapoint-list" << "t_datapoint_type=4";
        QTest::newRow("list") << 2 << "/ticket/list" << "per_page=1000";
        QTest::newRow("one ticket") << 3 << "/ticket/list" << "record_id=1532";
        QTest::newRow("history") << 4 << "/ticket-history" << "ticket_id=42";
        QTest::newRow("gallery") << 5 << "/ticket-gallery" << "id=42";
        QTest::newRow("full image") << 6 << "/load-full-ticket-image" << "asset_gallery_id=9001";
    }
    void getRequests()
    {
        QFETCH(int, which);
        QFETCH(QString, endpoint);
        QFETCH(QString, query);
        switch (which) {
        case 0:
            run(_repository->getTicketMaster());
            break;
        case 1:
            run(_repository->getTicketDatapoint(4));
            break;
        case 2:
            run(_repository->getTicketList());
            break;
        case 3:
            run(_repository->getTicket(1532));
            break;
        case 4:
            run(_repository->getTicketHistoryList(42));
            break;
        case 5:
            run(_repository->getTicketGallery(42));
            break;
        case 6:
            run(_repository->getTicketFullImage(QStringLiteral("9001")));
            break;
        }
        const auto requests = _ops.server.requests();
        // One request and no more: a call that asked twice, or fetched something besides, fails
        // here. It also guards the first() calls that follow.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QByteArray("GET"));
        QCOMPARE(requests.first().endpoint, endpoint);
        // The raw query is compared, so an extra parameter or another order or encoding fails, not
        // just a wrong value.
        QCOMPARE(QString::fromUtf8(requests.first().rawQuery), query);
        QCOMPARE(requests.first().header("Authorization"), QByteArray("Bearer tok"));
    }

    void fixturesRead()
    {
        const auto master = run(_repository->getTicketMaster()).value.value();
        QCOMPARE(master.ticketStatus.size(), std::size_t(7));
        const auto tickets = run(_repository->getTicketList()).value.value();
        QVERIFY(tickets.size() >= 24);
        // front() has a ticket here, because a failed check above leaves the function at once.
        const auto one = run(_repository->getTicket(tickets.front()->recordId)).value.value();
        QCOMPARE(one->subject, tickets.front()->subject);
        const auto datapoints = run(_repository->getTicketDatapoint(3)).value.value();
        QVERIFY(!datapoints.empty());
    }

    void listShapes_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("count"); // -1: the parse fails
        const QByteArray ticket = R"({"record_id":1,"ticket_status_id":1,"ticket_status":"Open","action_count":"0","last_action_name":"","subject":"A","ticket_purpose":"P","ticket_priority":"High","description":"","device_type":"T","device_name":"D","workflow_name":"W","assigned_user":"U","contract_name":"C","creation_from":"App","creation_date":"2026-12-01 10:00:00","time_since_creation":"1 day"})";
        QTest::newRow("bare array") << "[" + ticket + "," + ticket + "]" << 2;
        QTest::newRow("data object") << "{\"data\":[" + ticket + "," + ticket + "]}" << 2;
        QTest::newRow("empty") << QByteArray("[]") << 0;
        // Null or missing data is a parse failure and not an empty list; only a real empty array
        // gives a count of 0.
        QTest::newRow("data null") << QByteArray(R"({"data":null})") << -1;
        QTest::newRow("no data") << QByteArray(R"({"status":true})") << -1;
        QTest::newRow("text") << QByteArray(R"("tickets")") << -1;
        // One element with missing fields fails the whole list; it is not skipped.
        QTest::newRow("bad element") << QByteArray(R"([{"record_id":1}])") << -1;
    }
    void listShapes()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, count);
        _ops.server.setReply("GET", "/ticket/list", ops::Reply::json(answer));
        const auto outcome = run(_repository->getTicketList());
        if (count < 0) {
            QVERIFY(outcome.otherError); // the parse failure, not the shared handler's
            QVERIFY(!outcome.apiMessage);
            QCOMPARE(_signIns, 0);
            return;
        }
        QCOMPARE(int(outcome.value.value().size()), count);
    }

    void singleTicketNeedsADataObject()
    {
        // getTicket() shares its endpoint with the list but accepts neither a bare array nor an
        // array under "data", though the list reads both.
        _ops.server.setReply("GET", "/ticket/list", ops::Reply::json("[]"));
        QVERIFY(run(_repository->getTicket(5)).otherError);
        _ops.server.setReply("GET", "/ticket/list", ops::Reply::json(R"({"data":[]})"));
        QVERIFY(run(_repository->getTicket(5)).otherError);
    }

    void datapointObjectFailsUnchanged()
    {
        _ops.server.setReply("GET", "/datapoint-list", ops::Reply::json(R"({"id":1,"name":"x"})"));
        const auto outcome = run(_repository->getTicketDatapoint(1));
        QVERIFY(outcome.otherError);
        QVERIFY(!outcome.apiMessage);
    }

    void unauthorizedSignsOutOnce_data()
    {
        QTest::addColumn<bool>("upload");
        QTest::newRow("list") << false;
        QTest::newRow("image upload") << true;
    }
    void unauthorizedSignsOutOnce()
    {
        QFETCH(bool, upload);
        // Both routes answer 401, so each row needs only its own call; the other reply stays
        // unused.
        _ops.server.setReply("GET", "/ticket/list", ops::Reply::json("{}", 401));
        _ops.server.setReply("POST", "/add-edit-asset-gallery", ops::Reply::json("{}", 401));
        // Taking apiMessage inside each branch gives both arms of ?: the same type, whatever the
        // two calls return.
        const auto message = upload ? run(_repository->postTicketImageAdd({42, QStringLiteral("data:,")})).apiMessage
                                    : run(_repository->getTicketList()).apiMessage;
        QCOMPARE(message, std::optional<QString>(QStringLiteral("Unauthorized")));
        // Exactly one: 0 would mean the 401 did not sign out, 2 that it was handled twice.
        QCOMPARE(_signIns, 1);
        // init() stored login as true, so its absence shows that the sign-out removed it.
        QVERIFY(!_session->prefs->containsKey(QStringLiteral("login")));
    }

    void otherStatusesKeepTheSession()
    {
        _ops.server.setReply("GET", "/ticket-history", ops::Reply::json("{}", 404));
        QCOMPARE(run(_repository->getTicketHistoryList(1)).apiMessage, std::optional<QString>("Not found"));
        QCOMPARE(_signIns, 0);
    }

    void postsSendTheirBodies()
    {
        TicketNewModel created;
        created.subject = QStringLiteral("Lights out");
        created.ticketPurposeId = 1;
        created.ticketPriorityId = 2;
        created.datapointType = 13;
        created.datapointId = 501;
        // The steps build on each other: the record id the server gives here is the one closed,
        // read again and then cancelled below.
        const auto answer = run(_repository->postTicketAdd(created)).value.value();
        QVERIFY(answer.status);
        QVERIFY(answer.recordId > 0);
        const auto request = _ops.server.requestsTo(QStringLiteral("/add-edit-ticket")).last();
        QCOMPARE(request.method, QByteArray("POST"));
        // Compared as bytes, so the order of the keys in toJson() counts as well.
        QCOMPARE(request.body, QByteArray(boost::json::serialize(created.toJson()).c_str()));

        TicketCloseModel close;
        close.ticketId = answer.recordId;
        close.comment = QStringLiteral("Done");
        QVERIFY(run(_repository->postTicketClose(close)).value.value().status);
        const auto closed = run(_repository->getTicket(answer.recordId)).value.value();
        QVERIFY(closed->isClosed);
        // A second end of the same ticket is refused by the server, not failed.
        TicketCancelModel cancel;
        cancel.ticketId = answer.recordId;
        const auto refused = run(_repository->postTicketCancel(cancel)).value.value();
        QVERIFY(!refused.status);
    }

    void postAnswerThatIsNotAnObjectFails()
    {
        _ops.server.setReply("POST", "/update-ticket-status", ops::Reply::json("[]"));
        const auto outcome = run(_repository->postTicketStatusUpdate({}));
        QVERIFY(outcome.otherError);
        QVERIFY(!outcome.apiMessage);
    }

private:
    // Members are destroyed in reverse order, so the server fixture outlives the session and the
    // repository that talk to it.
    testsupport::OpsFixture _ops;
    std::unique_ptr<testsession::SessionFixture> _session;
    std::unique_ptr<TicketRepository> _repository;
    int _signIns = 0;
};

QTEST_GUILESS_MAIN(TestTicketRepository)
#include "test_ticket_repository.moc"
