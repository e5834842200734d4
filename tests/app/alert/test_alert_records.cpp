// Reading alerts and attachments from the server's JSON: defaults, type
// failures, the chart points by widget kind and the attachment kinds; and an
// alert read from JSON kept whole through the alert box.

#include "app/alert/alert_env.h"

#include "app/data/record/json_codec.h"
#include "support/test_case.h"

#include <QtTest>

using boxstore::Value;

namespace {

// Feeds JSON through the two fromJson readers and compares the fields of the models they return.
// parse() takes a whole alert as text, while pointsOf() wraps one widget in a minimal alert and
// hands back its chart points, so the chart tests vary nothing but the widget. A slot with a _data
// partner runs once per row of that partner's table. Only the last slot needs an AlertEnv: it
// stores the parsed alert, closes and reopens the box, and compares what is read back.
UserAlertNotificationListModel parse(const std::string &text)
{
    return UserAlertNotificationListModel::fromJson(boost::json::parse(text).as_object());
}

// Expects the text of one widget, as an object or a list of one, and throws when any other number
// of widgets was read. is_chart_data is set here because widgets are not read without it.
std::vector<std::shared_ptr<ChartSampleData>> pointsOf(const std::string &widgets)
{
    const auto alert = UserAlertNotificationListModel::fromJson(
        {{"is_chart_data", true}, {"chart_data", boost::json::parse(widgets)}});
    if (alert.chartSampleData.size() != 1 || alert.chartData.size() != 1)
        throw std::runtime_error("expected one widget");
    // Returned by value: the copied shared pointers keep the points alive after the local alert is
    // gone.
    return alert.chartSampleData.front();
}

} // namespace

