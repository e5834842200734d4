// The operator report against the local operations server and a real box
// store: the answer records, the store keys and round trips, the cache-first
// repository, and the controller's dropdowns, status and drill-downs.

#include "../report_session.h"

#include "app/controller/operator/operator_report_controller.h"
#include "app/data/box/operator_report_model_box.h"
#include "app/data/box/report_drill_down_model_box.h"
#include "app/data/box/shared_report_caches.h"
#include "app/data/network/my_api_client.h"
#include "app/data/record/json_codec.h"
#include "app/data/repository/operator_report_repository.h"
#include "app/data/service/operator_report_service.h"
#include "app/helpers/box_functions.h"
#include "boxstore/box_store.h"
#include "platform/fake_services.h"
#include "support/test_case.h"

#include <QFile>
#include <QTest>

#include <boost/json.hpp>

using namespace testsession;

namespace {

// Runs the operator report's records, boxes, repository and controller against a local server,
// with a new session and box folder for each test. init() builds the session, store, boxes and
// repository, in that order, but leaves the controller to make(), so that a test can set the
// server's replies before the first load starts. A test then acts through the repository or
// controller and checks the outcome in three places: the server's request log, the boxes and the
// controller's status. Answers arrive through the event loop, so results are awaited with
// QCoro::waitFor or the QTRY macros.
const char *kMonths =
    R"({"status":true,"title":"Rounds","y_label":"n","basic_widget_id":-2,"basic_widget_group_id":5,
  "graphs":[{"valueField":"value","title":"Ja"},{"valueField":"value","title":"Nee"}],
  "chart_data":[{"year_month":"2026-01","date":"","val_i":[{"value":40},{"value":5}]},
                {"year_month":"2026-02","date":"","val_i":[{"value":38},{"value":7}]}]})";

// A report "by date": its rows carry dates and no month.
const char *kDates =
    R"({"status":true,"title":"Call-outs by date","y_label":"n","basic_widget_id":-2,"basic_widget_group_id":5,
  "graphs":[{"valueField":"value","title":"Ja"},{"valueField":"value","title":"Nee"}],
  "chart_data":[{"year_month":"","date":"2026-12-01","val_i":[{"value":8},{"value":3}]},
                {"year_month":"","date":"2026-12-02","val_i":[{"value":5},{"value":1}]}]})";

} // namespace

class TestOperatorReport : public testsupport::TestCase {
    Q_OBJECT

private:
    // Owns the server, the preferences, the client and the folder that the boxes are written to.
    // The other members are built from its parts, so init() makes it first and cleanup() drops the
    // boxes, repository and controller before it.
    std::unique_ptr<reporttest::ReportSession> _s;
    // Shared with the registry, and exchanged halfway through storeKeysAndRoundTrips() for a
    // second store over the same folder.
    std::shared_ptr<boxstore::BoxStore> _store;
    // The same instances are put in the registry, so what the repository stores can be checked
    // here directly.
    std::shared_ptr<OperatorReportModelBox> _reports;
    std::shared_ptr<ReportDrillDownModelBox> _dates;
    std::shared_ptr<OperatorReportRepository> _repository;
    // Null until make() is called. c() dereferences it unchecked, so a test must call make()
    // before c() or shown().
    std::shared_ptr<OperatorReportController> _controller;

    ops::OpsServer &server() { return _s->ops.server; }
    OperatorReportController &c() { return *_controller; }
    // Counts from the start of the test, since the server is new each time; that is why tests can
    // compare with absolute numbers.
    int requests(const char *endpoint) { return server().requestsTo(QString::fromLatin1(endpoint)).size(); }
    // Needs at least one request to the endpoint, because last() may not be called on an empty
    // list. A parameter that was not sent reads as an empty string, so its absence has to be
    // checked with hasQueryItem() instead.
    QString lastQuery(const char *endpoint, const char *name)
    {
        return server()
            .requestsTo(QString::fromLatin1(endpoint))
            .last()
            .query.queryItemValue(QString::fromLatin1(name));
    }

    // Call it after any setReply() meant for the first load: onInit() starts the chain of
    // contracts, reports and report. The load is still under way on return, so callers that need
    // its result wait for it.
    void make()
    {
        _controller = std::make_shared<OperatorReportController>(_repository);
        _controller->onInit();
    }

