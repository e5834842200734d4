// An answer for a selection the user has left never replaces the answer for
// the newer one: one test over every report family whose controller guards
// its answers by generation (operator report, water leakage, card reader,
// annual power usage, the interactive dashboard's building and its submit).
// The left selection's answer is made slow; the test waits until the newer
// one shows, then until the local server has delivered the slow answer and
// the client has taken it in (no sleeping until it "has arrived by now"),
// and checks that the newer answer still shows.

#include "app/location/location_env.h"
#include "app/report_session.h"

#include "app/controller/access_reporting/access_reporting_controller.h"
#include "app/controller/advanced_reporting/advanced_reporting_controller.h"
#include "app/controller/dashboard/dashboard_controller.h"
#include "app/controller/operator/operator_report_controller.h"
#include "app/data/box/operator_report_model_box.h"
#include "app/data/box/report_drill_down_model_box.h"
#include "app/data/repository/access_reporting_repository.h"
#include "app/data/repository/advanced_report_repository.h"
#include "app/data/repository/building_structure_source.h"
#include "app/data/repository/location/building_map_repository.h"
#include "app/data/repository/operator_report_repository.h"
#include "app/data/service/operator_report_service.h"
#include "app/helpers/box_functions.h"
#include "boxstore/box_store.h"
#include "support/ops_fixture.h"
#include "support/test_case.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

// One report family: its controller against the local server, the selection
// it leaves and the newer one it moves to.
class StaleCase {
public:
    virtual ~StaleCase() = default;
    virtual ops::OpsServer &server() = 0;
    // The application's HTTP client the family's requests go through.
    virtual const QObject *client() const = 0;
    // The endpoints whose late answers belong to the left selection.
    virtual QStringList endpoints() const = 0;
    // Builds and starts the controller; false when it does not start in time.
    virtual bool begin() = 0;
    // Slows down the answer for the selection about to be left (if begin()
    // has not), then moves to the newer selection.
    virtual void leaveForTheNewer() = 0;
    // The test polls this until it is true and asks again once the late answers are in. It has to
    // return false while nothing has loaded yet, and it must not change any state itself.
    virtual bool showsTheNewer() = 0;

    // Slow answers the server has produced for the left selection.
    int slowServed = 0;

protected:
    // Counts the reply at the moment a handler builds it, so a slowServed above zero proves that
    // the left selection was really asked for. The handlers capture this, so the case has to
    // outlive the requests it sends.
    ops::Reply slow(const QByteArray &body, int status = 200)
    {
        ++slowServed;
        ops::Reply reply = ops::Reply::json(body, status);
        // The delay lets the newer selection's undelayed answer overtake this one, although it is
        // asked for later.
        reply.delayMs = 400;
        return reply;
    }
};

// Leaves report 4 for report 5. This family also keeps records in local boxes, so the case opens
// them before any controller starts and takes them down again in its destructor.
class OperatorCase : public StaleCase {
public:
    OperatorCase()
    {
        _s.session.prefs->set(pref_keys::code, 7);
        _store = std::make_shared<boxstore::BoxStore>(_s.session.dir.filePath(QStringLiteral("boxes")));
        for (auto &adapter : box_functions::recordAdapters())
            _store->registerAdapter(std::move(adapter));
        // The model boxes below are given only the preferences, not the store. The store, with its
        // adapters registered, is therefore published here before they are built and opened.
        core::Registry::put<boxstore::BoxStore>(_store);
        _reports = std::make_shared<OperatorReportModelBox>(_s.session.prefs);
        _dates = std::make_shared<ReportDrillDownModelBox>(_s.session.prefs);
        core::Registry::put<OperatorReportModelBox>(_reports);
        core::Registry::put<ReportDrillDownModelBox>(_dates);
        // Blocks until the box is open, so the controller created in begin() does not start
        // against a closed one.
        QCoro::waitFor(_reports->openBox());
        QCoro::waitFor(_dates->openBox());
        _repository = std::make_shared<OperatorReportRepository>(
            std::make_shared<OperatorReportService>(_s.client, _s.session.prefs));
    }
    ~OperatorCase() override
    {
        // Users go before what they use: the controller, then the repository, then the boxes. The
        // registry was given the boxes and the store as well, so resetting the members alone need
        // not free them; _store's own reference goes later, with the members.
        _controller.reset();
        _repository.reset();
        _reports.reset();
        _dates.reset();
        core::Registry::reset(); // held the store
    }

