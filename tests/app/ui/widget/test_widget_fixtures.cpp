// Every widget the local server sends (the widget fixtures, the dashboards',
// frames' and slides' widgets, the alerts', the card-reader and the
// water-leakage reports')
// goes through the record that reads it and the chart builder, and a widget
// whose rows hold values draws them: every series of its chart plots a point.

#include "app/data/model/access_reporting/access_reporting_model.h"
#include "app/data/model/advanced_reporting/water_leakage_options_model.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"
#include "app/data/model/dashboard/user_notification_model.h"
#include "app/data/model/demo_usage/widget_points.h"
#include "app/ui/widget/charts.h"

#include "charts/cartesian/cartesian_chart.h"
#include "charts/circular/circular_chart.h"
#include "support/test_case.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <cmath>

using namespace charts;

namespace {

// A path in the Qt resources, not on disk. It ends in a slash, so file and folder names are
// appended directly.
const QString kFixtures = QStringLiteral(":/ops/fixtures/");

// A file that cannot be opened ends the whole test program through qFatal, not just the running
// test. Malformed JSON makes parse throw.
boost::json::value readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(path));
    return boost::json::parse(file.readAll().toStdString());
}

// The dashboards' widgets stand in their fixtures as "{widget:<name>}", as the
// local server expands them.
void expandWidgets(boost::json::value &value)
{
    // Walks the tree in place, into array items and object values; object keys are left alone.
    // Only a string can be a placeholder, and it is replaced by the whole widget object.
    if (auto *array = value.if_array()) {
        for (auto &item : *array)
            expandWidgets(item);
    } else if (auto *object = value.if_object()) {
        for (auto &entry : *object)
            expandWidgets(entry.value());
    } else if (const auto *text = value.if_string()) {
        // The first 8 characters and the closing brace are cut off, so "{widget:chart31}" loads
        // widgets/chart31.json. This copy of the text is needed because the assignment below
        // destroys the string that text points to. The loaded widget is not walked again, so a
        // placeholder inside it would stay as text.
        const QString s = QString::fromStdString(std::string(*text));
        if (s.startsWith(QLatin1String("{widget:")) && s.endsWith(QLatin1Char('}')))
            value = readJson(kFixtures + QStringLiteral("widgets/") + s.mid(8).chopped(1) +
                             QStringLiteral(".json"));
    }
}

// Tells whether a value is, or contains, a number other than 0. Lists and maps are searched to any
// depth and stop at the first hit; an empty one gives false, as does any kind without a case of
// its own.
bool holdsNumber(const boxstore::Value &value)
{
    switch (value.kind()) {
    case boxstore::Value::Kind::Int:
        return value.toInt() != 0;
    case boxstore::Value::Kind::Real:
        return value.toReal() != 0;
    case boxstore::Value::Kind::Text: {
        // Text counts when the whole of it reads as a number: "12.5" does, "0" and "abc" do not.
        // The call stands left of &&, so ok is set before it is read.
        bool ok = false;
        return value.toText().toDouble(&ok) != 0 && ok;
    }
    case boxstore::Value::Kind::List:
        for (const auto &entry : value.toList())
            if (holdsNumber(entry))
                return true;
        return false;
    case boxstore::Value::Kind::Map:
        for (const auto &entry : value.toMap())
            if (holdsNumber(entry.value))
                return true;
        return false;
    default:
        return false;
    }
}

// Whether any row of the widget holds a value other than 0.
bool rowsHoldValues(const DemoUsageModel &widget)
{
    // Entries may be null and are skipped. A widget with nothing but zeros counts as holding no
    // values, so problemOf does not ask its chart to plot a point.
    for (const auto &row : widget.data) {
        if (!row)
            continue;
        // These are addresses of values inside the row, so nothing is copied. A field missing from
        // this list is not seen: if rows gain another value field, add it here, or a widget that
        // uses only that field passes without drawing anything.
        for (const boxstore::Value *v :
             {&row->dailyValue(), &row->dayTotal(), &row->nightTotal(), &row->value(), &row->average(),
              &row->value1(), &row->value2(), &row->value3(), &row->areaDailyValue(),
              &row->peopleCapacityDailyValue()})
            if (holdsNumber(*v))
                return true;
        // Wrapping the list in a Value lets holdsNumber search it through its List branch.
        for (const boxstore::ValueList *list : {&row->valI(), &row->valueIn(), &row->valueOut()})
            if (holdsNumber(boxstore::Value(*list)))
                return true;
    }
    return false;
}

