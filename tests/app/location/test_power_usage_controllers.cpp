// The annual, monthly and daily power usage controllers against the local
// operations server: first choices, reloads, modes and failures (stale answers:
// the one table in controller/test_stale_answers.cpp).

#include "location_env.h"
#include "support/test_case.h"
#include "support/waits.h"

using locationtest::json;
using locationtest::LocationEnv;

namespace {

using Kind = AnnualPowerUsageController::Status::Kind;

// Years run oldest to newest, and the tests rely on both ends: the first building and the last
// year are the expected defaults. The ids are texts here but go out as numbers, so building "1"
// becomes 1 in a request body.
const QByteArray kAnnualFilter = R"({"user_buildings_list":[{"building_id":"1","building_name":"A"},
  {"building_id":"2","building_name":"B"}],"value_types_list":[{"id":"7","bvo_title":"kWh"}],
  "year_list":[{"id":"2022"},{"id":"2023"},{"id":"2024"}]})";
// Holds the word true exactly once. reportOutcomes_data swaps every "true" for "false" to get a
// failed report, so a second one in here would change that row as well.
const QByteArray kRows = R"({"title":"T","status":true,"table_data":[{"client_name":"A","meter":1}]})";

// April to October are left out on purpose of position: index 2 is March with id 3, and index 4 is
// December with id 12. A request built from the position instead of the id would therefore show
// up. December has to stay last, because the April case falls back to it.
const QByteArray kMonthlyFilter = R"({"user_buildings_list":[{"building_id":"5","building_name":"A"}],
  "month_list":[{"id":"1","name":"January"},{"id":"2","name":"February"},{"id":"3","name":"March"},
  {"id":"11","name":"November"},{"id":"12","name":"December"}],
  "year_list":[{"id":"2023"},{"id":"2024"},{"id":"2025"}]})";
const QByteArray kDeviceRows =
    R"({"title":"M","status":true,"table_data":[{"device_id":"17","device_name":"Pump","percentage_diff":"3%"}]})";

// True for success, empty and error alike. Waiting on this instead of on one expected kind lets
// the comparison that follows name the kind that really came, rather than ending in a timeout.
template <class Status> bool settled(const Status &status)
{
    return !status.isLoading();
}

} // namespace

// The server fixture is shared by all tests of the class, while each test builds its own
// LocationEnv on top of it. Request counts are compared exactly, so every data row has to begin
// with an empty request record.
class TestPowerUsageControllers : public testsupport::TestCase {
    Q_OBJECT
    testsupport::OpsFixture _ops;

private slots:
    void annualStartsWithFirstBuildingAndLastYear()
    {
        LocationEnv env(_ops);
        _ops.server.setReply("GET", "/annual-power-usage-filter", json(kAnnualFilter));
        _ops.server.setReply("POST", "/annual-power-usage", json(kRows));
        // Both replies must be set before this call: getting the controller is enough to start the
        // filter request, and the report request follows without any further action from the test.
        auto &annual = env.annual();
        QTRY_VERIFY(annual.status().isSuccess());
        QCOMPARE(*annual.selectedUserBuilding()->buildingName, QStringLiteral("A"));
        QCOMPARE(*annual.selectedYear()->id, QStringLiteral("2024"));
        // Comparing the whole list also checks the number of requests. Filling in building, value
        // type and year as defaults must lead to one report request, not to one for each choice.
        QCOMPARE(env.bodies(QStringLiteral("/annual-power-usage")),
                 QStringList{R"({"building":1,"bvo_value_type":7,"year":2024})"});
    }

