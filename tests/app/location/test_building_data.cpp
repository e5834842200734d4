// Building data: record reading rules, the country table with the geocoder
// behind it, and the query of every building repository operation.

#include "app/data/repository/location/building_map_repository.h"
#include "app/data/session_fixture.h"
#include "app/helpers/country_coordinates.h"
#include "platform/platform_services.h"
#include "support/test_case.h"

#include <QSet>
#include <QtTest>

#include <boost/json.hpp>

using testsession::run;

namespace {

// The text must hold a JSON object at its top level: parse() throws on malformed text and
// as_object() on an array or a plain value. The object is returned by value, so it does not depend
// on the parsed value it came from.
boost::json::object object(const char *text)
{
    return boost::json::parse(text).as_object();
}

using Call = std::function<QCoro::Task<void>(BuildingMapRepository &)>;

// Hides the result type of an operation, so that rows with different record types fit one Call
// column. T has to be named at the call, since it cannot be deduced from a lambda. An answer that
// does not read as T ends in the catch, and the row can still check its request.
template <class T> Call call(std::function<QCoro::Task<T>(BuildingMapRepository &)> operation)
{
    // The coroutine reads operation from the closure, so the Call must outlive the task. queries()
    // keeps it in a local variable while waitFor() runs.
    return [operation](BuildingMapRepository &repository) -> QCoro::Task<void> {
        try {
            co_await operation(repository);
        } catch (const std::exception &) {
            // Only the request matters here.
        }
    };
}

} // namespace

// Lets addColumn and QFETCH carry a Call. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Call)

class TestBuildingData : public testsupport::TestCase {
    Q_OBJECT
    testsupport::OpsFixture _ops;
    // Built anew by init(), while _ops lives as long as the test object; that is why the server's
    // state is cleared by hand.
    std::unique_ptr<testsession::SessionFixture> _session;
    std::unique_ptr<BuildingMapRepository> _repository;
    // Shared with the platform services, so a test can set the places to answer with and read back
    // the names that were asked for.
    std::shared_ptr<platform::FakeGeocoder> _geocoder;
    int _signIns = 0;

private slots:
    // Qt Test runs this before each test function and again before each data row, so rows do not
    // see one another's requests, sign-ins or geocoder questions.
    void init()
    {
        _session = std::make_unique<testsession::SessionFixture>();
        _session->pointAt(_ops);
        _session->prefs->set(pref_keys::login, true);
        _session->prefs->set(pref_keys::userId, 9);
        _session->setToken(QStringLiteral("tok"));
        _signIns = 0;
        BaseController::setSignInNavigation([this] { ++_signIns; });
        // The tests read requests().first() and compare requests().size(), which only works when
        // the list starts empty.
        _ops.server.clearOverrides();
        _ops.server.clearRequests();
        // The service takes the preferences of the session, so the session has to exist by now.
        _repository = std::make_unique<BuildingMapRepository>(
            std::make_shared<BuildingMapService>(std::make_shared<MyApiClient>(), _session->prefs));
        _geocoder = std::make_shared<platform::FakeGeocoder>();
        platform::services().setGeocoder(_geocoder);
    }
    void cleanup()
    {
        // The repository goes before the session whose preferences it was given. This slot stands
        // in for the one of the base class, so it has to call that one itself.
        platform::services().reset();
        _repository.reset();
        _session.reset();
        TestCase::cleanup();
    }

