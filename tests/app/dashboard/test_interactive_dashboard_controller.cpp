// The interactive dashboard's state against the local operations server and
// its report buildings: the start, the building and building-part cascades
// with the requests each change sends, the year rule on a pinned clock, the
// seven reports of Submit and their storing rules, the device details, and
// the dropping of answers for a superseded selection.

#include "app/controller/dashboard/dashboard_controller.h"
#include "app/controller/step_runner.h"
#include "app/data/repository/location/building_map_repository.h"
#include "app/data/session_fixture.h"
#include "support/test_case.h"
#include "support/waits.h"

#include <QtTest>

namespace {

using Controller = DashboardController;

// One test's world around the shared operations server: a stored session, a client, a repository
// and a controller registered under its own type. A test builds an Env first, adds any prepared
// replies, and only then asks for the controller, whose onInit sends the first requests. The
// choose helpers act on the controller's observables directly, as the page's pickers would, and
// the request helpers read back what the server received.
struct Env {
    // The default date lies in 2031, well past the last year the fixtures offer (2026), so a test
    // can tell a year taken from the clock from one taken from the server's list.
    explicit Env(testsupport::OpsFixture &ops, QDate today = QDate(2031, 3, 1)) : ops(ops)
    {
        session.pointAt(ops);
        session.prefs->set(pref_keys::login, true);
        session.prefs->set(pref_keys::userId, 9);
        session.prefs->set(pref_keys::logoUrl, QStringLiteral("https://example.test/logo.png"));
        session.setToken(QStringLiteral("tok"));
        // The server outlives each Env, so prepared replies and recorded requests of an earlier
        // test are dropped here. Without this the request counts below would include another
        // test's traffic.
        ops.server.clearOverrides();
        ops.server.clearRequests();
        // The repository is made with the same client that the tests hand to the waits. With a
        // client of its own, waiting for that client's answers would say nothing about the
        // controller's requests.
        repository = std::make_shared<BuildingMapRepository>(
            std::make_shared<BuildingMapService>(client, session.prefs));
        // Only a factory is registered here, and onInit runs inside it. That leaves room between
        // building the Env and the first controller() call to set a failing reply for the very
        // first request. The factory captures this, so it must not run after the Env is gone.
        core::Registry::lazyPut<Controller>([this, today] {
            auto controller = core::makeShared<Controller>(repository, [today] { return today; });
            controller->onInit();
            return controller;
        });
    }

    Controller &controller() { return core::Registry::find<Controller>(); }
    // The controller once its start has settled (building list, parts and years).
    Controller &started()
    {
        auto &c = controller();
        // Parts and years are both awaited because the selections made by the start depend on
        // them. The building list needs no wait of its own: the other two are requested only after
        // it has succeeded.
        testsupport::waitOrFail([&] { return !c.buildingParts().empty() && !c.years().empty(); }, 10000);
        return c;
    }
    QList<ops::RecordedRequest> to(const char *endpoint) const
    {
        return ops.server.requestsTo(QString::fromLatin1(endpoint));
    }
    QByteArray lastQuery(const char *endpoint) const
    {
        // With nothing sent the result is an empty array, so a comparison with the expected query
        // fails with a readable message instead of calling last() on an empty list.
        const auto sent = to(endpoint);
        return sent.isEmpty() ? QByteArray() : sent.last().rawQuery;
    }
    // Counts requests to all endpoints, not just reports. A difference between two counts
    // therefore means something only if no unrelated request is still on its way when the first is
    // taken.
    int requestCount() const { return int(ops.server.requests().size()); }

    // Chooses the entry of that name and waits for the list below it.
    template <class T>
    void choose(core::Observable<Controller::List<T>> &list, core::Observable<Controller::Ref<T>> &selection,
                QString T::*name, const QString &wanted)
    {
        // The first entry with the wanted name is taken and the list's own shared pointer is set
        // as the selection, so a later pointer comparison with the list holds. The function
        // returns at once; the callers wait for whatever the change loads.
        for (const auto &entry : list())
            if ((*entry).*name == wanted) {
                selection.set(entry);
                return;
            }
        // QFAIL returns from this function, which is why it and the helpers around it return void.
        QFAIL(qPrintable(QStringLiteral("no entry ") + wanted));
    }