// One drawing to check: the widget, the points handed to the builder with it, and the name that
// starts its line in a failure message. Cases may share a widget, as the two that widgetFixtures
// makes from each file do, so changing it through one case changes the other.
struct Case {
    QString name;
    std::shared_ptr<DemoUsageModel> widget;
    ChartPointList points;
};

// What the builder drew, for a failure message.
QString drawnAs(const QWidget &drawn)
{
    return drawn.objectName().isEmpty() ? QString::fromLatin1(drawn.metaObject()->className())
                                        : drawn.objectName();
}

// What is wrong with the drawn widget, or nothing. A widget whose rows (or
// bars, lines or slices) hold values must be drawn as a chart that plots
// them: the "unsupported" text, an empty frame or any other stand-in fails.
QString problemOf(const Case &c)
{
    // The unique_ptr deletes the drawn widget on every return. The series and slices below are
    // references into it and must not outlive this call.
    std::unique_ptr<QWidget> drawn(buildChart(nullptr, *c.widget, c.points, nullptr, QStringLiteral("k")));
    if (!drawn)
        return QStringLiteral("nothing drawn");
    // Rows are searched for a number other than 0, but bars, lines and slices count as soon as
    // their list is not empty.
    const bool holdsValues = rowsHoldValues(*c.widget) || !c.widget->barData.empty() ||
                             !c.widget->lineData.empty() || !c.widget->pieData.empty();
    if (auto *cartesian = qobject_cast<CartesianChart *>(drawn.get())) {
        if (!holdsValues)
            return {};
        const SeriesList &series = cartesian->description().series;
        if (series.empty())
            return QStringLiteral("rows hold values but the chart has no series");
        for (size_t i = 0; i < series.size(); ++i) {
            // Each series needs at least one finite value other than 0: {0, NaN, 5} passes, while
            // {0, 0} or an empty list fails, since none_of is true for an empty range. One empty
            // series fails the widget even when the others plot points. Only the first problem
            // found is returned.
            const auto &y = series[i]->data.y;
            if (std::none_of(y.begin(), y.end(), [](double v) { return std::isfinite(v) && v != 0; }))
                return QStringLiteral("series %1 (\"%2\") plots no point").arg(i).arg(series[i]->name);
            // A lone series may go without a name; among two or more, each needs one.
            if (series[i]->name.isEmpty() && series.size() > 1)
                return QStringLiteral("series %1 of %2 has no name").arg(i).arg(series.size());
        }
    } else if (auto *circular = qobject_cast<CircularChart *>(drawn.get())) {
        // A circular chart is compared with the widget's pieData, not with its rows.
        const auto &slices = circular->series().points;
        if (!c.widget->pieData.empty() && slices.empty())
            return QStringLiteral("slices sent but none drawn");
    } else if (holdsValues) {
        // Reached by whatever is neither a cartesian nor a circular chart. A widget without values
        // may be drawn as anything. aWidgetNotDrawnAsAChartIsCaught matches the start and the end
        // of this text, so change both together.
        return QStringLiteral("rows hold values but it is drawn as %1").arg(drawnAs(*drawn));
    }
    return {};
}

// Makes two cases from each widget file, one for each rule that turns rows into points. The files
// are listed by name, so failures come out in a steady order.
std::vector<Case> widgetFixtures()
{
    std::vector<Case> cases;
    const QDir folder(kFixtures + QStringLiteral("widgets"));
    for (const QString &name : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        auto widget = std::make_shared<DemoUsageModel>(
            DemoUsageModel::fromJson(readJson(folder.filePath(name)).as_object()));
        for (const auto rule : {widget_points::Rule::snapshot, widget_points::Rule::definition}) {
            const bool snapshot = rule == widget_points::Rule::snapshot;
            cases.push_back(
                {QStringLiteral("widgets/%1 as %2").arg(name, snapshot ? "snapshot" : "definition"), widget,
                 widget_points::pointsOf(*widget, rule)});
        }
    }
    return cases;
}

