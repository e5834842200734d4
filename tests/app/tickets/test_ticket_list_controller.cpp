// The ticket list and its status filter: loading, the client-made
// "All Tickets", the filter in either arrival order, and the single-ticket
// updates that the forms start.

#include "app/binding/base_binding.h"
#include "app/controller/tickets/ticket_list_controller.h"
#include "app/data/service/ticket_service.h"

#include "app/data/session_fixture.h"
#include "support/test_case.h"

#include <QTest>

namespace {

// The text has %2 twice, so one status id fills both the number and the name: ticket(3, 1) gives
// "ticket_status_id":1 and "ticket_status":"S1". The subject is put in last, so a percent sign in
// it is not taken for a place to fill. It goes in unescaped, so a quote or backslash in it would
// break the JSON.
QByteArray ticket(qint64 id, qint64 statusId, const char *subject = "Boiler leak")
{
    return QStringLiteral(
               R"({"record_id":%1,"ticket_status_id":%2,"ticket_status":"S%2","action_count":"1","last_action_name":"Repair","subject":"%3","ticket_purpose":"P","ticket_priority":"High","description":"","device_type":"T","device_name":"D","workflow_name":"W","assigned_user":"U","contract_name":"C","creation_from":"App","creation_date":"2026-12-01 10:00:00","time_since_creation":"1 day"})")
        .arg(id)
        .arg(statusId)
        .arg(QString::fromLatin1(subject))
        .toUtf8();
}

// statuses is the JSON text of a whole array, brackets included. The other six lists are empty but
// present, because the master data record throws when one of its seven keys is absent.
QByteArray master(const QByteArray &statuses)
{
    return "{\"ticket_action\":[],\"ticket_status\":" + statuses +
           ",\"ticket_time_type\":[],\"ticket_priority\":[],\"ticket_purpose\":[],\"datapoint_type\":[],\"workflows\":[]}";
}

// Keeps order and duplicates, so one comparison with a list of ids checks both which tickets are
// shown and where they stand.
QList<qint64> ids(const TicketListController::Tickets &tickets)
{
    QList<qint64> out;
    for (const auto &t : tickets)
        out << t->recordId;
    return out;
}

} // namespace