    // Building "Harbour View Complex" down to its first room, HVAC and its first board.
    void chooseChain(Controller &c, int depth = 5)
    {
        // Depth counts the levels chosen: 1 stops at the building, 2 adds the property, 3 the
        // tower, 4 the floor and 5 the room. Each level is chosen from the list loaded by the one
        // above, so the order cannot change.
        choose(c.buildings, c.selectedBuilding, &Building::buildingName, QStringLiteral("Harbour View Complex"));
        // Three entries are the "Select Property" placeholder and two real properties. The
        // structure is awaited as well, since it comes from a separate request that could
        // otherwise arrive in the middle of a test's counting.
        QTRY_COMPARE(c.properties().size(), size_t(3));
        QTRY_COMPARE(c.buildingStructure()->buildingId, 101);
        if (depth > 1) {
            choose(c.properties, c.selectedProperty, &Property::propertyName, QStringLiteral("Harbour View East Wing"));
            // The first entry of a loaded list is a placeholder, so more than one entry means that
            // real ones have come. The floors and rooms below are awaited in the same way.
            QTRY_VERIFY(c.towers().size() > 1);
        }
        if (depth > 2) {
            choose(c.towers, c.selectedTower, &Tower::towerName, QStringLiteral("Tower A"));
            QTRY_VERIFY(c.floors().size() > 1);
        }
        if (depth > 3) {
            choose(c.floors, c.selectedFloor, &Floor::floorName, QStringLiteral("Ground Floor"));
            QTRY_VERIFY(c.rooms().size() > 1);
        }
        // The room is the deepest level and has no list below it, so there is nothing to wait for.
        if (depth > 4)
            choose(c.rooms, c.selectedRoom, &Room::roomName, QStringLiteral("Lobby"));
    }

    void choosePart(Controller &c, const QString &part, const QString &distribution = {})
    {
        choose(c.buildingParts, c.selectedBuildingPart, &Purpose::purposeName, part);
        // The distributions must be there before one can be chosen by name. The wait comes before
        // the early return too, so that the request does not spill into a count the test takes
        // next.
        QTRY_VERIFY(c.generalDistributions().size() > 1);
        if (distribution.isEmpty())
            return;
        choose(c.generalDistributions, c.selectedGeneralDistribution, &Purpose::purposeName, distribution);
    }

    // Submits and waits for the seven answers.
    void submit(Controller &c)
    {
        // The count is taken before the submit and must rise by exactly seven: one request each
        // for the annual, meters and two distribution reports, and three for the three-year
        // report. A building must already be chosen, because onSubmit sends nothing without one
        // and this wait would run out.
        const int before = requestCount();
        c.onSubmit();
        QTRY_COMPARE(requestCount(), before + 7);
        QTRY_VERIFY(!c.metersPeriodReport().is(LoadState::loading) &&
                    !c.distributionEnergyReport().is(LoadState::loading) &&
                    !c.distributionGeneralReport().is(LoadState::loading));
        // The annual and three-year answers carry no loading state: wait for
        // every answer to be delivered and taken in.
        QVERIFY(testsupport::waitForAllAnswers(ops.server, client.get()));
    }

    // Held by reference: the test class owns the server and shares it between its tests, so it has
    // to outlive each Env.
    testsupport::OpsFixture &ops;
    testsession::SessionFixture session;
    // Initialised in the declaration, so it exists before the constructor's body builds the
    // repository from it.
    std::shared_ptr<MyApiClient> client = std::make_shared<MyApiClient>();
    std::shared_ptr<BuildingMapRepository> repository;
};

// Turns the entries into plain names in list order, so that a test can compare placeholder, order
// and content in one step.
QStringList names(const Controller::List<Building> &list)
{
    QStringList shown;
    for (const auto &entry : list)
        shown << entry->buildingName;
    return shown;
}

template <class T> QString title(const LoadStatus<std::shared_ptr<const T>> &status)
{
    // Both the value and the pointer inside it are checked, so a report that was never stored
    // gives an empty title. A stored report must have at least one chart, because the title is
    // read from the first.
    return status.value && *status.value ? (*status.value)->chartData.front()->title : QString();
}

} // namespace

