// The whole charts of the builder: pie, doughnut, radial gauge, bar and line.

#include "app/ui/widget/charts.h"

#include "charts/cartesian/cartesian_chart.h"
#include "charts/circular/circular_chart.h"
#include "charts/gauge/radial_gauge.h"
#include "support/test_case.h"

#include <QApplication>
#include <QTest>

using namespace charts;

// Lets QTest::addColumn and QFETCH carry this type in gaugeValueText. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(boxstore::Value)

namespace {

using Samples = std::vector<std::shared_ptr<ChartSampleData>>;

std::shared_ptr<ChartSampleData> slice(const QString &label, double value, const QString &color)
{
    return std::make_shared<ChartSampleData>(ChartSampleData{
        .x = boxstore::Value(label), .y = boxstore::Value(value), .pointColor = QColor(color),
        .text = label + QLatin1Char(':') + QString::number(value)});
}

DemoUsageModel pieWidget(BasicWidgetId kind)
{
    DemoUsageModel w;
    w.title = QStringLiteral("Harbour Tower - usage by system");
    w.basicWidgetId = kind;
    w.pieData = {slice("Lights", 45, "#3366CC"), slice("Sockets", 55, "#DC3912")};
    return w;
}

// Takes a boxed value instead of a double, so tests can send the gauge a whole number, a fraction
// or a text.
DemoUsageModel gaugeWidget(boxstore::Value value)
{
    DemoUsageModel w;
    w.title = QStringLiteral("Occupancy");
    w.basicWidgetId = BasicWidgetId::chart16;
    w.gauge = std::make_shared<DemoUsageGaugeModelData>(DemoUsageGaugeModelData{std::move(value)});
    return w;
}

// Builds the widget through buildChart() and hands it over as the expected class, or returns null
// when another class came back. The caller owns the result.
template <class T> std::unique_ptr<T> build(const DemoUsageModel &w, const ChartOptions &options = {})
{
    QWidget *element = buildChart(nullptr, w, {}, nullptr, QStringLiteral("chart_k"), options);
    auto *typed = qobject_cast<T *>(element);
    if (!typed) {
        // Nothing else owns the widget at this point, so it would leak if only null were returned.
        delete element;
        return nullptr;
    }
    // Without animations the frames read by the tests are the final ones, and the fixed square
    // gives the geometry checks a known space.
    typed->setAnimationsEnabled(false);
    typed->resize(420, 420);
    return std::unique_ptr<T>(typed);
}

// Leaves out labels that the axis has hidden, so a text found here is one that is really drawn.
QStringList labelTexts(const AxisGeometry &axis)
{
    QStringList texts;
    for (const auto &label : axis.labels)
        if (label.visible)
            texts << label.text;
    return texts;
}

} // namespace

