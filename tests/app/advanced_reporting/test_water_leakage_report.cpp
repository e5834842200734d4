// The water-leakage report against the local operations server: the answer
// records, the options bodies per level, the filter cascade, the report and
// its status, and the answers it drops.

#include "../report_session.h"

#include "app/controller/advanced_reporting/advanced_reporting_controller.h"
#include "app/data/network/my_api_client.h"
#include "app/data/record/json_codec.h"
#include "app/data/repository/advanced_report_repository.h"
#include "support/test_case.h"

#include <QTest>

#include <algorithm>

#include <boost/json.hpp>

using namespace testsession;
using Level = water_leakage::Level;
using Kind = AdvancedReportingController::Status::Kind;

namespace {

// Throws when the recorded body is not valid JSON or not a JSON object, so a malformed request
// fails the test instead of passing as an empty object.
boost::json::object bodyOf(const ops::RecordedRequest &request)
{
    return boost::json::parse(request.body.toStdString()).as_object();
}

// Boost.JSON objects iterate in insertion order, so comparing this list with an expected one
// checks the order of the keys as well as their presence. A body with the right keys in another
// order fails.
QStringList keysOf(const boost::json::object &body)
{
    QStringList keys;
    for (const auto &entry : body)
        keys << QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size()));
    return keys;
}

// Reads an id whether it was sent as a string or as an integer: "company":"0" and "company":0 both
// come back as "0". A missing key throws from at(), and a value that is neither a string nor an
// integer throws from as_int64().
QString text(const boost::json::object &body, const char *key)
{
    const boost::json::value &value = body.at(key);
    return value.is_string() ? QString::fromUtf8(value.get_string().c_str())
                             : QString::number(value.as_int64());
}

} // namespace

// The conversion tests call the static body builders and fromJson directly and need no controller.
// The others prepare the server's answers, call make(), and then let QTRY_ macros run the event
// loop until the controller has reached the expected status.
class TestWaterLeakageReport : public testsupport::TestCase {
    Q_OBJECT

private:
    std::unique_ptr<reporttest::ReportSession> _s;
    // Declared after the session, so it is also destroyed before it; cleanup() releases the two in
    // the same order.
    std::shared_ptr<AdvancedReportingController> _controller;

    ops::OpsServer &server() { return _s->ops.server; }
    AdvancedReportingController &c() { return *_controller; }
    // Reads the server's record afresh on each call, so a list taken earlier does not grow. Tests
    // that index into it or take front() and last() rely on the requests standing in the order
    // they arrived.
    QList<ops::RecordedRequest> options()
    {
        return server().requestsTo(QStringLiteral("/water-leakage-options"));
    }
    QList<ops::RecordedRequest> reports()
    {
        return server().requestsTo(QStringLiteral("/water-leakage-average-comparision-report"));
    }
    // The filter types of the options requests, one entry per request. A body without the key
    // gives "-" instead of being skipped, so the positions still match those of options().
    QStringList filterTypes()
    {
        QStringList types;
        for (const auto &request : options()) {
            const auto body = bodyOf(request);
            types << (body.contains("filter_type") ? text(body, "filter_type") : QStringLiteral("-"));
        }
        return types;
    }

    // Builds service, repository and controller on the session's client and preferences, then
    // calls onInit(), which starts the first options request. Replies a test wants to replace must
    // therefore be installed on the server before make() is called.
    void make()
    {
        auto repository = std::make_shared<AdvancedReportRepository>(
            std::make_shared<AdvancedReportService>(_s->client, _s->session.prefs));
        _controller = std::make_shared<AdvancedReportingController>(repository);
        _controller->onInit();
    }

