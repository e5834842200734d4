// The chart builder draws a widget record by its kind: the unsupported text,
// the cartesian frame (axis titles, legends, tooltip numbers), the series of
// the multi-series kinds, the capture by key, and the drill-down double taps
// through replaceable targets.

#include "support/screenshot.h"

#include "app/constants/app_global.h"
#include "app/core/registry.h"
#include "app/data/model/demo_usage/widget_points.h"
#include "app/navigation/navigator.h"
#include "app/ui/widget/chart_image.h"
#include "app/ui/widget/charts.h"

#include "charts/cartesian/cartesian_chart.h"
#include "charts/core/tooltip_behavior.h"
#include "support/test_case.h"

#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QSet>
#include <QStackedWidget>
#include <QTest>

#include <boost/json/parse.hpp>

#include <algorithm>

using namespace charts;

// Builds chart widgets from widget records and checks the result: the series, legend, axis titles
// and tooltip text, the geometry as drawn, the PNG captured by key, and the pages that taps open.
// The helpers in the unnamed namespace supply a record, sample points and a sized element with
// animations off; the tests either use them or call buildChart directly when a view or tooltip
// settings matter. The first test class reads the built chart without a navigator. The second
// registers a Navigator and recording drill-down targets before every test, then sends mouse
// events to places taken from the chart geometry. Targets, registry and number format are global,
// so init and cleanup reset them. main runs both classes in turn and joins their results.
Q_DECLARE_METATYPE(BasicWidgetId)
Q_DECLARE_METATYPE(charts::LegendPosition)

namespace {

using Samples = std::vector<std::shared_ptr<ChartSampleData>>;

// Reads a record from the Qt resources compiled into the test program. An absent file ends the
// whole run through qFatal, because QVERIFY expands to a plain return and does not fit a function
// that returns a value.
DemoUsageModel fixture(const QString &name)
{
    QFile file(QStringLiteral(":/ops/fixtures/widgets/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing widget fixture");
    // parse throws on malformed JSON and as_object throws when the root is not an object, so a
    // damaged fixture does not pass as an empty record.
    return DemoUsageModel::fromJson(boost::json::parse(file.readAll().toStdString()).as_object());
}

// Sets just the title, kind and label; graphs, data and month names keep their defaults, and a
// test that needs them fills them in. The default label "kWh" is one that gives no horizontal axis
// title.
DemoUsageModel widgetOf(BasicWidgetId kind, const QString &yLabel = QStringLiteral("kWh"))
{
    DemoUsageModel w;
    w.title = QStringLiteral("Riverside Plaza");
    w.basicWidgetId = kind;
    w.yLabel = yLabel;
    return w;
}

// Points D1, D2, D3 and so on with y rising by ten, so samples(3) gives 10, 20, 30. The other
// fields hold the same number at every point but differ from each other (5, 7, 3, 2), which lets a
// test tell from a plotted value which field the series was read from.
Samples samples(int count)
{
    Samples points;
    for (int i = 0; i < count; ++i)
        points.push_back(std::make_shared<ChartSampleData>(
            ChartSampleData{.x = boxstore::Value(QStringLiteral("D%1").arg(i + 1)),
                            .y = boxstore::Value(10.0 * (i + 1)),
                            .yValue = boxstore::Value(5.0),
                            .secondSeriesYValue = boxstore::Value(7.0),
                            .y1 = boxstore::Value(3.0),
                            .y2 = boxstore::Value(2.0)}));
    return points;
}

// The first field of the descriptor stays a null string. The colour has a default, so descriptors
// made by title alone all carry #3366CC, and a series expected in another colour must have got it
// from elsewhere.
std::shared_ptr<GraphsData> graph(const QString &title, const QString &color = QStringLiteral("#3366CC"))
{
    return std::make_shared<GraphsData>(GraphsData{QString(), title, color});
}

// Wraps each number in a map under the key "value", the shape of a stacked point's entries:
// entries({5, 6}) becomes a list of two maps holding 5 and 6.
boxstore::Value entries(std::initializer_list<double> values)
{
    boxstore::ValueList list;
    for (double v : values)
        list.push_back(boxstore::ValueMap{{boxstore::Value("value"), boxstore::Value(v)}});
    return boxstore::Value(list);
}

// The returned pointer owns the element. No tooltip settings and no view are passed, so a test
// that depends on the caller's settings, the layout direction or the view's locale has to call
// buildChart itself.
std::unique_ptr<QWidget> build(const DemoUsageModel &w, const ChartPointList &points = {},
                               const ChartOptions &options = {},
                               const QString &key = QStringLiteral("chart_t"))
{
    std::unique_ptr<QWidget> element(buildChart(nullptr, w, points, nullptr, key, options));
    // With animations on, the geometry could be read halfway through a transition. The cast gives
    // null for the plain label of an unsupported kind, which has nothing to switch off.
    if (auto *view = qobject_cast<ChartView *>(element.get()))
        view->setAnimationsEnabled(false);
    // A fixed size keeps positions and capture sizes predictable; a capture at three times this
    // size measures 1440 by 960.
    element->resize(480, 320);
    return element;
}

// Gives null when the element is no cartesian chart. The result is a borrowed pointer that dies
// with the element, so a test keeps the element in a variable for as long as it reads the
// description or geometry.
CartesianChart *cartesian(const std::unique_ptr<QWidget> &element)
{
    return qobject_cast<CartesianChart *>(element.get());
}

// An empty row; the test sets the fields its kind reads and pushes it into the record's data.
std::shared_ptr<DemoUsageModelData> row()
{
    return std::make_shared<DemoUsageModelData>();
}

// The centre of the column (or the point) i of series s as drawn.
QPoint pointPosition(CartesianChart *chart, int series, int i)
{
    // Geometry and description are indexed by the same series number. The index is not checked, so
    // callers pass a series and a point that the chart really has.
    const SeriesGeometry &g = chart->chartGeometry().series[size_t(series)];
    for (const auto &segment : g.segments)
        if (segment.pointIndex == i && !segment.rect.isEmpty())
            return segment.rect.center().toPoint();
    // Reached when the series has no segment with a real rectangle for the point, as with a line
    // or an area. The series then works out the plotted place from its own geometry.
    return chart->description().series[size_t(series)]->plottedPoint(g, i).toPoint();
}

} // namespace

// Checks what the builder produces, without any page being opened. Most tests come as a pair: the
// slot ending in _data fills a table, and QtTest runs the slot of the same name once for each row
// of it.
class ChartsTest : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // QtTest calls this before every test function and again before every data row. Without it the
    // number format 2 set by one tooltip row would carry over into the tests that follow.
    void init()
    {
        drillDownTargets() = {};
        app_global::setUserNumberFormat(1);
    }