    // The id has to come as text. "12" gives 12, while "12a" gives 0 and not 12, because a text
    // that is only partly a number does not count. A missing id gives 0 as well, but a JSON number
    // raises JsonError.
    void buildingIdRules_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("fails");
        QTest::newRow("digits") << R"({"building_id":"12"})" << qint64(12) << false;
        QTest::newRow("letters too") << R"({"building_id":"12a"})" << qint64(0) << false;
        QTest::newRow("missing") << R"({})" << qint64(0) << false;
        QTest::newRow("a number") << R"({"building_id":12})" << qint64(0) << true;
    }
    void buildingIdRules()
    {
        QFETCH(QString, json);
        QFETCH(qint64, id);
        QFETCH(bool, fails);
        // Reading is kept in a lambda so that the same call can run inside the exception check or
        // on its own.
        const auto read = [&] { return Building::fromJson(object(json.toUtf8().constData())); };
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(record::JsonError, read());
            return;
        }
        const Building building = read();
        QCOMPARE(building.buildingId, id);
        // No row sends a latitude. A building then holds the text "0", whereas a city holds an
        // empty text.
        QCOMPARE(building.latitude, QStringLiteral("0"));
    }

    // Unlike a building id, the count may be a number or a text: 5 and "5" both give 5. An empty
    // text and a missing field give 0.
    void cityCounts_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("count");
        QTest::newRow("number") << R"({"building_count":5})" << qint64(5);
        QTest::newRow("text") << R"({"building_count":"5"})" << qint64(5);
        QTest::newRow("empty text") << R"({"building_count":""})" << qint64(0);
        QTest::newRow("missing") << R"({})" << qint64(0);
    }
    void cityCounts()
    {
        QFETCH(QString, json);
        QFETCH(qint64, count);
        const City city = City::fromJson(object(json.toUtf8().constData()));
        QCOMPARE(city.buildingCount, count);
        QCOMPARE(city.latitude, QString());
    }

    void tableHasItsRows()
    {
        int count = 0;
        // Returns the first row and writes the number of rows to count, which is the only bound
        // for the loop below.
        const functions::CountryCentre *rows = functions::countryCentres(&count);
        QCOMPARE(count, 239);
        QSet<QString> keys;
        for (int i = 0; i < count; ++i) {
            keys.insert(QString::fromLatin1(rows[i].name));
            // Neither coordinate may be 0, so a row with a value left unset fails here. Names must
            // also rise strictly in byte order, which rules out two rows with the same name; a new
            // row has to go in at its sorted place.
            QVERIFY(rows[i].latitude != 0 && rows[i].longitude != 0);
            if (i > 0)
                QVERIFY(qstrcmp(rows[i - 1].name, rows[i].name) < 0);
        }
        QCOMPARE(keys.size(), 239);
    }

    // Coordinates are compared as text, so the number of decimals matters: 12.52111 must not gain
    // a trailing zero. The rows include both ends of the table, negative values and a name with a
    // comma in it.
    void exactRows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::newRow("first") << "AFGHANISTAN" << "33.93911" << "67.709953";
        QTest::newRow("AMERICAN SAMOA") << "AMERICAN SAMOA" << "-14.270972" << "-170.132217";
        QTest::newRow("ANTARCTICA") << "ANTARCTICA" << "-75.250973" << "-0.071389";
        QTest::newRow("ARUBA") << "ARUBA" << "12.52111" << "-69.968338";
        QTest::newRow("FIJI") << "FIJI" << "-16.578193" << "179.414413";
        QTest::newRow("GERMANY") << "GERMANY" << "51.165691" << "10.451526";
        QTest::newRow("KOREA") << "KOREA, REPUBLIC OF" << "35.907757" << "127.766922";
        QTest::newRow("SINGAPORE") << "SINGAPORE" << "1.352083" << "103.819836";
        QTest::newRow("UAE") << "UNITED ARAB EMIRATES" << "23.424076" << "53.847818";
        QTest::newRow("UK") << "UNITED KINGDOM" << "55.378051" << "-3.435973";
        QTest::newRow("US") << "UNITED STATES" << "37.09024" << "-95.712891";
        QTest::newRow("VIET NAM") << "VIET NAM" << "14.058324" << "108.277199";
        QTest::newRow("last") << "ZIMBABWE" << "-19.015438" << "29.154857";
    }
    void exactRows()
    {
        QFETCH(QString, name);
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        const auto found = QCoro::waitFor(functions::getCoordinatesFromCountry(name));
        QCOMPARE(found.value(QStringLiteral("latitude")), latitude);
        QCOMPARE(found.value(QStringLiteral("longitude")), longitude);
        // A name found in the table must be answered without a question to the geocoder.
        QVERIFY(_geocoder->asked.isEmpty());
    }

    // The table matches a name exactly. "Germany" and "GERMANY " both miss the row GERMANY, so
    // they get the geocoder's 25.0 and not the table's 51.165691; "VIETNAM" misses "VIET NAM" in
    // the same way.
    void missesAskTheGeocoder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("latitude");
        QTest::newRow("mixed case") << "Germany" << false << "25.0";
        QTest::newRow("trailing blank") << "GERMANY " << false << "25.0";
        QTest::newRow("one word") << "VIETNAM" << false << "25.0";
        QTest::newRow("empty, geocoder fails") << "" << true << "";
    }
    void missesAskTheGeocoder()
    {
        QFETCH(QString, name);
        QFETCH(bool, fails);
        QFETCH(QString, latitude);
        // The place is given in whole numbers, yet the result reads "25.0" and "55.0": a whole
        // coordinate keeps one decimal.
        _geocoder->places = {{25, 55}};
        _geocoder->fails = fails;
        const auto found = QCoro::waitFor(functions::getCoordinatesFromCountry(name));
        // The geocoder is asked once, with the name as it was passed in, trailing blank included.
        QCOMPARE(_geocoder->asked, QStringList{name});
        QCOMPARE(found.value(QStringLiteral("latitude")), latitude);
        // When the geocoder fails, the lookup still returns, with both coordinates empty, and
        // throws nothing.
        QCOMPARE(found.value(QStringLiteral("longitude")), fails ? QString() : QStringLiteral("55.0"));
    }

    void buildingListKeepsTheAnswersOrder()
    {
        // The three countries take different paths. "Nowhere" has no coordinates and no table row,
        // so it gets the geocoder's 25.0. GERMANY has an empty latitude and gets 51.165691 from
        // the table. FIJI brings its own values and keeps longitude 2, not the table's 179.414413.
        _ops.server.setReply("GET", "/list-buildings-map", ops::Reply::json(R"({"status":true,
            "buildings":[{"building_id":"3","building_name":"B","city_name":"Dubai","country_name":"X"}],
            "cities":[{"city_name":"Dubai","building_count":"2"}],
            "countries":[{"country_name":"Nowhere"},{"country_name":"GERMANY","latitude":""},
                         {"country_name":"FIJI","latitude":"1","longitude":"2"}]})"));
        _geocoder->places = {{25, 55}};
        const auto outcome = run(_repository->getBuildingMapList());
        QVERIFY(outcome.value);
        const auto &countries = outcome.value->countries;
        QCOMPARE(countries.size(), size_t(3));
        QCOMPARE(countries[0].latitude, QStringLiteral("25.0"));
        QCOMPARE(countries[1].latitude, QStringLiteral("51.165691"));
        QCOMPARE(countries[2].longitude, QStringLiteral("2"));
        // Without an argument the list is asked for with report=0; the next test passes 1 and
        // expects report=1.
        QCOMPARE(_ops.server.requests().first().rawQuery, QByteArray("report=0"));
    }

    void malformedListIsATypeError()
    {
        // This answer has neither a status nor a countries list. The failure must arrive in
        // otherError.
        _ops.server.setReply("GET", "/list-buildings-map", ops::Reply::json(R"({"buildings":[],"cities":[]})"));
        const auto outcome = run(_repository->getBuildingMapList(1));
        QVERIFY(outcome.otherError);
        QCOMPARE(_ops.server.requests().first().rawQuery, QByteArray("report=1"));
    }

    // Only an array yields towers: an empty text, an object and an empty body each count as no
    // towers and do not fail. Inside a tower, a null area reads as an empty text, but the number
    // 120 makes the whole reading fail.
    void listRules_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("towers");
        QTest::addColumn<bool>("fails");
        QTest::newRow("empty text") << QByteArray(R"({"space_list":""})") << 0 << false;
        QTest::newRow("an object") << QByteArray(R"({"space_list":{"a":1}})") << 0 << false;
        QTest::newRow("no body") << QByteArray() << 0 << false;
        QTest::newRow("one tower") << QByteArray(R"({"space_list":[{"tower_area":null}]})") << 1 << false;
        QTest::newRow("area as number") << QByteArray(R"({"space_list":[{"tower_area":120}]})") << 0 << true;
    }
    void listRules()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, towers);
        QFETCH(bool, fails);
        _ops.server.setReply("GET", "/space-list", ops::Reply::json(answer));
        const auto outcome = run(_repository->getTowerInformation(7));
        QCOMPARE(bool(outcome.otherError), fails);
        // The value is read only after a success. In the failing row the expected 0 towers is
        // therefore never compared.
        if (!fails) {
            QCOMPARE(int(outcome.value->towers.size()), towers);
            if (towers)
                QCOMPARE(outcome.value->towers[0].towerArea, QString());
        }
    }

    // The type id must be present and must be a text: "5" gives 5, while the number 5 and a
    // missing field both raise JsonError. This is stricter than the building id, where a missing
    // field gives 0.
    void deviceTypeIdRules_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("fails");
        QTest::newRow("text") << R"({"datapoints":[{"device_type_id":"5"}]})" << false;
        QTest::newRow("number") << R"({"datapoints":[{"device_type_id":5}]})" << true;
        QTest::newRow("missing") << R"({"datapoints":[{"dp_name":"x"}]})" << true;
    }
    void deviceTypeIdRules()
    {
        QFETCH(QString, json);
        QFETCH(bool, fails);
        const auto read = [&] { return SpaceDevice::fromJson(object(json.toUtf8().constData())); };
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(record::JsonError, read());
            return;
        }
        const SpaceDevice devices = read();
        QCOMPARE(devices.devices[0].deviceTypeId, 5);
        QCOMPARE(devices.devices[0].purposeName, QString());
    }

    // The type ids arrive as 3, 1, 3, so the types come out as 3 with count 2, then 1 with count
    // 1: order of first appearance, not of number. The label is that of the first device of the
    // type, "Fire" and not "Smoke".
    void devicesGroupByTypeInOrder()
    {
        const SpaceDevice space = SpaceDevice::fromJson(object(R"({"datapoints":[
            {"device_type_id":"3","dp_type":"Fire","value_meter_type":"kWh"},
            {"device_type_id":"1","dp_type":"Door","value_meter_type":""},
            {"device_type_id":"3","dp_type":"Smoke","value_meter_type":"kWh"}]})"));
        const auto types = space.getDeviceTypes();
        QCOMPARE(types.size(), size_t(2));
        QCOMPARE(types[0].id, 3);
        QCOMPARE(types[0].dpType, QStringLiteral("Fire"));
        QCOMPARE(types[0].count, 2);
        QCOMPARE(types[1].id, 1);
        QCOMPARE(types[1].count, 1);
        // These groups go by value_meter_type, not by the device type id. Two devices share "kWh",
        // and the one with an empty unit forms a group of its own.
        const auto groups = SpaceDevice::groupDevicesByType(space.devices);
        QCOMPARE(groups.size(), size_t(2));
        QCOMPARE(groups[0].first, QStringLiteral("kWh"));
        QCOMPARE(groups[0].second.size(), size_t(2));
        QCOMPARE(groups[1].first, QString());
    }

    // Each row pairs a call with the path and the exact query it must produce. The order of the
    // parameters and their escaping are part of the expectation.
    void queries_data()
    {
        QTest::addColumn<Call>("operation");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QByteArray>("query");
        using R = BuildingMapRepository;
        QTest::newRow("towers") << call<TowerInformation>([](R &r) { return r.getTowerInformation(7); })
                                << "/space-list" << QByteArray("building_id=7");
        QTest::newRow("towers of a property")
            << call<TowerInformation>([](R &r) { return r.getTowerInformation(7, 3); }) << "/space-list"
            << QByteArray("building_id=7&property_id=3");
        // A tower id of 0 means no tower, so tower_id is left out and is not sent as 0.
        QTest::newRow("rooms without tower")
            << call<RoomInformation>([](R &r) { return r.getRoomInformation(7, 0, 5); }) << "/space-list"
            << QByteArray("building_id=7&floor_id=5");
        QTest::newRow("structure") << call<BuildingStructure>([](R &r) { return r.getBuildingStructure(7); })
                                   << "/building-structure" << QByteArray("building_id=7&report=0");
        QTest::newRow("information") << call<BuildingInformation>([](R &r) { return r.getBuildingMapInfo(7); })
                                     << "/building-info" << QByteArray("id=7");
        // The second argument selects the request: 0 asks for a space with both flags at 0, 1 goes
        // to the building's own endpoint, and 2 asks for the space with is_total=1 and no
        // type_accumulated.
        QTest::newRow("space devices") << call<SpaceDevice>([](R &r) { return r.getSpaceDeviceList(12, 0); })
                                       << "/space-device-list" << QByteArray("space_id=12&is_total=0&type_accumulated=0");
        // Here 12 is sent as a building id, and the third argument, 4, does not appear in the
        // query.
        QTest::newRow("building devices")
            << call<SpaceDevice>([](R &r) { return r.getSpaceDeviceList(12, 1, 4); }) << "/building-device-list"
            << QByteArray("building_id=12");
        QTest::newRow("space total") << call<SpaceDevice>([](R &r) { return r.getSpaceDeviceList(12, 2); })
                                     << "/space-device-list" << QByteArray("space_id=12&is_total=1");
        QTest::newRow("one device") << call<Device>([](R &r) { return r.getSpaceDevice(88); }) << "/space-device"
                                    << QByteArray("dp_id=88");
        QTest::newRow("distributions")
            << call<BuildingPartList>([](R &r) { return r.getGeneralDistributionList(4); })
            << "/general-distribution-list" << QByteArray("building_part_id=4");
        // The purpose is free text, so it has to be escaped: "3,4 & x" becomes 3%2C4%20%26%20x. A
        // bare ampersand would start a new parameter.
        QTest::newRow("three years, free text purpose")
            << call<ThreeYearReportModel>(
                   [](R &r) { return r.getThreeYearReport(QStringLiteral("3,4 & x"), {.buildingId = 2, .roomId = 6}); })
            << "/three-year-report" << QByteArray("building_id=2&purpose_id=3%2C4%20%26%20x&room_id=6");
        // A year that is not set is still sent, as year=0, unlike the level ids, which are dropped
        // when they are 0.
        QTest::newRow("annual report keeps year 0")
            << call<AnnualEnergyReportModel>([](R &r) { return r.getAnnualEnergyReport({.buildingId = 2}); })
            << "/annual-energy-report" << QByteArray("building_id=2&year=0");
        // floorId is 0 and so has no floor_id in the query, while the tower, property and building
        // part are sent in a fixed order after the year.
        QTest::newRow("meters with levels")
            << call<MeterUsageData>([](R &r) {
                   return r.getMetersPeriodReport({.buildingId = 2, .year = 2025, .towerId = 1, .floorId = 0,
                                                   .propertyId = 3, .buildingPartId = 4});
               })
            << "/meters-period-report" << QByteArray("building_id=2&year=2025&tower_id=1&property_id=3&building_part_id=4");
        // With 0 as the second argument a complex sends type_accumulated=1, where a space sends 0
        // for the same argument. The 5 goes out as the general distribution.
        QTest::newRow("complex devices")
            << call<SpaceDevice>([](R &r) { return r.getComplexDeviceList(2, 0, 5); }) << "/complex-device-list"
            << QByteArray("complex_id=2&type_accumulated=1&general_distribution_id=5");
        // The last 0 stands for no general distribution, so that parameter is left out.
        QTest::newRow("property devices")
            << call<SpaceDevice>([](R &r) { return r.getPropertyDeviceList(3, 0, 0); }) << "/property-device-list"
            << QByteArray("property_id=3&type_accumulated=1");
    }
    void queries()
    {
        QFETCH(Call, operation);
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, query);
        QCoro::waitFor(operation(*_repository));
        // Exactly one request may go out, so an operation that asked twice would fail even with
        // the right query.
        QCOMPARE(_ops.server.requests().size(), 1);
        QCOMPARE(_ops.server.requests().first().endpoint, endpoint);
        QCOMPARE(_ops.server.requests().first().rawQuery, query);
    }

    // Every operation, the energy reports too, signs a refused session out.
    void refusedSessionSignsOutOnce()
    {
        for (const char *endpoint : {"/annual-energy-report", "/meters-period-report", "/period-filter"})
            _ops.server.setReply("GET", QString::fromLatin1(endpoint), ops::Reply::json("{}", 401));
        // The three tasks are created before the first wait, so the refusals belong to overlapping
        // calls and not to a neat sequence.
        auto a = testsession::catching(_repository->getAnnualEnergyReport({.buildingId = 1}));
        auto b = testsession::catching(_repository->getMetersPeriodReport({.buildingId = 1}));
        auto c = testsession::catching(_repository->getPeriodFilter());
        QCOMPARE(QCoro::waitFor(a).apiMessage, std::optional<QString>("Unauthorized"));
        QCOMPARE(QCoro::waitFor(b).apiMessage, std::optional<QString>("Unauthorized"));
        QCOMPARE(QCoro::waitFor(c).apiMessage, std::optional<QString>("Unauthorized"));
        // Three refused calls must lead to one sign-in. The macro keeps the event loop running
        // until the count is 1 or its time is up, so a sign-in that comes after the tasks have
        // finished is still seen.
        QTRY_COMPARE(_signIns, 1);
    }

    void energyRecords()
    {
        // The period filter is a bare array; an object at the top level raises JsonError.
        const auto years = PeriodFilterModel::fromJson(boost::json::parse(R"([{"id":"2023"},{"id":"2024"}])"));
        QCOMPARE(*years.years[1]->id, QStringLiteral("2024"));
        QVERIFY_THROWS_EXCEPTION(record::JsonError, PeriodFilterModel::fromJson(boost::json::parse("{}")));
        const auto parts = BuildingPartList::fromJson(object(R"({"building_part_list":[{"purpose_name":"HVAC"}]})"));
        // A part without a purpose id gets 0, and an empty text in place of the list gives no
        // parts.
        QCOMPARE(parts.buildingPart[0].purposeId, 0);
        QVERIFY(BuildingPartList::fromJson(object(R"({"building_part_list":""})")).buildingPart.empty());
        // The one chart_data record becomes the single sample of series list 0. Its value3 ends up
        // in y2.
        const auto three = ThreeYearReportModel::fromJson(object(R"({"title":"T","status":true,
            "basic_widget_id":-5,"y_label":"kWh","chart_data":[{"xaxis_title":"Jan","value1":1,"value2":2,"value3":3}]})"));
        QCOMPARE(three.chartSampleData.at(0).size(), size_t(1));
        QCOMPARE(three.chartSampleData[0][0]->y2, boxstore::Value(3));
        // An empty text for chart_data means no data, not a failure: the title and status are
        // still read.
        const auto none = ThreeYearReportModel::fromJson(object(R"({"title":"T","status":true,"chart_data":""})"));
        QVERIFY(none.chartData.empty());
        QVERIFY(none.status);
        // A plain number inside total_usage gives an empty entry at index 0 and does not fail.
        // total_usage_by_area is a single object here and is still reached through index 0; its
        // areas keep the order of the answer, "b" before "a".
        const auto meters = MeterUsageData::fromJson(object(R"({"status":true,"total_usage":[1],
            "total_usage_by_area":{"b":{"total":"2","value_unit":"kWh"},"a":{"total":"1","value_unit":"m3"}}})"));
        QVERIFY(meters.totalUsage.at(0).empty());
        QCOMPARE(meters.totalUsageByArea.at(0).at(0).first, QStringLiteral("b"));
        QCOMPARE(meters.totalUsageByArea.at(0).at(1).second.valueUnit, QStringLiteral("m3"));
    }
};

// The tests need an event loop for the coroutines but no windows, so a core application without a
// GUI is enough.
QTEST_GUILESS_MAIN(TestBuildingData)
#include "test_building_data.moc"