    // Started and showing the first report of the first contract.
    bool shown() { return c().status().kind == OperatorReportController::Status::Kind::success; }

private slots:
    // QtTest calls this before each test function and again before each data row, so no box
    // content, preference or request count carries over.
    void init()
    {
        _s = std::make_unique<reporttest::ReportSession>();
        _s->session.prefs->set(pref_keys::code, 7);
        _store = std::make_shared<boxstore::BoxStore>(_s->session.dir.filePath(QStringLiteral("boxes")));
        // A store starts without adapters, so they are handed over before a box is opened. The
        // loop takes references because each adapter is moved into the store.
        for (auto &adapter : box_functions::recordAdapters())
            _store->registerAdapter(std::move(adapter));
        // The boxes are constructed with the preferences alone and reach the store through the
        // registry, so it has to be there before openBox().
        core::Registry::put<boxstore::BoxStore>(_store);
        _reports = std::make_shared<OperatorReportModelBox>(_s->session.prefs);
        _dates = std::make_shared<ReportDrillDownModelBox>(_s->session.prefs);
        core::Registry::put<OperatorReportModelBox>(_reports);
        core::Registry::put<ReportDrillDownModelBox>(_dates);
        // Opening is a coroutine; waitFor() runs the event loop until it has finished, so tests
        // start with both boxes open.
        QCoro::waitFor(_reports->openBox());
        QCoro::waitFor(_dates->openBox());
        _repository = std::make_shared<OperatorReportRepository>(
            std::make_shared<OperatorReportService>(_s->client, _s->session.prefs));
    }
    // Users go before what they use: the controller before the repository, the boxes before the
    // session. The base class's cleanup is called by name at the end because this slot takes its
    // place.
    void cleanup()
    {
        _controller.reset();
        _repository.reset();
        _reports.reset();
        _dates.reset();
        _s.reset(); // resets the registry, which held the store
        _store.reset();
        TestCase::cleanup();
    }

    // Missing fields are tolerated and wrong scalar types are not: the {} entry still becomes a
    // second contract with an empty name, and a contract_list that is text gives an empty list.
    void answerRecords()
    {
        const auto contracts = OperatorContractListModel::fromJson(
            boost::json::parse(
                R"({"status":true,"contract_list":[{"contracts_id":12,"contracts_name":"Cleaning"},{}]})")
                .as_object());
        QCOMPARE(contracts.contractList.size(), size_t(2));
        QCOMPARE(contracts.contractList[0]->contractsId, 12);
        QCOMPARE(contracts.contractList[1]->contractsName, QString());
        QVERIFY(
            OperatorContractListModel::fromJson(boost::json::parse(R"({"contract_list":"none"})").as_object())
                .contractList.empty());
        // A number sent as text is not converted: "3" for report_id throws instead of becoming 3.
        QVERIFY_THROWS_EXCEPTION(
            record::JsonError, ReportList::fromJson(boost::json::parse(R"({"report_id":"3"})").as_object()));
    }