    // An unsupported kind yields a QLabel instead of a chart. The text is compared character by
    // character, including the space before the full stop, and the label must be plain text so
    // that nothing in it is read as markup. The key passed in must not be findable, since there is
    // no chart to capture.
    void noneShowsTheUnsupportedTextWithoutKey()
    {
        const DemoUsageModel none = fixture(QStringLiteral("none"));
        QCOMPARE(none.basicWidgetId, BasicWidgetId::none);
        auto element = build(none, {}, {}, QStringLiteral("chart_none"));
        auto *label = qobject_cast<QLabel *>(element.get());
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("This app version does not support this widget ."));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(!ChartView::findByKey(QStringLiteral("chart_none")));
    }

    // The horizontal title depends on the vertical label as well as on the kind: "Counts of
    // In-Out" gives Days for chart1 and chart31 but Hours for chart33. The match is
    // case-sensitive, as the lower-case row shows by expecting no title.
    void horizontalAxisTitle_data()
    {
        QTest::addColumn<BasicWidgetId>("kind");
        QTest::addColumn<QString>("yLabel");
        QTest::addColumn<QString>("title");
        QTest::newRow("days for chart1") << BasicWidgetId::chart1 << "Counts of In-Out"
                                         << "Days";
        QTest::newRow("days for chart31") << BasicWidgetId::chart31 << "Counts of In-Out"
                                          << "Days";
        QTest::newRow("hours for chart33") << BasicWidgetId::chart33 << "Counts of In-Out"
                                           << "Hours";
        QTest::newRow("other label, none") << BasicWidgetId::chart1 << "kWh"
                                           << "";
        QTest::newRow("near miss, none") << BasicWidgetId::chart33 << "counts of in-out"
                                         << "";
    }

    // The vertical title must be the record's label unchanged in all rows, including those where
    // the horizontal title stays empty. QCOMPARE treats a null and an empty QString as equal, so
    // either one satisfies the empty rows.
    void horizontalAxisTitle()
    {
        QFETCH(BasicWidgetId, kind);
        QFETCH(QString, yLabel);
        QFETCH(QString, title);
        auto element = build(widgetOf(kind, yLabel), samples(3));
        // Checked first, because the comparisons below use the cast result without testing it
        // again.
        QVERIFY(cartesian(element));
        QCOMPARE(cartesian(element)->description().primaryXAxis.title, title);
        QCOMPARE(cartesian(element)->description().primaryYAxis.title, yLabel);
        QCOMPARE(cartesian(element)->description().primaryXAxis.kind, AxisKind::Category);
    }

    // In the rows without a legend the position is a filler, since the test compares it only when
    // the legend is visible.
    void legendPerKind_data()
    {
        QTest::addColumn<BasicWidgetId>("kind");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<LegendPosition>("position");
        QTest::newRow("chart1 right") << BasicWidgetId::chart1 << true << LegendPosition::Right;
        QTest::newRow("chart2 right") << BasicWidgetId::chart2 << true << LegendPosition::Right;
        QTest::newRow("chart3 none") << BasicWidgetId::chart3 << false << LegendPosition::Auto;
        QTest::newRow("chart6 none") << BasicWidgetId::chart6 << false << LegendPosition::Auto;
        QTest::newRow("chart29 none") << BasicWidgetId::chart29 << false << LegendPosition::Auto;
        QTest::newRow("chart7 bottom") << BasicWidgetId::chart7 << true << LegendPosition::Bottom;
        QTest::newRow("chart8 bottom") << BasicWidgetId::chart8 << true << LegendPosition::Bottom;
        QTest::newRow("chart30 bottom") << BasicWidgetId::chart30 << true << LegendPosition::Bottom;
        QTest::newRow("chart31 right") << BasicWidgetId::chart31 << true << LegendPosition::Right;
        QTest::newRow("chart33 right") << BasicWidgetId::chart33 << true << LegendPosition::Right;
    }

    void legendPerKind()
    {
        QFETCH(BasicWidgetId, kind);
        QFETCH(bool, visible);
        QFETCH(LegendPosition, position);
        auto element = build(widgetOf(kind), samples(3));
        // A reference into the chart's description, valid while element is alive.
        const LegendSettings &legend = cartesian(element)->description().legend;
        QCOMPARE(legend.visible, visible);
        if (visible) {
            QCOMPARE(legend.position, position);
            QCOMPARE(legend.overflowMode, LegendOverflowMode::Wrap);
            // A visible legend must also let the user switch series on and off.
            QVERIFY(legend.toggleSeriesVisibility);
        }
    }

    // The table above expects the legend of chart1 on the right. Under a right-to-left view the
    // same kind must end up on the left, so this reads the side resolved in the geometry and not
    // the setting in the description.
    void legendAtTheLeftRightToLeft()
    {
        QWidget view;
        view.setLayoutDirection(Qt::RightToLeft);
        // build() passes no view, hence the direct call. The view is declared before the element
        // and is therefore destroyed after it.
        std::unique_ptr<QWidget> element(
            buildChart(nullptr, widgetOf(BasicWidgetId::chart1), samples(3), &view, QStringLiteral("k")));
        auto *chart = qobject_cast<CartesianChart *>(element.get());
        chart->setAnimationsEnabled(false);
        chart->resize(480, 320);
        QCOMPARE(chart->chartGeometry().legend.position, LegendPosition::Left);
    }

    // The same 1234.5 under two user formats: 1 groups with a comma and gives 1,234.50, while 2
    // swaps the separators and gives 1.234,50. Both fill up to two decimals.
    void tooltipShowsTheReformattedNumber_data()
    {
        QTest::addColumn<int>("numberFormat");
        QTest::addColumn<QString>("text");
        QTest::newRow("en_US") << 1 << "Mon : 1,234.50";
        QTest::newRow("de_DE") << 2 << "Mon : 1.234,50";
    }

    void tooltipShowsTheReformattedNumber()
    {
        QFETCH(int, numberFormat);
        QFETCH(QString, text);
        // Set before the chart is built, so the format holds both while building and while the
        // tooltip text is made. init puts format 1 back for the next row.
        app_global::setUserNumberFormat(numberFormat);
        Samples points{std::make_shared<ChartSampleData>(
            ChartSampleData{.x = boxstore::Value("Mon"), .y = boxstore::Value(1234.5)})};
        auto element = build(widgetOf(BasicWidgetId::chart3), points);
        auto *chart = cartesian(element);
        std::shared_ptr<TooltipBehavior> tooltip;
        // The tooltip is looked for by type among the chart's behaviours, so its place in the list
        // does not matter here.
        for (const auto &b : chart->behaviors())
            if (auto t = std::dynamic_pointer_cast<TooltipBehavior>(b))
                tooltip = t;
        QVERIFY(tooltip);
        // showAt takes a position within the chart and reports whether a tooltip appeared. The
        // centre of the single column is a certain hit.
        QVERIFY(tooltip->showAt(*chart, pointPosition(chart, 0, 0)));
        QCOMPARE(tooltip->shownText(), text);
    }

    // Passes the caller's own tooltip settings with enable switched off. The built chart has to
    // carry that over, so showAt must refuse even at the centre of a column, where a tooltip would
    // otherwise appear.
    void callersTooltipSettingsAreKept()
    {
        TooltipBehavior settings;
        settings.enable = false;
        std::unique_ptr<QWidget> element(
            buildChart(&settings, widgetOf(BasicWidgetId::chart3), samples(2), nullptr, QStringLiteral("k")));
        auto *chart = qobject_cast<CartesianChart *>(element.get());
        chart->setAnimationsEnabled(false);
        chart->resize(480, 320);
        // Relies on the tooltip being the first behaviour of the chart.
        auto tooltip = std::dynamic_pointer_cast<TooltipBehavior>(chart->behaviors().front());
        QVERIFY(!tooltip->enable);
        QVERIFY(!tooltip->showAt(*chart, pointPosition(chart, 0, 0)));
    }

    // Three shapes of column chart: a single nameless series, two series stacked on one another,
    // and two unstacked series.
    void columnSeriesLooks_data()
    {
        QTest::addColumn<BasicWidgetId>("kind");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("stacked");
        QTest::newRow("chart3 one blue") << BasicWidgetId::chart3 << QStringList{""} << false;
        QTest::newRow("chart1 day night") << BasicWidgetId::chart1 << QStringList{"Day", "Night"} << true;
        QTest::newRow("chart7 usage average")
            << BasicWidgetId::chart7 << QStringList{"Usage", "Average"} << false;
    }

    void columnSeriesLooks()
    {
        QFETCH(BasicWidgetId, kind);
        QFETCH(QStringList, names);
        QFETCH(bool, stacked);
        auto element = build(widgetOf(kind), samples(4));
        const SeriesList &series = cartesian(element)->description().series;
        // Comes before the loop because a failed QCOMPARE leaves the test, which keeps names[i]
        // within its range.
        QCOMPARE(int(series.size()), names.size());
        for (size_t i = 0; i < series.size(); ++i) {
            QCOMPARE(series[i]->name, names[int(i)]);
            QCOMPARE(series[i]->stacking == StackingMode::Stacked, stacked);
            // Each series holds one value per sample point, so four here, whichever field it is
            // read from.
            QCOMPARE(series[i]->data.size(), 4);
        }
        QCOMPARE(series[0]->color, QColor::fromRgba(0xFF2196F3));
    }

    // The point has no yValue, the field behind the average. The second series must still exist,
    // with NaN at that point, so that the missing average is not drawn as a real zero.
    void averageWithoutValuesIsAnEmptySeries()
    {
        Samples points{std::make_shared<ChartSampleData>(
            ChartSampleData{.x = boxstore::Value("F1"), .y = boxstore::Value(4)})};
        auto element = build(widgetOf(BasicWidgetId::chart7), points);
        const SeriesList &series = cartesian(element)->description().series;
        QCOMPARE(series.size(), size_t(2));
        QCOMPARE(series[0]->data.y[0], 4.0);
        QVERIFY(std::isnan(series[1]->data.y[0]));
        QCOMPARE(series[1]->color, QColor::fromRgba(0xFFF44336));
    }

    // The number of series follows the descriptors up to a limit of three: none gives 0, two give
    // 2, and five give 3.
    void threeSeriesColumnsTakeAtMostThreeDescriptors_data()
    {
        QTest::addColumn<int>("descriptors");
        QTest::addColumn<int>("series");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("two") << 2 << 2;
        QTest::newRow("five") << 5 << 3;
    }

    void threeSeriesColumnsTakeAtMostThreeDescriptors()
    {
        QFETCH(int, descriptors);
        QFETCH(int, series);
        DemoUsageModel w = widgetOf(BasicWidgetId::chart31);
        // The colour comes without a hash sign and with eight hex digits, of which the first pair
        // is the alpha: 80DC3912 must give an alpha of 0x80.
        for (int i = 0; i < descriptors; ++i)
            w.graphs.push_back(graph(QStringLiteral("Meter %1").arg(i), QStringLiteral("80DC3912")));
        auto element = build(w, samples(3));
        const SeriesList &list = cartesian(element)->description().series;
        QCOMPARE(int(list.size()), series);
        // Guards the index below, since the row without descriptors leaves the list empty.
        if (series >= 2) {
            QCOMPARE(list[1]->name, QStringLiteral("Meter 1"));
            QCOMPARE(list[1]->data.y[0], 3.0); // y1
            QCOMPARE(list[1]->color.alpha(), 0x80);
        }
    }

    // The first point decides how many series there are: its four entries give four. The second
    // point has two entries, so series 1 reads 6 there while series 3 has nothing and must hold
    // NaN.
    void dynamicStackedSeriesOnePerFirstPointEntry()
    {
        DemoUsageModel w = widgetOf(BasicWidgetId::chart8);
        // All four descriptors carry the same default colour #3366CC, yet the expected colours
        // differ: the third series takes its colour from the palette by position and not from its
        // descriptor.
        w.graphs = {graph("Lighting"), graph("NEE"), graph("HVAC"), graph("Ja")};
        std::vector<std::shared_ptr<ChartDynamicSampleData>> points{
            std::make_shared<ChartDynamicSampleData>(
                ChartDynamicSampleData{boxstore::Value("2024-01"), entries({1, 2, 3, 4})}),
            std::make_shared<ChartDynamicSampleData>(
                ChartDynamicSampleData{boxstore::Value("2024-02"), entries({5, 6})})};
        auto element = build(w, points);
        const SeriesList &list = cartesian(element)->description().series;
        QCOMPARE(list.size(), size_t(4));
        QCOMPARE(list[1]->color, QColor(QStringLiteral("#DC3912")));
        QCOMPARE(list[3]->color, QColor(QStringLiteral("#3366CC")));
        QCOMPARE(list[2]->color, QColor(QStringLiteral("#FF9900"))); // palette entry 2
        QCOMPARE(list[1]->data.y[1], 6.0);
        QVERIFY(std::isnan(list[3]->data.y[1])); // no entry: a gap
        for (const auto &s : list)
            QCOMPARE(s->stacking, StackingMode::Stacked);
    }

    // The number of series has two sources. chart8 and chart33 derive it from their stacked
    // entries, so without entries or rows they have none, even when plain points are passed;
    // chart1 has its two fixed series and keeps them with no points at all. Each temporary element
    // lives until its full expression ends, long enough for the check.
    void dynamicAndGroupedKindsWithoutPointsDrawNoSeries()
    {
        QVERIFY(cartesian(build(widgetOf(BasicWidgetId::chart8)))->description().series.empty());
        QVERIFY(cartesian(build(widgetOf(BasicWidgetId::chart33), samples(2)))->description().series.empty());
        QVERIFY(cartesian(build(widgetOf(BasicWidgetId::chart1)))->description().series.size() == 2);
    }

    // A negative inEntries is a marker for a record with three descriptors instead of six. With no
    // "in" entries the three "out" series come first and so take the names In 1 to In 3, though
    // they still belong to Group B. With three descriptors for six series, the "out" half starts
    // again at In 1.
    void groupedStackedColumnsInTwoStacks_data()
    {
        QTest::addColumn<int>("inEntries");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("groups");
        QTest::newRow("three in, three out")
            << 3 << QStringList{"In 1", "In 2", "In 3", "Out 1", "Out 2", "Out 3"}
            << QStringList{"Group A", "Group A", "Group A", "Group B", "Group B", "Group B"};
        QTest::newRow("no in") << 0 << QStringList{"In 1", "In 2", "In 3"}
                               << QStringList{"Group B", "Group B", "Group B"};
        QTest::newRow("one descriptor set for both")
            << -3 << QStringList{"In 1", "In 2", "In 3", "In 1", "In 2", "In 3"}
            << QStringList{"Group A", "Group A", "Group A", "Group B", "Group B", "Group B"};
    }

    void groupedStackedColumnsInTwoStacks()
    {
        QFETCH(int, inEntries);
        QFETCH(QStringList, names);
        QFETCH(QStringList, groups);
        DemoUsageModel w = widgetOf(BasicWidgetId::chart33);
        for (const char *t : {"In 1", "In 2", "In 3", "Out 1", "Out 2", "Out 3"})
            w.graphs.push_back(graph(QString::fromUtf8(t)));
        if (inEntries < 0) { // the record carries the three "in" descriptors only
            w.graphs.resize(3);
            // The marker has done its work; from here on the point gets three "in" entries as in
            // the first row.
            inEntries = 3;
        }
        // Without "in" entries the point still holds a list, though an empty one, and not a null
        // value.
        const boxstore::Value in = inEntries ? entries({1, 2, 3}) : boxstore::Value(boxstore::ValueList{});
        std::vector<std::shared_ptr<GroupedChartDynamicSampleData>> points{
            std::make_shared<GroupedChartDynamicSampleData>(
                GroupedChartDynamicSampleData{boxstore::Value("08:00"), in, entries({4, 5, 6})})};
        auto element = build(w, points);
        const SeriesList &list = cartesian(element)->description().series;
        QCOMPARE(int(list.size()), names.size());
        for (size_t i = 0; i < list.size(); ++i) {
            QCOMPARE(list[i]->name, names[int(i)]);
            QCOMPARE(list[i]->groupName, groups[int(i)]);
        }
        // The last series is the third "out" one in every row, so it must read the last of 4, 5,
        // 6.
        QCOMPARE(list.back()->data.y[0], 6.0);
    }

    // With both month names set they become the series names, April first. The second area reads
    // secondSeriesYValue, which is 7 in the samples.
    void splineAreasOfTheTwoMonths()
    {
        DemoUsageModel w = widgetOf(BasicWidgetId::chart30);
        w.month1 = QStringLiteral("April 2024");
        w.month2 = QStringLiteral("May 2024");
        auto element = build(w, samples(3));
        const SeriesList &list = cartesian(element)->description().series;
        QCOMPARE(list.size(), size_t(2));
        QCOMPARE(list[0]->name, w.month1);
        QCOMPARE(list[1]->name, w.month2);
        QCOMPARE(list[0]->color, QColor::fromRgba(0xFF2196F3));
        QCOMPARE(list[1]->color, QColor::fromRgba(0xFF4CAF50));
        QCOMPARE(list[1]->data.y[0], 7.0); // secondSeriesYValue
        // Both months read where they overlap: a see-through wash of each
        // colour under a full-strength line of it.
        for (const auto &series : list) {
            // The series opacity stays full because it would thin the line as well; the
            // transparency belongs to the fill alone.
            QCOMPARE(series->opacity, 1.0);
            QVERIFY(series->borderWidth >= 1);
            QVERIFY(series->onCreateShader);
            // The 10 by 10 rectangle is just some area for the shader to fill. QColor::rgb()
            // leaves the alpha out, so this compares the hue first and the next check looks at the
            // transparency by itself.
            const QColor wash = series->onCreateShader(QRectF(0, 0, 10, 10)).color();
            QCOMPARE(wash.rgb(), series->color.rgb());
            QVERIFY(wash.alphaF() < 0.5);
        }
    }

    // Horizontal bars with their values: at the size of a dashboard card as in full screen,
    // every label shown sits on its own bar and none touches another ("2058.162790.45");
    // a label without room is left out rather than moved next to another bar.
    void barLabelsStayOnTheirBars_data()
    {
        // The column all says whether every label is expected to fit. At card size at least one
        // must be left out; at full-screen size none may be missing.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("all");
        QTest::newRow("card") << QSize(430, 205) << false;
        QTest::newRow("full screen") << QSize(1280, 760) << true;
    }
    // Works on the geometry after a real paint. Every visible label is matched to its bar, checked
    // against the bar and the widget's edges, and then compared with the other visible labels.
    void barLabelsStayOnTheirBars()
    {
        QFETCH(QSize, size);
        QFETCH(bool, all);
        const DemoUsageModel w = fixture(QStringLiteral("chart25"));
        auto element = build(w, {}, {}, QStringLiteral("chart_bars"));
        element->resize(size);
        element->show();
        // grab() paints the chart at its new size, and the label and bar rectangles are read after
        // that. The image is kept for the screenshot at the end.
        const QImage drawn = element->grab().toImage();
        CartesianChart *chart = cartesian(element);
        QVERIFY(chart);
        QVERIFY(!chart->chartGeometry().series.empty());
        const SeriesGeometry &g = chart->chartGeometry().series[0];
        QList<QRectF> shown;
        for (const auto &label : g.dataLabels) {
            if (!label.visible)
                continue;
            // Labels and bars are paired by the point they belong to and not by their place in the
            // two lists.
            const auto bar = std::find_if(g.segments.begin(), g.segments.end(), [&](const auto &segment) {
                return segment.pointIndex == label.pointIndex;
            });
            QVERIFY(bar != g.segments.end());
            const double middle = label.rect.center().y();
            // The bars are horizontal, so the vertical middle of a label tells whose bar it sits
            // on. One pixel of slack allows for rounding.
            QVERIFY2(middle >= bar->rect.top() - 1 && middle <= bar->rect.bottom() + 1,
                     qPrintable(QStringLiteral("label %1 is off its bar").arg(label.text)));
            // A label that reaches past the edge of the widget would be drawn cut off.
            QVERIFY2(QRectF(QPointF(0, 0), QSizeF(size)).contains(label.rect),
                     qPrintable(QStringLiteral("label %1 is cut").arg(label.text)));
            shown << label.rect;
        }
        // Without this a chart that shows no labels at all would pass the checks in the loop, and
        // the card row as a whole.
        QVERIFY(!shown.isEmpty());
        // Compares two truth values, so the card row fails if all labels are shown, just as the
        // full-screen row fails if one is missing.
        QCOMPARE(shown.size() == qsizetype(g.dataLabels.size()), all);
        // Looks at each pair once. Widening one rectangle by two pixels on both sides demands a
        // small gap: a label ending at x 100 clashes with a neighbour on the same height that
        // begins at 101, but not with one that begins at 102.
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                QVERIFY2(!shown[i].adjusted(-2, 0, 2, 0).intersects(shown[j]),
                         qPrintable(QStringLiteral("labels %1 and %2 touch").arg(i).arg(j)));
        QVERIFY(testsupport::shootImage(drawn, QStringLiteral("bar_labels_%1").arg(size.width())));
    }

    // The capture finds the chart by its key alone, so the element has to stay alive until it is
    // done. A chart of 400 by 250 must give an image of 1200 by 750.
    void captureByKeyGivesAPngOfThreeTimesTheSize()
    {
        auto element =
            build(widgetOf(BasicWidgetId::chart3), samples(5), {}, QStringLiteral("chart_capture"));
        element->resize(400, 250);
        element->show();
        const auto png = renderChartAsPng(QStringLiteral("chart_capture"));
        // Checked before the dereference below, as a capture may yield nothing.
        QVERIFY(png);
        QCOMPARE(QImage::fromData(*png).size(), QSize(1200, 750));
        QCOMPARE(cartesian(element)->chartKey(), QStringLiteral("chart_capture"));
    }

    // The pie is looked up and captured through the same key mechanism as the cartesian charts,
    // here even without points. It keeps the size from build(), and 480 by 320 times three is 1440
    // by 960.
    void aPieIsCapturedByItsKeyToo()
    {
        DemoUsageModel pie = widgetOf(BasicWidgetId::chart20);
        auto element = build(pie, {}, {}, QStringLiteral("chart_pie"));
        element->show();
        QVERIFY(ChartView::findByKey(QStringLiteral("chart_pie")));
        const auto png = renderChartAsPng(QStringLiteral("chart_pie"));
        QVERIFY(png);
        QCOMPARE(QImage::fromData(*png).size(), QSize(1440, 960));
    }

    // A record that describes the in and out groups once names their series
    // after the group, numbered, in shades of the group's colour.
    void groupDescriptorsNameEverySeries()
    {
        // Two descriptors stand for six series here, three entries each way, so the names and
        // colours of the series have to be derived from the group.
        DemoUsageModel w = widgetOf(BasicWidgetId::chart33);
        w.graphs = {std::make_shared<GraphsData>(GraphsData{"value_in", "In", "#3366CC"}),
                    std::make_shared<GraphsData>(GraphsData{"value_out", "Out", "#DC3912"})};
        std::vector<std::shared_ptr<GroupedChartDynamicSampleData>> points{
            std::make_shared<GroupedChartDynamicSampleData>(GroupedChartDynamicSampleData{
                boxstore::Value("08:00"), entries({1, 2, 3}), entries({4, 5, 6})})};
        auto element = build(w, points);
        const SeriesList &list = cartesian(element)->description().series;
        QStringList names;
        QSet<QRgb> colors;
        for (const auto &series : list) {
            names << series->name;
            colors << series->color.rgba();
        }
        QCOMPARE(names, QStringList({"In 1", "In 2", "In 3", "Out 1", "Out 2", "Out 3"}));
        // A set drops duplicates, so a size of six proves that no two series share a colour. The
        // first series of each group keeps the group's exact colour, and the other shades differ
        // from it.
        QCOMPARE(colors.size(), 6);
        QCOMPARE(list[0]->color.rgba(), QColor(QStringLiteral("#3366CC")).rgba());
        QCOMPARE(list[3]->color.rgba(), QColor(QStringLiteral("#DC3912")).rgba());
        QCOMPARE(list[4]->groupName, QStringLiteral("Group B"));
        // Series 4 is the second "out" entry: three "in" series come before it, and the "out"
        // values are 4, 5, 6.
        QCOMPARE(list[4]->data.y[0], 5.0);

        // One entry per group keeps the group's own name.
        points = {std::make_shared<GroupedChartDynamicSampleData>(
            GroupedChartDynamicSampleData{boxstore::Value("08:00"), entries({1}), entries({4})})};
        auto single = build(w, points);
        // With one entry each way there are two series, and the second is named "Out" without a
        // number.
        QCOMPARE(cartesian(single)->description().series[1]->name, QStringLiteral("Out"));
    }

    // The two areas' names: a comparison of two months is named after the
    // months; readings of one period by day and by night (the water-leakage
    // report) by the application's own words, in the screen's language,
    // whatever the server calls its series; other rows without month names
    // after the series the record describes.
    void splineAreaNames_data()
    {
        // The column rows picks the shape of the data the test makes. The two German rows show the
        // rule best: day and night totals give the translated Tag and Nacht, while hourly values
        // keep the record's own Day and Night.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("months");
        QTest::addColumn<QStringList>("names");
        const QStringList none{QString(), QString()};
        QTest::newRow("no rows") << "en"
                                 << "none" << none << QStringList{"Day", "Night"};
        QTest::newRow("day and night") << "en"
                                       << "dayAndNight" << none << QStringList{"Day", "Night"};
        QTest::newRow("day and night de") << "de"
                                          << "dayAndNight" << none << QStringList{"Tag", "Nacht"};
        QTest::newRow("day and night ar")
            << "ar"
            << "dayAndNight" << none << QStringList{QStringLiteral("يوم"), QStringLiteral("الليل")};
        QTest::newRow("hours de") << "de"
                                  << "hours" << none << QStringList{"Day", "Night"};
        QTest::newRow("two months de")
            << "de"
            << "months" << QStringList{"April 2024", "May 2024"} << QStringList{"April 2024", "May 2024"};
    }
    // The record's descriptors are always Day and Night, so a translated name or a month name in
    // the result must come from the rows, the month fields and the screen's locale.
    void splineAreaNames()
    {
        QFETCH(QString, language);
        QFETCH(QString, rows);
        QFETCH(QStringList, months);
        QFETCH(QStringList, names);
        DemoUsageModel w = widgetOf(BasicWidgetId::chart30);
        // The server's own names, as the water-leakage answer sends them.
        w.graphs = {graph("Day"), graph("Night")};
        w.month1 = months[0];
        w.month2 = months[1];
        // For "none" the condition fails before the first pass and the record stays without rows;
        // the other shapes get three.
        for (int i = 1; i <= 3 && rows != QLatin1String("none"); ++i) {
            auto reading = row();
            // Day and night rows carry a date and two totals: the first is 2026-11-01 with 100 by
            // day and 10 by night.
            if (rows == QLatin1String("dayAndNight")) {
                reading->setDate(boxstore::Value(QStringLiteral("2026-11-0%1").arg(i)));
                reading->setDayTotal(boxstore::Value(100.0 * i));
                reading->setNightTotal(boxstore::Value(10.0 * i));
            } else if (rows == QLatin1String("hours")) {
                reading->setXaxisTitle(boxstore::Value(QStringLiteral("0%1:00").arg(i)));
                reading->setValue(boxstore::Value(5.0 * i));
            } else {
                // Month rows have the day number as title and one full date per month, such as
                // 2024-04-01 beside 2024-05-01.
                reading->setXaxisTitle(boxstore::Value(QString::number(i)));
                reading->setName1(QStringLiteral("2024-04-0%1").arg(i));
                reading->setName2(QStringLiteral("2024-05-0%1").arg(i));
            }
            w.data.push_back(reading);
        }
        // The language comes from the locale of the view passed to the builder, not from the
        // default locale that main sets. The screen is declared before the element and so outlives
        // it.
        QWidget screen;
        screen.setLocale(QLocale(language));
        // The points are derived from the record's rows, so the names are checked on the same data
        // that the chart draws.
        std::unique_ptr<QWidget> element(buildChart(nullptr, w,
                                                    widget_points::pointsOf(w, widget_points::Rule::snapshot),
                                                    &screen, QStringLiteral("chart_t")));
        const SeriesList &list = cartesian(element)->description().series;
        QCOMPARE(list.size(), size_t(2));
        QCOMPARE(list[0]->name, names[0]);
        QCOMPARE(list[1]->name, names[1]);
    }

    // Dashboards keep one plain point list per widget: the stacked kinds take
    // their stacks from the widget's own rows.
    void stackedKindsWithPlainPointsReadTheirRows()
    {
        // The plain sample point says D1 and 10, while the row says 2024-01 with 4 and 3. Finding
        // 2024-01 and 3 in the second series proves that the row was read.
        DemoUsageModel dynamic = widgetOf(BasicWidgetId::chart8);
        dynamic.graphs = {graph("Lighting"), graph("HVAC")};
        auto first = row();
        first->setYearMonth(QStringLiteral("2024-01"));
        first->setValI({boxstore::Value(4.0), boxstore::Value(3.0)});
        dynamic.data = {first};
        auto a = build(dynamic, samples(1));
        const SeriesList &stacks = cartesian(a)->description().series;
        QCOMPARE(stacks.size(), size_t(2));
        QCOMPARE(stacks[1]->data.y[0], 3.0);
        QCOMPARE(stacks[1]->data.categories.at(0), QStringLiteral("2024-01"));

        // The same for the grouped kind with no points passed. One "in" and one "out" value make
        // two series, which keep their descriptors' names, and the second reads the 2 of valueOut.
        DemoUsageModel grouped = widgetOf(BasicWidgetId::chart33);
        grouped.graphs = {graph("Staff in"), graph("Staff out")};
        auto hour = row();
        hour->setXaxisTitle(QStringLiteral("08:00"));
        hour->setValueIn({boxstore::Value(7)});
        hour->setValueOut({boxstore::Value(2)});
        grouped.data = {hour};
        auto b = build(grouped, {});
        const SeriesList &groups = cartesian(b)->description().series;
        QCOMPARE(groups.size(), size_t(2));
        QCOMPARE(groups[1]->name, QStringLiteral("Staff out"));
        QCOMPARE(groups[1]->data.y[0], 2.0);
    }
};

