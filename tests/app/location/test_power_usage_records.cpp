// The power usage answers as records: lenient for absence, strict for type.

#include "app/data/model/location/annual_power_usage_model.h"
#include "app/data/model/location/monthly_power_usage_model.h"
#include "app/data/model/location/power_usage_filter_model.h"
#include "app/data/record/json_codec.h"
#include "support/test_case.h"

#include <QtTest>

#include <boost/json.hpp>

namespace {

// The text must hold a JSON object. It is returned by value because the parsed document is a
// temporary that ends with this statement.
boost::json::object object(const char *text)
{
    return boost::json::parse(text).as_object();
}

// One widget with three daily points. Whole and fractional numbers are mixed in value and average,
// so both forms have to be accepted. The tests count the points and read the second one, so
// changes here affect their expected numbers.
const char *kChart30 = R"({"title":"B1","basic_widget_id":-4,"basic_widget_group_id":5,"y_label":"kWh",
  "chart_data":[{"xaxis_title":"1","value":10.5,"average":9,"name1":"2025-03-01","name2":"2025-02-01"},
                {"xaxis_title":"2","value":11,"average":12.25,"name1":"2025-03-02","name2":"2025-02-02"},
                {"xaxis_title":"3","value":7,"average":8,"name1":"2025-03-03","name2":"2025-02-03"}]})";

} // namespace