    // The x value follows the field that the rows fill in, not the month passed by the caller.
    // kMonths rows have an empty date, so they give months even when 2026-01 is asked for; kDates
    // rows have an empty year_month, so they give dates with or without a month.
    void reportConversion_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("yearMonth");
        QTest::addColumn<QStringList>("categories");
        QTest::newRow("over months: x is the month")
            << QByteArray(kMonths) << QString() << QStringList({"2026-01", "2026-02"});
        QTest::newRow("one month: x is the date")
            << QByteArray(kDates) << QStringLiteral("2026-12") << QStringList({"2026-12-01", "2026-12-02"});
        // A report by date sends no month: its columns are its dates, not one empty column.
        QTest::newRow("by date: x is the date")
            << QByteArray(kDates) << QString() << QStringList({"2026-12-01", "2026-12-02"});
        QTest::newRow("one month without dates: x is the month")
            << QByteArray(kMonths) << QStringLiteral("2026-01") << QStringList({"2026-01", "2026-02"});
    }
    void reportConversion()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, yearMonth);
        QFETCH(QStringList, categories);
        // The answers carry neither contract nor report id, so the caller supplies them, here 12
        // and 3; together with the month they later form the store key.
        const auto model = OperatorReportModel::fromJson(boost::json::parse(answer.toStdString()).as_object(),
                                                         12, 3, yearMonth);
        QCOMPARE(model.contractsId, 12);
        QCOMPARE(model.yearMonth, yearMonth);
        QStringList xs;
        for (const auto &point : *model.points())
            xs << point->x.toText();
        QCOMPARE(xs, categories);
        // One y entry for each val_i item, matching the two graphs: the first kMonths row holds 40
        // for "Ja" and 5 for "Nee".
        QCOMPARE(model.points()->front()->y0.toList().size(), size_t(2));
    }

    // With an empty string for chart_data the ids and month passed in are dropped too: 12, 3 and
    // 2026-01 go in, 0 and an empty month come out. emptyAnswerStoredUnderZeroKey() shows what
    // this does to the cache.
    void reportWithoutChartDataIsEmpty()
    {
        const auto model = OperatorReportModel::fromJson(
            boost::json::parse(R"({"status":true,"chart_data":""})").as_object(), 12, 3,
            QStringLiteral("2026-01"));
        QVERIFY(model.chartData.empty());
        QCOMPARE(model.contractsId, 0);
        QCOMPARE(model.yearMonth, QString());
        // Another kind than chart8: one widget, no points.
        const auto other = OperatorReportModel::fromJson(
            boost::json::parse(R"({"y_label":"n","basic_widget_id":-1,"chart_data":[{"value":3}]})")
                .as_object(),
            12, 3, {});
        QCOMPARE(other.chartData.size(), size_t(1));
        QVERIFY(other.points()->empty());
    }

    void storeKeysAndRoundTrips()
    {
        // The key is contract/report/month. Without a month the last slash stays, so "12/3/"
        // cannot be confused with the key of a single month.
        QCOMPARE(OperatorReportModelBox::makeId(12, 3, QStringLiteral("2024-05")),
                 QStringLiteral("12/3/2024-05"));
        QCOMPARE(OperatorReportModelBox::makeId(12, 3, QString()), QStringLiteral("12/3/"));

        // The rows are from 2026 but the month passed is 2024-05, so the key checked below can
        // only come from the argument.
        auto report = std::make_shared<OperatorReportModel>(OperatorReportModel::fromJson(
            boost::json::parse(kMonths).as_object(), 12, 3, QStringLiteral("2024-05")));
        _reports->putData(report);
        // Unlike the report's month, the date is not an argument: it is read from the answer, and
        // the record is later found under it.
        auto date = std::make_shared<ReportDrillDownModel>(ReportDrillDownModel::fromJson(
            boost::json::parse(R"({"status":true,"date":"2024-05-02","report_name":"Rounds",
              "table_data":[{"task_id":"T-1","begin_time":"08:00","duration":12.5,"client_name":"Lobby"}]})")
                .as_object(),
            12, 3));
        _dates->putData(date);

        // Reopened from the file: every field is read back.
        _store = std::make_shared<boxstore::BoxStore>(_s->session.dir.filePath(QStringLiteral("boxes")));
        // The second store knows no adapters yet, so they are registered again before it reads the
        // files.
        for (auto &adapter : box_functions::recordAdapters())
            _store->registerAdapter(std::move(adapter));
        // Must come before openBox(), otherwise the boxes would reopen on the earlier store and
        // the test would read back memory instead of the file.
        core::Registry::replace<boxstore::BoxStore>(_store);
        QCoro::waitFor(_reports->openBox());
        QCoro::waitFor(_dates->openBox());
        QCOMPARE(_store->typedBox<OperatorReportModel>(_reports->getBoxName()).keys().front().toText(),
                 QStringLiteral("12/3/2024-05"));
        QVERIFY(_reports->isExist(12, 3, QStringLiteral("2024-05")));
        QVERIFY(!_reports->isExist(12, 3, QString()));
        const auto back = _reports->getData(12, 3, QStringLiteral("2024-05"));
        QCOMPARE(back->chartData.front()->title, QStringLiteral("Rounds"));
        QCOMPARE(back->points()->size(), size_t(2));
        // The last point is February, and the first of its two values is 38.
        QCOMPARE(back->points()->back()->y0.toList().front().toMap().front().value.toInt(), 38);

        const auto dateBack = _dates->getData(12, 3, QStringLiteral("2024-05-02"));
        QVERIFY(dateBack);
        QVERIFY(dateBack->status);
        QCOMPARE(dateBack->reportName, QStringLiteral("Rounds"));
        QCOMPARE(dateBack->tableData.front()->clientName, QStringLiteral("Lobby"));
        // tableDataUpdated keeps the row as key and value pairs beside the typed tableData: four
        // pairs here, with duration third. The number 12.5 must survive as a number, not as text.
        const auto &row = dateBack->tableDataUpdated.front();
        QCOMPARE(row.size(), size_t(4));
        QCOMPARE(row[0].key.toText(), QStringLiteral("task_id")); // the answer's key order
        QCOMPARE(row[2].value.toReal(), 12.5);
    }

    // The request count tells the two sources apart: 1 after the first call fills the store, still
    // 1 when the store answers, 2 when the store is bypassed.
    void useCache()
    {
        QCoro::waitFor(_repository->getOperatorReport(12, 3, true));
        QCOMPARE(requests("/operator-report"), 1);
        QVERIFY(
            !server().requestsTo(QStringLiteral("/operator-report")).last().query.hasQueryItem("year_month"));
        QCOMPARE(lastQuery("/operator-report", "report_tab_id"), QStringLiteral("3"));
        QVERIFY(_reports->isExist(12, 3, QString()));
        // From the store: no request.
        QCoro::waitFor(_repository->getOperatorReport(12, 3, true));
        QCOMPARE(requests("/operator-report"), 1);
        // Without the store: asked again and replaced.
        QCoro::waitFor(_repository->getOperatorReport(12, 3, false));
        QCOMPARE(requests("/operator-report"), 2);
        // Still one record, since the second answer has the same key "12/3/" and overwrites the
        // first.
        QCOMPARE(_reports->getIterable().size(), size_t(1));
        // A month is a record of its own, asked with "year_month".
        QCoro::waitFor(_repository->getOperatorReport(12, 3, true, QStringLiteral("2026-05")));
        QCOMPARE(lastQuery("/operator-report", "year_month"), QStringLiteral("2026-05"));
        QVERIFY(_reports->isExist(12, 3, QStringLiteral("2026-05")));
    }

    // An answer without chart data loses its ids, so it is stored as "0/0/". The next lookup for
    // "12/3/" misses it and goes to the server, which keeps an empty report from being served out
    // of the cache.
    void emptyAnswerStoredUnderZeroKey()
    {
        server().setReply("GET", QStringLiteral("/operator-report"),
                          ops::Reply::json(R"({"status":true,"chart_data":""})"));
        QCoro::waitFor(_repository->getOperatorReport(12, 3, true));
        QVERIFY(_reports->isExist(0, 0, QString()));
        QCoro::waitFor(_repository->getOperatorReport(12, 3, true));
        QCOMPARE(requests("/operator-report"), 2); // asked again next time
    }

    // The server answers with 1 December when 2 December is asked for. The record is filed under
    // the answer's date, so the second lookup for the 2nd misses and a second request goes out.
    void dateStoredUnderAnswersDate()
    {
        server().setReply(
            "GET", QStringLiteral("/report-drill-down"),
            ops::Reply::json(R"({"status":true,"date":"2026-12-01","table_data":[{"a":"1"}]})"));
        QCoro::waitFor(_repository->getOperatorDateReport(12, 3, QStringLiteral("2026-12-02"), true));
        QCoro::waitFor(_repository->getOperatorDateReport(12, 3, QStringLiteral("2026-12-02"), true));
        QCOMPARE(requests("/report-drill-down"), 2);
        QCOMPARE(lastQuery("/report-drill-down", "date"), QStringLiteral("2026-12-02"));
        QVERIFY(_dates->isExist(12, 3, QStringLiteral("2026-12-01")));
    }

    void unauthorizedSignsOut()
    {
        server().setReply("GET", QStringLiteral("/operator-contract-list"), ops::Reply::json("{}", 401));
        auto outcome = run(_repository->getOperatorContractList());
        QCOMPARE(outcome.apiMessage, std::optional<QString>(QStringLiteral("Unauthorized")));
        // Awaited because signing out may finish only after the call has returned its error.
        QTRY_VERIFY(!_s->session.prefs->get(pref_keys::login));
    }

    // Nothing is selected by the test: the first contract (12) leads to its report list, and the
    // first report there (3) to its chart of 12 points.
    void startChoosesFirstContractAndReport()
    {
        make();
        QTRY_VERIFY(shown());
        QCOMPARE(c().contracts().size(), size_t(4));
        QCOMPARE(c().selectedContract()->contractsId, 12);
        QCOMPARE(c().selectedReport()->reportId, 3);
        // The first contract was not announced: its reports were asked for once.
        QCOMPARE(requests("/operator-report-list"), 1);
        QCOMPARE(lastQuery("/operator-report-list", "contract_id"), QStringLiteral("12"));
        QCOMPARE(c().reportModel()->points()->size(), size_t(12));
        // The success status carries the same model that reportModel() returns.
        QCOMPARE(c().status().value, c().reportModel());
    }

    // Three groups of rows. An empty list or empty text is a valid answer with nothing in it and
    // gives empty; a missing or null field gives an error with the unreadable-answer text; an
    // empty byte array is this table's mark for a failed request, which statusRules() turns into a
    // 500 reply.
    void statusRules_data()
    {
        QTest::addColumn<QByteArray>("endpoint");
        QTest::addColumn<QByteArray>("answer");
        // The kind travels as an int, which QtTest can store and print without further
        // declarations.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        using Kind = OperatorReportController::Status::Kind;
        const QString unreadable = BaseRepository::kUnreadableAnswer;
        QTest::newRow("no contracts")
            << QByteArray("/operator-contract-list") << QByteArray(R"({"status":true,"contract_list":[]})")
            << int(Kind::empty) << QString();
        QTest::newRow("no reports") << QByteArray("/operator-report-list")
                                    << QByteArray(R"({"status":true,"report_list":[]})") << int(Kind::empty)
                                    << QString();
        QTest::newRow("no chart data") << QByteArray("/operator-report") << QByteArray(R"({"chart_data":""})")
                                       << int(Kind::empty) << QString();
        // An answer that says nothing is no answer: an error, not "No Records".
        QTest::newRow("contracts {}")
            << QByteArray("/operator-contract-list") << QByteArray("{}") << int(Kind::error) << unreadable;
        QTest::newRow("contracts null")
            << QByteArray("/operator-contract-list") << QByteArray(R"({"status":null,"contract_list":null})")
            << int(Kind::error) << unreadable;
        QTest::newRow("reports {}") << QByteArray("/operator-report-list") << QByteArray("{}")
                                    << int(Kind::error) << unreadable;
        QTest::newRow("reports null")
            << QByteArray("/operator-report-list") << QByteArray(R"({"report_list":null})")
            << int(Kind::error) << unreadable;
        QTest::newRow("report {}") << QByteArray("/operator-report") << QByteArray("{}") << int(Kind::error)
                                   << unreadable;
        QTest::newRow("report null chart data")
            << QByteArray("/operator-report") << QByteArray(R"({"chart_data":null})") << int(Kind::error)
            << unreadable;
        QTest::newRow("contracts failed") << QByteArray("/operator-contract-list") << QByteArray()
                                          << int(Kind::error) << QStringLiteral("Internal server error");
        QTest::newRow("reports failed") << QByteArray("/operator-report-list") << QByteArray()
                                        << int(Kind::error) << QStringLiteral("Internal server error");
        QTest::newRow("report failed") << QByteArray("/operator-report") << QByteArray() << int(Kind::error)
                                       << QStringLiteral("Internal server error");
    }
    void statusRules()
    {
        QFETCH(QByteArray, endpoint);
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, message);
        // Only the named endpoint is changed, so the steps before it succeed with the server's
        // usual answers and the chain stops exactly at the step under test. It has to be set
        // before make() starts that chain.
        server().setReply("GET", QString::fromLatin1(endpoint),
                          answer.isEmpty() ? ops::Reply::json("{}", 500) : ops::Reply::json(answer));
        make();
        QTRY_COMPARE(int(c().status().kind), status);
        QCOMPARE(c().status().message, message);
    }

    void contractChangeReloadsReports()
    {
        make();
        QTRY_VERIFY(shown());
        // Kept to recognise the new report by identity once it has replaced this one.
        const auto shownReport = c().reportModel();
        c().selectedContract.set(c().contracts()[2]);
        // Checked without waiting: the old list and selection are cleared inside set(), so the old
        // contract's reports are not offered while the new list is loading.
        QVERIFY(c().reports().empty());
        QVERIFY(!c().selectedReport());
        QTRY_COMPARE(c().reports().size(), size_t(3));
        QCOMPARE(lastQuery("/operator-report-list", "contract_id"), QStringLiteral("17"));
        // The new contract's first report, 8, is loaded without being selected by the test.
        QTRY_VERIFY(c().reportModel() != shownReport);
        QCOMPARE(lastQuery("/operator-report", "report_tab_id"), QStringLiteral("8"));
        // The same contract again changes nothing: the first contract chosen
        // after it is the only list asked for since.
        const int lists = requests("/operator-report-list");
        c().selectedContract.set(c().contracts()[2]);
        QVERIFY(!c().reports().empty());
        c().selectedContract.set(c().contracts()[0]);
        // Waits for everything outstanding, so that a needless request for the repeated contract
        // would be in the count too. A plain wait for the expected number could pass before it
        // arrived.
        QVERIFY(testsupport::waitForAllAnswers(server(), _s->client.get()));
        QCOMPARE(requests("/operator-report-list"), lists + 1);
        QCOMPARE(lastQuery("/operator-report-list", "contract_id"), QStringLiteral("12"));
    }

    // Start asks for report 3, the second report makes it two requests, going back to report 3
    // adds none, and loadData(false) makes it three.
    void seenReportFromStore()
    {
        make();
        QTRY_VERIFY(shown());
        c().selectedReport.set(c().reports()[1]);
        QTRY_COMPARE(requests("/operator-report"), 2);
        c().selectedReport.set(c().reports()[0]);
        // Even an answer from the store arrives through the event loop, hence the wait.
        QTRY_VERIFY(c().reportModel()->reportId == 3);
        QCOMPARE(requests("/operator-report"), 2); // seen before: from the store
        QCoro::waitFor(c().loadData(false));
        QCOMPARE(requests("/operator-report"), 3); // refresh asks the server
    }

    // An answer without rows clears the model instead of leaving the previous month's or day's in
    // place, so a drill-down cannot show figures of another period.
    void drillDownsWithoutRowsShowNothing()
    {
        make();
        QTRY_VERIFY(shown());
        QCoro::waitFor(c().loadMonthlyData(true, QStringLiteral("2026-05")));
        QVERIFY(c().monthReportModel());
        QCOMPARE(c().monthReportModel()->points()->size(), size_t(31));
        server().setReply("GET", QStringLiteral("/operator-report"),
                          ops::Reply::json(R"({"y_label":"n","basic_widget_id":-2,"chart_data":[]})"));
        // June, not May again: May's report may already be stored, and the empty reply would then
        // not be asked for.
        QCoro::waitFor(c().loadMonthlyData(true, QStringLiteral("2026-06")));
        QVERIFY(!c().monthReportModel());

        QCoro::waitFor(c().loadDateData(QStringLiteral("2026-12-03"), true));
        QVERIFY(c().drillDownModel());
        QCOMPARE(c().drillDownModel()->date, QStringLiteral("2026-12-03"));
        server().setReply("GET", QStringLiteral("/report-drill-down"),
                          ops::Reply::json(R"({"status":true,"date":"2026-12-04","table_data":[]})"));
        // Another day for the same reason, with a matching date in the reply.
        QCoro::waitFor(c().loadDateData(QStringLiteral("2026-12-04"), true));
        QVERIFY(!c().drillDownModel());
    }

    // The caches are emptied when the user differs from the one of the previous call. User 1
    // follows no known user, so the first record goes; user 1 again keeps the second; user 2
    // empties the box once more.
    void cachesEmptiedForAnotherUser()
    {
        QCoro::waitFor(_repository->getOperatorReport(12, 3, false));
        shared_report_caches::keepForUser(*_s->session.prefs, 1);
        QVERIFY(_reports->getIterable().empty()); // filled before any user was known
        QCoro::waitFor(_repository->getOperatorReport(12, 3, false));
        shared_report_caches::keepForUser(*_s->session.prefs, 1);
        QCOMPARE(_reports->getIterable().size(), size_t(1)); // the same user keeps them
        shared_report_caches::keepForUser(*_s->session.prefs, 2);
        QVERIFY(_reports->getIterable().empty());
    }

    // Both charts go to one fixed file name, so the second overwrites the first and shared images
    // do not pile up. Each call still makes its own share offer.
    void shareWritesOneFile()
    {
        // Set up before the controller is used, so the file lands in the test's folder and the
        // offers are recorded instead of reaching the system's share sheet.
        platform::PlatformFakes fakes(_s->session.dir.filePath(QStringLiteral("documents")));
        make();
        const QString first = c().shareFilePlusChart(QByteArray("first"), QSize(800, 600));
        const QString second = c().shareFilePlusChart(QByteArray("second"), QSize(800, 600));
        QCOMPARE(second, first);
        QVERIFY(first.endsWith(QStringLiteral("/brevalo_chart.png")));
        QFile file(first);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("second"));
        QCOMPARE(fakes.share->offers.size(), 2);
        QCOMPARE(fakes.share->offers.last().paths, QStringList{first});
        // The origin is the full width and the upper half of the size passed in: 800x600 gives
        // 800x300 at 0,0.
        QCOMPARE(fakes.share->offers.last().origin, QRect(0, 0, 800, 300));
    }
};

// Creates the application object whose event loop the waits above depend on.
QTEST_MAIN(TestOperatorReport)
#include "test_operator_report.moc"
