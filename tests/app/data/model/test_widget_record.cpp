// The widget record family read from the server's JSON: kinds and groups,
// where the chart data goes, gauges, slice colours, the row rules and the
// label rule; the stored forms' defaults; and one fixture of every widget
// kind read, stored, reopened from disk and read back the same.

#include "app/data/model/demo_usage/demo_usage_model.h"
#include "app/helpers/box_functions.h"
#include "app/helpers/colors_funciton.h"
#include "app/helpers/string_functions.h"
#include "boxstore/adapter_registry.h"
#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box_error.h"
#include "boxstore/box_store.h"
#include "ops_server/ops_server.h"
#include "support/test_case.h"

#include <QTemporaryDir>
#include <QtTest>

#include <boost/json/parse.hpp>

using boxstore::Value;
using boxstore::ValueList;

// QtTest can keep a type of its own in a data column only if the meta-type system knows it. These
// declarations must come before the addColumn and QFETCH calls that name the types.
Q_DECLARE_METATYPE(boxstore::Value)
Q_DECLARE_METATYPE(BasicWidgetId)

namespace {

boost::json::object parse(const QByteArray &text)
{
    // The length is passed along, so the text needs no terminating zero. The view is used only
    // during the parse, and the object is returned by value, so it does not depend on the caller's
    // bytes. The text must be one JSON object at the top level.
    return boost::json::parse(std::string_view(text.constData(), size_t(text.size()))).as_object();
}

// A widget with the given keys added to the required "y_label".
DemoUsageModel widgetWith(const QByteArray &keys)
{
    // The keys are a raw JSON fragment without outer braces. For example, "title":"t" gives
    // {"y_label":"kWh","title":"t"}. The comma is added only when there are keys, since
    // {"y_label":"kWh",} would not parse.
    return DemoUsageModel::fromJson(parse("{\"y_label\":\"kWh\"" + (keys.isEmpty() ? "" : "," + keys) + "}"));
}

// Turns the outcome of a read into a text that can be compared: the message of a JsonError, or an
// empty string when nothing was thrown. Other exceptions pass through, so they fail the test
// instead of being taken for an expected error.
QString failureOf(const std::function<void()> &read)
{
    try {
        read();
    } catch (const record::JsonError &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

// The index in this list matters: "none" is at 0 and "chart1" to "chart33" follow at 1 to 33.
// everyKindsFixtureSurvivesTheBox() uses the index as the expected kind and as the box key, so a
// new name must go where its enum position is.
const QStringList kKindFixtures = [] {
    QStringList names{QStringLiteral("none")};
    for (int i = 1; i <= 33; ++i)
        names << QStringLiteral("chart%1").arg(i);
    return names;
}();

} // namespace

// Checks the widget records in two directions: from JSON through fromJson(), and through the
// binary form with encode() and decode(). Both binary helpers use the one registry that
// initTestCase() fills. Each slot with a "_data" partner runs once per row of that partner, and
// error rows expect the exact message text.
class TestWidgetRecord : public testsupport::TestCase {
    Q_OBJECT

    boxstore::AdapterRegistry _registry;

    QByteArray encode(const Value &value) const
    {
        boxstore::BinaryWriter writer(&_registry);
        writer.writeValue(value);
        return writer.toByteArray();
    }

    // The reader works on the caller's bytes and needs the registry to turn a stored record back
    // into its type. Errors are left to escape, which storedDefaults() relies on when a required
    // field is missing.
    Value decode(const QByteArray &bytes) const
    {
        boxstore::BinaryReader reader(bytes.constData(), bytes.size(), &_registry);
        return reader.readValue();
    }

private slots:
    // QtTest runs this once before the other slots, so the registry is complete before the first
    // record is encoded or decoded.
    void initTestCase()
    {
        for (auto adapter : box_functions::recordAdapters())
            _registry.registerAdapter(std::move(adapter));
    }

    void kindMapping_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<BasicWidgetId>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("no key") << QByteArray() << BasicWidgetId::none << QString();
        QTest::newRow("null") << QByteArray(R"("basic_widget_id":null)") << BasicWidgetId::none << QString();
        // Numbers without a kind read as none and are no error. -8 and 53 lie one step outside the
        // known -7 and 52, while 0 and 5 are gaps between them.
        for (int unknown : {0, 5, 99, -8, 53})
            QTest::addRow("%d is none", unknown)
                << QByteArray(R"("basic_widget_id":)" + QByteArray::number(unknown)) << BasicWidgetId::none
                << QString();
        // The server's number and the kind's name are unrelated: -4 is chart30 and 21 is chart1.
        // They must go through the mapping and cannot be cast.
        QTest::newRow("-4 is chart30") << QByteArray(R"("basic_widget_id":-4)") << BasicWidgetId::chart30 << QString();
        QTest::newRow("-7 is chart33") << QByteArray(R"("basic_widget_id":-7)") << BasicWidgetId::chart33 << QString();
        QTest::newRow("1 is chart20") << QByteArray(R"("basic_widget_id":1)") << BasicWidgetId::chart20 << QString();
        QTest::newRow("21 is chart1") << QByteArray(R"("basic_widget_id":21)") << BasicWidgetId::chart1 << QString();
        QTest::newRow("52 is chart19") << QByteArray(R"("basic_widget_id":52)") << BasicWidgetId::chart19 << QString();
        QTest::newRow("as text fails") << QByteArray(R"("basic_widget_id":"21")") << BasicWidgetId::none
                                       << QStringLiteral("DemoUsageModel: \"basic_widget_id\" is not an integer");
        // 21.0 is refused although it is a whole number, because the key accepts JSON integers
        // only.
        QTest::newRow("as real fails") << QByteArray(R"("basic_widget_id":21.0)") << BasicWidgetId::none
                                       << QStringLiteral("DemoUsageModel: \"basic_widget_id\" is not an integer");
        QTest::newRow("group as text fails")
            << QByteArray(R"("basic_widget_group_id":"3")") << BasicWidgetId::none
            << QStringLiteral("DemoUsageModel: \"basic_widget_group_id\" is not an integer");
    }

    void kindMapping()
    {
        QFETCH(QByteArray, keys);
        QFETCH(BasicWidgetId, kind);
        QFETCH(QString, error);
        DemoUsageModel widget;
        // The assignment happens only if the read succeeds. After a failure the widget keeps its
        // default kind, which is why the error rows expect none.
        QCOMPARE(failureOf([&] { widget = widgetWith(keys); }), error);
        QCOMPARE(widget.basicWidgetId, kind);
    }

    void valuesPositionsAndTexts()
    {
        QCOMPARE(basic_widget::value(BasicWidgetId::chart30), -4);
        QCOMPARE(basic_widget::value(BasicWidgetId::chart15), 50);
        QCOMPARE(basic_widget::text(BasicWidgetId::chart30), QStringLiteral("BasicWidgetId.chart30"));
        QCOMPARE(basic_widget::text(BasicWidgetGroupId::group3), QStringLiteral("BasicWidgetGroupId.group3"));
        // 9 is one past the last group, 8, and falls back to none as an unknown kind does.
        QCOMPARE(basic_widget::groupFromValue(9), BasicWidgetGroupId::none);
        QCOMPARE(basic_widget::groupFromValue(8), BasicWidgetGroupId::group8);
        // Every member's value leads back to it: no two share a value.
        for (int position = 0; position < basic_widget::kIdCount; ++position) {
            // The cast counts on the enum positions running without gaps from 0 to kIdCount - 1.
            // The server's numbers do not run that way.
            const auto id = static_cast<BasicWidgetId>(position);
            QCOMPARE(basic_widget::idFromValue(basic_widget::value(id)), id);
        }
    }

    // Which field the chart data fills, by its JSON type and the group.
    void chartDataByTypeAndGroup_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QByteArray>("chartData");
        QTest::addColumn<QString>("filled"); // data, pie, bar, line, text, picture, widget, gauge or nothing
        // One row carries both the name and value keys and the three hour keys, so the same input
        // suits each group and only the group decides where it lands.
        const QByteArray rows = R"([{"name":"a","value":1,"high_value":3,"low_value":1,"avg_value":2}])";
        const QByteArray html = R"("<b>hi</b>")";
        for (int group : {0, 1, 2, 5, 6, 7})
            QTest::addRow("rows, group %d", group) << group << rows << "data";
        QTest::newRow("rows, group 3") << 3 << rows << "pie";
        QTest::newRow("rows, group 8") << 8 << rows << "bar";
        QTest::newRow("rows, group 4") << 4 << rows << "line";
        QTest::newRow("text, group 1") << 1 << html << "text";
        QTest::newRow("text, group 2") << 2 << html << "picture";
        QTest::newRow("text, group 7") << 7 << html << "widget";
        // Text in a group that has no text field is dropped without an error. The same holds for
        // the number, boolean and null rows further down.
        for (int group : {0, 3, 4, 5, 6, 8})
            QTest::addRow("text, group %d", group) << group << html << "nothing";
        QTest::newRow("object, group 5") << 5 << QByteArray(R"({"gauge_value":7})") << "gauge";
        QTest::newRow("number") << 1 << QByteArray("12") << "nothing";
        QTest::newRow("boolean") << 3 << QByteArray("true") << "nothing";
        QTest::newRow("null") << 1 << QByteArray("null") << "nothing";
    }

