// The card-reader report's controller against the local operations server:
// the start, the structure cascade and its requests, the report query, the
// year rules, and the answers it keeps, drops or reports.

#include "../report_session.h"
#include "support/waits.h"

#include "app/controller/access_reporting/access_reporting_controller.h"
#include "app/controller/step_runner.h"
#include "app/data/network/my_api_client.h"
#include "app/data/repository/access_reporting_repository.h"
#include "app/navigation/navigator.h"
#include "support/test_case.h"

#include <QStackedWidget>
#include <QTest>

#include <boost/json.hpp>

using namespace testsession;
using Level = AccessReportingController::Level;
using Query = QMap<QString, QString>;

namespace {

// The query of a request as name -> value.
Query queryOf(const ops::RecordedRequest &request)
{
    Query items;
    // insert() overwrites, so a parameter sent twice appears once, with its later value, and the
    // order of the parameters is lost. Comparisons made with this map cannot notice either.
    for (const auto &[name, value] : request.query.queryItems(QUrl::FullyDecoded))
        items.insert(name, value);
    return items;
}

Query queryOf(const boost::json::object &query)
{
    Query items;
    // Numbers become decimal text, so the integer 101 in a query object compares equal to the
    // "101" read back from a request. A value that is neither text nor a number makes to_number
    // throw instead of being dropped.
    for (const auto &[key, value] : query)
        items.insert(QString::fromUtf8(key.data(), qsizetype(key.size())),
                     value.is_string() ? QString::fromUtf8(value.get_string().c_str())
                                       : QString::number(value.to_number<qint64>()));
    return items;
}

} // namespace

class TestAccessReportingController : public testsupport::TestCase {
    Q_OBJECT

private:
    // Declared before the controller because members are destroyed in reverse order: even without
    // cleanup() the controller would go before the session it uses.
    std::unique_ptr<reporttest::ReportSession> _s;
    std::shared_ptr<AccessReportingController> _controller;
    // The day the controller takes for today. Its March differs from January, the month chosen by
    // the start, so a test can tell a fallback to today from a selection.
    QDate _today{2026, 3, 9};

    ops::OpsServer &server() { return _s->ops.server; }
    AccessReportingController &c() { return *_controller; }

    // Wires the real repository and structure source to the session's client, so the requests can
    // be checked at the local server. The clock is a lambda that reads _today whenever it is
    // called. onInit() begins the start, whose answers arrive later through the event loop, so a
    // reply meant to change the start must be set before make().
    void make()
    {
        auto repository = std::make_shared<AccessReportingRepository>(
            std::make_shared<AccessReportingService>(_s->client, _s->session.prefs));
        auto structure = std::make_shared<ServerBuildingStructure>(
            std::make_shared<BaseService>(_s->client, _s->session.prefs));
        _controller =
            std::make_shared<AccessReportingController>(repository, structure, [this] { return _today; });
        _controller->onInit();
    }

    // Started: the complexes, the years and the months are in.
    bool started()
    {
        // Five entries are the placeholder plus the four complexes. The year and month lists are
        // requested only once the building list is in, so all three need checking before a test
        // relies on the initial selections.
        return c().buildingList().size() == 5 && !c().yearList().empty() && !c().monthList().empty();
    }

