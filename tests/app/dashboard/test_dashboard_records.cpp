// Reading the dashboards' records from the server's JSON: defaults, strict
// types, the widget lists and their chart points, and the stored forms of
// records read that way.

#include "app/data/model/dashboard/dashboard_call_models.h"
#include "app/data/model/dashboard/load_full_notification_image_model.h"
#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"
#include "app/data/model/dashboard/user_dashboard_model.h"
#include "app/data/model/dashboard/user_notification_model.h"
#include "app/data/record/json_codec.h"
#include "app/helpers/box_functions.h"
#include "boxstore/box_store.h"
#include "support/test_case.h"

#include <QTemporaryDir>
#include <QTest>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace {

// The text must hold a JSON object at its top level: as_object throws for a list or a plain value.
// The object is returned by value, so it outlives the parsed document.
boost::json::object parse(const char *text)
{
    return boost::json::parse(text).as_object();
}

// A widget of the given server kind with two dated rows.
std::string widget(int serverKind)
{
    // Within the first row the numeric fields all differ, so a point's text shows which field it
    // came from: 7.5 can only be day_total and 3 only people_capacity_daily_value. Keep them
    // distinct when adding a field. The second row repeats some numbers and serves for dates and
    // order.
    return R"({"title":"W","status":true,"basic_widget_id":)" + std::to_string(serverKind) +
           R"(,"basic_widget_group_id":5,"y_label":"kWh","chart_data":[)"
           R"({"date":"2024-03-07","daily_value":10,"day_total":7.5,"night_total":2.5,"area_daily_value":0.4,"people_capacity_daily_value":3,)"
           R"("value":21,"average":19,"value1":31,"value2":32,"value3":33,"val_i":[5,6]},)"
           R"({"date":"2024-03-08","daily_value":12,"day_total":8,"night_total":4,"area_daily_value":0.5,"people_capacity_daily_value":4,)"
           R"("value":22,"average":18,"value1":34,"value2":35,"value3":36,"val_i":[7,8]}]})";
}

// chartData is pasted in as raw JSON, so a caller may pass a list, a single object, null or a
// quoted text, and must bring its own brackets or quotes. type_id is written as text because the
// definition reader rejects a number there.
boost::json::object withWidgets(const std::string &chartData, bool isChartData = true)
{
    // The joined string is a temporary that lives until the end of the whole return expression, so
    // the pointer from c_str() stays valid while parse reads it.
    return parse(
        (R"({"notification_id":7,"type_id":"2","user_notification_id":70,"status":true,"is_chart_data":)" +
         std::string(isChartData ? "true" : "false") + R"(,"chart_data":)" + chartData + "}")
            .c_str());
}

// Values are compared as text, which also gives a point without a value a form to compare with:
// "null". at() throws when the index is past the points, so a short list fails the test instead of
// being read out of bounds.
QString y(const std::vector<std::shared_ptr<ChartSampleData>> &points, size_t i)
{
    return chart_values::text(points.at(i)->y);
}
QString yValue(const std::vector<std::shared_ptr<ChartSampleData>> &points, size_t i)
{
    return chart_values::text(points.at(i)->yValue);
}

} // namespace