class TestTicketListController : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // Runs before each test, and emptyAndFailedLoads calls it once more by hand. The session comes
    // first because the service is built on its prefs. The server outlives a single test, so its
    // overrides and recorded requests are cleared before the default replies are set. A test that
    // needs another first answer replaces the reply before it looks up the controllers.
    void init()
    {
        _session = std::make_unique<testsession::SessionFixture>();
        _session->pointAt(_ops);
        _session->prefs->set(pref_keys::login, true);
        _session->setToken(QStringLiteral("tok"));
        _ops.server.clearOverrides();
        _ops.server.clearRequests();
        _ops.server.resetTickets();
        BaseBinding::registerTicketControllers(std::make_shared<TicketRepository>(
            std::make_shared<TicketService>(std::make_shared<MyApiClient>(), _session->prefs)));
        // Tickets 1 and 3 have status 1 and ticket 2 has status 2. No ticket has status 5, though
        // the master data offers it, which gives the filter a case with no match.
        _ops.server.setReply("GET", "/ticket/list",
                             ops::Reply::json("[" + ticket(1, 1) + "," + ticket(2, 2) + "," + ticket(3, 1) + "]"));
        _ops.server.setReply(
            "GET", "/get-ticket-actions",
            ops::Reply::json(master(R"([{"id":1,"name":"Open"},{"id":2,"name":"In Progress"},{"id":5,"name":"Resolved"}])")));
    }
    // This slot takes the place of the base class's cleanup, so that one has to be called by name.
    // The session is released before it runs.
    void cleanup()
    {
        _session.reset();
        TestCase::cleanup();
    }

    // The three server statuses and the client-made one give four, and the one with id 0 is
    // selected without the test choosing it. The request counts check that the two controllers
    // together ask each address just once.
    void allTicketsShowsEveryTicketInOrder()
    {
        auto &list = load();
        auto &statuses = core::Registry::find<TicketStatusController>();
        QCOMPARE(list.status(), LoadStatus<>::success());
        QCOMPARE(statuses.statusList().size(), 4);
        QCOMPARE(statuses.statusList().first().name, QStringLiteral("All Tickets"));
        QCOMPARE(statuses.selectedStatus()->id, 0);
        QCOMPARE(ids(list.ticketList()), (QList<qint64>{1, 2, 3}));
        QCOMPARE(_ops.server.requestsTo(QStringLiteral("/ticket/list")).size(), 1);
        QCOMPARE(_ops.server.requestsTo(QStringLiteral("/get-ticket-actions")).size(), 1);
    }

    void filterByStatus_data()
    {
        QTest::addColumn<qint64>("statusId");
        QTest::addColumn<QList<qint64>>("shown");
        QTest::newRow("open") << qint64(1) << QList<qint64>{1, 3};
        QTest::newRow("in progress") << qint64(2) << QList<qint64>{2};
        QTest::newRow("no tickets of it") << qint64(5) << QList<qint64>{};
    }
    // The filtered list is read right after the status is set, with no wait, so the filter has to
    // be applied within the set call. Status 1 leaves tickets 1 and 3, while the full list keeps
    // its three.
    void filterByStatus()
    {
        QFETCH(qint64, statusId);
        QFETCH(QList<qint64>, shown);
        auto &list = load();
        auto &statuses = core::Registry::find<TicketStatusController>();
        for (const TicketStatus &status : statuses.statusList())
            if (status.id == statusId)
                statuses.selectedStatus.set(status);
        QCOMPARE(ids(list.ticketList()), shown);
        QCOMPARE(list.status(), LoadStatus<>::success()); // also when nothing passes
        QCOMPARE(list.allTicketList().size(), 3);
    }

    // The list is then "All Tickets" (0), "Any" (0) and "Open" (1), so index 1 is the server's own
    // entry. The name is checked because the two ids are equal. The filter must let everything
    // through by id 0, not by the name or by the first place.
    void serverStatusWithIdZeroLetsEveryTicketPass()
    {
        _ops.server.setReply("GET", "/get-ticket-actions",
                             ops::Reply::json(master(R"([{"id":0,"name":"Any"},{"id":1,"name":"Open"}])")));
        auto &list = load();
        auto &statuses = core::Registry::find<TicketStatusController>();
        statuses.selectedStatus.set(statuses.statusList().at(1));
        QCOMPARE(statuses.selectedStatus()->name, QStringLiteral("Any"));
        QCOMPARE(ids(list.ticketList()), (QList<qint64>{1, 2, 3}));
    }

    // load() is of no use here, as it waits for both controllers. The 400 ms delay leaves a gap in
    // which the tickets are loaded and no status is selected. The shown list must go from 0 to 3
    // when the statuses arrive, without another call from the test.
    void statusesArrivingAfterTicketsFilterThen()
    {
        ops::Reply late = ops::Reply::json(master(R"([{"id":1,"name":"Open"}])"));
        late.delayMs = 400;
        _ops.server.setReply("GET", "/get-ticket-actions", late);
        auto &list = core::Registry::find<TicketListController>();
        QTRY_COMPARE(list.status(), LoadStatus<>::success());
        QVERIFY(!core::Registry::find<TicketStatusController>().selectedStatus());
        QCOMPARE(list.ticketList().size(), 0); // no status chosen yet: nothing passes
        QCOMPARE(list.allTicketList().size(), 3);
        QTRY_COMPARE(list.ticketList().size(), 3);
    }

    void emptyAndFailedLoads()
    {
        _ops.server.setReply("GET", "/ticket/list", ops::Reply::json("[]"));
        _ops.server.setReply("GET", "/get-ticket-actions", ops::Reply::json(master("[]")));
        auto &list = load();
        QCOMPARE(list.status(), LoadStatus<>::empty());
        QCOMPARE(core::Registry::find<TicketStatusController>().status(), LoadStatus<>::empty());
        // The second half needs a fresh session and newly registered controllers, so the steps
        // between two tests are done by hand. init() sets the good replies again, so the 500 has
        // to be set after it. The list reference from before is not used past this point.
        _session.reset();
        init();
        _ops.server.setReply("GET", "/ticket/list", ops::Reply::json("{}", 500));
        auto &failed = load();
        QCOMPARE(failed.status(), LoadStatus<>::error(QStringLiteral("Internal server error")));
    }

    void addTicketGoesFirstWhenItPasses()
    {
        auto &list = load();
        // A single ticket is asked for at the same address as the list, with record_id in the
        // query, and comes as an object under "data" instead of an array. The reply is therefore
        // swapped only after load() has read the list.
        _ops.server.setReply("GET", "/ticket/list", ops::Reply::json("{\"data\":" + ticket(9, 2) + "}"));
        QCoro::waitFor(list.addTicket(9));
        QCOMPARE(ids(list.ticketList()), (QList<qint64>{9, 1, 2, 3}));
        auto &statuses = core::Registry::find<TicketStatusController>();
        statuses.selectedStatus.set(statuses.statusList().at(1)); // Open
        QCOMPARE(ids(list.ticketList()), (QList<qint64>{1, 3}));
        QCOMPARE(list.allTicketList().first()->recordId, 9); // hidden, still loaded
        QCOMPARE(_ops.server.requestsTo(QStringLiteral("/ticket/list")).last().rawQuery, QByteArray("record_id=9"));
    }

    void updateTicketReplacesInPlace()
    {
        auto &list = load();
        auto &statuses = core::Registry::find<TicketStatusController>();
        statuses.selectedStatus.set(statuses.statusList().at(1)); // Open: 1 and 3
        _ops.server.setReply("GET", "/ticket/list", ops::Reply::json("{\"data\":" + ticket(3, 2, "Fixed") + "}"));
        QCoro::waitFor(list.updateTicket(3));
        QCOMPARE(ids(list.ticketList()), (QList<qint64>{1})); // left the filtered view
        QCOMPARE(list.allTicketList().at(2)->subject, QStringLiteral("Fixed")); // same place
        // The tickets are held by pointer, so this comparison also fails if a ticket is exchanged
        // for an equal copy.
        const auto before = list.allTicketList();
        _ops.server.setReply("GET", "/ticket/list", ops::Reply::json("{\"data\":" + ticket(77, 1) + "}"));
        QCoro::waitFor(list.updateTicket(77));
        QCOMPARE(list.allTicketList(), before); // not loaded: nothing changes
    }

    // Ticket 4 stands at places 0 and 2 with ticket 5 between them, so an update that stopped at
    // its first match would leave the old subject at place 2.
    void updateTicketReplacesEveryCopy()
    {
        _ops.server.setReply("GET", "/ticket/list",
                             ops::Reply::json("[" + ticket(4, 1) + "," + ticket(5, 1) + "," + ticket(4, 1) + "]"));
        auto &list = load();
        _ops.server.setReply("GET", "/ticket/list", ops::Reply::json("{\"data\":" + ticket(4, 1, "New") + "}"));
        QCoro::waitFor(list.updateTicket(4));
        QCOMPARE(list.allTicketList().at(0)->subject, QStringLiteral("New"));
        QCOMPARE(list.allTicketList().at(2)->subject, QStringLiteral("New"));
    }

    // The 404 meets both calls. Ticket 1 is neither replaced nor added a second time, and the list
    // stays at success, since a failed fetch of one ticket must not hide the loaded ones behind an
    // error.
    void failedUpdatesChangeNothing()
    {
        auto &list = load();
        const auto before = list.allTicketList();
        _ops.server.setReply("GET", "/ticket/list", ops::Reply::json("{}", 404));
        QCoro::waitFor(list.updateTicket(1));
        QCoro::waitFor(list.addTicket(1));
        QCOMPARE(list.allTicketList(), before);
        QCOMPARE(list.status(), LoadStatus<>::success());
    }

    // A list that loaded empty shows the ticket a form brought in.
    void addedTicketShowsAfterAnEmptyLoad()
    {
        _ops.server.setReply("GET", "/ticket/list", ops::Reply::json("[]"));
        auto &list = load();
        QCOMPARE(list.status(), LoadStatus<>::empty());
        // The status has to leave empty along with the new ticket. The statuses loaded normally,
        // so "All Tickets" is selected and lets ticket 8 through.
        _ops.server.setReply("GET", "/ticket/list", ops::Reply::json("{\"data\":" + ticket(8, 1) + "}"));
        QCoro::waitFor(list.addTicket(8));
        QCOMPARE(list.status(), LoadStatus<>::success());
        QCOMPARE(ids(list.ticketList()), (QList<qint64>{8}));
    }

private:
    // Looks up both controllers, since the shown list depends on the tickets and on the selected
    // status. The wait ends when neither is loading, so empty and error count as finished too, and
    // the caller checks which one it got.
    TicketListController &load()
    {
        auto &list = core::Registry::find<TicketListController>();
        auto &statuses = core::Registry::find<TicketStatusController>();
        // On a timeout QTRY_VERIFY returns without a value, which a function returning a reference
        // cannot do, so it sits in a lambda of its own. The failure is recorded, but load() still
        // returns the list and the test goes on.
        [&] {
            QTRY_VERIFY(!list.status().is(LoadState::loading) &&
                        !statuses.status().is(LoadState::loading));
        }();
        return list;
    }

    // Declared before the session, so it is destroyed after it: the server is still there while
    // the session goes away.
    testsupport::OpsFixture _ops;
    std::unique_ptr<testsession::SessionFixture> _session;
};

QTEST_GUILESS_MAIN(TestTicketListController)
#include "test_ticket_list_controller.moc"