class TestAlertRecords : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void anEmptyObjectTakesEveryDefault()
    {
        const auto alert = parse("{}");
        QCOMPARE(alert.notificationAlertId, 0);
        QCOMPARE(alert.alertText, QString());
        // An absent measure is the number 0, not a null Value.
        QCOMPARE(alert.currentUsage, Value(0));
        QCOMPARE(alert.spaceLowerLimit, Value(0));
        // Unlike the other flags checked here, these two default to true, so leaving the key out
        // is not the same as sending false.
        QVERIFY(alert.isUnread);
        QVERIFY(alert.isDeleted);
        QCOMPARE(alert.userId, 0);
        QVERIFY(alert.attachments.empty());
        QVERIFY(!alert.isChartData);
        QVERIFY(alert.chartData.empty() && alert.chartSampleData.empty());
        QVERIFY(!alert.isTicket && !alert.isTicketModule && !alert.isTicketDatapointAccess);
        QCOMPARE(alert.datapointId, 0);
        QCOMPARE(alert.measurementNotificationTypeId, 0);
        QCOMPARE(alert.notificationType, 1);
    }

    void measuresKeepWhatWasSent()
    {
        // 12.5 and 7 come back as sent, while an explicit null reads as 0, just as an absent
        // current_usage does.
        const auto alert = parse(R"({"current_usage": 12.5, "space_mean": 7, "space_upper_limit": null})");
        QCOMPARE(alert.currentUsage, Value(12.5));
        QCOMPARE(alert.spaceMean, Value(7));
        QCOMPARE(alert.spaceUpperLimit, Value(0));
    }

    // Each row has a single value of the wrong type, at the top level, in a list or deep inside a
    // chart, because a failure at any of these depths must stop the whole read.
    void aWronglyTypedFieldFailsTheWholeAlert_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("id as text") << R"({"notification_alert_id": "7"})";
        QTest::newRow("text as number") << R"({"alert_text": 5})";
        QTest::newRow("bool as text") << R"({"is_unread": "false"})";
        // A JSON number, but not a whole one: it is refused rather than cut to 1.
        QTest::newRow("type as real") << R"({"notification_type": 1.5})";
        QTest::newRow("attachment not an object") << R"({"attachments": [1]})";
        QTest::newRow("attachments not a list") << R"({"attachments": {"attachment_id": 1}})";
        QTest::newRow("chart element not an object") << R"({"is_chart_data": true, "chart_data": [3]})";
        // Numeric text is refused for a day total, although "value" of widget -1 accepts "11.5" in
        // chart7PointsFollowTheRows.
        QTest::newRow("day total as text")
            << R"({"is_chart_data": true, "chart_data": {"y_label": "kWh", "basic_widget_id": 21, "chart_data": [{"date": "2024-03-05", "day_total": "12"}]}})";
        QTest::newRow("night total as list")
            << R"({"is_chart_data": true, "chart_data": {"y_label": "kWh", "basic_widget_id": 21, "chart_data": [{"date": "2024-03-05", "night_total": [1]}]}})";
    }
    void aWronglyTypedFieldFailsTheWholeAlert()
    {
        QFETCH(QString, json);
        // Another exception type, such as a syntax error from boost::json::parse, fails the row,
        // so the texts in the table have to be well-formed JSON.
        QVERIFY_THROWS_EXCEPTION(record::JsonError, parse(json.toStdString()));
    }

    void chartDataIsReadOnlyWhenTheAlertSaysSo_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("widgets");
        // The widget itself is readable, so the count of 0 comes from the flag alone.
        QTest::newRow("flag false") << R"({"is_chart_data": false, "chart_data": [{"y_label": "kWh", "basic_widget_id": -1}]})" << 0;
        QTest::newRow("null") << R"({"is_chart_data": true, "chart_data": null})" << 0;
        // Empty text counts as no chart data, not as a type failure.
        QTest::newRow("empty text") << R"({"is_chart_data": true, "chart_data": ""})" << 0;
        QTest::newRow("one object") << R"({"is_chart_data": true, "chart_data": {"y_label": "kWh", "basic_widget_id": -1}})" << 1;
        QTest::newRow("list of two")
            << R"({"is_chart_data": true, "chart_data": [{"y_label": "kWh", "basic_widget_id": -1}, {"y_label": "kWh", "basic_widget_id": -3}]})" << 2;
    }
    void chartDataIsReadOnlyWhenTheAlertSaysSo()
    {
        QFETCH(QString, json);
        QFETCH(int, widgets);
        UserAlertNotificationListModel alert;
        // Caught here so that a failing row reports the exception's own text.
        try {
            alert = parse(json.toStdString());
        } catch (const std::exception &error) {
            QFAIL(error.what());
        }
        // These widgets have no rows of their own, yet each still adds an entry to
        // chartSampleData, so both vectors keep the same length.
        QCOMPARE(int(alert.chartData.size()), widgets);
        QCOMPARE(int(alert.chartSampleData.size()), widgets);
    }

    void chart7PointsFollowTheRows()
    {
        // For widget -1, x comes from xaxis_title, y from value, the second series from average
        // and text from name. Only the first row has a name; the others are read without it.
        const auto points = pointsOf(R"({"y_label": "kWh", "basic_widget_id": -1, "chart_data": [
            {"xaxis_title": "Week 1", "value": 10, "average": 8.5, "name": "first"},
            {"xaxis_title": "Week 2", "value": "11.5", "average": 9},
            {"xaxis_title": "Week 3", "value": 12, "average": 9.5}]})");
        QCOMPARE(int(points.size()), 3);
        QCOMPARE(points[0]->x, Value("Week 1"));
        QCOMPARE(points[2]->x, Value("Week 3"));
        QCOMPARE(points[0]->y, Value(10));
        QCOMPARE(points[1]->y, Value(11.5)); // a numeric text reads as a number
        QCOMPARE(points[0]->secondSeriesYValue, Value(8.5));
        QCOMPARE(points[0]->text, std::optional<QString>(QStringLiteral("first")));
        QVERIFY(points[0]->yValue.isNull());
    }

    void chart30PointsCarryTheTwoNames()
    {
        const auto points = pointsOf(R"({"y_label": "kWh", "basic_widget_id": -4, "chart_data": [
            {"xaxis_title": "Mon", "value": 3, "average": 2, "name1": "In", "name2": "Out"}]})");
        QCOMPARE(points[0]->x, Value("Mon"));
        QCOMPARE(points[0]->y, Value(3));
        QCOMPARE(points[0]->secondSeriesYValue, Value(2));
        QCOMPARE(points[0]->name1, std::optional<QString>(QStringLiteral("In")));
        QCOMPARE(points[0]->name2, std::optional<QString>(QStringLiteral("Out")));
    }

    void chart29PointsAreDatedValues()
    {
        const auto points = pointsOf(R"({"y_label": "kWh", "basic_widget_id": -3, "chart_data": [{"date": "2024-03-05", "value": 41.5}]})");
        // The year is dropped: 2024-03-05 becomes 03-05.
        QCOMPARE(points[0]->x, Value("03-05"));
        QCOMPARE(points[0]->y, Value(41.5));
    }

    void otherKindsTakeTheDayAndNightTotals()
    {
        // For widget 21, y is the day total and yValue the night total, so the first row gives
        // 03-05, 900.5 and 210. The second row has a date and nothing else.
        const auto points = pointsOf(R"({"y_label": "kWh", "basic_widget_id": 21, "chart_data": [
            {"date": "2024-03-05", "day_total": 900.5, "night_total": 210},
            {"date": "2024-03-06"}]})");
        QCOMPARE(points[0]->x, Value("03-05"));
        QCOMPARE(points[0]->y, Value(900.5));
        QCOMPARE(points[0]->yValue, Value(210));
        QCOMPARE(points[1]->y, Value(0.0)); // absent totals read as 0
    }

    void attachmentKinds_data()
    {
        QTest::addColumn<QString>("kind"); // the JSON value of "attachment_type"; empty: no key
        QTest::addColumn<int>("type");
        QTest::addColumn<uint>("icon");
        QTest::newRow("1 image") << "1" << int(AlertAttachmentType::image) << 0xe3f4u;
        QTest::newRow("2 pdf") << "2" << int(AlertAttachmentType::pdf) << 0xe415u;
        // A number other than 1 and 2 falls back to none instead of failing.
        QTest::newRow("3 none") << "3" << int(AlertAttachmentType::none) << 0xe06fu;
        // The text "1" is not converted to the number 1. It gives none, whereas a wrongly typed id
        // fails the whole alert.
        QTest::newRow("text 1 none") << "\"1\"" << int(AlertAttachmentType::none) << 0xe06fu;
        QTest::newRow("missing none") << "" << int(AlertAttachmentType::none) << 0xe06fu;
    }
    void attachmentKinds()
    {
        QFETCH(QString, kind);
        QFETCH(int, type);
        QFETCH(uint, icon);
        boost::json::object json{{"attachment_id", 9}, {"attachment_name", "Photo"}};
        // An empty kind leaves the key out, since parsing an empty text as JSON would throw.
        if (!kind.isEmpty())
            json["attachment_type"] = boost::json::parse(kind.toStdString());
        // The same object is read inside an alert and then on its own, and both ways must agree.
        // The element is copied out because the alert is a temporary that ends with this
        // statement.
        const auto listed =
            UserAlertNotificationListModel::fromJson({{"attachments", boost::json::array{json}}}).attachments.at(0);
        QCOMPARE(int(listed->attachmentType), type);
        QCOMPARE(listed->icon.codePoint, quint32(icon));
        QCOMPARE(listed->attachmentName, QStringLiteral("Photo"));
        const auto loaded = AlertAttachmentsModel::fromJson(json);
        QCOMPARE(int(loaded.attachmentType), type);
        QCOMPARE(loaded.icon.codePoint, quint32(icon));
        QCOMPARE(loaded.attachmentId, 9);
    }

    void anAlertWithAttachmentsAndChartsIsStoredWhole()
    {
        alerttest::AlertEnv env(false);
        boost::json::object json = alerttest::alertJson(77);
        json["attachments"] = boost::json::array{{{"attachment_id", 5}, {"attachment_name", "Report"},
                                                  {"attachment_extension", "pdf"}, {"attachment_type", 2}}};
        json["is_chart_data"] = true;
        json["chart_data"] = boost::json::parse(
            R"({"title": "Usage", "y_label": "kWh", "basic_widget_id": -1, "chart_data": [{"xaxis_title": "W1", "value": 4}]})");
        json["current_usage"] = 12.25;
        env.alerts().putData(std::make_shared<UserAlertNotificationListModel>(UserAlertNotificationListModel::fromJson(json)));

        // Reopen the box, so the alert is read back from its file.
        auto &store = core::Registry::find<boxstore::BoxStore>();
        const QString name = env.alerts().getBoxName();
        store.box(name)->close();
        // Opening is a coroutine, so it is run to its end before the list is asked for.
        QCoro::waitFor(env.alerts().openBox());
        const auto back = env.alerts().getList();
        QCOMPARE(int(back.size()), 1);
        QCOMPARE(back[0]->notificationAlertId, 77);
        QCOMPARE(back[0]->currentUsage, Value(12.25));
        QCOMPARE(int(back[0]->attachments.at(0)->attachmentType), int(AlertAttachmentType::pdf));
        QCOMPARE(back[0]->attachments.at(0)->attachmentName, QStringLiteral("Report"));
        QCOMPARE(back[0]->chartData.at(0)->title, QStringLiteral("Usage"));
        QCOMPARE(back[0]->chartSampleData.at(0).at(0)->x, Value("W1"));
        // This name comes from alertJson and is not set in this test, so it shows that untouched
        // fields survive the file too.
        QCOMPARE(back[0]->measurementNotificationTypeName, QStringLiteral("High Consumption"));
    }
};

QTEST_MAIN(TestAlertRecords)
#include "test_alert_records.moc"