// Double taps open the registered targets exactly as the drill-down table says.
class ChartDrillDownTest : public testsupport::TestCase {
    Q_OBJECT

    struct Opened {
        // What each target was called with, in the order of the calls. An empty list means that
        // the target was not reached.
        QList<DailyComparisonArgs> comparisons;
        QList<qint64> days;
        QStringList months;
        QStringList dates;
    };

    // Owned by the test and deleted by hand in cleanup. The navigator is built on it, so it has to
    // live longer than the navigator.
    QStackedWidget *_stack = nullptr;
    std::shared_ptr<navigation::Navigator> _navigator;
    Opened _opened;

    // Aims at the drawn place of the point, so the chart must already have its final size.
    void doubleTap(CartesianChart *chart, int series, int point)
    {
        QTest::mouseDClick(chart, Qt::LeftButton, {}, pointPosition(chart, series, point));
    }

    // Like build(), but also shows the element, so that the mouse events meet a visible widget.
    std::unique_ptr<QWidget> shown(const DemoUsageModel &w, const ChartPointList &points,
                                   const ChartOptions &options)
    {
        auto element = build(w, points, options);
        element->show();
        return element;
    }

private slots:
    // Sets up a fresh navigator over a stack with one base page, puts it in the registry and
    // replaces the four drill-down targets with functions that note their arguments and return a
    // label as the page.
    void init()
    {
        _stack = new QStackedWidget;
        _stack->addWidget(new QWidget);
        _navigator = std::make_shared<navigation::Navigator>(_stack);
        core::Registry::replace<navigation::Navigator>(_navigator);
        _opened = {};
        auto &targets = drillDownTargets();
        // These functions capture this but are stored globally, so they must not outlive the test
        // object; cleanup clears them. The label they return passes to whoever opens the page, and
        // the test keeps no pointer to it.
        targets.dailyComparisonPage = [this](const DailyComparisonArgs &a) {
            _opened.comparisons << a;
            return new QLabel(QStringLiteral("comparison"));
        };
        targets.cardReaderDayView = [this](qint64 day, const QString &title) {
            _opened.days << day;
            // The title becomes the label's text, which lets the test read it back from the opened
            // dialog.
            return new QLabel(title);
        };
        targets.operatorMonthView = [this](const QString &yearMonth) {
            _opened.months << yearMonth;
            return new QLabel(yearMonth);
        };
        targets.operatorDateView = [this](const QString &date, const QString &) {
            _opened.dates << date;
            return new QLabel(date);
        };
    }