// Each test builds a fresh Env on the one server held here, so state passes between tests only
// through the server, and Env's constructor clears that. Most tests bring the controller to a
// known selection, change one thing, and then check both the requests sent and the state kept.
class TestInteractiveDashboardController : public testsupport::TestCase {
    Q_OBJECT
    testsupport::OpsFixture _ops;

private slots:
    void startSelectsThePlaceholdersAndTheLastYear()
    {
        Env env(_ops);
        auto &c = env.started();
        QVERIFY(c.startStatus().is(LoadState::success));
        // The query is part of the contract: the building list is asked for with report=1.
        QCOMPARE(env.lastQuery("/list-buildings-map"), QByteArray("report=1"));
        QCOMPARE(names(c.buildings()), (QStringList{"Select Building", "Harbour View Complex", "Cedar Business Park",
                                                    "Palm Gardens Residences", "Northgate Logistics Hub"}));
        // Shared pointers compare by address, so this asks for the very entry of the list, not for
        // an equal copy.
        QCOMPARE(c.selectedBuilding(), c.buildings().front());
        // Id 0 marks the placeholder; the real buildings have ids of their own, such as 101.
        QCOMPARE(c.selectedBuilding()->buildingId, 0);
        QCOMPARE(c.buildingParts().size(), size_t(6));
        QCOMPARE(c.buildingParts().front()->purposeName, QStringLiteral("Select Building Part"));
        QCOMPARE(c.selectedBuildingPart(), c.buildingParts().front());
        QCOMPARE(c.years().size(), size_t(3));
        QCOMPARE(c.selectedYear(), c.years().back());
        // The chosen year is the last of the server's list, although the pinned clock says 2031.
        // The clock matters only when the entry's id gives no year.
        QCOMPARE(c.selectedYear()->id, std::optional<QString>(QStringLiteral("2026")));
        QCOMPARE(c.logoUrl(), QStringLiteral("https://example.test/logo.png"));
        // The year's worker ran without a building: no report was asked for,
        // so once every answer is in the server got the start's three requests.
        QVERIFY(testsupport::waitForAllAnswers(_ops.server, env.client.get()));
        // The three are the building list, the building parts and the years. All answers are
        // awaited first, so a report request sent late by the year's selection would be counted
        // here.
        QCOMPARE(env.requestCount(), 3);
        QVERIFY(c.metersPeriodReport().is(LoadState::empty));
        QVERIFY(c.distributionEnergyReport().is(LoadState::empty));
        QVERIFY(c.annualEnergyReport().is(LoadState::empty));
        QVERIFY(c.properties().empty());
    }

    void aFailedBuildingListStopsTheStartUntilRetried()
    {
        Env env(_ops);
        // Set before the first controller() call, so the start's first request already meets the
        // failure.
        _ops.server.setReply("GET", "/list-buildings-map",
                             ops::Reply::json(R"({"status":false,"message":"Database offline"})", 500));
        auto &c = env.controller();
        QTRY_VERIFY(c.startStatus().is(LoadState::error));
        QVERIFY(!c.startStatus().message.isEmpty());
        // Parts and years are asked for only after the buildings have come. Waiting until nothing
        // is outstanding gives a wrongly sent request time to arrive before its absence is
        // checked.
        QVERIFY(testsupport::waitForAllAnswers(_ops.server, env.client.get()));
        QVERIFY(env.to("/building-part-list").isEmpty());
        QVERIFY(env.to("/period-filter").isEmpty());
        QVERIFY(c.buildings().empty());

        // Removes the failing reply but keeps the recorded requests, so the counts below still
        // include the failed attempt.
        _ops.server.clearOverrides();
        c.retryStart();
        QTRY_VERIFY(c.startStatus().is(LoadState::success));
        QTRY_COMPARE(c.years().size(), size_t(3));
        QCOMPARE(c.buildings().size(), size_t(5));
        // One request for the parts in the whole test shows that the failed start never got that
        // far.
        QCOMPARE(env.to("/building-part-list").size(), 1);
        // A retry after success asks for nothing.
        c.retryStart();
        // Two in total: the one that failed and the one from the first retry.
        QCOMPARE(env.to("/list-buildings-map").size(), 2);
    }