    // Answers the options request of one filter type with this body.
    void answerOptions(const QString &filterType, const QByteArray &answer, int delayMs = 0)
    {
        server().setHandler(
            "POST", QStringLiteral("/water-leakage-options"),
            [filterType, answer, delayMs](const ops::RecordedRequest &request) -> std::optional<ops::Reply> {
                // The match is on the raw bytes, so it depends on the client writing compact JSON
                // with no space after the colon. Returning nullopt leaves the request to the
                // server's ordinary answer, which is how a test can replace only the "init" step
                // and still have the later levels filled.
                if (!request.body.contains("\"filter_type\":\"" + filterType.toUtf8() + '"'))
                    return std::nullopt;
                ops::Reply reply = ops::Reply::json(answer);
                reply.delayMs = delayMs;
                return reply;
            });
    }

private slots:
    // Qt Test runs this before every test function and again before every data row, so recorded
    // requests and replaced replies do not carry over from one row to the next.
    void init()
    {
        _s = std::make_unique<reporttest::ReportSession>();
        // The user id that the tests later expect as user_id in the request bodies.
        _s->session.prefs->set(pref_keys::userId, 9);
    }
    void cleanup()
    {
        // The controller goes first because it was built on the session's client and preferences.
        // The base class's cleanup() is hidden by this slot, so it has to be called by name.
        _controller.reset();
        _s.reset();
        TestCase::cleanup();
    }

    void optionsBodies_data()
    {
        QTest::addColumn<QString>("filterType");
        QTest::addColumn<QStringList>("selected"); // value type, company, building, tower, floor, office
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("init") << QStringLiteral("init") << QStringList({"0", "0", "0", "0", "0", "0"})
                              << QStringList({"user_id", "filter_type"});
        // Three levels are chosen (31, 5 and 101) and three are "0", so only the three chosen ones
        // appear, between user_id and filter_type.
        QTest::newRow("towers") << QStringLiteral("towers") << QStringList({"31", "5", "101", "0", "0", "0"})
                                << QStringList({"user_id", "selected_bvo_value_type", "selected_company",
                                                "selected_building", "filter_type"});
        // Only "0" means that nothing is chosen and drops the key. Here company "0" is left out
        // while the empty building id is still sent; the empty filter type drops its own key.
        QTest::newRow("empty id is sent, empty filter type is not")
            << QString() << QStringList({"31", "0", "", "0", "0", "0"})
            << QStringList({"user_id", "selected_bvo_value_type", "selected_building"});
    }
    void optionsBodies()
    {
        QFETCH(QString, filterType);
        QFETCH(QStringList, selected);
        QFETCH(QStringList, keys);
        // Filled by position, so the order of the values in the data rows has to stay that of the
        // fields in Selections.
        AdvancedReportService::Selections s{selected[0], selected[1], selected[2],
                                            selected[3], selected[4], selected[5]};
        const auto body = AdvancedReportService::optionsBody(9, filterType, s);
        QCOMPARE(keysOf(body), keys);
        QCOMPARE(body.at("user_id").as_int64(), 9);
        // Unlike the options body, the report body has a fixed set of keys: the "0" selections
        // stay in, and user_id is there even when 0 is passed for it. The same eight keys are
        // expected for every data row.
        const auto report = AdvancedReportService::reportBody(0, s, QStringLiteral("7001"));
        QCOMPARE(keysOf(report),
                 QStringList({"user_id", "bvo_value_type", "company", "building", "building_tower",
                              "building_floor", "building_office", "device_id"}));
    }