    // The order matters. Dialogs are closed while the navigator still exists; then it leaves the
    // registry and the test drops its reference, and after that the stack under it is deleted.
    // This slot hides the one of the base class, which therefore has to be called here.
    void cleanup()
    {
        _navigator->closeDialogs();
        core::Registry::unregister<navigation::Navigator>();
        _navigator.reset();
        delete _stack;
        drillDownTargets() = {};
        TestCase::cleanup();
    }

    // An openedDay of -1 means that nothing may open. A day of 0 in the map marks the month
    // comparison, where a tap opens a day; with day 5 the chart is on a day page already. The
    // opened day is the day part of the tapped series' date: 2024-04-12 gives 12.
    void dailyComparison_data()
    {
        QTest::addColumn<bool>("withMap");
        QTest::addColumn<qint64>("mapDay");
        QTest::addColumn<int>("series");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("openedDay");
        QTest::newRow("month comparison, first month")
            << true << qint64(0) << 0 << "2024-04-12" << qint64(12);
        QTest::newRow("month comparison, second month")
            << true << qint64(0) << 1 << "2024-05-03" << qint64(3);
        QTest::newRow("day page") << true << qint64(5) << 0 << "2024-04-12" << qint64(-1);
        QTest::newRow("alert card, no map") << false << qint64(0) << 0 << "2024-04-12" << qint64(-1);
        QTest::newRow("empty name") << true << qint64(0) << 0 << "" << qint64(-1);
    }