    void choosingLevelsLoadsTheNextListAndNoReport()
    {
        Env env(_ops);
        auto &c = env.started();
        // The start's own requests are dropped, so what is recorded from here on comes from the
        // choices.
        _ops.server.clearRequests();
        env.choose(c.buildings, c.selectedBuilding, &Building::buildingName, QStringLiteral("Harbour View Complex"));
        QTRY_COMPARE(c.properties().size(), size_t(3));
        // The structure and the property list come from separate requests, so each has its own
        // wait before its query is read.
        QTRY_COMPARE(c.buildingStructure()->buildingId, 101);
        QCOMPARE(env.lastQuery("/building-structure"), QByteArray("building_id=101&report=1"));
        QCOMPARE(env.lastQuery("/building-property-list"), QByteArray("building_id=101"));
        QCOMPARE(c.properties().front()->propertyName, QStringLiteral("Select Property"));
        QCOMPARE(c.selectedProperty(), c.properties().front());

        env.choose(c.properties, c.selectedProperty, &Property::propertyName, QStringLiteral("Harbour View East Wing"));
        // Four entries are the placeholder and three towers. Waiting for the list first makes sure
        // that the request behind it is already recorded.
        QTRY_COMPARE(c.towers().size(), size_t(4));
        QCOMPARE(env.lastQuery("/space-list"), QByteArray("building_id=101&property_id=201"));
        env.choose(c.towers, c.selectedTower, &Tower::towerName, QStringLiteral("Tower A"));
        QTRY_COMPARE(c.floors().size(), size_t(4));
        QCOMPARE(c.floors().front()->floorName, QStringLiteral("Select Floor"));
        // Towers, floors and rooms all come from the same endpoint; the ids sent decide the level.
        // With property 201 alone it gives towers, with tower 301 added floors, and with floor 401
        // added rooms.
        QCOMPARE(env.lastQuery("/space-list"), QByteArray("building_id=101&tower_id=301&property_id=201"));
        env.choose(c.floors, c.selectedFloor, &Floor::floorName, QStringLiteral("Ground Floor"));
        QTRY_COMPARE(c.rooms().size(), size_t(3));
        QCOMPARE(env.lastQuery("/space-list"), QByteArray("building_id=101&tower_id=301&floor_id=401&property_id=201"));
        env.choose(c.rooms, c.selectedRoom, &Room::roomName, QStringLiteral("Lobby"));
        QCOMPARE(c.selectedRoom()->roomId, 601);
        // A report request could still be on its way after the last choice, so all answers are
        // awaited before the three endpoints are checked to be untouched.
        QVERIFY(testsupport::waitForAllAnswers(_ops.server, env.client.get()));
        for (const char *report : {"/annual-energy-report", "/meters-period-report", "/three-year-report"})
            QVERIFY2(env.to(report).isEmpty(), report);

        // Back to "Select Property": everything below empties, nothing is asked for.
        QVERIFY(testsupport::asksNothing(_ops.server, env.client.get(),
                                         [&] { c.selectedProperty.set(c.properties().front()); }));
        // Resetting the property empties not just the towers directly below it but the floors and
        // rooms too, and does so without waiting for any answer.
        QVERIFY(c.towers().empty() && c.floors().empty() && c.rooms().empty());
        // The selections are not null after the reset: each still holds an entry with id 0, so
        // code reading an id needs no null check here.
        QCOMPARE(c.selectedTower()->towerId, 0);
        QCOMPARE(c.selectedRoom()->roomId, 0);
        // Choosing the placeholder already chosen changes nothing.
        const auto placeholder = c.selectedProperty();
        c.selectedProperty.set(placeholder);
        QCOMPARE(c.selectedProperty(), placeholder);
    }