class TestPowerUsageRecords : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // The count may arrive as a number or as a text, and the row keeps whichever form was sent. If
    // it is missing, it becomes the text "0", not the number 0.
    void tableRowDefaultsAndKeepsTheCountsType_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing") << R"({"client_name":"A"})" << int(boxstore::Value::Kind::Text) << "0";
        QTest::newRow("integer") << R"({"datapoint_count":12})" << int(boxstore::Value::Kind::Int) << "12";
        QTest::newRow("text") << R"({"datapoint_count":"7"})" << int(boxstore::Value::Kind::Text) << "7";
    }
    void tableRowDefaultsAndKeepsTheCountsType()
    {
        QFETCH(QString, json);
        QFETCH(int, kind);
        QFETCH(QString, text);
        const TableData row = TableData::fromJson(object(json.toUtf8().constData()));
        QCOMPARE(int(row.datapointCount.kind()), kind);
        // The value is read according to its kind, so 12 is taken as an int and "7" as a text.
        // Both end up as text for one shared comparison.
        QCOMPARE(kind == int(boxstore::Value::Kind::Int) ? QString::number(row.datapointCount.toInt())
                                                         : row.datapointCount.toText(),
                 text);
        // None of the rows sends these two fields, so this checks their defaults: zero for the
        // number and an empty text for the reading.
        QCOMPARE(row.meter, 0);
        QCOMPARE(row.startReading, QString());
    }

    // Each row has one value of the wrong type, and the kind column picks the record that reads
    // it. The rest of the answer is valid or absent, so that one value must be the cause of the
    // failure.
    void wrongTypesFailTheAnswer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("json");
        QTest::newRow("number client name") << "annual" << R"({"table_data":[{"client_name":5}]})";
        QTest::newRow("text meter") << "annual" << R"({"table_data":[{"meter":"5"}]})";
        QTest::newRow("row not an object") << "annual" << R"({"table_data":[1]})";
        QTest::newRow("text status") << "annual" << R"({"status":"true"})";
        QTest::newRow("widget not an object") << "monthly" << R"({"is_chart_data":true,"chart_data":[1]})";
        // The wrong value sits two levels down, in a point of a widget. It must fail the whole
        // answer and not merely drop the point or the widget.
        QTest::newRow("value not a number") << "monthly"
                                            << R"({"is_chart_data":true,"chart_data":[{"basic_widget_id":-4,
                                                   "y_label":"","chart_data":[{"value":true}]}]})";
        QTest::newRow("number id") << "filter" << R"({"year_list":[{"id":2024}]})";
        QTest::newRow("item not an object") << "filter" << R"({"user_buildings_list":["A"]})";
    }
    void wrongTypesFailTheAnswer()
    {
        QFETCH(QString, kind);
        QFETCH(QString, json);
        // Wrapped in a lambda so that the exception is thrown inside the checking macro. The texts
        // are all well-formed JSON objects, so a JsonError comes from reading the record and not
        // from parsing.
        const auto read = [&] {
            const auto answer = object(json.toUtf8().constData());
            if (kind == QLatin1String("annual"))
                AnnualPowerUsageModel::fromJson(answer);
            else if (kind == QLatin1String("monthly"))
                MonthlyPowerUsageModel::fromJson(answer);
            else
                MonthlyPowerUsageFilterModel::fromJson(answer);
        };
        QVERIFY_THROWS_EXCEPTION(record::JsonError, read());
    }

    void annualKeepsTheRowsAsSent()
    {
        const auto model = AnnualPowerUsageModel::fromJson(object(
            R"({"title":"T","status":true,"table_data":[{"client_name":"A","meter":4,"zz":1.5,"aa":null}]})"));
        QCOMPARE(model.title, QStringLiteral("T"));
        QVERIFY(model.status);
        QCOMPARE(model.tableData.size(), size_t(1));
        QCOMPARE(model.tableData[0]->clientName, QStringLiteral("A"));
        // Each row is held twice: as a typed record in tableData and with its keys as sent in
        // tableDataUpdated. The second form also keeps keys that the record does not read.
        QCOMPARE(model.tableDataUpdated.size(), size_t(1));
        QStringList keys;
        for (const auto &entry : model.tableDataUpdated[0])
            keys << entry.key.toText();
        // Putting "zz" before "aa" shows that the keys are not sorted, and "aa" shows that a key
        // with a null value is kept.
        QCOMPARE(keys, (QStringList{"client_name", "meter", "zz", "aa"}));
    }

    // A null title is treated like a missing one, and everything else takes its default: false for
    // the flags and empty for the lists.
    void monthlyWithANullTitleOnly()
    {
        const auto model = MonthlyPowerUsageModel::fromJson(object(R"({"title":null})"));
        QCOMPARE(model.title, QString());
        QVERIFY(!model.status);
        QVERIFY(model.tableData.empty());
        QVERIFY(!model.isChartData);
        QVERIFY(model.chartData.empty());
        QVERIFY(model.chartSampleData.empty());
    }

    // pointCounts has one number for each widget expected in the model, so its length is the
    // expected number of widgets. QList<int>{3, 0} means two widgets, the first with three points
    // and the second with none.
    void monthlyChartData_data()
    {
        QTest::addColumn<QString>("chartData");
        QTest::addColumn<bool>("isChartData");
        QTest::addColumn<QList<int>>("pointCounts");
        QTest::newRow("empty text") << R"("")" << true << QList<int>{};
        // The widget is complete and would give three points, but with is_chart_data false the
        // chart data is left out altogether.
        QTest::newRow("not chart data") << QString::fromLatin1("[%1]").arg(kChart30) << false << QList<int>{};
        // chart_data holds one object here instead of a list, and it is read like a list with a
        // single widget.
        QTest::newRow("single object") << QString::fromLatin1(kChart30) << true << QList<int>{3};
        // The second widget has an item but yields no points. It still keeps an empty entry, so
        // index i means the same widget in chartData and chartSampleData.
        QTest::newRow("chart30 and another")
            << QString::fromLatin1(R"([%1,{"basic_widget_id":21,"y_label":"","chart_data":[{"date":"x"}]}])")
                   .arg(kChart30)
            << true << QList<int>{3, 0};
    }
    void monthlyChartData()
    {
        QFETCH(QString, chartData);
        QFETCH(bool, isChartData);
        QFETCH(QList<int>, pointCounts);
        // Both placeholders are filled by one arg call, so a percent sign inside the chart text
        // could not be taken for a placeholder.
        const QString json = QStringLiteral(R"({"status":true,"is_chart_data":%1,"chart_data":%2})")
                                 .arg(isChartData ? "true" : "false", chartData);
        const auto model = MonthlyPowerUsageModel::fromJson(object(json.toUtf8().constData()));
        QCOMPARE(model.chartData.size(), size_t(pointCounts.size()));
        QCOMPARE(model.chartSampleData.size(), size_t(pointCounts.size()));
        for (int i = 0; i < pointCounts.size(); ++i)
            QCOMPARE(int(model.chartSampleData[size_t(i)].size()), pointCounts[i]);
    }

    void monthComparisonPointsCarryBothMonths()
    {
        const auto model =
            MonthlyPowerUsageModel::fromJson(object(QStringLiteral(R"({"is_chart_data":true,"chart_data":[%1]})")
                                                        .arg(kChart30)
                                                        .toUtf8()
                                                        .constData()));
        // First widget, second point. Its xaxis_title becomes x, value 11 becomes y, average 12.25
        // becomes the second series, and each of the two dates keeps its own name field.
        const auto &point = *model.chartSampleData[0][1];
        QCOMPARE(point.x, boxstore::Value("2"));
        QCOMPARE(point.y, boxstore::Value(11));
        QCOMPARE(point.secondSeriesYValue, boxstore::Value(12.25));
        QCOMPARE(point.name1, std::optional<QString>("2025-03-02"));
        QCOMPARE(point.name2, std::optional<QString>("2025-02-02"));
    }

    // The record must tell a list that was not sent from one that was sent empty. The annual
    // controller's tests depend on such a difference: there a missing list is an error, while
    // empty lists leave the status at loading.
    void aListNotSentStaysAbsent()
    {
        const auto without = MonthlyPowerUsageFilterModel::fromJson(object(R"({"year_list":[{"id":"2024"}]})"));
        QVERIFY(!without.monthList);
        QCOMPARE(without.yearList->size(), size_t(1));
        const auto empty = MonthlyPowerUsageFilterModel::fromJson(object(R"({"month_list":[]})"));
        QVERIFY(empty.monthList && empty.monthList->empty());
        // The same holds within an item: the second month has no name, and its name stays absent
        // instead of becoming an empty text.
        const auto months = MonthlyPowerUsageFilterModel::fromJson(
            object(R"({"month_list":[{"id":"1","name":"January"},{"id":"2"}]})"));
        QCOMPARE(months.monthList->at(0)->name, std::optional<QString>("January"));
        QVERIFY(!months.monthList->at(1)->name);
    }
};

QTEST_GUILESS_MAIN(TestPowerUsageRecords)
#include "test_power_usage_records.moc"