    void optionItems()
    {
        // One answer covers three tolerated cases: a complete entry, an entry with no fields, and
        // a list sent as a string instead of an array.
        const auto model = WaterLeakageOptionsModel::fromJson(
            boost::json::parse(
                R"({"company_dropdown":true,"building_list":[{"id":"101","name":"Harbour"},{}],"device_list":"none"})")
                .as_object());
        QVERIFY(model.companyDropdown);
        QCOMPARE(model.list(Level::building).size(), size_t(2));
        // The empty object is kept as an entry with defaults: an empty id and the name "unknown".
        // It is not dropped, so the list has two entries.
        QCOMPARE(model.list(Level::building)[1]->id, QString());
        QCOMPARE(model.list(Level::building)[1]->name, QStringLiteral("unknown"));
        // A list that is a string reads as an empty list, not as an error.
        QVERIFY(model.list(Level::device).empty());
        // An answer without any list says nothing: it cannot be read.
        QVERIFY_THROWS_EXCEPTION(record::JsonError,
                                 WaterLeakageOptionsModel::fromJson(boost::json::parse("{}").as_object()));
        // The company flag alone does not make an answer readable, and a null list counts the same
        // as a missing one.
        QVERIFY_THROWS_EXCEPTION(record::JsonError, WaterLeakageOptionsModel::fromJson(
                                                        boost::json::parse(R"({"company_dropdown":true,
                                                            "building_list":null})")
                                                            .as_object()));
        // Ids must be strings. The number 101 is rejected rather than converted to "101".
        QVERIFY_THROWS_EXCEPTION(record::JsonError,
                                 WaterLeakageOptionsModel::fromJson(
                                     boost::json::parse(R"({"building_list":[{"id":101}]})").as_object()));
        QVERIFY_THROWS_EXCEPTION(record::JsonError,
                                 WaterLeakageOptionsModel::fromJson(
                                     boost::json::parse(R"({"company_dropdown":"yes"})").as_object()));
        // Entries must be objects; a bare string inside the array makes the whole answer
        // unreadable.
        QVERIFY_THROWS_EXCEPTION(
            record::JsonError,
            WaterLeakageOptionsModel::fromJson(boost::json::parse(R"({"device_list":["a"]})").as_object()));
    }

    // Each row holds one point as the server sends it and the texts expected for its four chart
    // values. "null" stands for a value the conversion leaves unset. The basic_widget_id in the
    // answer decides which fields are read and where they go.
    void reportConversion_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("yValue");
        QTest::newRow("chart7")
            << QByteArray(
                   R"({"y_label":"n","basic_widget_id":-1,"chart_data":[{"xaxis_title":"Mon","value":4,"average":2.5}]})")
            << "Mon"
            << "4"
            << "2.5"
            << "null";
        // The x text is the date without its year, "2026-11-03" becoming "11-03". There is no
        // average in this answer, so the second series stays unset.
        QTest::newRow("chart29")
            << QByteArray(
                   R"({"y_label":"n","basic_widget_id":-3,"chart_data":[{"date":"2026-11-03","value":7.5}]})")
            << "11-03"
            << "7.5"
            << "null"
            << "null";
        // The two areas of a day and night reading are the day and the night.
        QTest::newRow("chart30 day and night")
            << QByteArray(
                   R"({"y_label":"n","basic_widget_id":-4,"chart_data":[{"date":"2026-11-04","day_total":120,"night_total":8.5}]})")
            << "11-04"
            << "120"
            << "8.5"
            << "null";
        // The same widget id as the row above, but with xaxis_title, value and average: the title
        // is used as it stands for x, and the average becomes the second series.
        QTest::newRow("chart30 two months")
            << QByteArray(
                   R"({"y_label":"n","basic_widget_id":-4,"chart_data":[{"xaxis_title":"4","value":12,"average":9,"name1":"2026-10-04","name2":"2026-11-04"}]})")
            << "4"
            << "12"
            << "9"
            << "null";
        // The same reading as the day and night row of widget -4, but under widget 21 the night
        // total goes into yValue and the second series stays unset. Swapping the two targets would
        // fail one of the rows.
        QTest::newRow("chart1 day and night")
            << QByteArray(
                   R"({"y_label":"n","basic_widget_id":21,"chart_data":[{"date":"2026-11-04","day_total":120,"night_total":8.5}]})")
            << "11-04"
            << "120"
            << "null"
            << "8.5";
    }
    void reportConversion()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QString, second);
        QFETCH(QString, yValue);
        const auto model = WaterLeakageAverageComparisionReportModel::fromJson(
            boost::json::parse(answer.toStdString()).as_object());
        // The outer list holds the series and the inner lists their points. The size is checked
        // first because front() on an empty container is undefined behaviour.
        QCOMPARE(model.chartSampleData.size(), size_t(1));
        const ChartSampleData &point = *model.chartSampleData.front().front();
        // The values are compared as text, so one set of string columns serves both labels such as
        // "Mon" and numbers such as 2.5.
        QCOMPARE(chart_values::text(point.x), x);
        QCOMPARE(chart_values::text(point.y), y);
        QCOMPARE(chart_values::text(point.secondSeriesYValue), second);
        QCOMPARE(chart_values::text(point.yValue), yValue);
    }

    void reportWithoutData()
    {
        // An empty string in place of the array is the server's way of having no data: it gives a
        // report without series, not an exception.
        QVERIFY(WaterLeakageAverageComparisionReportModel::fromJson(
                    boost::json::parse(R"({"chart_data":""})").as_object())
                    .chartSampleData.empty());
        // A reading that is text where a number belongs makes the whole report unreadable; the
        // point is not skipped.
        QVERIFY_THROWS_EXCEPTION(
            record::JsonError,
            WaterLeakageAverageComparisionReportModel::fromJson(
                boost::json::parse(
                    R"({"y_label":"n","basic_widget_id":-4,"chart_data":[{"day_total":"high"}]})")
                    .as_object()));
    }

    void cascadeFillsEveryLevelAndLoadsTheReport()
    {
        make();
        QTRY_COMPARE(int(c().status().kind), int(Kind::success));
        // One request per level, each sent in turn from the top level down, seven in all.
        // "company" follows "init" only because the company level is on in this answer.
        QCOMPARE(filterTypes(),
                 QStringList({"init", "company", "buildings", "towers", "floors", "offices", "datapoints"}));
        QCOMPARE(keysOf(bodyOf(options().front())), QStringList({"user_id", "filter_type"}));
        QCOMPARE(bodyOf(options().front()).at("user_id").as_int64(), 9);
        // The filter type is cleared once the cascade is through. After a failure it keeps the
        // step that failed, as failedFirstOptionsShowsError() checks.
        QCOMPARE(c().filterType(), QString());
        // Nobody chose anything here: the cascade selects an entry on each level itself, down to
        // the device, and the report is asked for with those ids.
        QCOMPARE(c().selection(Level::device)()->id, QStringLiteral("7001"));
        const auto report = bodyOf(reports().last());
        QCOMPARE(text(report, "bvo_value_type"), QStringLiteral("31"));
        QCOMPARE(text(report, "company"), QStringLiteral("5"));
        QCOMPARE(text(report, "building_office"), QStringLiteral("601"));
        QCOMPARE(text(report, "device_id"), QStringLiteral("7001"));
        QCOMPARE(c().report()->chartSampleData.front().size(), size_t(30));
    }

    void companyLevelOff()
    {
        // The answer has no company_dropdown at all, which counts as off. The cascade then goes
        // from "init" straight to "buildings".
        answerOptions(QStringLiteral("init"), R"({"bvo_value_type_list":[{"id":"31","name":"Flow"}]})");
        make();
        QTRY_COMPARE(int(c().status().kind), int(Kind::success));
        QCOMPARE(filterTypes().mid(0, 2), QStringList({"init", "buildings"}));
        QVERIFY(c().list(Level::company)().empty());
        // The skipped level is still part of the report body, sent as "0".
        QCOMPARE(text(bodyOf(reports().last()), "company"), QStringLiteral("0"));
    }

    void emptyValueTypesStopEverything()
    {
        answerOptions(QStringLiteral("init"), R"({"company_dropdown":true,"bvo_value_type_list":[]})");
        make();
        QTRY_COMPARE(options().size(), 1);
        // The first request arriving is not enough: a further one would only be sent once its
        // answer had been handled. So the test waits for all answers and then counts again.
        QVERIFY(testsupport::waitForAllAnswers(server(), _s->client.get()));
        QCOMPARE(options().size(), 1);
        // No value type, no report to wait for: the area does not load for ever.
        QCOMPARE(int(c().status().kind), int(Kind::empty));
        QVERIFY(c().companyDropdown());
    }

    void failedFirstOptionsShowsError()
    {
        // Replaces the reply for every filter type, but the cascade gets no further than the first
        // one.
        server().setReply("POST", QStringLiteral("/water-leakage-options"), ops::Reply::json("{}", 502));
        make();
        QTRY_COMPARE(int(c().status().kind), int(Kind::error));
        QCOMPARE(c().status().message, QStringLiteral("Bad gateway"));
        QCOMPARE(c().filterType(), QStringLiteral("init"));
    }

    void upperChoiceReruns()
    {
        make();
        QTRY_COMPARE(int(c().status().kind), int(Kind::success));
        // The number of options requests so far is also the index of the first one sent after the
        // change, which is read below.
        const int before = options().size();
        c().selection(Level::building).set(c().list(Level::building)()[2]);
        // Checked without waiting: set() empties the lists below at once, before any answer
        // arrives, while the selections below keep their old entries.
        QVERIFY(c().list(Level::tower)().empty());
        QCOMPARE(c().selection(Level::tower)()->id, QStringLiteral("301")); // kept until refilled
        QTRY_COMPARE(int(c().status().kind), int(Kind::success));
        QTRY_COMPARE(reports().size(), 2);
        const auto towers = bodyOf(options()[before]);
        // The cascade restarts at the level just below the changed one, so "init", "company" and
        // "buildings" are not asked for again.
        QCOMPARE(text(towers, "filter_type"), QStringLiteral("towers"));
        QCOMPARE(text(towers, "selected_building"), QStringLiteral("103"));
        QCOMPARE(text(towers, "selected_building_tower"),
                 QStringLiteral("301")); // the earlier choice still goes
        // The same entry again is no change.
        const int after = options().size();
        QVERIFY(testsupport::asksNothing(server(), _s->client.get(), [&] {
            c().selection(Level::building).set(c().selection(Level::building)());
        }));
        QCOMPARE(options().size(), after);
    }

    void emptyReportAndError_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        const QString unreadable = BaseRepository::kUnreadableAnswer;
        // An empty string as chart_data gives the status "empty" with no message, whereas the
        // empty array in the next row counts as a loaded report and gives "success".
        QTest::newRow("no chart data")
            << QByteArray(R"({"status":true,"chart_data":""})") << 200 << int(Kind::empty) << QString();
        QTest::newRow("rows empty") << QByteArray(R"({"y_label":"n","basic_widget_id":-4,"chart_data":[]})")
                                    << 200 << int(Kind::success) << QString();
        QTest::newRow("failed") << QByteArray("{}") << 404 << int(Kind::error) << QStringLiteral("Not found");
        // An answer that says nothing is no answer: an error, not "No Records".
        QTest::newRow("{}") << QByteArray("{}") << 200 << int(Kind::error) << unreadable;
        QTest::newRow("null chart data")
            << QByteArray(R"({"status":null,"chart_data":null})") << 200 << int(Kind::error) << unreadable;
    }
    void emptyReportAndError()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(int, kind);
        QFETCH(QString, message);
        // Only the report's reply is replaced; the options cascade runs as usual and leads up to
        // it.
        server().setReply("POST", QStringLiteral("/water-leakage-average-comparision-report"),
                          ops::Reply::json(answer, status));
        make();
        QTRY_COMPARE(reports().size(), 1);
        QTRY_COMPARE(int(c().status().kind), kind);
        QCOMPARE(c().status().message, message);
    }

    void optionsThatSayNothing_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("{}") << QByteArray("{}");
        // Fields that are null count as missing, so this row must end like the empty object.
        QTest::newRow("nulls") << QByteArray(R"({"company_dropdown":null,"bvo_value_type_list":null})");
    }

    // The first options answer without any list: an error, not "No Records".
    void optionsThatSayNothing()
    {
        QFETCH(QByteArray, answer);
        answerOptions(QStringLiteral("init"), answer);
        make();
        QTRY_COMPARE(int(c().status().kind), int(Kind::error));
        QCOMPARE(c().status().message, BaseRepository::kUnreadableAnswer);
        // The cascade stops at the unreadable first answer, so no report is ever asked for.
        QVERIFY(reports().isEmpty());
    }
};

// The test class and its Q_OBJECT stand in this source file, so the moc output is included after
// the class definition; without it the meta-object code would not be linked in.
QTEST_MAIN(TestWaterLeakageReport)
#include "test_water_leakage_report.moc"