    ops::OpsServer &server() override { return _s.ops.server; }
    const QObject *client() const override { return _s.client.get(); }
    QStringList endpoints() const override { return {QStringLiteral("/operator-report")}; }
    bool begin() override
    {
        _controller = std::make_shared<OperatorReportController>(_repository);
        _controller->onInit();
        // Waits for the first report to show, so the start is over before the selection moves and
        // only the two choices in leaveForTheNewer() compete.
        return QTest::qWaitFor(
            [this] { return _controller->status().kind == OperatorReportController::Status::Kind::success; },
            10000);
    }
    void leaveForTheNewer() override
    {
        // The body is read first and captured by value, so the late answer is a complete report 4
        // that would replace report 5 if it were applied.
        const QByteArray body = server().fixture(QStringLiteral("/operator-report/report_tab_id=4"));
        server().setHandler("GET", QStringLiteral("/operator-report"),
                            [this, body](const ops::RecordedRequest &request) -> std::optional<ops::Reply> {
                                // Returning nullopt hands the request back to the server's normal
                                // handling, so report 5 is answered without the delay.
                                if (request.query.queryItemValue(QStringLiteral("report_tab_id")) != "4")
                                    return std::nullopt;
                                return slow(body);
                            });
        _controller->selectedReport.set(_controller->reports()[1]); // report 4, left
        // Set straight after report 4 with no wait in between, so report 4's answer is still held
        // back when report 5 is asked for.
        _controller->selectedReport.set(_controller->reports()[2]); // report 5
    }
    bool showsTheNewer() override
    {
        // The model and the value inside the status are separate, and a late answer could
        // overwrite one and leave the other, so both must be report 5.
        return _controller->reportModel() && _controller->reportModel()->reportId == 5 &&
               _controller->status().value && _controller->status().value->reportId == 5;
    }

private:
    reporttest::ReportSession _s;
    std::shared_ptr<boxstore::BoxStore> _store;
    std::shared_ptr<OperatorReportModelBox> _reports;
    std::shared_ptr<ReportDrillDownModelBox> _dates;
    std::shared_ptr<OperatorReportRepository> _repository;
    std::shared_ptr<OperatorReportController> _controller;
};

// The left selection here is the one the controller makes by itself at the start. That is why the
// slow handler is installed in begin(), and leaveForTheNewer() only has to choose another device.
class WaterLeakageCase : public StaleCase {
public:
    WaterLeakageCase() { _s.session.prefs->set(pref_keys::userId, 9); }

    ops::OpsServer &server() override { return _s.ops.server; }
    const QObject *client() const override { return _s.client.get(); }
    QStringList endpoints() const override
    {
        return {QStringLiteral("/water-leakage-average-comparision-report")};
    }
    // The first device's report (7001) is the slow one: it is asked for at the start.
    bool begin() override
    {
        const QByteArray body = server().fixture(
            QStringLiteral("/water-leakage-average-comparision-report/device_id=7001"), "POST");
        // Installed before onInit(), because that call leads to the first request. A handler set
        // afterwards could miss it, and slowServed would stay 0.
        server().setHandler("POST", endpoints().first(),
                            [this, body](const ops::RecordedRequest &request) -> std::optional<ops::Reply> {
                                // The match is on the raw text of the JSON body. The id counts
                                // only as a quoted string directly after the colon; written as a
                                // number or after a space it would not match, and device 7001
                                // would get the quick answer.
                                if (!request.body.contains("\"device_id\":\"7001\""))
                                    return std::nullopt;
                                return slow(body);
                            });
        _controller =
            std::make_shared<AdvancedReportingController>(std::make_shared<AdvancedReportRepository>(
                std::make_shared<AdvancedReportService>(_s.client, _s.session.prefs)));
        _controller->onInit();
        // Waits for the request to reach the server, not for its answer: the reply delayed by 400
        // ms must still be outstanding when the selection moves.
        return QTest::qWaitFor([this] { return server().requestsTo(endpoints().first()).size() == 1; },
                               10000);
    }
    void leaveForTheNewer() override
    {
        // Index 2 is the third device, so the device list has to hold at least three entries by
        // now.
        _controller->selection(AdvancedReportingController::Level::device)
            .set(_controller->list(AdvancedReportingController::Level::device)()[2]);
    }
    bool showsTheNewer() override
    {
        // This is polled while the report is still loading, so the status, the report and the
        // chart data are checked before front() is read. The title of the first chart then tells
        // which device the report belongs to.
        if (_controller->status().kind != AdvancedReportingController::Status::Kind::success ||
            !_controller->report() || _controller->report()->chartData.empty())
            return false;
        return _controller->report()->chartData.front()->title.contains(QStringLiteral("boiler tray"));
    }

private:
    reporttest::ReportSession _s;
    std::shared_ptr<AdvancedReportingController> _controller;
};