    void dailyComparison()
    {
        QFETCH(bool, withMap);
        QFETCH(qint64, mapDay);
        QFETCH(int, series);
        QFETCH(QString, name);
        QFETCH(qint64, openedDay);
        DemoUsageModel w = widgetOf(BasicWidgetId::chart30);
        auto r = row();
        // Only the tapped series' name is set. For series 1 the date sits in name2, so reading
        // name1 would find nothing to open.
        series == 0 ? r->setName1(name) : r->setName2(name);
        w.data = {r};
        ChartOptions options;
        options.notificationAlertId = 77;
        // Without this the options carry no map, which is the alert card's case, where the tap
        // must have no effect.
        if (withMap)
            options.mapData = QMap<QString, qint64>{{"building", 4}, {"month1", 4},   {"year1", 2024},
                                                    {"month2", 5},   {"year2", 2024}, {"day", mapDay}};
        auto element = shown(w, samples(1), options);
        // Taken before the tap, so the checks compare against the starting depth, whatever it is.
        const int depth = _navigator->depth();
        // One tap opens the day.
        QTest::mouseClick(cartesian(element), Qt::LeftButton, {},
                          pointPosition(cartesian(element), series, 0));
        if (openedDay < 0) {
            QVERIFY(_opened.comparisons.isEmpty());
            QCOMPARE(_navigator->depth(), depth);
            return;
        }
        QCOMPARE(_opened.comparisons.size(), 1);
        const DailyComparisonArgs a = _opened.comparisons.front();
        QCOMPARE(a.day, openedDay);
        QCOMPARE(a.building, 4);
        QCOMPARE(a.month2, 5);
        QCOMPARE(a.deviceId, 0); // absent key
        QCOMPARE(a.notificationAlertId, 77);
        // The comparison is a page pushed on the navigator, one level deeper, whereas the
        // double-tap targets below open in a dialog.
        QCOMPARE(_navigator->depth(), depth + 1);
    }