    void annualLoadsOnAChangedChoiceOnly()
    {
        LocationEnv env(_ops);
        _ops.server.setReply("GET", "/annual-power-usage-filter", json(kAnnualFilter));
        _ops.server.setReply("POST", "/annual-power-usage", json(kRows));
        auto &annual = env.annual();
        QTRY_VERIFY(annual.status().isSuccess());
        // Index 0 is 2022, while the default was 2024, so this is a real change and must send a
        // second request.
        annual.selectedYear.set(annual.yearList().at(0));
        QTRY_COMPARE(env.bodies(QStringLiteral("/annual-power-usage")).size(), 2);
        QCOMPARE(env.bodies(QStringLiteral("/annual-power-usage")).last(),
                 QStringLiteral(R"({"building":1,"bvo_value_type":7,"year":2022})"));
        // The year already chosen, chosen again, asks for nothing.
        QVERIFY(testsupport::asksNothing(_ops.server, env.client.get(),
                                         [&] { annual.selectedYear.set(annual.yearList().at(0)); }));
        QCOMPARE(env.bodies(QStringLiteral("/annual-power-usage")).size(), 2);
        // The sync action sends the same request again, through loading.
        annual.sync();
        // Checked without a wait, so sync has to switch the status to loading before it returns.
        // The answer can only be handled later, once the QTRY below lets events run.
        QVERIFY(annual.status().isLoading());
        QTRY_COMPARE(env.bodies(QStringLiteral("/annual-power-usage")).size(), 3);
    }