    void chartDataByTypeAndGroup()
    {
        QFETCH(int, group);
        QFETCH(QByteArray, chartData);
        QFETCH(QString, filled);
        // titleField and valueField tell the slice and bar rows which keys to read: here "name"
        // for the label and "value" for the number.
        const DemoUsageModel w = widgetWith(R"("basic_widget_group_id":)" + QByteArray::number(group) +
                                            R"(,"titleField":"name","valueField":"value","chart_data":)" + chartData);
        // Collects each field that was filled instead of looking only at the expected one. Chart
        // data that landed in two places would give "data,pie" and fail.
        QStringList found;
        if (!w.data.empty())
            found << "data";
        if (!w.pieData.empty())
            found << "pie";
        if (!w.barData.empty())
            found << "bar";
        if (!w.lineData.empty())
            found << "line";
        if (!w.text.isEmpty())
            found << "text";
        if (!w.picture.isEmpty())
            found << "picture";
        if (!w.widget.isEmpty())
            found << "widget";
        // Comparing shared pointers compares addresses, not gauge values. This works as long as a
        // widget without a gauge holds the very object that zero() returns; an equal copy would
        // count as filled.
        if (w.gauge != DemoUsageGaugeModelData::zero())
            found << "gauge";
        QCOMPARE(found.join(','), filled == "nothing" ? QString() : filled);
    }