    // The day is read from the row's axis title. 12 is a day; 0 is a number but no day of a month,
    // and Week 1 is no number, so both open nothing.
    void cardReaderDay_data()
    {
        QTest::addColumn<bool>("isDrillDown");
        QTest::addColumn<QString>("xaxisTitle");
        QTest::addColumn<qint64>("openedDay");
        QTest::newRow("day 12") << true << "12" << qint64(12);
        QTest::newRow("day 0") << true << "0" << qint64(-1);
        QTest::newRow("not a number") << true << "Week 1" << qint64(-1);
        QTest::newRow("without drill-down") << false << "12" << qint64(-1);
    }

    // The second series is tapped, at the first point. The day comes from the row that belongs to
    // the point, so the sample's own label D1 plays no part.
    void cardReaderDay()
    {
        QFETCH(bool, isDrillDown);
        QFETCH(QString, xaxisTitle);
        QFETCH(qint64, openedDay);
        DemoUsageModel w = widgetOf(BasicWidgetId::chart31);
        w.graphs = {graph("In"), graph("Out")};
        auto r = row();
        r->setXaxisTitle(xaxisTitle);
        w.data = {r};
        auto element = shown(w, samples(1), {.isDrillDown = isDrillDown});
        doubleTap(cartesian(element), 1, 0);
        if (openedDay < 0) {
            QVERIFY(_opened.days.isEmpty());
            QVERIFY(_navigator->openDialogs().isEmpty());
            return;
        }
        QCOMPARE(_opened.days, QList<qint64>{openedDay});
        QCOMPARE(_navigator->openDialogs().size(), 1);
        QDialog *dialog = _navigator->openDialogs().front();
        QCOMPARE(dialog->objectName(), QStringLiteral("chartDrillDownDialog"));
        // The label returned by the target carries the title it was given, so this shows both that
        // the page is inside the dialog and that the widget's title was passed on.
        QCOMPARE(dialog->findChild<QLabel *>()->text(), w.title);
        QCOMPARE(dialog->layout()->contentsMargins(), QMargins());
    }