// Qt Test pairs a slot with the one named after it plus "_data": the latter fills a table, and the
// test then runs once per row, taking its columns with QFETCH. Both the column names and the slot
// names must match exactly, as they are looked up at run time.
class TestDashboardRecords : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void definitionTakesDefaultsForMissingAndNullKeys()
    {
        // Two routes to a default are covered at once: the count is present but null, while the
        // picture, the chart flag and the widgets have no key at all. type_id has to be given,
        // because a definition without it fails to read.
        const auto record = OnDemandUserNotificationListModel::fromJson(
            parse(R"({"notification_id":7,"type_id":"2","count_user_notifications":null})"));
        QCOMPARE(record.notificationId, 7);
        QCOMPARE(record.typeId, QStringLiteral("2"));
        QCOMPARE(record.countUserNotifications, 0);
        QVERIFY(record.lastImage.isEmpty());
        QVERIFY(!record.isChartData);
        QVERIFY(record.chartData.empty());
        QVERIFY(record.chartSampleData.empty());
    }

    // The first column picks the reader and the second is its input. Apart from the wrong or
    // missing part each object is acceptable, so the failure has one cause: a missing
    // notification_id, as in the widget row, would merely take its default.
    void wrongTypesFailTheRecord_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("json");
        QTest::newRow("definition: type id as a number") << "definition"
                                                         << R"({"notification_id":7,"type_id":2})";
        QTest::newRow("definition: no type id") << "definition"
                                                << R"({"notification_id":7})";
        QTest::newRow("definition: id as a text") << "definition"
                                                  << R"({"notification_id":"7","type_id":"1"})";
        // The flag has to be true here: with false the widgets are not taken up, as
        // widgetListShapes shows, and the 5 in the list would no longer be what is tested.
        QTest::newRow("definition: a widget that is no object")
            << "definition"
            << R"({"type_id":"1","is_chart_data":true,"chart_data":[5]})";
        // 3 is the first position past the end: the table of
        // frequencyEnumerationsReadTheirPosition has 2 read without an error.
        QTest::newRow("snapshot: enumeration out of range") << "snapshot"
                                                            << R"({"frequency_special_type":3})";
        QTest::newRow("snapshot: id as a text") << "snapshot"
                                                << R"({"user_notification_id":"70"})";
        QTest::newRow("full image: id as a text") << "full"
                                                  << R"({"user_notification_id":"70"})";
        QTest::newRow("refresh: status as a text") << "refresh"
                                                   << R"({"status":"true"})";
    }

    void wrongTypesFailTheRecord()
    {
        QFETCH(QString, record);
        QFETCH(QString, json);
        const boost::json::object object = parse(json.toUtf8().constData());
        // The local QString named record does not hide the namespace in record::JsonError, because
        // a name before :: is looked up among namespaces and types, not variables. The last branch
        // takes any text not matched above, so a new kind of record needs its own branch or it
        // would be read as a refresh answer.
        if (record == QLatin1String("definition"))
            QVERIFY_THROWS_EXCEPTION(record::JsonError, OnDemandUserNotificationListModel::fromJson(object));
        else if (record == QLatin1String("snapshot"))
            QVERIFY_THROWS_EXCEPTION(record::JsonError, UserNotificationModel::fromJson(object));
        else if (record == QLatin1String("full"))
            QVERIFY_THROWS_EXCEPTION(record::JsonError, LoadFullNotificationImageModel::fromJson(object));
        else
            QVERIFY_THROWS_EXCEPTION(record::JsonError, UserDashboardModel::fromJson(object));
    }

    void frequencyEnumerationsReadTheirPosition_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("special");
        QTest::addColumn<int>("frequency");
        // A missing key and a null key both give position 0. The other rows use different numbers
        // for the two fields, so a reader that swapped them would fail.
        QTest::newRow("absent") << "{}" << 0 << 0;
        QTest::newRow("null") << R"({"frequency_special_type":null,"frequency_type_id":null})" << 0 << 0;
        QTest::newRow("on demand, once") << R"({"frequency_special_type":2,"frequency_type_id":6})" << 2 << 6;
        QTest::newRow("scheduled, on demand")
            << R"({"frequency_special_type":1,"frequency_type_id":7})" << 1 << 7;
    }

    void frequencyEnumerationsReadTheirPosition()
    {
        QFETCH(QString, json);
        QFETCH(int, special);
        QFETCH(int, frequency);
        const auto record = UserNotificationModel::fromJson(parse(json.toUtf8().constData()));
        // The server's number is the enumerator's own value, so the cast back to int must return
        // what was sent. Reordering either enumeration would change the meaning of records without
        // failing here.
        QCOMPARE(int(record.frequencySpecialType), special);
        QCOMPARE(int(record.frequencyTypeId), frequency);
    }

    // The shape of "chart_data" decides how many widgets there are, the same
    // for every record that carries widgets.
    void widgetListShapes_data()
    {
        QTest::addColumn<QString>("chartData");
        QTest::addColumn<bool>("isChartData");
        QTest::addColumn<int>("widgets");
        // Server kind 21 gives a widget that takes points from its rows. The same text is used
        // once in a list, once bare and once with the flag off, so the differing counts of 2, 1
        // and 0 come from the shape and the flag alone.
        const QString one = QString::fromStdString(widget(21));
        QTest::newRow("a list of two") << "[" + one + "," + one + "]" << true << 2;
        QTest::newRow("a single object") << one << true << 1;
        QTest::newRow("the empty text") << "\"\"" << true << 0;
        QTest::newRow("null") << "null" << true << 0;
        QTest::newRow("present but not chart data") << "[" + one + "]" << false << 0;
    }

    void widgetListShapes()
    {
        QFETCH(QString, chartData);
        QFETCH(bool, isChartData);
        QFETCH(int, widgets);
        const boost::json::object json = withWidgets(chartData.toStdString(), isChartData);
        const auto definition = OnDemandUserNotificationListModel::fromJson(json);
        const auto snapshot = UserNotificationModel::fromJson(json);
        const auto full = LoadFullNotificationImageModel::fromJson(json);
        boost::json::object refreshJson = json;
        // withWidgets writes type_id as the text "2", which suits the definition, whereas the
        // refresh record holds an integer. The change goes into a copy, so the input of the other
        // three readers stays as it was.
        refreshJson["type_id"] = 2; // an integer in the refresh answer
        const auto refresh = UserDashboardModel::fromJson(refreshJson);
        // Each pair holds the number of widgets and the number of point lists. They must be equal,
        // since point list i belongs to widget i, and a widget without points still has to take up
        // its place. Definitions and refresh answers hold the points as a field, snapshots and
        // full images give them through a call.
        for (const auto &[list, points] :
             {std::pair{definition.chartData.size(), definition.chartSampleData.size()},
              std::pair{snapshot.chartData.size(), snapshot.chartSampleData().size()},
              std::pair{full.chartData.size(), full.chartSampleData().size()},
              std::pair{refresh.chartData.size(), refresh.chartSampleData.size()}}) {
            QCOMPARE(int(list), widgets);
            QCOMPARE(int(points), widgets);
        }
    }

    // Which row values a point takes, by widget kind: snapshots and refresh
    // answers alike, definitions with their own rule for chart6. Each kind
    // reads the value fields its rows carry; chart8 stacks its value lists
    // in the chart builder, so its points carry the category only.
    void chartPointsByKind_data()
    {
        // The expected texts are those of the first row made by widget(). For server kind 21, y is
        // "7.5" from day_total and yValue is "2.5" from night_total; for the other kinds listed
        // yValue stays "null".
        QTest::addColumn<int>("serverKind");
        QTest::addColumn<QString>("definitionY");
        QTest::addColumn<QString>("definitionYValue");
        QTest::addColumn<QString>("snapshotY");
        QTest::addColumn<QString>("snapshotYValue");
        QTest::newRow("chart1: day and night") << 21 << "7.5"
                                               << "2.5"
                                               << "7.5"
                                               << "2.5";
        QTest::newRow("chart3: daily value") << 19 << "10"
                                             << "null"
                                             << "10"
                                             << "null";
        // The one kind here where the two records differ on the same row: a definition takes
        // area_daily_value, 0.4, and a snapshot takes people_capacity_daily_value, 3.
        QTest::newRow("chart6: area for definitions, people for snapshots") << 23 << "0.4"
                                                                            << "null"
                                                                            << "3"
                                                                            << "null";
        QTest::newRow("chart7: value") << -1 << "21"
                                       << "null"
                                       << "21"
                                       << "null";
        QTest::newRow("chart8: category only") << -2 << "null"
                                               << "null"
                                               << "null"
                                               << "null";
        QTest::newRow("chart29: value") << -3 << "21"
                                        << "null"
                                        << "21"
                                        << "null";
        QTest::newRow("chart31: value1") << -5 << "31"
                                         << "null"
                                         << "31"
                                         << "null";
    }

    void chartPointsByKind()
    {
        QFETCH(int, serverKind);
        QFETCH(QString, definitionY);
        QFETCH(QString, definitionYValue);
        QFETCH(QString, snapshotY);
        QFETCH(QString, snapshotYValue);
        // The widget is passed as a bare object, not in a list, which reads as a list of one;
        // hence the single point list at index 0 below.
        const boost::json::object json = withWidgets(widget(serverKind));
        const auto definition = OnDemandUserNotificationListModel::fromJson(json);
        const auto snapshot = UserNotificationModel::fromJson(json);
        const auto &defPoints = definition.chartSampleData.at(0);
        // Taken by value, unlike the definition's points, which are a field that can be referred
        // to: this way the points stay valid even if the call returns a temporary.
        const auto snapPoints = snapshot.chartSampleData().at(0);
        QCOMPARE(defPoints.size(), size_t(2));
        QCOMPARE(y(defPoints, 0), definitionY);
        QCOMPARE(yValue(defPoints, 0), definitionYValue);
        QCOMPARE(y(snapPoints, 0), snapshotY);
        QCOMPARE(yValue(snapPoints, 0), snapshotYValue);
        // The category is the row's date without its year: "2024-03-07" becomes "03-07". Looking
        // at the first point of one record and the second of the other also shows that the points
        // keep the order of the rows.
        QCOMPARE(defPoints.at(0)->x.toText(), QStringLiteral("03-07"));
        QCOMPARE(snapPoints.at(1)->x.toText(), QStringLiteral("03-08"));
    }

    void aDefinitionOfAWidgetDrawnFromItsOwnDataHasNoPoints()
    {
        // A pie (group 3) widget: the chart builder reads its slices.
        const auto definition = OnDemandUserNotificationListModel::fromJson(withWidgets(
            R"({"title":"Pie","basic_widget_id":1,"basic_widget_group_id":3,"y_label":"","titleField":"name","valueField":"value","chart_data":[{"name":"HVAC","value":4}]})"));
        // The widget is kept and has an entry in the point lists, but that entry is empty. If the
        // entry were left out, at(0) would throw, and the points of later widgets would move to
        // the wrong index.
        QCOMPARE(definition.chartData.size(), size_t(1));
        QVERIFY(definition.chartSampleData.at(0).empty());
    }

    void refreshAnswerWithOnlyAStatusTakesDefaults()
    {
        const auto answer = UserDashboardModel::fromJson(parse(R"({"status":false})"));
        QVERIFY(!answer.status);
        QCOMPARE(answer.userNotificationId, 0);
        QCOMPARE(answer.typeId, 0);
        QVERIFY(answer.image.isEmpty());
    }

    void deletionAnswerAndBody()
    {
        QCOMPARE(UserNotificationResponseModel::fromJson(parse(R"({"status":false})")).message,
                 QStringLiteral("Internal Error!"));
        QCOMPARE(
            UserNotificationResponseModel::fromJson(parse(R"({"status":true,"message":"Done"})")).message,
            QStringLiteral("Done"));
        // The comparison is by text, so it fixes the order of the keys as well as their names: a
        // Boost.JSON object serializes its keys in the order they were inserted.
        QCOMPARE(boost::json::serialize(UserNotificationDeleteModel{42, 1}.toJson()),
                 std::string(R"({"user_notification_id":42,"is_deleted":1})"));
    }

    // A record read from JSON, with widgets and points, comes back whole from
    // the box.
    void recordsReadFromJsonSurviveTheBox()
    {
        // Declared before both stores, so it is destroyed after them and the directory is removed
        // once nothing has its files open.
        QTemporaryDir dir;
        const boost::json::object json = withWidgets("[" + widget(21) + "," + widget(23) + "]");
        auto definition = std::make_shared<OnDemandUserNotificationListModel>(
            OnDemandUserNotificationListModel::fromJson(json));
        auto snapshot = std::make_shared<UserNotificationModel>(UserNotificationModel::fromJson(json));
        {
            // The inner block closes this store before a second one opens the same directory. The
            // records checked below are therefore decoded from the files and are not the objects
            // that were put in.
            boxstore::BoxStore store(dir.path());
            for (auto &adapter : box_functions::recordAdapters())
                store.registerAdapter(std::move(adapter));
            auto definitions = store.openTypedBox<OnDemandUserNotificationListModel>(QStringLiteral("d"));
            definitions.put(7, definition);
            auto snapshots = store.openTypedBox<UserNotificationModel>(QStringLiteral("s"));
            snapshots.put(70, snapshot);
        }
        boxstore::BoxStore reopened(dir.path());
        // The adapters are asked for again because the first loop moved its own into the first
        // store. They are registered before any box is opened, as there.
        for (auto &adapter : box_functions::recordAdapters())
            reopened.registerAdapter(std::move(adapter));
        const auto readDefinition =
            reopened.openTypedBox<OnDemandUserNotificationListModel>(QStringLiteral("d")).get(7);
        const auto readSnapshot = reopened.openTypedBox<UserNotificationModel>(QStringLiteral("s")).get(70);
        // Checked before the pointers are used: a failed QVERIFY returns from the test, so a
        // missing record is reported and not dereferenced.
        QVERIFY(readDefinition && readSnapshot);
        QCOMPARE(readDefinition->typeId, QStringLiteral("2"));
        QCOMPARE(readDefinition->chartData.size(), size_t(2));
        QCOMPARE(readDefinition->chartSampleData.at(1).size(), size_t(2));
        // Index 1 is the widget of server kind 23, for which the two records follow different
        // rules. From the same first row the definition must still give 0.4 and the snapshot 3
        // after the round trip.
        QCOMPARE(chart_values::text(readDefinition->chartSampleData.at(1).at(0)->y), QStringLiteral("0.4"));
        QCOMPARE(chart_values::text(readSnapshot->chartSampleData().at(1).at(0)->y), QStringLiteral("3"));
        QCOMPARE(readSnapshot->chartData.at(0)->basicWidgetId, BasicWidgetId::chart1);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included after
// it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDashboardRecords)
#include "test_dashboard_records.moc"