// A building choice leads to requests at two endpoints here, one for properties and one for
// devices. Each can come late on its own, so both are slowed and both lists are checked.
class CardReaderCase : public StaleCase {
public:
    using Level = AccessReportingController::Level;

    ops::OpsServer &server() override { return _s.ops.server; }
    const QObject *client() const override { return _s.client.get(); }
    QStringList endpoints() const override
    {
        return {QStringLiteral("/building-property-list"), QStringLiteral("/card-swipe-complex-device-list")};
    }
    bool begin() override
    {
        auto repository = std::make_shared<AccessReportingRepository>(
            std::make_shared<AccessReportingService>(_s.client, _s.session.prefs));
        auto structure = std::make_shared<ServerBuildingStructure>(
            std::make_shared<BaseService>(_s.client, _s.session.prefs));
        // The fixed date keeps the controller independent of the day the test runs.
        _controller = std::make_shared<AccessReportingController>(repository, structure,
                                                                  [] { return QDate(2026, 3, 9); });
        _controller->onInit();
        return QTest::qWaitFor(
            [this] {
                // The building list must be loaded before leaveForTheNewer() runs, since choose()
                // looks the building up in it and silently does nothing when the id is absent.
                return _controller->buildingList().size() == 5 && !_controller->yearList().empty() &&
                       !_controller->monthList().empty();
            },
            10000);
    }
    void leaveForTheNewer() override
    {
        // The handlers go in before 101 is chosen, because the choice starts the requests. The two
        // endpoints carry the same building id under different query keys.
        slowDown(QStringLiteral("/building-property-list"), QStringLiteral("building_id"));
        slowDown(QStringLiteral("/card-swipe-complex-device-list"), QStringLiteral("complex_id"));
        choose(101); // left
        choose(103);
    }
    bool showsTheNewer() override
    {
        QStringList properties;
        for (const auto &item : _controller->propertyList())
            properties << item->name;
        // Both lists have to belong to building 103. An answer for 101 applied to either of them
        // breaks the match.
        return properties == QStringList{"Select Property", "Palm Gardens Villas"} &&
               _controller->deviceList().size() == 6 &&
               _controller->deviceList().front()->dpName.startsWith(QStringLiteral("Palm"));
    }

private:
    // The answer for complex 101 comes late.
    void slowDown(const QString &endpoint, const QString &key)
    {
        // Puts together the name of the recorded answer, for example
        // /building-property-list/building_id=101.
        const QByteArray body = server().fixture(endpoint + QLatin1Char('/') + key + QStringLiteral("=101"));
        // The body and the key are captured by copy, because the handler runs after this function
        // has returned.
        server().setHandler(
            "GET", endpoint,
            [this, body, key](const ops::RecordedRequest &request) -> std::optional<ops::Reply> {
                if (request.query.queryItemValue(key) != QStringLiteral("101"))
                    return std::nullopt;
                return slow(body);
            });
    }
    // Selects the building with this id; an unknown id leaves the selection as it was.
    void choose(qint64 id)
    {
        for (const auto &item : _controller->list(Level::building)())
            if (item->id == id)
                _controller->selection(Level::building).set(item);
    }

    reporttest::ReportSession _s;
    std::shared_ptr<AccessReportingController> _controller;
};