    // The month wins when a row has both a month and a date; the date is used when the month is
    // empty. With neither, or without the drill-down option, nothing opens.
    void operatorDrillDown_data()
    {
        QTest::addColumn<bool>("isDrillDown");
        QTest::addColumn<QString>("yearMonth");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("months");
        QTest::addColumn<QStringList>("dates");
        QTest::newRow("month and date: month") << true << "2024-03"
                                               << "2024-03-04" << QStringList{"2024-03"} << QStringList{};
        QTest::newRow("date only") << true << ""
                                   << "2024-03-04" << QStringList{} << QStringList{"2024-03-04"};
        QTest::newRow("neither") << true << ""
                                 << "" << QStringList{} << QStringList{};
        QTest::newRow("without drill-down") << false << "2024-03"
                                            << "" << QStringList{} << QStringList{};
    }

    // The point's own label is 2024-03 in every row of the table. The date-only row still must not
    // open a month, which shows that the record's row decides and not the point.
    void operatorDrillDown()
    {
        QFETCH(bool, isDrillDown);
        QFETCH(QString, yearMonth);
        QFETCH(QString, date);
        QFETCH(QStringList, months);
        QFETCH(QStringList, dates);
        DemoUsageModel w = widgetOf(BasicWidgetId::chart8);
        w.graphs = {graph("Lighting"), graph("HVAC")};
        auto r = row();
        r->setYearMonth(yearMonth);
        r->setDate(date);
        w.data = {r};
        std::vector<std::shared_ptr<ChartDynamicSampleData>> points{std::make_shared<ChartDynamicSampleData>(
            ChartDynamicSampleData{boxstore::Value("2024-03"), entries({10, 20})})};
        auto element = shown(w, points, {.isDrillDown = isDrillDown});
        doubleTap(cartesian(element), 1, 0);
        QCOMPARE(_opened.months, months);
        QCOMPARE(_opened.dates, dates);
        // One dialog for each recorded call: one in the first two rows of the table and none in
        // the others.
        QCOMPARE(_navigator->openDialogs().size(), months.size() + dates.size());
    }