    void gaugeValues_data()
    {
        QTest::addColumn<QByteArray>("gauge");
        QTest::addColumn<Value>("value");
        QTest::newRow("text gives a real") << QByteArray(R"({"gauge_value":"72.5"})") << Value(72.5);
        QTest::newRow("integer stays an integer") << QByteArray(R"({"gauge_value":72})") << Value(72);
        QTest::newRow("real stays a real") << QByteArray(R"({"gauge_value":72.0})") << Value(72.0);
        QTest::newRow("missing gives 0.0") << QByteArray("{}") << Value(0.0);
        QTest::newRow("null gives 0.0") << QByteArray(R"({"gauge_value":null})") << Value(0.0);
    }

    void gaugeValues()
    {
        QFETCH(QByteArray, gauge);
        QFETCH(Value, value);
        // No group is given, yet the object still reaches the gauge: for objects the JSON type
        // alone decides.
        const DemoUsageModel w = widgetWith(R"("basic_widget_id":9,"chart_data":)" + gauge);
        QCOMPARE(w.gauge->gaugeValue, value);
        // The kind is checked as well as the value, so that the integer 72 and the real 72.0 are
        // kept apart.
        QCOMPARE(w.gauge->gaugeValue.kind(), value.kind());
        // The message is nested: the widget names its key "chart_data" and then quotes the gauge's
        // own error. This check ignores the row's data and simply repeats for each row.
        QCOMPARE(failureOf([] { widgetWith(R"("chart_data":{"gauge_value":"lots"})"); }),
                 QStringLiteral("DemoUsageModel: \"chart_data\" holds DemoUsageGaugeModelData: \"gauge_value\" is "
                                "not a number or a numeric text"));
    }