    // Each row is a filter answer that must not lead to a report request. The expected kind is
    // kept as an int, the form in which the test compares it.
    void annualFilterOutcomes_data()
    {
        QTest::addColumn<QByteArray>("filter");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message"); // empty: any message
        const QString unreadable = BaseRepository::kUnreadableAnswer;
        // The lists are present but empty, which is a valid answer. There is no year to choose, so
        // no report can be requested and the status stays at loading instead of turning into an
        // error.
        QTest::newRow("no years yet: loading") << QByteArray(R"({"user_buildings_list":[],
            "value_types_list":[],"year_list":[]})")
                                               << 200 << int(Kind::loading) << QString();
        // Differs from the row above in that two lists are absent, not empty. Absence counts as an
        // unreadable answer.
        QTest::newRow("a list missing") << QByteArray(R"({"user_buildings_list":[{"building_id":"1"}]})")
                                        << 200 << int(Kind::error) << unreadable;
        QTest::newRow("null lists") << QByteArray(R"({"user_buildings_list":null,"value_types_list":null,
            "year_list":null})") << 200
                                    << int(Kind::error) << unreadable;
        // The lists have items, but none has an id that could go into a request body. This must
        // end as an error, not as a request with made-up numbers.
        QTest::newRow("null ids")
            << QByteArray(R"({"user_buildings_list":[{"building_id":null,"building_name":null}],
            "value_types_list":[{"id":null,"bvo_title":null}],"year_list":[{"id":null}]})")
            << 200 << int(Kind::error) << unreadable;
        // The message column is left empty, so the test only asks for some text on screen and does
        // not fix its wording.
        QTest::newRow("server failure")
            << QByteArray(R"({"message":"down"})") << 500 << int(Kind::error) << QString();
        // The year id is the number 2024 where a text is expected. The number is not converted:
        // the wrong type makes the whole answer unreadable.
        QTest::newRow("unreadable") << QByteArray(R"({"year_list":[{"id":2024}]})") << 200 << int(Kind::error)
                                    << unreadable;
        // Once shown to the user as `AnnualPowerUsageFilterModel: "company_list" holds CompanyList: ...`.
        QTest::newRow("a company id that is not a text")
            << QByteArray(
                   R"({"company_list":[{"company_id":5}],"user_buildings_list":[],"value_types_list":[],
                "year_list":[]})")
            << 200 << int(Kind::error) << unreadable;
    }

    void annualFilterOutcomes()
    {
        QFETCH(QByteArray, filter);
        QFETCH(int, status);
        QFETCH(int, kind);
        QFETCH(QString, message);
        LocationEnv env(_ops);
        _ops.server.setReply("GET", "/annual-power-usage-filter", ops::Reply::json(filter, status));
        auto &annual = env.annual();
        // Wait for the request to reach the server first. Otherwise the wait for all answers below
        // could find nothing under way yet and prove nothing.
        QTRY_COMPARE(_ops.server.requestsTo(QStringLiteral("/annual-power-usage-filter")).size(), 1);
        // The filter's answer has been taken in; nothing else was asked for.
        QVERIFY(testsupport::waitForAllAnswers(_ops.server, env.client.get()));
        // In the row that expects loading this holds from the very start. It means something only
        // because the filter's answer has already been handled at this point.
        QTRY_COMPARE(int(annual.status().kind), kind);
        QVERIFY(env.bodies(QStringLiteral("/annual-power-usage")).isEmpty());
        if (kind == int(Kind::error))
            QVERIFY(!annual.status().message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(annual.status().message, message);
        // Record and key names go to the log, never on screen.
        QVERIFY2(!annual.status().message.contains(QLatin1String("Model")),
                 qPrintable(annual.status().message));
    }

    // After a failed filter there are no choices to send, so sync has to begin again with the
    // filter and then go on to the report. The count of 2 is the failed filter request plus the
    // repeated one.
    void syncRetriesFailedFilters()
    {
        LocationEnv env(_ops);
        _ops.server.setReply("GET", "/annual-power-usage-filter", ops::Reply::json("{}", 500));
        auto &annual = env.annual();
        QTRY_VERIFY(annual.status().isError());
        _ops.server.setReply("GET", "/annual-power-usage-filter", json(kAnnualFilter));
        _ops.server.setReply("POST", "/annual-power-usage", json(kRows));
        annual.sync();
        QTRY_VERIFY(annual.status().isSuccess());
        QCOMPARE(_ops.server.requestsTo(QStringLiteral("/annual-power-usage-filter")).size(), 2);
    }

    // Here an empty message is compared as it stands, unlike in annualFilterOutcomes, where it
    // means that any text will do.
    void reportOutcomes_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty table") << QByteArray(R"({"status":true,"table_data":[]})") << int(Kind::empty)
                                     << QString();
        QTest::newRow("status false") << QByteArray(kRows).replace("true", "false") << int(Kind::error)
                                      << QStringLiteral("Status Failed");
    }
    // Loads a good report first and then changes the building so that a second, poorer answer
    // arrives. The status must tell of the new answer while the model keeps the old report.
    void reportOutcomes()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, kind);
        QFETCH(QString, message);
        LocationEnv env(_ops);
        _ops.server.setReply("GET", "/annual-power-usage-filter", json(kAnnualFilter));
        _ops.server.setReply("POST", "/annual-power-usage", json(kRows));
        auto &annual = env.annual();
        QTRY_VERIFY(annual.status().isSuccess());
        const auto shown = annual.annualPowerUsageModel();
        // The reply is replaced before the choice is changed, because the change itself sends the
        // request.
        _ops.server.setReply("POST", "/annual-power-usage", json(answer));
        annual.selectedUserBuilding.set(annual.userBuildingsList().at(1));
        // This relies on the new choice having put the status back to loading at once. If the old
        // success were still there, the wait would end before the second answer came.
        QTRY_VERIFY(settled(annual.status()));
        QCOMPARE(int(annual.status().kind), kind);
        QCOMPARE(annual.status().message, message);
        QCOMPARE(annual.annualPowerUsageModel(), shown);
    }

    // Month 1 is the month before today and month 2 the one before that, each with its own year.
    // On 10 February 2025 the pair spans the turn of the year: January 2025 and December 2024.
    void monthlyDefaultsFollowTheClock_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("month1");
        QTest::addColumn<QString>("year1");
        QTest::addColumn<QString>("month2");
        QTest::addColumn<QString>("year2");
        QTest::newRow("15 Jan") << QDate(2025, 1, 15) << "December"
                                << "2024"
                                << "November"
                                << "2024";
        QTest::newRow("10 Feb") << QDate(2025, 2, 10) << "January"
                                << "2025"
                                << "December"
                                << "2024";
        // There is no 31 February, so stepping back a month from this day must land inside
        // February and not spill over into March.
        QTest::newRow("31 Mar") << QDate(2025, 3, 31) << "February"
                                << "2025"
                                << "January"
                                << "2025";
        // April is missing from the filter's month list, so this row separates the default worked
        // out from the date from the month that is finally selected.
        QTest::newRow("20 May") << QDate(2025, 5, 20) << "April"
                                << "2025"
                                << "March"
                                << "2025";
    }
    void monthlyDefaultsFollowTheClock()
    {
        QFETCH(QDate, today);
        QFETCH(QString, month1);
        QFETCH(QString, year1);
        QFETCH(QString, month2);
        QFETCH(QString, year2);
        // The names stay English whatever the desktop's language.
        QLocale::setDefault(QLocale(QLocale::German));
        // Today's date is passed in as a function, so the expected months do not depend on the day
        // the test runs.
        LocationEnv env(_ops, [today] { return today; });
        _ops.server.setReply("GET", "/monthly-power-usage-filter", json(kMonthlyFilter));
        _ops.server.setReply("POST", "/monthly-power-usage", json(kDeviceRows));
        auto &monthly = env.monthly();
        // Done before the first comparison, because a failing QCOMPARE leaves the function at once
        // and would otherwise leave German as the default for the tests that follow.
        QLocale::setDefault(QLocale(QLocale::English));
        QCOMPARE(monthly.defaultMonth1, month1);
        QCOMPARE(monthly.defaultYear1, year1);
        QCOMPARE(monthly.defaultMonth2, month2);
        QCOMPARE(monthly.defaultYear2, year2);
        QTRY_VERIFY(monthly.status().isSuccess());
        // A month the list lacks (April) falls back to the list's last month.
        const QString shown1 = month1 == QLatin1String("April") ? QStringLiteral("December") : month1;
        QCOMPARE(*monthly.selectedMonth1()->name, shown1);
        QCOMPARE(*monthly.selectedYear1()->id, year1);
        QCOMPARE(*monthly.selectedYear2()->id, year2);
        // Five defaults are chosen, a building, two months and two years, yet they must result in
        // a single request.
        QCOMPARE(env.bodies(QStringLiteral("/monthly-power-usage")).size(), 1);
    }

    void monthlyChangeOfTheSecondMonthSendsAllFive()
    {
        LocationEnv env(_ops, [] { return QDate(2025, 1, 15); });
        _ops.server.setReply("GET", "/monthly-power-usage-filter", json(kMonthlyFilter));
        _ops.server.setReply("POST", "/monthly-power-usage", json(kDeviceRows));
        auto &monthly = env.monthly();
        QTRY_VERIFY(monthly.status().isSuccess());
        // With 15 January 2025 as today the defaults are December and November 2024. They are sent
        // as the ids 12 and 11 from the filter's list, not as the names or positions.
        QCOMPARE(env.bodies(QStringLiteral("/monthly-power-usage")).first(),
                 QStringLiteral(R"({"building":5,"month1":12,"year1":2024,"month2":11,"year2":2024})"));
        // Index 2 of the list is March with id 3. Only month2 changes, from 11 to 3, but the body
        // still carries the other four values.
        monthly.selectedMonth2.set(monthly.monthList2().at(2));
        QTRY_COMPARE(env.bodies(QStringLiteral("/monthly-power-usage")).size(), 2);
        QCOMPARE(env.bodies(QStringLiteral("/monthly-power-usage")).last(),
                 QStringLiteral(R"({"building":5,"month1":12,"year1":2024,"month2":3,"year2":2024})"));
    }

    // The key notificationAlertId is passed in both rows. A null value under it must act as if no
    // alert had been given, so the presence of the key alone does not decide the mode.
    void monthlyAlertMode_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<bool>("alert");
        QTest::newRow("alert 42") << QVariant(42) << true;
        QTest::newRow("null") << QVariant() << false;
    }
    void monthlyAlertMode()
    {
        QFETCH(QVariant, argument);
        QFETCH(bool, alert);
        LocationEnv env(_ops);
        _ops.server.setReply("GET", "/monthly-power-usage-filter", json(kMonthlyFilter));
        _ops.server.setReply("POST", "/monthly-power-usage", json(kDeviceRows));
        auto &monthly = env.monthly({{QStringLiteral("notificationAlertId"), argument}});
        QTRY_VERIFY(monthly.status().isSuccess());
        QCOMPARE(monthly.isAlertMode(), alert);
        // Without an alert the controller goes the usual way and asks for the filter. The checks
        // after this block hold for alert mode only.
        if (!alert) {
            QCOMPARE(_ops.server.requestsTo(QStringLiteral("/monthly-power-usage-filter")).size(), 1);
            return;
        }
        // An alert is loaded by its id alone: building, months and years are not sent.
        QCOMPARE(env.bodies(QStringLiteral("/monthly-power-usage")),
                 QStringList{R"({"notification_alert_id":42})"});
        // The filter is never requested in alert mode, so the month list stays empty and sync
        // sends nothing. The total of one request below covers every path, the filter's included.
        QVERIFY(monthly.monthList1().empty());
        QVERIFY(testsupport::asksNothing(_ops.server, env.client.get(), [&] { monthly.sync(); }));
        QCOMPARE(_ops.server.requests().size(), 1);
    }

    // An answer is kept only if status and is_chart_data are both true. The last two rows turn off
    // one of them each, with the same widget in the answer, so the widget cannot be what decides.
    void dailyChartKeepsOnlyAnswersWithChartData_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("stored");
        const QByteArray widget = R"({"basic_widget_id":21,"y_label":"","chart_data":[]})";
        QTest::newRow("another kind")
            << R"({"status":true,"is_chart_data":true,"chart_data":[)" + widget + "]}" << true;
        QTest::newRow("no chart data")
            << R"({"status":true,"is_chart_data":false,"chart_data":[)" + widget + "]}" << false;
        QTest::newRow("status false")
            << R"({"status":false,"is_chart_data":true,"chart_data":[)" + widget + "]}" << false;
    }
    void dailyChartKeepsOnlyAnswersWithChartData()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, stored);
        LocationEnv env(_ops);
        auto &daily = core::Registry::find<DailyPowerUsageController>();
        // Serves as a marker. The comparison further down is against this very model, so a refused
        // answer must leave it in place and not put another empty model there.
        const auto earlier = std::make_shared<MonthlyPowerUsageModel>();
        daily.monthlyPowerUsageModel.set(earlier);
        _ops.server.setReply("POST", "/monthly-power-usage", json(answer));
        MonthlyPowerUsageQuery query;
        query.deviceId = 9;
        query.notificationAlertId = 42;
        // The value of loadChart tells whether the answer was stored, so it has to agree with what
        // happened to the model.
        const auto outcome = testsession::run(daily.loadChart(query));
        QCOMPARE(bool(*outcome.value), stored);
        QCOMPARE(daily.monthlyPowerUsageModel() == earlier, !stored);
        // The widget still gets its entry in chartSampleData, with no points in it, so at(0) is
        // valid here.
        if (stored)
            QCOMPARE(daily.monthlyPowerUsageModel()->chartSampleData.at(0).size(), size_t(0));
        // The alert id comes first although deviceId was set first above: the order of keys is
        // fixed and does not follow the order of assignment. Fields left unset are not sent.
        QCOMPARE(env.bodies(QStringLiteral("/monthly-power-usage")),
                 QStringList{R"({"notification_alert_id":42,"device_id":9})"});
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestPowerUsageControllers)
#include "test_power_usage_controllers.moc"