    // Chooses the entry with this id in the level's list.
    void choose(Level level, qint64 id)
    {
        // Searches only the entries present now, so a test must wait for the level's list before
        // it chooses from it. By default QFAIL leaves just this helper, and the calling test goes
        // on with its next line.
        for (const auto &item : c().list(level)())
            if (item->id == id) {
                c().selection(level).set(item);
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no entry %1 at level %2").arg(id).arg(int(level))));
    }

    QList<ops::RecordedRequest> requestsTo(const char *endpoint)
    {
        return server().requestsTo(QString::fromLatin1(endpoint));
    }

    static QStringList names(const AccessReportingController::Items &items)
    {
        QStringList out;
        for (const auto &item : items)
            out << item->name;
        return out;
    }

private slots:
    void init() { _s = std::make_unique<reporttest::ReportSession>(); }
    // Runs after each test function and each data row. The controller is released before the
    // session because it was built on the session's client and preferences.
    void cleanup()
    {
        _controller.reset();
        _s.reset();
        TestCase::cleanup();
    }

    void startSelections()
    {
        make();
        QTRY_VERIFY(started());
        QCOMPARE(c().selectedBuilding()->id, 0);
        QCOMPARE(c().selectedBuilding()->name, QStringLiteral("Select Complex"));
        // mid(1) skips the placeholder, which the two checks above have covered through the
        // selection.
        QCOMPARE(names(c().buildingList()).mid(1),
                 QStringList({"Harbour View Complex", "Cedar Business Park", "Palm Gardens Residences",
                              "Northgate Logistics Hub"}));
        QCOMPARE(c().selectedYear()->id, std::optional<QString>(QStringLiteral("2026"))); // the last
        QCOMPARE(c().selectedMonth()->id, std::optional<QString>(QStringLiteral("1")));   // the first
        QCOMPARE(queryOf(requestsTo("/list-buildings-map").front()).value(QStringLiteral("report")), "1");
        // The year and month changes ask for nothing while no complex is chosen:
        // a report they asked for would be in by the time every answer is.
        QVERIFY(testsupport::waitForAllAnswers(server(), _s->client.get()));
        QVERIFY(requestsTo("/card-reader-report").isEmpty());
        QVERIFY(c().propertyList().empty());
        QVERIFY(c().deviceList().empty());
        QVERIFY(!c().monthReport());
    }

    void failedBuildingListEndsStart()
    {
        // Set before make(), because the building list is the request the start opens with.
        server().setReply("GET", QStringLiteral("/list-buildings-map"), ops::Reply::json("{}", 500));
        make();
        QTRY_COMPARE(requestsTo("/list-buildings-map").size(), 1);
        // Waiting for every answer gives a wrongly sent follow-up request the time to be recorded;
        // without it the two checks for no filter request could pass too early.
        QVERIFY(testsupport::waitForAllAnswers(server(), _s->client.get()));
        QVERIFY(c().buildingList().empty());
        QVERIFY(requestsTo("/year-period-filter").isEmpty());
        QVERIFY(requestsTo("/month-period-filter").isEmpty());
    }

    // Walks from the complex down to a room and checks at each level which list is requested and
    // with which ids. Each step waits for the list the next choice is taken from, so the steps
    // cannot be reordered.
    void cascadeRequestsPerLevel()
    {
        make();
        QTRY_VERIFY(started());

        choose(Level::building, 101);
        QTRY_COMPARE(names(c().propertyList()),
                     QStringList({"Select Property", "Harbour View East Wing", "Harbour View West Wing"}));
        // last() may be read without waiting here: the property list is filled, so its request has
        // been recorded.
        QCOMPARE(queryOf(requestsTo("/building-property-list").last()), (Query{{"building_id", "101"}}));
        QTRY_COMPARE(c().deviceList().size(), size_t(4));
        QCOMPARE(queryOf(requestsTo("/card-swipe-complex-device-list").last()),
                 (Query{{"complex_id", "101"}}));
        QVERIFY(c().towerList().empty()); // the property placeholder asks for no towers

        choose(Level::property, 201);
        QTRY_COMPARE(names(c().towerList()), QStringList({"Select Tower", "Tower A", "Tower B", "Tower C"}));
        QCOMPARE(queryOf(requestsTo("/space-list").last()),
                 (Query{{"building_id", "101"}, {"property_id", "201"}}));
        // The device request runs beside the tower list and may come later. QTRY_COMPARE evaluates
        // the whole expression again at each try, so the recorded requests are fetched anew until
        // the right one is last.
        QTRY_COMPARE(queryOf(testsupport::lastOf(requestsTo("/card-swipe-property-device-list"))),
                     (Query{{"property_id", "201"}}));

        choose(Level::tower, 301);
        QTRY_COMPARE(c().floorList().size(), size_t(4));
        // The request for floors still carries the complex and the property along with the tower;
        // the whole map is compared, so an extra or missing id fails.
        QCOMPARE(queryOf(requestsTo("/space-list").last()),
                 (Query{{"building_id", "101"}, {"tower_id", "301"}, {"property_id", "201"}}));
        QTRY_COMPARE(queryOf(testsupport::lastOf(requestsTo("/card-swipe-space-device-list"))),
                     (Query{{"space_id", "301"}, {"is_total", "0"}}));

        const qint64 floor = c().floorList()[2]->id;
        choose(Level::floor, floor);
        // More than one entry is awaited because a list can hold its placeholder alone, and index
        // 1 is read below.
        QTRY_VERIFY(c().roomList().size() > 1);
        QCOMPARE(queryOf(requestsTo("/space-list").last()).value(QStringLiteral("floor_id")),
                 QString::number(floor));

        // Counted once the rooms have arrived, so the floor's own request is included and any
        // growth after the room is chosen would come from the room.
        const int spaceLists = requestsTo("/space-list").size();
        const qint64 room = c().roomList()[1]->id;
        choose(Level::room, room);
        QTRY_COMPARE(queryOf(testsupport::lastOf(requestsTo("/card-swipe-space-device-list")))
                         .value(QStringLiteral("space_id")),
                     QString::number(room));
        QVERIFY(testsupport::waitForAllAnswers(server(), _s->client.get()));
        QCOMPARE(requestsTo("/space-list").size(), spaceLists); // a room has no level below

        // A new complex empties every lower level and selects their empty records.
        choose(Level::building, 102);
        // Checked straight after the choice, without waiting: the lower levels must be emptied at
        // once, not when the new complex's answers arrive. The property level is left out because
        // its list is filled again, which is awaited below.
        for (Level level : {Level::tower, Level::floor, Level::room}) {
            QVERIFY(c().list(level)().empty());
            QCOMPARE(c().selection(level)()->id, 0);
        }
        QTRY_COMPARE(c().propertyList().size(), size_t(4));
        QCOMPARE(c().selectedProperty()->name, QStringLiteral("Select Property"));
    }

    // Goes down to a room with a single device, then back to the room placeholder. The device list
    // stays that of the room, while the report query falls back to the floor.
    void placeholderKeepsDevices()
    {
        make();
        QTRY_VERIFY(started());
        choose(Level::building, 101);
        QTRY_COMPARE(c().propertyList().size(), size_t(3));
        choose(Level::property, 201);
        QTRY_COMPARE(c().towerList().size(), size_t(4));
        choose(Level::tower, 301);
        QTRY_COMPARE(c().floorList().size(), size_t(4));
        choose(Level::floor, c().floorList()[1]->id);
        QTRY_VERIFY(c().roomList().size() > 1);
        const qint64 floor = c().selectedFloor()->id;
        choose(Level::room, c().roomList()[1]->id);
        QTRY_COMPARE(c().deviceList().size(), size_t(1));
        const auto roomDevices = c().deviceList();

        // The room placeholder again asks for no other devices.
        QVERIFY(testsupport::asksNothing(server(), _s->client.get(),
                                         [&] { c().selectedRoom.set(c().roomList().front()); }));
        QCOMPARE(c().deviceList().size(), roomDevices.size()); // the room's devices stay offered
        // The room's id is now 0, so "space" takes the next level up, the floor. The id is read as
        // a 64-bit integer, not as text.
        QCOMPARE(c().currentQuery(0).toQuery().at("space").as_int64(), floor);
    }

    // Builds the query structs by hand, so no controller or server answer is involved. The rows
    // copy one another: complex is the base, all adds the lower levels, and floor is all with the
    // room set back to 0.
    void queryTable_data()
    {
        QTest::addColumn<CardReaderQuery>("query");
        QTest::addColumn<Query>("expected");
        CardReaderQuery complex;
        complex.building = 101;
        complex.year = 2026;
        complex.month = 3;
        QTest::newRow("complex alone")
            << complex << Query{{"building", "101"}, {"year", "2026"}, {"month", "3"}};
        CardReaderQuery all = complex;
        all.property = 201;
        all.tower = 301;
        all.floor = 402;
        all.room = 605;
        QTest::newRow("every level: space is the room") << all
                                                        << Query{{"building", "101"},
                                                                 {"year", "2026"},
                                                                 {"month", "3"},
                                                                 {"property", "201"},
                                                                 {"space", "605"}};
        CardReaderQuery floor = all;
        floor.room = 0;
        QTest::newRow("room placeholder after a floor: space is the floor") << floor
                                                                            << Query{{"building", "101"},
                                                                                     {"year", "2026"},
                                                                                     {"month", "3"},
                                                                                     {"property", "201"},
                                                                                     {"space", "402"}};
        // Leaves out the property on purpose: the tower id 301 still becomes "space", and no
        // "property" key is expected. The device list goes through as one comma-separated text.
        CardReaderQuery tower = complex;
        tower.tower = 301;
        tower.datapoints = QStringLiteral("11,12,15");
        QTest::newRow("tower with devices") << tower
                                            << Query{{"building", "101"},
                                                     {"year", "2026"},
                                                     {"month", "3"},
                                                     {"space", "301"},
                                                     {"datapoints", "11,12,15"}};
        CardReaderQuery day = complex;
        day.day = 14;
        QTest::newRow("a day") << day
                               << Query{{"building", "101"}, {"year", "2026"}, {"month", "3"}, {"day", "14"}};
    }
    void queryTable()
    {
        QFETCH(CardReaderQuery, query);
        QFETCH(Query, expected);
        // Compares whole maps, so a level that is not chosen must be absent; a key such as
        // "property" with the value 0 would fail the row.
        QCOMPARE(queryOf(query.toQuery()), expected);
    }

    void reportRequestCarriesSelections()
    {
        make();
        QTRY_VERIFY(started());
        choose(Level::building, 101);
        QTRY_COMPARE(c().deviceList().size(), size_t(4));
        QStringList ids;
        // Skips index 2, so the expected text is a real selection and not simply the head of the
        // device list.
        for (int i : {0, 1, 3})
            ids << c().deviceList()[size_t(i)]->dpId;
        c().chooseDevices(ids);
        QCOMPARE(c().selectedDevices().size(), size_t(3));

        // waitFor() runs the event loop until the coroutine has finished, so both the recorded
        // request and the stored report can be read right after it.
        QCoro::waitFor(c().getCardReaderReport());
        const auto query = queryOf(requestsTo("/card-reader-report").last());
        QCOMPARE(query.value(QStringLiteral("datapoints")), ids.join(QLatin1Char(',')));
        QCOMPARE(query.value(QStringLiteral("building")), QStringLiteral("101"));
        QCOMPARE(query.value(QStringLiteral("year")), QStringLiteral("2026"));
        // January is the month the start selected; the fixed today lies in March, so a 3 here
        // would mean the selection had been ignored.
        QCOMPARE(query.value(QStringLiteral("month")), QStringLiteral("1"));
        // Only the complex is chosen, and it travels as "building"; "space" appears once a tower,
        // floor or room is selected.
        QVERIFY(!query.contains(QStringLiteral("space")));
        QVERIFY(c().monthReport());
        QCOMPARE(c().monthReport()->monthPoints()->size(), size_t(31));
    }

    void yearIdRules_data()
    {
        QTest::addColumn<std::optional<QString>>("yearId");
        QTest::addColumn<std::optional<QString>>("monthId");
        QTest::addColumn<qint64>("year");
        QTest::addColumn<qint64>("month");
        QTest::newRow("ids") << std::optional<QString>("2024") << std::optional<QString>("11") << qint64(2024)
                             << qint64(11);
        // An absent id and a text that is not an integer both fall back to _today, 2026-03-09,
        // giving year 2026 and month 3.
        QTest::newRow("no ids: today")
            << std::optional<QString>() << std::optional<QString>() << qint64(2026) << qint64(3);
        QTest::newRow("not integers: today")
            << std::optional<QString>("last") << std::optional<QString>("May") << qint64(2026) << qint64(3);
    }
    void yearIdRules()
    {
        QFETCH(std::optional<QString>, yearId);
        QFETCH(std::optional<QString>, monthId);
        QFETCH(qint64, year);
        QFETCH(qint64, month);
        // The start is not awaited. The selections are set and the query is read without returning
        // to the event loop, so an answer arriving later cannot replace the values under test.
        make();
        c().selectedYear.set(std::make_shared<const YearList>(YearList{yearId}));
        c().selectedMonth.set(std::make_shared<const MonthList>(MonthList{monthId, std::nullopt}));
        const CardReaderQuery query = c().currentQuery(0);
        QCOMPARE(query.year, year);
        QCOMPARE(query.month, month);
    }

    void yearChangeFetchesAtOnce()
    {
        make();
        QTRY_VERIFY(started());
        // The start selected the last year, so taking the front one is a real change; it must
        // still send nothing while the complex is the placeholder.
        QVERIFY(testsupport::asksNothing(server(), _s->client.get(),
                                         [&] { c().selectedYear.set(c().yearList().front()); }));
        QVERIFY(requestsTo("/card-reader-report").isEmpty()); // no complex yet
        choose(Level::building, 102);
        // Index 1 is the year 2024, which differs from the front entry chosen above, so this
        // counts as a change again. With a complex chosen it sends the report request without a
        // call to getCardReaderReport().
        c().selectedYear.set(c().yearList()[1]);
        QTRY_COMPARE(requestsTo("/card-reader-report").size(), 1);
        QCOMPARE(queryOf(requestsTo("/card-reader-report").last()).value(QStringLiteral("year")), "2024");
        // The months begin with "1" at index 0, so index 4 is month 5. The total of two requests
        // means one for the year and one for the month.
        c().selectedMonth.set(c().monthList()[4]);
        QTRY_COMPARE(requestsTo("/card-reader-report").size(), 2);
        QCOMPARE(queryOf(requestsTo("/card-reader-report").last()).value(QStringLiteral("month")), "5");
    }

    void unusableMonthKeepsChart_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("status false")
            << QByteArray(R"({"status":false,"y_label":"n","basic_widget_id":-5,"chart_data":[]})");
        QTest::newRow("without chart data") << QByteArray(R"({"status":true,"title":"t"})");
    }
    // Loads a usable month before the reply is replaced, since otherwise there would be no chart
    // to keep. Both answers are valid JSON, one refusing by status and one lacking "chart_data",
    // and neither may clear or replace the earlier report.
    void unusableMonthKeepsChart()
    {
        QFETCH(QByteArray, answer);
        make();
        QTRY_VERIFY(started());
        choose(Level::building, 101);
        QCoro::waitFor(c().getCardReaderReport());
        const auto kept = c().monthReport();
        QVERIFY(kept);
        server().setReply("GET", QStringLiteral("/card-reader-report"), ops::Reply::json(answer));
        QCoro::waitFor(c().getCardReaderReport());
        QCOMPARE(c().monthReport(), kept);
    }

