// The card-reader report's answers: period lists, device lists, the month
// and day charts, and the table rows built from them.

#include "app/data/model/access_reporting/access_reporting_model.h"
#include "app/data/record/json_codec.h"
#include "app/data/repository/building_structure_source.h"
#include "app/ui/view/access_reporting/table_report_popup.h"
#include "support/test_case.h"

#include <QTest>

#include <boost/json.hpp>

namespace {

boost::json::value parse(const char *text)
{
    // Malformed text throws a Boost error, not record::JsonError, so a typing slip in a test body
    // cannot pass as an expected model failure.
    return boost::json::parse(text);
}

QStringList rowTexts(const SummaryRow &row)
{
    // The order is that of the table columns: label, in, out, difference.
    return {row.label, row.totalIn, row.totalOut, row.difference};
}

} // namespace

class TestAccessReportingModel : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void periodLists()
    {
        // An entry without an id and one with a null id both stay in the list with an empty
        // optional, so three elements give three years.
        const auto years = YearPeriodFilterModel::fromJson(parse(R"([{"id":"2024"},{},{"id":null}])"));
        QCOMPARE(years.yearList.size(), size_t(3));
        QCOMPARE(years.yearList[0]->id, std::optional<QString>(QStringLiteral("2024")));
        QVERIFY(!years.yearList[1]->id);
        QVERIFY(!years.yearList[2]->id);
        const auto months = MonthPeriodFilterModel::fromJson(parse(R"([{"id":"5","name":"May"}])"));
        QCOMPARE(months.monthList.front()->name, std::optional<QString>(QStringLiteral("May")));
        // An empty list is a valid answer and does not throw, unlike the bodies of the failure
        // test below.
        QVERIFY(YearPeriodFilterModel::fromJson(parse("[]")).yearList.empty());
    }

    void periodListFailures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not a list") << QByteArray(R"({"id":"2024"})");
        QTest::newRow("element not an object") << QByteArray(R"(["2024"])");
        // The number 2024 is not converted to text; the id must arrive as "2024".
        QTest::newRow("id not a text") << QByteArray(R"([{"id":2024}])");
    }
    void periodListFailures()
    {
        QFETCH(QByteArray, body);
        QVERIFY_THROWS_EXCEPTION(record::JsonError, YearPeriodFilterModel::fromJson(parse(body.constData())));
    }

    void devices_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count"); // -1: the list fails
        // The second device has no "dp_id" and still counts; the required key is "device_type_id".
        QTest::newRow("two devices")
            << QByteArray(
                   R"({"datapoints":[{"dp_id":"11","dp_name":"Gate","device_type_id":"17","purpose_id":4},
                                             {"dp_name":"Door","device_type_id":"17","status":"online"}]})")
            << 2;
        // An empty text stands for an empty list here, with the same result as a missing key or
        // null.
        QTest::newRow("datapoints empty text") << QByteArray(R"({"datapoints":""})") << 0;
        QTest::newRow("datapoints missing") << QByteArray(R"({"status":true})") << 0;
        QTest::newRow("datapoints null") << QByteArray(R"({"datapoints":null})") << 0;
        // The entry at the front is complete, yet the list fails as a whole: one bad device is not
        // skipped.
        QTest::newRow("without device_type_id")
            << QByteArray(R"({"datapoints":[{"dp_id":"11","device_type_id":"17"},{"dp_id":"12"}]})") << -1;
        QTest::newRow("device_type_id not an integer text")
            << QByteArray(R"({"datapoints":[{"dp_id":"11","device_type_id":"x"}]})") << -1;
        // The type id is accepted only as text holding an integer: "17" passes above, while the
        // number 17 and the text "x" both fail.
        QTest::newRow("device_type_id a number")
            << QByteArray(R"({"datapoints":[{"dp_id":"11","device_type_id":17}]})") << -1;
        QTest::newRow("checked text key of another type")
            << QByteArray(R"({"datapoints":[{"dp_id":"11","device_type_id":"1","tags":["a"]}]})") << -1;
        // The opposite rule to the type id: "purpose_id" must be a number, so 4 passes in the row
        // with two devices and "4" fails here.
        QTest::newRow("checked integer key of another type")
            << QByteArray(R"({"datapoints":[{"dp_id":"11","device_type_id":"1","purpose_id":"4"}]})") << -1;
        QTest::newRow("element not an object") << QByteArray(R"({"datapoints":["11"]})") << -1;
    }
    void devices()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        const boost::json::object json = parse(body.constData()).as_object();
        // A negative count marks a row that must throw; it returns early because there is no model
        // to inspect.
        if (count < 0) {
            QVERIFY_THROWS_EXCEPTION(record::JsonError, CardSwipeSpaceDevice::fromJson(json));
            return;
        }
        const CardSwipeSpaceDevice model = CardSwipeSpaceDevice::fromJson(json);
        QCOMPARE(int(model.devices.size()), count);
        if (count == 2) {
            QCOMPARE(model.devices[0]->dpId, QStringLiteral("11"));
            QCOMPARE(model.devices[0]->dpName, QStringLiteral("Gate"));
            // QString treats null and empty as equal, so this holds for either form of an absent
            // id.
            QCOMPARE(model.devices[1]->dpId, QString()); // absent: the empty text
        }
    }

    void monthChart()
    {
        const auto model = AccessReportingModel::fromJson(parse(R"({
            "status": true, "title": "Harbour View", "y_label":"n","y_label": "n", "basic_widget_id": -5, "basic_widget_group_id": 5,
            "graphs": [{"valueField":"value1","title":"In"}],
            "chart_data": [{"xaxis_title":"1","value1":40,"value2":35},
                           {"xaxis_title":"2","value1":12.5,"value2":"3"}]})")
                                                              .as_object());
        QVERIFY(model.status);
        QCOMPARE(model.title, QStringLiteral("Harbour View"));
        // The body has two points but chartData has one entry; the rows built below are what show
        // both points.
        QCOMPARE(model.chartData.size(), size_t(1));
        // This kind of chart, widget id -5, must fill the grouped points; the day chart below,
        // with -7, fills chartSampleData instead.
        QVERIFY(model.groupedChartSampleData.front().empty());
        const QList<SummaryRow> rows = access_reporting::monthRows(&model);
        QCOMPARE(rows.size(), 2);
        // Whole numbers are printed without a decimal: 40 in, 35 out, difference 5.
        QCOMPARE(rowTexts(rows[0]), QStringList({"1", "40", "35", "5"}));
        // A number sent as text is read as a real; every real keeps one decimal.
        QCOMPARE(rowTexts(rows[1]), QStringList({"2", "12.5", "3.0", "9.5"}));
    }

    void dayChart()
    {
        const auto model = AccessReportingModel::fromJson(parse(R"({
            "status": true, "y_label":"n","y_label": "n", "basic_widget_id": -7, "basic_widget_group_id": 5,
            "chart_data": [{"xaxis_title":"08:00","value_in":[{"value":3},{"value":4}],"value_out":[{"value":5}]},
                           {"xaxis_title":"09:00","value_in":[],"value_out":[]},
                           {"xaxis_title":"10:00","value_in":[{"value":1.5},{"name":"x"}],"value_out":[{"value":1}]}]})")
                                                              .as_object());
        QVERIFY(model.chartSampleData.front().empty());
        const QList<SummaryRow> rows = access_reporting::hourRows(&model);
        // Each row adds up the "value" entries of an hour. For 08:00 that is 3 + 4 = 7 in and 5
        // out, so the difference is 2. The empty lists of 09:00 give a plain 0 and still produce a
        // row.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rowTexts(rows[0]), QStringList({"08:00", "7", "5", "2"}));
        QCOMPARE(rowTexts(rows[1]), QStringList({"09:00", "0", "0", "0"}));
        // An object without a numeric "value" adds nothing.
        QCOMPARE(rowTexts(rows[2]), QStringList({"10:00", "1.5", "1", "0.5"}));
    }

    void chartWithoutData_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("missing") << QByteArray(R"({"status":true,"title":"t"})");
        QTest::newRow("null") << QByteArray(R"({"status":true,"chart_data":null})");
        QTest::newRow("empty text") << QByteArray(R"({"status":true,"chart_data":""})");
    }
    void chartWithoutData()
    {
        QFETCH(QByteArray, body);
        const auto model = AccessReportingModel::fromJson(parse(body.constData()).as_object());
        // Without chart data the outer lists are empty too, so calling front() on them would be
        // invalid. A chart of another kind differs: it has an entry with no points in it.
        QVERIFY(model.chartData.empty());
        QVERIFY(model.chartSampleData.empty());
        QVERIFY(model.groupedChartSampleData.empty());
        QVERIFY(access_reporting::monthRows(&model).isEmpty());
        // A null model gives no rows, so the table can be built before any report has been loaded.
        QVERIFY(access_reporting::monthRows(nullptr).isEmpty());
    }

    void otherKindAddsNoPoints()
    {
        const auto model = AccessReportingModel::fromJson(
            parse(
                R"({"status":true,"y_label":"n","basic_widget_id":-2,"chart_data":[{"xaxis_title":"1","value1":4}]})")
                .as_object());
        // Widget id -2 belongs to neither kind tested above. The entry for the chart is still
        // added, so the size is 1, but the point with value1 4 is not taken over.
        QCOMPARE(model.chartSampleData.size(), size_t(1));
        QVERIFY(model.chartSampleData.front().empty());
    }

    void mistypedChartFails()
    {
        // A key of the wrong type is an error and gets no default value, whereas a missing title
        // is accepted, as in the day chart.
        QVERIFY_THROWS_EXCEPTION(record::JsonError,
                                 AccessReportingModel::fromJson(parse(R"({"status":"yes"})").as_object()));
        QVERIFY_THROWS_EXCEPTION(record::JsonError,
                                 AccessReportingModel::fromJson(parse(R"({"title":3})").as_object()));
    }

    void structureItems()
    {
        const StructureItems buildings = ServerBuildingStructure::readItems(
            parse(R"({"buildings":[{"building_id":"101","building_name":"Harbour"},{"building_id":"x"}]})"),
            "buildings", "building_id", "building_name", ServerBuildingStructure::IdForm::decimalText);
        QCOMPARE(buildings.size(), size_t(2));
        QCOMPARE(buildings[0]->id, 101);
        QCOMPARE(buildings[0]->name, QStringLiteral("Harbour"));
        // In the decimalText form an unreadable id becomes 0 and the item stays in the list, so
        // two elements still give two items.
        QCOMPARE(buildings[1]->id, 0); // not a number
        // An empty text in place of the list, and a null in place of the whole answer below, both
        // mean no items.
        QVERIFY(ServerBuildingStructure::readItems(parse(R"({"space_list":""})"), "space_list", "tower_id",
                                                   "tower_name", ServerBuildingStructure::IdForm::integer)
                    .empty());
        QVERIFY(ServerBuildingStructure::readItems(parse("null"), "space_list", "tower_id", "tower_name",
                                                   ServerBuildingStructure::IdForm::integer)
                    .empty());
        // The integer form is strict: the text "3" throws, where decimalText would have read it as
        // 3.
        QVERIFY_THROWS_EXCEPTION(record::JsonError,
                                 ServerBuildingStructure::readItems(
                                     parse(R"({"space_list":[{"tower_id":"3"}]})"), "space_list", "tower_id",
                                     "tower_name", ServerBuildingStructure::IdForm::integer));
    }
};

// Starts a core application without a GUI, so these tests need no display; a test that creates a
// widget could not be added here.
QTEST_GUILESS_MAIN(TestAccessReportingModel)
#include "test_access_reporting_model.moc"