// A record's point lists, kept or built from its rows when asked.
template <class Record> widget_points::PointLists pointListsOf(const Record &record)
{
    // The requires check picks the form at compile time: a record with a chartSampleData() method
    // has it called, and one with a field of that name has the field copied. The branch not taken
    // is not compiled for that record type.
    if constexpr (requires { record.chartSampleData(); })
        return record.chartSampleData();
    else
        return record.chartSampleData;
}

template <class Record>
void addRecords(std::vector<Case> &cases, const QString &file, const boost::json::array &rows,
                const char *idKey)
{
    // Widget i of a record belongs with point list i. at() throws when there are fewer lists than
    // widgets, so a mismatch cannot pass unnoticed. A definition with id 7 names its first case
    // "definition 7 widget 0"; without the id key that part stays empty.
    for (const auto &row : rows) {
        const Record record = Record::fromJson(row.as_object());
        const widget_points::PointLists points = pointListsOf(record);
        const auto *id = row.as_object().if_contains(idKey);
        for (size_t i = 0; i < record.chartData.size(); ++i)
            cases.push_back({QStringLiteral("%1 %2 widget %3")
                                 .arg(file)
                                 .arg(id ? QString::fromStdString(boost::json::serialize(*id)) : QString())
                                 .arg(i),
                             record.chartData[i], points.at(i)});
    }
}