    void devicesOfEarlierComplexDropped()
    {
        make();
        QTRY_VERIFY(started());
        choose(Level::building, 101);
        QTRY_COMPARE(c().deviceList().size(), size_t(4));
        c().chooseDevices({c().deviceList()[0]->dpId, c().deviceList()[1]->dpId});
        QCOMPARE(c().selectedDevices().size(), size_t(2));
        choose(Level::building, 102);
        // The complexes have device lists of different length, 4 and 5 entries, so the new size
        // shows that the second list has replaced the first.
        QTRY_COMPARE(c().deviceList().size(), size_t(5));
        QVERIFY(c().selectedDevices().empty());
        // With no device chosen the key is left out altogether, not sent as an empty text.
        QVERIFY(!c().currentQuery(0).toQuery().contains("datapoints"));
    }

    void invalidDeviceListOffersNothing()
    {
        // The entry has no "device_type_id", which makes the whole list unreadable even though its
        // id and name are fine.
        server().setReply("GET", QStringLiteral("/card-swipe-complex-device-list"),
                          ops::Reply::json(R"({"datapoints":[{"dp_id":"11","dp_name":"Gate"}]})"));
        make();
        QTRY_VERIFY(started());
        choose(Level::building, 101);
        // The device list is empty before the answer too, so the test has to wait for the request
        // and then its answer; otherwise the last check would prove nothing.
        QTRY_COMPARE(requestsTo("/card-swipe-complex-device-list").size(), 1);
        QVERIFY(testsupport::waitForAnswers(server(), QStringLiteral("/card-swipe-complex-device-list"),
                                            _s->client.get()));
        QVERIFY(c().deviceList().empty());
    }