// Writes its answers inline instead of reading fixtures. The titles "first" and "second" tell
// which building's report is showing.
class AnnualPowerUsageCase : public StaleCase {
public:
    ops::OpsServer &server() override { return _ops.server; }
    const QObject *client() const override { return _env.client.get(); }
    QStringList endpoints() const override { return {QStringLiteral("/annual-power-usage")}; }
    // The first building's report is asked for at the start, and is the slow one.
    bool begin() override
    {
        server().setReply("GET", QStringLiteral("/annual-power-usage-filter"),
                          ops::Reply::json(R"({"user_buildings_list":[{"building_id":"1","building_name":"A"},
  {"building_id":"2","building_name":"B"}],"value_types_list":[{"id":"7","bvo_title":"kWh"}],
  "year_list":[{"id":"2022"},{"id":"2023"},{"id":"2024"}]})"));
        // This handler answers both buildings itself: a body for building 1 gets the title "first"
        // after 400 ms, any other gets "second" at once. Only the chosen branch of the conditional
        // runs, so slow() counts just the first building's answers.
        server().setHandler("POST", endpoints().first(), [this](const ops::RecordedRequest &request) {
            // This text would also match ids such as 10 or 12. It is enough here because the
            // filter above offers only buildings 1 and 2; other ids added there must not begin
            // with 1.
            const bool first = request.body.contains(R"("building":1)");
            const QByteArray body = R"({"title":")" + QByteArray(first ? "first" : "second") +
                                    R"(","status":true,"table_data":[{"a":1}]})";
            return std::optional(first ? slow(body) : ops::Reply::json(body));
        });
        // Called for its effect: it gets the report going, so the replies above have to be in
        // place before it.
        _env.annual();
        // One recorded body means the first building's request is out while its answer is still
        // held back.
        return QTest::qWaitFor([this] { return _env.bodies(endpoints().first()).size() == 1; }, 10000);
    }
    void leaveForTheNewer() override
    {
        auto &annual = _env.annual();
        // Entry 1 is building B with id 2, which the handler answers without delay.
        annual.selectedUserBuilding.set(annual.userBuildingsList().at(1));
    }
    bool showsTheNewer() override
    {
        auto &annual = _env.annual();
        // The status value is dereferenced only after isSuccess() has held, and the model only
        // after it is known to be set.
        return annual.status().isSuccess() && (*annual.status().value)->title == QStringLiteral("second") &&
               annual.annualPowerUsageModel() &&
               annual.annualPowerUsageModel()->title == QStringLiteral("second");
    }

private:
    testsupport::OpsFixture _ops;
    // Built from _ops, so it is declared after it and destroyed before it.
    locationtest::LocationEnv _env{_ops};
};

// The interactive dashboard against its report buildings.
class DashboardCase : public StaleCase {
public:
    // Prepares a signed-in session that points at the local server. The controller is created only
    // later, in begin(), so its requests find all of this in place.
    DashboardCase()
    {
        _session.pointAt(_ops);
        _session.prefs->set(pref_keys::login, true);
        _session.prefs->set(pref_keys::userId, 9);
        _session.setToken(QStringLiteral("tok"));
    }
    // Drops the controller while the client, the session and the server it works with still exist.
    ~DashboardCase() override { _controller.reset(); }

    ops::OpsServer &server() override { return _ops.server; }
    const QObject *client() const override { return _client.get(); }
    bool begin() override
    {
        _controller = core::makeShared<DashboardController>(
            std::make_shared<BuildingMapRepository>(
                std::make_shared<BuildingMapService>(_client, _session.prefs)),
            [] { return QDate(2031, 3, 1); });
        _controller->onInit();
        return QTest::qWaitFor(
            [this] { return !_controller->buildingParts().empty() && !_controller->years().empty(); }, 10000);
    }

protected:
    // Chooses the building of that name.
    void chooseBuilding(const QString &name)
    {
        // A name that matches nothing leaves the selection unchanged, and the wait that follows
        // then runs into its timeout.
        for (const auto &entry : _controller->buildings())
            if (entry->buildingName == name)
                _controller->selectedBuilding.set(entry);
    }

    testsupport::OpsFixture _ops;
    testsession::SessionFixture _session;
    std::shared_ptr<MyApiClient> _client = std::make_shared<MyApiClient>();
    std::shared_ptr<DashboardController> _controller;
};

// Moves from building 101 to building 102 while the property list of 101 is held back.
class DashboardBuildingCase : public DashboardCase {
public:
    QStringList endpoints() const override { return {QStringLiteral("/building-property-list")}; }
    void leaveForTheNewer() override
    {
        const QByteArray body = server().fixture(QStringLiteral("/building-property-list/building_id=101"));
        // Only requests for 101 are slowed; those for 102 fall through to the server's normal
        // answer.
        server().setHandler("GET", endpoints().first(),
                            [this, body](const ops::RecordedRequest &request) -> std::optional<ops::Reply> {
                                if (request.query.queryItemValue(QStringLiteral("building_id")) != "101")
                                    return std::nullopt;
                                return slow(body);
                            });
        chooseBuilding(QStringLiteral("Harbour View Complex")); // left
        chooseBuilding(QStringLiteral("Cedar Business Park"));
    }
    bool showsTheNewer() override
    {
        const auto &properties = _controller->properties();
        // The size is checked before entry 1 is read. The structure must be that of 102 as well,
        // because it is kept apart from the properties and a late answer could replace just one of
        // them.
        return properties.size() == 4 &&
               properties[1]->propertyName == QStringLiteral("Cedar Park Block A") &&
               _controller->buildingStructure() && _controller->buildingStructure()->buildingId == 102;
    }
};