    void sliceColoursStayTheSame()
    {
        QByteArray rows;
        // Builds 25 rows, five more than the 20 palette colours compared below. Row 3, for
        // example, is {"label":"L3","v":30}.
        for (int i = 0; i < 25; ++i)
            rows += (i ? "," : "") + QByteArray("{\"label\":\"L") + QByteArray::number(i) + "\",\"v\":" +
                    QByteArray::number(i * 10) + "}";
        const QByteArray keys = "\"basic_widget_id\":1,\"basic_widget_group_id\":3,\"titleField\":\"label\","
                                "\"valueField\":\"v\",\"chart_data\":[" +
                                rows + "]";
        // The same keys are read twice so that the colours of the two results can be compared.
        const DemoUsageModel first = widgetWith(keys);
        const DemoUsageModel again = widgetWith(keys);
        QCOMPARE(first.pieData.size(), size_t(25));
        // The first 20 slices take the palette colours in order, slice i getting entry i.
        for (int i = 0; i < 20; ++i)
            QCOMPARE(*first.pieData[i]->pointColor, colors_funciton::hexToColor(string_functions::colorPalette.at(i)));
        // Slices 20 to 24 get a colour close to a palette entry. Which one is left open, but both
        // reads must agree, so a colour picked afresh on each read would fail here.
        for (int i = 20; i < 25; ++i) {
            const QColor colour = *first.pieData[i]->pointColor;
            QVERIFY(colour.isValid());
            QCOMPARE(colour, *again.pieData[i]->pointColor);
            // Near some palette colour: every channel within 16.
            const bool near = std::any_of(string_functions::colorPalette.begin(), string_functions::colorPalette.end(),
                                          [&](const QString &text) {
                                              const QColor p = colors_funciton::hexToColor(text);
                                              return std::abs(p.red() - colour.red()) <= 16 &&
                                                     std::abs(p.green() - colour.green()) <= 16 &&
                                                     std::abs(p.blue() - colour.blue()) <= 16;
                                          });
            QVERIFY(near);
        }
        // The slice text joins label and value with a colon, so label L3 and value 30 give
        // "L3:30", while x and y keep the two parts separately.
        QCOMPARE(*first.pieData[3]->text, QStringLiteral("L3:30"));
        QCOMPARE(first.pieData[3]->x, Value("L3"));
        QCOMPARE(first.pieData[3]->y, Value(30));
    }