    void failedRequestsShowFailed()
    {
        // Declared before the navigator that is given its address, so it is destroyed after this
        // function's own reference to the navigator.
        QStackedWidget stack;
        auto navigator = std::make_shared<navigation::Navigator>(&stack);
        core::Registry::put<navigation::Navigator>(navigator);
        make();
        QTRY_VERIFY(started());
        choose(Level::building, 101);
        server().setReply("GET", QStringLiteral("/card-reader-report"), ops::Reply::json("{}", 500));
        QCoro::waitFor(c().getCardReaderReport());
        QVERIFY(!c().monthReport());
        // Exactly one message: the start and the choice of the complex have added none of their
        // own.
        QCOMPARE(navigator->snackbars().size(), 1);
        QCOMPARE(navigator->snackbars().last().title, QStringLiteral("Failed!"));
        QCOMPARE(navigator->snackbars().last().message, QStringLiteral("Internal server error"));

        // A list is valid JSON and arrives without an error status, but the report has to be an
        // object. This takes the unreadable-answer path, whereas the 500 above shows a server
        // error.
        server().setReply("GET", QStringLiteral("/card-reader-day-drilldown-report"), ops::Reply::json("[]"));
        QCoro::waitFor(c().getCardReaderDrillDownReport(3));
        QVERIFY(!c().dayReport());
        QCOMPARE(navigator->snackbars().size(), 2);
        QCOMPARE(navigator->snackbars().last().message, StepRunner::kUnreadableAnswer);
        // Taken out of the registry because the navigator points to a stack that ends with this
        // function.
        core::Registry::unregister<navigation::Navigator>();
    }

    // The day report behaves unlike the month chart: day 14 loads 24 hour points, then the refused
    // answer for day 15 leaves no report at all, so the hours of one day are not shown for
    // another.
    void dayReportResetThenKept()
    {
        make();
        QTRY_VERIFY(started());
        choose(Level::building, 104);
        QCoro::waitFor(c().getCardReaderDrillDownReport(14));
        QVERIFY(c().dayReport());
        QCOMPARE(c().dayReport()->hourPoints()->size(), size_t(24));
        QCOMPARE(queryOf(requestsTo("/card-reader-day-drilldown-report").last()).value(QStringLiteral("day")),
                 "14");
        server().setReply("GET", QStringLiteral("/card-reader-day-drilldown-report"),
                          ops::Reply::json(R"({"status":false})"));
        QCoro::waitFor(c().getCardReaderDrillDownReport(15));
        QVERIFY(!c().dayReport());
    }
};

QTEST_MAIN(TestAccessReportingController)
#include "test_access_reporting_controller.moc"