    void aBuildingPartLoadsItsGeneralDistributions()
    {
        Env env(_ops);
        auto &c = env.started();
        env.choosePart(c, QStringLiteral("Small Power"));
        QTRY_COMPARE(c.generalDistributions().size(), size_t(5));
        // "Small Power" has id 5, and the distributions are asked for by that id alone, with no
        // building chosen.
        QCOMPARE(env.lastQuery("/general-distribution-list"), QByteArray("building_part_id=5"));
        QCOMPARE(c.generalDistributions().front()->purposeName, QStringLiteral("Select General Distribution"));
        QCOMPARE(c.generalDistributions()[1]->purposeName, QStringLiteral("Tenant Board A"));
        QCOMPARE(c.selectedGeneralDistribution(), c.generalDistributions().front());

        c.selectedBuildingPart.set(c.buildingParts().front());
        // Checked without a wait: going back to the placeholder clears the list within the call,
        // and the request count below stays at one.
        QVERIFY(c.generalDistributions().empty());
        QCOMPARE(c.selectedGeneralDistribution()->purposeId, 0);
        QCOMPARE(env.to("/general-distribution-list").size(), 1);
    }

    // The id is optional text from the server. A number is used as it stands; a missing id or text
    // such as "FY24" falls back to the year of the clock, pinned to 2031 by Env.
    void theYearRule_data()
    {
        QTest::addColumn<std::optional<QString>>("id");
        QTest::addColumn<qint64>("year");
        QTest::newRow("2024") << std::optional<QString>(QStringLiteral("2024")) << qint64(2024);
        QTest::newRow("no id: this year") << std::optional<QString>() << qint64(2031);
        QTest::newRow("not a number: this year") << std::optional<QString>(QStringLiteral("FY24")) << qint64(2031);
    }
    void theYearRule()
    {
        QFETCH(std::optional<QString>, id);
        QFETCH(qint64, year);
        Env env(_ops);
        auto &c = env.started();
        // A building is needed, since a year change without one loads no report. Depth 1 is enough
        // because only the year in the query is under test.
        env.chooseChain(c, 1);
        const int before = int(env.to("/annual-energy-report").size());
        YearList entry;
        entry.id = id;
        // The entry is made here and is not in the controller's list, which lets the test use ids
        // the server does not offer.
        c.selectedYear.set(std::make_shared<const YearList>(entry));
        QCOMPARE(c.reportYear(), year);
        // A year change loads the reports at once.
        QTRY_COMPARE(int(env.to("/annual-energy-report").size()), before + 1);
        // The request carries the resolved year, not the entry's raw id: for "FY24" it must say
        // 2031.
        QCOMPARE(env.to("/annual-energy-report").last().query.queryItemValue(QStringLiteral("year")),
                 QString::number(year));
    }

    void withoutABuildingNothingIsAsked()
    {
        Env env(_ops);
        auto &c = env.started();
        // The first of the three years is set because the last is already chosen, so this is a
        // real change. Both triggers for loading reports are tried, and neither may send anything
        // without a building.
        QVERIFY(testsupport::asksNothing(_ops.server, env.client.get(), [&] {
            c.onSubmit();
            c.selectedYear.set(c.years().front());
        }));
        QVERIFY(c.metersPeriodReport().is(LoadState::empty));
        QVERIFY(c.distributionGeneralReport().is(LoadState::empty));
    }