    void sliceAndHourRules_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QString>("error");
        QTest::newRow("slice without value: null")
            << QByteArray(R"("basic_widget_group_id":3,"titleField":"l","valueField":"v","chart_data":[{"l":"a"}])")
            << QString();
        // Slices and bars want a JSON number, so even the numeric text "4" fails. Gauge and hour
        // values do accept numeric text.
        QTest::newRow("slice value as text fails")
            << QByteArray(R"("basic_widget_group_id":3,"titleField":"l","valueField":"v","chart_data":[{"v":"4"}])")
            << QStringLiteral("DemoUsageModel: \"chart_data\" holds a slice or bar value that is not a number");
        QTest::newRow("bar value as boolean fails")
            << QByteArray(R"("basic_widget_group_id":8,"titleField":"l","valueField":"v","chart_data":[{"v":true}])")
            << QStringLiteral("DemoUsageModel: \"chart_data\" holds a slice or bar value that is not a number");
        QTest::newRow("row not an object fails")
            << QByteArray(R"("basic_widget_group_id":5,"chart_data":[3])")
            << QStringLiteral("DemoUsageModel: \"chart_data\" holds a row that is not an object");
        // The average has no fallback: an hour that lacks it makes the whole widget fail, and the
        // hour is not skipped.
        QTest::newRow("hour without average fails")
            << QByteArray(R"("basic_widget_group_id":4,"chart_data":[{"high_value":3,"low_value":1}])")
            << QStringLiteral("DemoUsageModel: \"chart_data\" holds an hour whose \"avg_value\" is not a number");
        QTest::newRow("hour value not numeric fails")
            << QByteArray(R"("basic_widget_group_id":4,"chart_data":[{"high_value":"x","low_value":1,"avg_value":2}])")
            << QStringLiteral("DemoUsageModel: \"chart_data\" holds an hour whose \"high_value\" is not a number");
    }

    void sliceAndHourRules()
    {
        QFETCH(QByteArray, keys);
        QFETCH(QString, error);
        QCOMPARE(failureOf([&] { widgetWith(keys); }), error);
    }

    void hourValuesKeepIntegers()
    {
        // High, low and average go to y, yValue and y1Value. The text "12.5" becomes a real, but
        // the text "12" becomes an integer; in a data row the same "12" becomes the real 12.0, as
        // rowRules_data() shows.
        const DemoUsageModel w = widgetWith(
            R"("basic_widget_group_id":4,"chart_data":[{"f_hour":"06:00","high_value":"12.5","low_value":3,"avg_value":"12"}])");
        QCOMPARE(w.lineData.size(), size_t(1));
        QCOMPARE(w.lineData[0]->x, Value("06:00"));
        QCOMPARE(w.lineData[0]->y, Value(12.5));
        QCOMPARE(w.lineData[0]->yValue, Value(3));
        QCOMPARE(w.lineData[0]->y1Value, Value(12));
        QCOMPARE(w.lineData[0]->y1Value.kind(), Value::Kind::Int);
    }

    // The rules of one data row: value (number rule), date, val_i (list rule).
    void rowRules_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<Value>("value");
        QTest::addColumn<Value>("date");
        QTest::addColumn<int>("valICount");
        QTest::addColumn<QString>("error");
        const QString none;
        // A missing value reads as the real 0.0 and a missing date as an empty text, so neither is
        // null. An empty text value also gives 0.0.
        QTest::newRow("empty row") << QByteArray("{}") << Value(0.0) << Value("") << 0 << none;
        QTest::newRow("empty text value") << QByteArray(R"({"value":""})") << Value(0.0) << Value("") << 0 << none;
        QTest::newRow("text value") << QByteArray(R"({"value":"12.5"})") << Value(12.5) << Value("") << 0 << none;
        QTest::newRow("integer text value is a real")
            << QByteArray(R"({"value":"12"})") << Value(12.0) << Value("") << 0 << none;
        QTest::newRow("integer value") << QByteArray(R"({"value":7})") << Value(7) << Value("") << 0 << none;
        // In error rows the value, date and count are only fillers: rowRules() returns before it
        // compares them.
        QTest::newRow("text not a number")
            << QByteArray(R"({"value":"seven"})") << Value() << Value() << 0
            << QStringLiteral("DemoUsageModel: \"chart_data\" holds DemoUsageModelData: \"value\" is not a number "
                              "or a numeric text");
        // An integer date is turned into its digits, so 20240305 arrives as the text "20240305".
        QTest::newRow("integer date") << QByteArray(R"({"date":20240305})") << Value(0.0) << Value("20240305") << 0
                                      << none;
        QTest::newRow("date text") << QByteArray(R"({"date":"2024-03-05"})") << Value(0.0) << Value("2024-03-05")
                                   << 0 << none;
        QTest::newRow("val_i list") << QByteArray(R"({"val_i":[1,{"a":2}]})") << Value(0.0) << Value("") << 2
                                    << none;
        // A val_i that is not a list counts as an empty list, without an error. name1 is stricter,
        // and a number there fails the read.
        QTest::newRow("val_i object") << QByteArray(R"({"val_i":{"a":1}})") << Value(0.0) << Value("") << 0 << none;
        QTest::newRow("val_i number") << QByteArray(R"({"val_i":4})") << Value(0.0) << Value("") << 0 << none;
        QTest::newRow("name1 as number")
            << QByteArray(R"({"name1":4})") << Value() << Value() << 0
            << QStringLiteral("DemoUsageModel: \"chart_data\" holds DemoUsageModelData: \"name1\" is not a text");
    }

    void rowRules()
    {
        QFETCH(QByteArray, row);
        QFETCH(Value, value);
        QFETCH(Value, date);
        QFETCH(int, valICount);
        QFETCH(QString, error);
        DemoUsageModel w;
        // Group 5 sends rows to the plain data list, so the row under test ends up in w.data[0].
        QCOMPARE(failureOf([&] { w = widgetWith("\"basic_widget_group_id\":5,\"chart_data\":[" + row + "]"); }),
                 error);
        // After a failed read w is still a default widget with no row to look at, so the checks
        // below must not run.
        if (!error.isEmpty())
            return;
        QCOMPARE(w.data.size(), size_t(1));
        QCOMPARE(w.data[0]->value(), value);
        QCOMPARE(w.data[0]->value().kind(), value.kind());
        QCOMPARE(w.data[0]->date(), date);
        QCOMPARE(int(w.data[0]->valI().size()), valICount);
        QVERIFY(w.data[0]->dailyValue() == Value(0.0));
    }

    void yLabel_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("error");
        // Either boolean gives an empty label, even true. A missing key and an explicit null both
        // fail with the same "is required" message.
        QTest::newRow("false") << QByteArray(R"({"y_label":false})") << QString() << QString();
        QTest::newRow("true") << QByteArray(R"({"y_label":true})") << QString() << QString();
        QTest::newRow("text") << QByteArray(R"({"y_label":"kWh"})") << QStringLiteral("kWh") << QString();
        QTest::newRow("missing") << QByteArray("{}") << QString()
                                 << QStringLiteral("DemoUsageModel: \"y_label\" is required");
        QTest::newRow("null") << QByteArray(R"({"y_label":null})") << QString()
                              << QStringLiteral("DemoUsageModel: \"y_label\" is required");
        QTest::newRow("number") << QByteArray(R"({"y_label":3})") << QString()
                                << QStringLiteral("DemoUsageModel: \"y_label\" is not a text or a boolean");
        // An empty y_label is enough to satisfy the required key, so the error comes from "status"
        // alone.
        QTest::newRow("status as text") << QByteArray(R"({"y_label":"","status":"yes"})") << QString()
                                        << QStringLiteral("DemoUsageModel: \"status\" is not a boolean");
        QTest::newRow("title as number") << QByteArray(R"({"y_label":"","title":3})") << QString()
                                         << QStringLiteral("DemoUsageModel: \"title\" is not a text");
    }

    void yLabel()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, label);
        QFETCH(QString, error);
        DemoUsageModel w;
        // Calls fromJson directly because widgetWith() would add a y_label of its own.
        QCOMPARE(failureOf([&] { w = DemoUsageModel::fromJson(parse(json)); }), error);
        if (error.isEmpty())
            QCOMPARE(w.yLabel, label);
    }

    void graphsSkipElementsThatAreNoObjects()
    {
        const DemoUsageModel w =
            widgetWith("\"graphs\":[{\"valueField\":\"v\",\"title\":\"Usage\",\"color\":\"#FF0000\"},3,{\"title\":null}]");
        // Of the three elements the number 3 is skipped, so graphs[1] is the third element of the
        // JSON list. Its title is null, which is accepted.
        QCOMPARE(w.graphs.size(), size_t(2));
        QCOMPARE(w.graphs[0]->title, QStringLiteral("Usage"));
        QCOMPARE(w.graphs[1]->valueField, QString());
        QVERIFY(widgetWith(R"("graphs":{"title":"x"})").graphs.empty());
        // Skipping applies only to elements that are not objects; a wrong type inside an object
        // still fails the whole widget.
        QCOMPARE(failureOf([] { widgetWith(R"("graphs":[{"title":5}])"); }),
                 QStringLiteral("DemoUsageModel: \"graphs\" holds GraphsData: \"title\" is not a text"));
    }

    // Stored widgets: the defaults of missing fields and the fields whose
    // absence fails.
    void storedDefaults_data()
    {
        QTest::addColumn<int>("left");    // the field number left out
        QTest::addColumn<bool>("fails");
        // The record has 19 fields, numbered 0 to 18. Leaving out 0, 1 or 2 must fail, while the
        // others fall back to a default.
        for (int field = 0; field < 19; ++field)
            QTest::addRow("without field %d", field) << field << (field <= 2);
    }

    void storedDefaults()
    {
        QFETCH(int, left);
        QFETCH(bool, fails);
        // Sets a non-default kind and month so that a fallback can be told from the stored value.
        // valueField is not given and is therefore stored as an empty text.
        const QByteArray full = encode(Value(std::make_shared<DemoUsageModel>(
            widgetWith(R"("title":"t","status":true,"basic_widget_id":-4,"month1":"April")"))));
        // Rewrite the record without one field: count byte one less.
        boxstore::BinaryReader reader(full.constData() + 1, full.size() - 1, &_registry);
        // Reading starts one byte in, past the byte that marks the record, at the field count. The
        // reader points into full, so full has to stay alive while it is in use.
        const boxstore::FieldTable table = reader.readFields();
        boxstore::BinaryWriter writer(&_registry);
        // Writes the leading byte that was skipped above, then a count of 18 in place of 19. The
        // count must match the number of fields written in the loop, or the record cannot be read
        // correctly.
        writer.writeByte(20 + 32);
        writer.writeFieldCount(18);
        for (int field = 0; field < 19; ++field) {
            if (field != left)
                writer.writeField(field, *table.find(field));
        }
        const QByteArray bytes = writer.toByteArray();
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(boxstore::BoxError, decode(bytes));
            return;
        }
        const auto back = decode(bytes).as<DemoUsageModel>();
        QVERIFY(back);
        // Only the field left out may differ. Without field 3 the label becomes "Value", and in
        // the other rows it stays "kWh".
        QCOMPARE(back->yLabel, left == 3 ? QStringLiteral("Value") : QStringLiteral("kWh"));
        // The stored default is the real 0.0, unlike the empty text that reading JSON without the
        // key gives.
        QCOMPARE(back->valueField, left == 10 ? Value(0.0) : Value(""));
        QCOMPARE(back->basicWidgetId, left == 4 ? BasicWidgetId::none : BasicWidgetId::chart30);
        QCOMPARE(back->month1, left == 17 ? QString() : QStringLiteral("April"));
        // The gauge is 0.0 in each row, whether its field was stored or left out, because the
        // source JSON had no chart data.
        QCOMPARE(back->gauge->gaugeValue, Value(0.0));
    }

    void pointWithOnlyXAndYRoundTrips()
    {
        // Only x and y are named; the other members keep their defaults, and the checks below make
        // sure those come back as absent and not as zeros or empty texts.
        const auto point = std::make_shared<ChartSampleData>(ChartSampleData{.x = Value("Mon"), .y = Value(72)});
        const auto back = decode(encode(Value(point))).as<ChartSampleData>();
        QCOMPARE(back->x, Value("Mon"));
        QCOMPARE(back->y, Value(72));
        QCOMPARE(back->y.kind(), Value::Kind::Int);
        QVERIFY(back->xValue.isNull() && back->yValue.isNull() && back->y1.isNull() && back->y2.isNull());
        QVERIFY(!back->pointColor && !back->text && !back->name1 && !back->name2);
        QCOMPARE(chart_values::text(back->y), QStringLiteral("72"));
        QCOMPARE(chart_values::text(Value(72.5)), QStringLiteral("72.5"));
    }

    void dynamicPointKeepsAListOfMaps()
    {
        const auto point = std::make_shared<ChartDynamicSampleData>(ChartDynamicSampleData{
            Value("2024-05"), Value(ValueList{Value(boxstore::ValueMap{{Value("in"), Value(3)}})})});
        const auto back = decode(encode(Value(point))).as<ChartDynamicSampleData>();
        // Compares the whole nested value, so the list, its map and the integer inside must all
        // survive.
        QCOMPARE(back->y0, point->y0);
    }

    // Every kind's fixture, as the local server serves it: read, stored in a
    // box on disk, the box closed and reopened, read back the same.
    void everyKindsFixtureSurvivesTheBox()
    {
        ops::OpsServer server;
        // Declared before the stores, so it is destroyed after them and the directory still exists
        // while they close.
        QTemporaryDir dir;
        std::map<int, QByteArray> written;
        {
            // The inner scope ends the first store before the second one opens the same directory,
            // so what is read later has to come from disk.
            boxstore::BoxStore store(dir.path());
            // A store has its own adapters, separate from _registry, and they are registered
            // before the typed box is opened. The reopened store needs them again.
            for (auto adapter : box_functions::recordAdapters())
                store.registerAdapter(std::move(adapter));
            auto box = store.openTypedBox<DemoUsageModel>(QStringLiteral("widgets"));
            for (int position = 0; position < kKindFixtures.size(); ++position) {
                const QByteArray text = server.fixture(QStringLiteral("widgets/") + kKindFixtures[position]);
                QVERIFY2(!text.isEmpty(), qPrintable(kKindFixtures[position]));
                const auto widget = std::make_shared<DemoUsageModel>(DemoUsageModel::fromJson(parse(text)));
                // Ties the fixture's name to the kind read from its JSON. A fixture with the wrong
                // server number is caught here, before it is stored.
                QCOMPARE(int(widget->basicWidgetId), position);
                // Keeps the encoded form of the widget as read from JSON, to be compared with the
                // one that comes back from the box.
                written[position] = encode(Value(widget));
                box.put(position, widget);
            }
            box.close();
        }
        boxstore::BoxStore reopened(dir.path());
        for (auto adapter : box_functions::recordAdapters())
            reopened.registerAdapter(std::move(adapter));
        auto box = reopened.openTypedBox<DemoUsageModel>(QStringLiteral("widgets"));
        for (const auto &[position, bytes] : written) {
            const std::shared_ptr<DemoUsageModel> back = box.get(position);
            QVERIFY(back);
            // Encoding both sides with the same registry compares all the stored fields at once,
            // nested rows included, without a list of them here.
            QCOMPARE(encode(Value(back)), bytes);
        }
    }
};

// Runs the tests without a GUI application, so no display is needed. The class is defined in a
// .cpp file, so its moc output has to be included below.
QTEST_GUILESS_MAIN(TestWidgetRecord)
#include "test_widget_record.moc"