// Two submits: the first one's answer (a failure) comes after the second's.
class DashboardSubmitCase : public DashboardCase {
public:
    QStringList endpoints() const override { return {QStringLiteral("/meters-period-report")}; }
    bool begin() override
    {
        // Extends the shared start: the building's properties and structure are loaded before the
        // submits, so no answer to the choice itself is still on its way among theirs.
        if (!DashboardCase::begin())
            return false;
        chooseBuilding(QStringLiteral("Harbour View Complex"));
        return QTest::qWaitFor(
            [this] {
                return _controller->properties().size() == 3 && _controller->buildingStructure() &&
                       _controller->buildingStructure()->buildingId == 101;
            },
            10000);
    }
    void leaveForTheNewer() override
    {
        // Both submits ask for the same thing, so the handler tells them apart by counting: call 1
        // gets the slow answer, call 2 and later ones go to the server. The counter lives inside
        // the lambda, which therefore has to be mutable.
        server().setHandler(
            "GET", endpoints().first(),
            [this, calls = 0](const ops::RecordedRequest &) mutable -> std::optional<ops::Reply> {
                if (++calls > 1)
                    return std::nullopt;
                // The late answer is a failure because a late success would look just like the
                // newer submit's result, and the check could not tell them apart.
                return slow(R"({"message":"late"})", 500);
            });
        _controller->onSubmit(); // left
        _controller->onSubmit();
    }
    // The state alone is enough: applying the late 500 would move it away from success.
    bool showsTheNewer() override { return _controller->metersPeriodReport().is(LoadState::success); }
};

using Make = std::function<std::unique_ptr<StaleCase>()>;

} // namespace

// Test data columns are stored in QVariant, so the function type must be known to the meta-type
// system before addColumn uses it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Make)

class TestStaleAnswers : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // Each row holds a factory and not a finished case, so a case and its server are built only
    // when the row runs and are gone before the next one starts.
    void aLateAnswerForALeftSelectionIsDropped_data()
    {
        QTest::addColumn<Make>("make");
        QTest::newRow("operator report") << Make([] { return std::make_unique<OperatorCase>(); });
        QTest::newRow("water leakage") << Make([] { return std::make_unique<WaterLeakageCase>(); });
        QTest::newRow("card reader") << Make([] { return std::make_unique<CardReaderCase>(); });
        QTest::newRow("annual power usage") << Make([] { return std::make_unique<AnnualPowerUsageCase>(); });
        QTest::newRow("dashboard building") << Make([] { return std::make_unique<DashboardBuildingCase>(); });
        QTest::newRow("dashboard submit") << Make([] { return std::make_unique<DashboardSubmitCase>(); });
    }
    void aLateAnswerForALeftSelectionIsDropped()
    {
        QFETCH(Make, make);
        // The case belongs to this function, so it is torn down even when a failed check returns
        // early.
        const std::unique_ptr<StaleCase> family = make();
        QVERIFY(family->begin());
        family->leaveForTheNewer();
        // The newer answer must be in place before the late ones are awaited; only then does the
        // last check show that they did not replace it.
        QTRY_VERIFY_WITH_TIMEOUT(family->showsTheNewer(), 10000);
        // The late answers have been delivered and taken in...
        for (const QString &endpoint : family->endpoints())
            QVERIFY2(testsupport::waitForAnswers(family->server(), endpoint, family->client()),
                     qPrintable(endpoint));
        // Keeps the test from passing for the wrong reason: if a handler's match never held, no
        // late answer would have been produced at all.
        QVERIFY(family->slowServed > 0);
        // ...and changed nothing.
        QVERIFY(family->showsTheNewer());
    }
};

QTEST_MAIN(TestStaleAnswers)
#include "test_stale_answers.moc"