    void submitSendsTheSevenReportsWithTheChain()
    {
        Env env(_ops);
        auto &c = env.started();
        env.chooseChain(c);
        env.choosePart(c, QStringLiteral("HVAC"), QStringLiteral("Chiller Plant Board"));
        // The choices above sent requests for lists. They are dropped so that the recorded
        // requests are only those of the submit.
        _ops.server.clearRequests();
        env.submit(c);
        const QList<ops::RecordedRequest> sent = _ops.server.requests();
        QStringList order;
        for (const auto &request : sent)
            order << request.endpoint;
        // Compared as sets because the order of arrival is not fixed. Seven requests reduce to
        // five endpoints, as the three-year report is asked for three times; submit has already
        // checked the count itself.
        QCOMPARE(QSet<QString>(order.begin(), order.end()),
                 (QSet<QString>{"/meters-period-report", "/annual-energy-report", "/three-year-report",
                                "/distribution-energy-report", "/distribution-general-report"}));
        // The ids of the whole selection, in the order the client writes them. The raw query is
        // compared, so a change of order fails just as a missing id does.
        const QByteArray chain = "tower_id=301&floor_id=401&property_id=201&room_id=601&building_part_id=1"
                                 "&general_distribution_id=11";
        for (const char *report : {"/annual-energy-report", "/meters-period-report", "/distribution-energy-report",
                                   "/distribution-general-report"})
            QCOMPARE(env.lastQuery(report), "building_id=101&year=2026&" + chain);
        QStringList purposes;
        for (const auto &request : env.to("/three-year-report")) {
            // Only the end is compared here, because the purpose differs between the three
            // requests.
            QVERIFY(request.rawQuery.endsWith("&year=2026&" + chain));
            // Fully decoded, so that a comma sent in its escaped form still reads as "3,4".
            purposes << request.query.queryItemValue(QStringLiteral("purpose_id"), QUrl::FullyDecoded);
        }
        purposes.sort();
        // Gas and heating share one request with the purposes 3 and 4, which makes three requests
        // for four purposes. The list is sorted first because the requests may arrive in any
        // order.
        QCOMPARE(purposes, (QStringList{"1", "2", "3,4"}));

        QTRY_VERIFY(c.threeYearReport3().is(LoadState::success));
        QVERIFY(c.annualEnergyReport().is(LoadState::success));
        QCOMPARE((*c.annualEnergyReport().value)->chartSampleData.front().size(), size_t(12));
        QVERIFY(c.metersPeriodReport().is(LoadState::success));
        QCOMPARE((*c.metersPeriodReport().value)->totalUsage.front().front().first, QStringLiteral("electricity"));
        // Each answer must land in the state that belongs to its purpose, in whatever order the
        // three arrive; the titles tell them apart.
        QCOMPARE(title(c.threeYearReport2()), QStringLiteral("Water - three years"));
        QCOMPARE(title(c.threeYearReport3()), QStringLiteral("Gas and heating - three years"));
        QVERIFY(c.distributionGeneralReport().is(LoadState::success));
    }