    // Everything else is in order, with drill-down on and 3 a valid day, so the empty target is
    // the one reason why no dialog opens. An empty function must be tested before the call, as
    // calling it would throw.
    void unregisteredTargetDoesNothing()
    {
        drillDownTargets().cardReaderDayView = nullptr;
        DemoUsageModel w = widgetOf(BasicWidgetId::chart31);
        w.graphs = {graph("In")};
        auto r = row();
        r->setXaxisTitle(QStringLiteral("3"));
        w.data = {r};
        auto element = shown(w, samples(1), {.isDrillDown = true});
        doubleTap(cartesian(element), 0, 0);
        QVERIFY(_navigator->openDialogs().isEmpty());
    }

    // The chart draws two points but the record has no rows, so the tapped index 1 lies beyond the
    // end of the data and must not be used to read it.
    void tappedPointWithoutRowDoesNothing()
    {
        DemoUsageModel w = widgetOf(BasicWidgetId::chart31);
        w.graphs = {graph("In")};
        auto element = shown(w, samples(2), {.isDrillDown = true}); // no rows at all
        doubleTap(cartesian(element), 0, 1);
        QVERIFY(_opened.days.isEmpty());
    }
};

// Written by hand instead of with QTEST_MAIN, which runs a single test class. The application
// object must exist before any widget is created.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Axis labels and tooltips follow the locale: the expected texts are
    // English ones, whatever language the machine runs in.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Each qExec result is non-zero when tests fail. Joining them by OR keeps a failure of the
    // first class even if the second passes; the value tells failure from success and is no count,
    // as 1 and 2 give 3.
    int status = 0;
    {
        // The inner scope destroys the first test object before the second is created.
        ChartsTest charts;
        status |= QTest::qExec(&charts, argc, argv);
    }
    {
        ChartDrillDownTest drillDown;
        status |= QTest::qExec(&drillDown, argc, argv);
    }
    return status;
}

#include "test_charts.moc"