// Gathers the widgets that arrive inside larger records. Each kind of record has its own layout,
// but all of them end up as a Case, so problemOf judges them alike.
std::vector<Case> recordFixtures()
{
    std::vector<Case> cases;
    // Placeholders have to be expanded before addRecords runs, because the records are read from
    // widget objects, not from the "{widget:...}" text. The snapshots below need the same order.
    boost::json::value definitions = readJson(kFixtures + QStringLiteral("dashboards/definitions.json"));
    expandWidgets(definitions);
    addRecords<OnDemandUserNotificationListModel>(cases, QStringLiteral("definition"), definitions.as_array(),
                                                  "notification_id");
    boost::json::value snapshots = readJson(kFixtures + QStringLiteral("dashboards/snapshots.json"));
    expandWidgets(snapshots);
    addRecords<UserNotificationModel>(cases, QStringLiteral("snapshot"), snapshots.as_array(),
                                      "user_notification_id");
    for (const QString &alerts : {QStringLiteral("user-alert-notification.json"),
                                  QStringLiteral("accounts/engineer/user-alert-notification.json")})
        addRecords<UserAlertNotificationListModel>(
            cases, alerts, readJson(kFixtures + alerts).as_object().at("data").as_array(),
            "notification_alert_id");
    // The general report comes first, followed by one file for each entry in the folder of the
    // same name. A folder that is missing or empty adds nothing and raises no error here.
    QStringList leakage{QStringLiteral("water-leakage-average-comparision-report.post.json")};
    const QDir perDevice(kFixtures + QStringLiteral("water-leakage-average-comparision-report"));
    for (const QString &name : perDevice.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        leakage << QStringLiteral("water-leakage-average-comparision-report/") + name;
    for (const QString &file : leakage) {
        const auto report =
            WaterLeakageAverageComparisionReportModel::fromJson(readJson(kFixtures + file).as_object());
        for (size_t i = 0; i < report.chartData.size(); ++i)
            cases.push_back({file, report.chartData[i], report.chartSampleData.at(i)});
    }
    // The card-reader month charts and their day drill-downs.
    for (const QString &endpoint :
         {QStringLiteral("card-reader-report"), QStringLiteral("card-reader-day-drilldown-report")}) {
        // Built like the leakage list: the endpoint's own file first, then the files in its
        // folder, each with the folder name in front so that kFixtures + file is a full path.
        QStringList files{endpoint + QStringLiteral(".json")};
        const QDir perBuilding(kFixtures + endpoint);
        for (const QString &name : perBuilding.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
            files << endpoint + QLatin1Char('/') + name;
        for (const QString &file : files) {
            const auto report = AccessReportingModel::fromJson(readJson(kFixtures + file).as_object());
            for (size_t i = 0; i < report.chartData.size(); ++i) {
                // The report views pass the hour points to the day chart and the day points to the month
                // chart.
                ChartPointList points;
                // Both lists are indexed by the widget's position in the report. Handing chart33
                // the ungrouped list, or another chart the grouped one, would test a drawing that
                // the report views do not make.
                if (report.chartData[i]->basicWidgetId == BasicWidgetId::chart33)
                    points = report.groupedChartSampleData.at(i);
                else
                    points = report.chartSampleData.at(i);
                cases.push_back({file, report.chartData[i], points});
            }
        }
    }
    return cases;
}

} // namespace

// The first two tests collect every problem before they fail, so one run lists all the widgets
// concerned. The last two hand problemOf drawings that it has to reject, since a check that never
// complains would let the first two pass whatever was drawn.
class WidgetFixturesTest : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void everyWidgetFixtureDrawsItsRows()
    {
        const std::vector<Case> cases = widgetFixtures();
        // Each file gives two cases, so this asks for at least 34 files. Without a lower bound, an
        // empty folder would leave nothing to check and the test would pass.
        QVERIFY(cases.size() >= 2 * 34);
        QStringList problems;
        for (const Case &c : cases)
            if (const QString problem = problemOf(c); !problem.isEmpty())
                problems << c.name + QStringLiteral(": ") + problem;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void everyDashboardAlertAndReportWidgetDrawsItsRows()
    {
        const std::vector<Case> cases = recordFixtures();
        // A lower bound again: it catches fixture folders that are missing from the resources,
        // which would otherwise only shorten the list.
        QVERIFY(cases.size() > 100);
        QStringList problems;
        for (const Case &c : cases)
            if (const QString problem = problemOf(c); !problem.isEmpty())
                problems << c.name + QStringLiteral(": ") + problem;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The check itself: rows with values that draw nothing are caught.
    void aChartThatDropsItsRowsIsCaught()
    {
        auto widget = std::make_shared<DemoUsageModel>(DemoUsageModel::fromJson(
            readJson(kFixtures + QStringLiteral("widgets/chart31.json")).as_object()));
        // Takes y from the rows' day totals instead of letting the snapshot rule choose. There is
        // still one point for each row, so the builder receives a full list that problemOf
        // nevertheless has to reject.
        std::vector<std::shared_ptr<ChartSampleData>> dayTotals;
        for (const auto &row : widget->data)
            dayTotals.push_back(std::make_shared<ChartSampleData>(
                ChartSampleData{.x = row->xaxisTitle(), .y = row->dayTotal()}));
        // The same widget is judged twice with different points. The second check has to pass,
        // which shows that the first complaint comes from the points and not from the widget.
        QVERIFY(!problemOf({QStringLiteral("chart31 by day totals"), widget, dayTotals}).isEmpty());
        QVERIFY(problemOf({QStringLiteral("chart31"), widget,
                           widget_points::pointsOf(*widget, widget_points::Rule::snapshot)})
                    .isEmpty());
    }

    // The same rows under a kind the builder does not draw: the "unsupported"
    // text is caught, and so is any other stand-in for a chart.
    void aWidgetNotDrawnAsAChartIsCaught_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("drawnAs");
        QTest::newRow("unsupported text") << int(BasicWidgetId::none) << "unsupportedWidgetText";
        QTest::newRow("HTML block") << int(BasicWidgetId::chart9) << "";
    }
    void aWidgetNotDrawnAsAChartIsCaught()
    {
        QFETCH(int, kind);
        QFETCH(QString, drawnAs);
        auto widget = std::make_shared<DemoUsageModel>(DemoUsageModel::fromJson(
            readJson(kFixtures + QStringLiteral("widgets/chart31.json")).as_object()));
        QVERIFY(rowsHoldValues(*widget));
        // The points are made while the widget still has its original kind. Only then is the kind
        // changed, so the points are the same ones that draw correctly as chart31.
        const ChartPointList points = widget_points::pointsOf(*widget, widget_points::Rule::snapshot);
        widget->basicWidgetId = BasicWidgetId(kind);
        const QString problem = problemOf({QStringLiteral("chart31 rows"), widget, points});
        QVERIFY2(problem.startsWith(QStringLiteral("rows hold values but it is drawn as ")),
                 qPrintable(problem));
        QVERIFY2(problem.endsWith(drawnAs), qPrintable(problem));
    }
};

QTEST_MAIN(WidgetFixturesTest)
#include "test_widget_fixtures.moc"