    // For each row, report names the state to look at, replaced says whether the new title must
    // show, and none says whether the state must be empty. Three-year and annual answers that
    // cannot be used leave the earlier report in place, while a false status empties the meters
    // and distribution reports.
    void storingRules_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("report");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("none");
        QTest::newRow("three-year status false: kept")
            << "/three-year-report" << QByteArray(R"({"title":"New","y_label":"kWh","status":false,"basic_widget_id":-5,
                 "chart_data":[{"xaxis_title":"Jan","value1":1}]})")
            << "threeYear1" << false << false;
        QTest::newRow("three-year without rows: kept")
            << "/three-year-report" << QByteArray(R"({"title":"New","y_label":"kWh","status":true,"chart_data":""})") << "threeYear1"
            << false << false;
        // An empty array counts as rows and is stored, unlike the empty string in the row above,
        // which leaves the old report. The differing widget id does not prevent the storing
        // either.
        QTest::newRow("three-year of another kind, no points: stored")
            << "/three-year-report" << QByteArray(R"({"title":"New","y_label":"kWh","status":true,"basic_widget_id":21,"chart_data":[]})")
            << "threeYear1" << true << false;
        QTest::newRow("annual without rows: kept")
            << "/annual-energy-report" << QByteArray(R"({"title":"New","y_label":"kWh","status":true,"chart_data":""})") << "annual"
            << false << false;
        QTest::newRow("meters status false: none") << "/meters-period-report" << QByteArray(R"({"status":false})")
                                                   << "meters" << false << true;
        QTest::newRow("distribution widget status false: none")
            << "/distribution-energy-report" << QByteArray(R"({"title":"New","y_label":"kWh","status":false,"basic_widget_id":1})")
            << "distribution" << false << true;
        QTest::newRow("distribution status true: stored")
            << "/distribution-energy-report" << QByteArray(R"({"title":"New","y_label":"kWh","status":true,"basic_widget_id":1})")
            << "distribution" << true << false;
    }
    void storingRules()
    {
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, answer);
        QFETCH(QString, report);
        QFETCH(bool, replaced);
        QFETCH(bool, none);
        Env env(_ops);
        auto &c = env.started();
        env.chooseChain(c, 1);
        // The first submit fills every report from the fixtures, so that "kept" has something to
        // keep. Then one endpoint gets the row's answer, and the second submit shows whether the
        // title "New" takes over.
        env.submit(c);
        QTRY_VERIFY(c.threeYearReport1().is(LoadState::success) && c.annualEnergyReport().is(LoadState::success));
        _ops.server.setReply("GET", endpoint, ops::Reply::json(answer));
        env.submit(c);
        // No message means that the answer was read without an error. An old title still shown is
        // then the result of the storing rule and not of a failed request.
        for (const QString &message : {c.threeYearReport1().message, c.distributionEnergyReport().message})
            QVERIFY2(message.isEmpty(), qPrintable(message));
        // The title helper does not apply to the meters report, so only its emptiness is checked.
        if (report == QLatin1String("meters")) {
            QCOMPARE(c.metersPeriodReport().is(LoadState::empty), none);
            return;
        }
        QString shown;
        if (report == QLatin1String("threeYear1"))
            shown = title(c.threeYearReport1());
        else if (report == QLatin1String("annual"))
            shown = title(c.annualEnergyReport());
        else {
            QCOMPARE(c.distributionEnergyReport().is(LoadState::empty), none);
            shown = title(c.distributionEnergyReport());
        }
        // An emptied report has no title to compare, so replaced is looked at only when a report
        // should be present.
        if (!none)
            QCOMPARE(shown == QLatin1String("New"), replaced);
    }

    void aFailedReportShowsItsMessage()
    {
        Env env(_ops);
        auto &c = env.started();
        env.chooseChain(c, 1);
        // A good answer is stored first, so the test shows that a failure replaces a report
        // already on show and not just an empty state.
        env.submit(c);
        QTRY_VERIFY(c.annualEnergyReport().is(LoadState::success));
        _ops.server.setReply("GET", "/annual-energy-report", ops::Reply::json(R"({"message":"boom"})", 500));
        // Valid JSON, but an array where the report needs an object. It passes the parser and
        // fails on its shape, which gives the fixed message instead of one from the server.
        _ops.server.setReply("GET", "/meters-period-report", ops::Reply::json("[1,2]"));
        env.submit(c);
        QTRY_VERIFY(c.annualEnergyReport().is(LoadState::error));
        QVERIFY(!c.annualEnergyReport().message.isEmpty());
        // An answer of the wrong shape is a failure too.
        QVERIFY(c.metersPeriodReport().is(LoadState::error));
        QCOMPARE(c.metersPeriodReport().message, StepRunner::kUnreadableAnswer);
    }

    // Room, floor and tower share one endpoint and differ only in space_id: 601, 401 or 301.
    // Property and building have endpoints of their own and send no is_total. Part 2 is
    // "Lighting", chosen in the test.
    void detailsAskForTheDeepestLevel_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QByteArray>("query");
        QTest::newRow("room") << 5 << "/space-device-list"
                              << QByteArray("space_id=601&is_total=0&type_accumulated=1&building_part_id=2");
        QTest::newRow("floor") << 4 << "/space-device-list"
                               << QByteArray("space_id=401&is_total=0&type_accumulated=1&building_part_id=2");
        QTest::newRow("tower") << 3 << "/space-device-list"
                               << QByteArray("space_id=301&is_total=0&type_accumulated=1&building_part_id=2");
        QTest::newRow("property") << 2 << "/property-device-list"
                                  << QByteArray("property_id=201&type_accumulated=1&building_part_id=2");
        QTest::newRow("building") << 1 << "/complex-device-list"
                                  << QByteArray("complex_id=101&type_accumulated=1&building_part_id=2");
    }
    void detailsAskForTheDeepestLevel()
    {
        QFETCH(int, depth);
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, query);
        Env env(_ops);
        auto &c = env.started();
        env.chooseChain(c, depth);
        env.choosePart(c, QStringLiteral("Lighting"));
        // Taken after the helpers have waited for their lists, so the single added request can
        // only be the one from onDetail.
        const int before = env.requestCount();
        c.onDetail();
        QTRY_VERIFY(!c.devices().empty());
        QCOMPARE(env.requestCount(), before + 1);
        QCOMPARE(_ops.server.requests().last().endpoint, endpoint);
        QCOMPARE(_ops.server.requests().last().rawQuery, query);
        QCOMPARE(c.deviceGroups().size(), size_t(1));
        size_t grouped = 0;
        for (const auto &[type, devices] : *c.deviceGroups().front())
            grouped += devices.size();
        // The sizes of the groups add up to the length of the flat list: grouping by type must
        // neither lose a device nor count one twice.
        QCOMPARE(grouped, c.devices().size());
    }

    void detailsGroupByMeterTypeAndChangeNothingWithoutABuilding()
    {
        Env env(_ops);
        auto &c = env.started();
        // Without a building there is no level to ask for, so onDetail must send nothing at all.
        QVERIFY(testsupport::asksNothing(_ops.server, env.client.get(), [&] { c.onDetail(); }));
        QVERIFY(c.devices().empty());

        env.chooseChain(c, 1);
        c.onDetail();
        // No building part is chosen here, so the devices of all types come: 9 electricity, 4
        // water, 3 chilled water and 2 gas meters make the 18.
        QTRY_COMPARE(c.devices().size(), size_t(18));
        QStringList types;
        for (const auto &[type, devices] : *c.deviceGroups().front())
            types << QStringLiteral("%1 (%2)").arg(type).arg(devices.size());
        // Compared as a list, so the order of the groups is checked along with their names and
        // sizes.
        QCOMPARE(types, (QStringList{"Electricity Meter (9)", "Water Meter (4)", "Chilled Water Meter (3)",
                                     "Gas Meter (2)"}));

        // An empty answer leaves both lists empty; a level change clears them too.
        _ops.server.setReply("GET", "/complex-device-list", ops::Reply::json(R"({"datapoints":[]})"));
        const qsizetype asked = _ops.server.requestsTo(QStringLiteral("/complex-device-list")).size();
        c.onDetail();
        // Checked before the answer can have been taken in: onDetail clears the 18 old devices as
        // soon as it is called.
        QVERIFY(c.devices().empty());
        QTRY_COMPARE(_ops.server.requestsTo(QStringLiteral("/complex-device-list")).size(), asked + 1);
        // The request's arrival does not mean that its answer has been handled. Without this wait
        // the lists would be checked while still empty from the clearing, and the empty answer
        // itself would go untested.
        QVERIFY(
            testsupport::waitForAnswers(_ops.server, QStringLiteral("/complex-device-list"), env.client.get()));
        QVERIFY(c.devices().empty());
        QVERIFY(c.deviceGroups().empty());
    }
};

// The test class is declared in this source file, so the moc output has to be included here, after
// the class, for its Q_OBJECT code to be built.
QTEST_MAIN(TestInteractiveDashboardController)
#include "test_interactive_dashboard_controller.moc"