class ChartKindsTest : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void pieLegendOnlyInFullScreen()
    {
        auto card = build<CircularChart>(pieWidget(BasicWidgetId::chart20));
        QVERIFY(card);
        QVERIFY(!card->legend().visible);
        // Checks the laid-out frame as well as the setting, since the two are separate results and
        // the frame is what gets drawn.
        QVERIFY(!card->frame().legend.visible);

        auto full = build<CircularChart>(pieWidget(BasicWidgetId::chart24), {.isFullScreen = true});
        const CircularFrame frame = full->frame();
        QVERIFY(frame.legend.visible);
        QCOMPARE(frame.legend.position, LegendPosition::Bottom);
        QCOMPARE(frame.legend.items.size(), size_t(2));
        // One item per line, below the circle.
        QVERIFY(frame.legend.items[1].rect.top() >= frame.legend.items[0].rect.bottom());
        // Y grows downwards, so centre plus radius is the circle's lowest point and the legend
        // must start at or under it.
        QVERIFY(frame.legend.rect.top() >= frame.circle.centre.y() + frame.circle.radius);
    }

    void pieSlicesAndLabels()
    {
        auto pie = build<CircularChart>(pieWidget(BasicWidgetId::chart21));
        const CircularSeries &series = pie->series();
        QCOMPARE(series.kind, CircularKind::Pie);
        QCOMPARE(series.radiusPercent, 80.0);
        QVERIFY(series.dataLabels.visible);
        QCOMPARE(series.dataLabels.fontSize, 8.0);
        // Labels stand outside their slices, joined by a connector, inside the chart.
        const CircularFrame frame = pie->frame();
        QCOMPARE(frame.labels.size(), size_t(2));
        for (const LabelPlacement &label : frame.labels) {
            QVERIFY(label.visible);
            QVERIFY(label.outside);
            QVERIFY(!label.connector.isEmpty());
            // Labels outside the slices take up room, so this guards against text cut off at the
            // edge of the 420 pixel square.
            QVERIFY(QRectF(pie->rect()).contains(label.rect));
        }
        QCOMPARE(series.points.size(), size_t(2));
        QCOMPARE(series.points[0].text, QStringLiteral("Lights:45"));
        QCOMPARE(series.points[1].text, QStringLiteral("Sockets:55"));
        QCOMPARE(series.points[1].color, QColor(QStringLiteral("#DC3912")));
        QVERIFY(pie->behaviors().empty()); // no tooltip
        QCOMPARE(pie->chartKey(), QStringLiteral("chart_k"));
    }

    void doughnutAlwaysShowsItsLegend()
    {
        // Built without options, thus as a card, where the pie hides its legend.
        auto doughnut = build<CircularChart>(pieWidget(BasicWidgetId::chart32));
        QVERIFY(doughnut);
        QCOMPARE(doughnut->series().kind, CircularKind::Doughnut);
        QCOMPARE(doughnut->series().innerRadiusPercent, 80.0);
        QVERIFY(!doughnut->series().dataLabels.visible);
        QVERIFY(doughnut->frame().legend.visible);
        QCOMPARE(doughnut->frame().legend.items.size(), size_t(2));
        QCOMPARE(doughnut->behaviors().size(), size_t(1)); // the tooltip
    }

    void emptyPieDataDrawsNoSlices()
    {
        DemoUsageModel w = pieWidget(BasicWidgetId::chart32);
        w.pieData.clear();
        auto doughnut = build<CircularChart>(w);
        QVERIFY(doughnut->series().points.empty());
        // With no points there is no total to share out, yet drawing must still produce an image.
        QVERIFY(!doughnut->toImage().isNull());
    }

    void gaugeLabels_data()
    {
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<QStringList>("labels");
        // Steps of 15 reach 90 and the next would be 105, past the end, so the scale's end of 100
        // gets a label of its own. Steps of 10 land on 100 exactly.
        QTest::newRow("card") << false << QStringList{"0%", "15%", "30%", "45%", "60%", "75%", "90%", "100%"};
        QTest::newRow("full screen") << true
                                     << QStringList{"0%",  "10%", "20%", "30%", "40%", "50%",
                                                    "60%", "70%", "80%", "90%", "100%"};
    }

    void gaugeLabels()
    {
        QFETCH(bool, fullScreen);
        QFETCH(QStringList, labels);
        auto gauge = build<RadialGauge>(gaugeWidget(boxstore::Value(72.5)), {.isFullScreen = fullScreen});
        QVERIFY(gauge);
        QStringList texts;
        // The labels are worked out from the axis settings alone, so nothing has to be painted.
        for (double v : labelValues(gauge->settings().axis))
            texts << axisLabelText(gauge->settings().axis, v);
        QCOMPARE(texts, labels);
    }

    void gaugeValueText_data()
    {
        QTest::addColumn<boxstore::Value>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("drawnAt");
        QTest::newRow("72.5") << boxstore::Value(72.5) << "72.5%" << 72.5;
        // A whole number is written with one decimal, while 45.25 keeps both of its own.
        QTest::newRow("whole 45") << boxstore::Value(45) << "45.0%" << 45.0;
        QTest::newRow("45.25") << boxstore::Value(45.25) << "45.25%" << 45.25;
        // Text and drawing part ways outside the scale: 130 is written as "130.0%" but drawn at
        // 100, and -5 is written as "-5.0%" but drawn at 0.
        QTest::newRow("above the scale") << boxstore::Value(130.0) << "130.0%" << 100.0;
        QTest::newRow("below the scale") << boxstore::Value(-5.0) << "-5.0%" << 0.0;
        QTest::newRow("text as sent") << boxstore::Value("72.5") << "72.5%" << 72.5;
    }

    void gaugeValueText()
    {
        QFETCH(boxstore::Value, value);
        QFETCH(QString, text);
        QFETCH(double, drawnAt);
        auto gauge = build<RadialGauge>(gaugeWidget(value));
        const RadialGaugeSettings &s = gauge->settings();
        QCOMPARE(s.annotation->text, text);
        QCOMPARE(s.annotation->angle, 90.0);
        // Needle and range are checked separately, because each holds its own value and they must
        // end at the same place.
        QCOMPARE(clampToAxis(s.axis, s.needle->value), drawnAt);
        QCOMPARE(clampToAxis(s.axis, s.range->value), drawnAt);
        QCOMPARE(s.range->animationMs, 1300);
        QCOMPARE(gauge->chartKey(), QStringLiteral("chart_k"));
    }

    void barChartLabelsEachBarAndWritesCompactValues()
    {
        DemoUsageModel w;
        w.title = QStringLiteral("Usage per tenant");
        w.basicWidgetId = BasicWidgetId::chart25;
        w.barData = {std::make_shared<ChartSampleData>(ChartSampleData{.x = "Tenant A", .y = 15000.0}),
                     std::make_shared<ChartSampleData>(ChartSampleData{.x = "Tenant B", .y = 4200.0})};
        auto bar = build<CartesianChart>(w);
        QVERIFY(bar);
        const auto &series = bar->description().series;
        QCOMPARE(series.size(), size_t(1));
        QVERIFY(series[0]->transposesChart());
        QVERIFY(series[0]->dataLabelSettings.isVisible);
        QVERIFY(!bar->description().legend.visible);
        // The value axis shortens thousands, so 15000 reads "15K". The larger bar is 15000, which
        // brings that label onto the scale.
        QVERIFY(labelTexts(bar->chartGeometry().axes[1]).contains(QStringLiteral("15K")));
    }

    // Any other count gives a chart with no series at all, not one with the lines that could be
    // matched: four descriptors draw nothing, just as two do.
    void lineChartNeedsExactlyThreeDescriptors_data()
    {
        QTest::addColumn<int>("descriptors");
        QTest::addColumn<int>("series");
        QTest::newRow("two") << 2 << 0;
        QTest::newRow("three") << 3 << 3;
        QTest::newRow("four") << 4 << 0;
    }

    void lineChartNeedsExactlyThreeDescriptors()
    {
        QFETCH(int, descriptors);
        QFETCH(int, series);
        DemoUsageModel w;
        w.basicWidgetId = BasicWidgetId::chart26;
        w.title = QStringLiteral("Hourly load");
        // Four hourly points, each carrying three values: y runs from 10 to 13, yValue is 2 and
        // y1Value is 6. Different numbers show which field a series was filled from.
        for (int h = 0; h < 4; ++h)
            w.lineData.push_back(std::make_shared<ChartSampleData>(
                ChartSampleData{.x = qint64(h), .y = 10.0 + h, .yValue = 2.0, .y1Value = 6.0}));
        for (int i = 0; i < descriptors; ++i)
            w.graphs.push_back(std::make_shared<GraphsData>(GraphsData{{}, QStringLiteral("G%1").arg(i), {}}));
        auto line = build<CartesianChart>(w);
        const auto &list = line->description().series;
        QCOMPARE(int(list.size()), series);
        // The title is set in every row, so a chart without lines still says what it is about.
        QCOMPARE(line->description().title, w.title);
        // The list is empty in the other rows, and indexing it there would read past its end.
        if (series) {
            QCOMPARE(list[0]->data.categories.at(2), QStringLiteral("2"));
            // The third series takes y1Value, hence 6 at the first hour.
            QCOMPARE(list[2]->data.y[0], 6.0);
            QCOMPARE(list[1]->color, QColor(QStringLiteral("#DC3912")));
            QVERIFY(list[0]->markerSettings.isVisible);
        }
    }

    void lineLegendOnlyInFullScreen()
    {
        DemoUsageModel w;
        w.basicWidgetId = BasicWidgetId::chart26;
        // The widget has neither points nor descriptors, so the legend setting depends on the mode
        // alone and not on there being lines to name.
        QVERIFY(!build<CartesianChart>(w)->description().legend.visible);
        QVERIFY(build<CartesianChart>(w, {.isFullScreen = true})->description().legend.visible);
    }
};

QTEST_MAIN(ChartKindsTest)
#include "test_chart_kinds.moc"
