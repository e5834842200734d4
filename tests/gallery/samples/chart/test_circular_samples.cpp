/*
 * Opens circular chart samples by their gallery key and checks the chart each one builds: its
 * points, its laid-out frame, its pixels and what a tap or a tooltip does. A test usually goes
 * from openSample to sampleChart, then reads the frame or taps at a point that the helpers at the
 * top work out from the same frame. The view is kept in a local while the chart is in use, since
 * the chart is reached through it. Geometry is read again after a tap, because tapping can move,
 * hide or explode slices. The default locale and the random generator are shared by the whole
 * process, so tests that depend on them set them first, and cleanup puts the locale back.
 */
#include "charts/circular/circular_chart.h"
#include "charts/core/chart_palette.h"
#include "charts/core/tooltip_behavior.h"
#include "gallery/samples/chart/circular_charts/localization.h"
#include "gallery/samples/gallery_sample_harness.h"
#include "gallery/samples/sample_random.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QtTest>

#include <numeric>

using namespace charts;

namespace {

// A point well inside the slice or bar.
QPointF sliceCentre(const CircularChart &chart, int index)
{
    // The geometry is read at the moment of the call, so the point is right for the present layout
    // and goes stale once a tap changes it.
    const SliceGeometry s = chart.frame().circle.slices.at(index);
    // A ring is hit in the middle of its band, a solid pie at 60% of its radius: radii 50 and 100
    // give 75, while 0 and 100 give 60. Half the radius sum would also do for a pie, but lies
    // nearer the tip, where the slices crowd together.
    const double r = s.innerRadius > 0 ? (s.innerRadius + s.outerRadius) / 2 : s.outerRadius * 0.6;
    // A sweep beyond a full turn counts as 360 degrees here. A bar of 630 degrees is therefore hit
    // 180 degrees past its start, not 315.
    return pointOnCircle(s.centre, r, s.startAngle + std::min(s.sweep, 360.0) / 2);
}

// Adds up the sweeps the layout gave out. A point hidden through the legend stays in the list with
// a sweep of 0, so it adds nothing. Radial bars each have a track of their own, so their sum can
// pass 360.
double visibleSweep(const CircularChart &chart)
{
    double sweep = 0;
    for (const SliceGeometry &s : chart.frame().circle.slices)
        sweep += s.sweep;
    return sweep;
}

// Collects the texts in the order of the frame's labels, leaving out those the layout marked as
// not visible. Tests can therefore compare the whole list, or its first and last entry, with what
// a user sees.
QStringList labelTexts(const CircularChart &chart)
{
    QStringList texts;
    for (const LabelPlacement &label : chart.frame().labels) {
        if (label.visible)
            texts << label.text;
    }
    return texts;
}

} // namespace

class TestCircularSamples : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // Qt Test runs this after each slot and after each data row, also when a check has failed. A
    // failing QVERIFY returns from the slot at once, so a reset at the end of a slot could be
    // skipped.
    void cleanup()
    {
        // Some tests switch the default locale to American English. Left in place, it would change
        // how numbers are written in the tests that follow.
        QLocale::setDefault(QLocale::c());
        TestCase::cleanup();
    }

    void eachKeyOpensItsChart_data()
    {
        // One row for each sample: the key that opens it, the class name of its view, then what
        // its chart must hold. The kind is stored as an int, and the test casts the chart's own
        // enum in the same way before comparing.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("viewClass");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("legend");
        QTest::addColumn<bool>("tooltip");
        const int pie = int(CircularKind::Pie), ring = int(CircularKind::Doughnut),
                  bar = int(CircularKind::RadialBar);
        QTest::newRow("chart_with_legend") << "chart_with_legend"
                                           << "LegendDefault" << ring << 9 << true << true;
        QTest::newRow("legend_with_various_options") << "legend_with_various_options"
                                                     << "LegendOptions" << pie << 6 << true << true;
        QTest::newRow("circular_floating_legend") << "circular_floating_legend"
                                                  << "CircularFloatingLegend" << pie << 6 << false << true;
        QTest::newRow("circular_selection") << "circular_selection"
                                            << "CircularSelection" << pie << 5 << false << false;
        QTest::newRow("circular_dynamic_selection")
            << "circular_dynamic_selection"
            << "DynamicCircularSelection" << pie << 7 << false << false;
        QTest::newRow("circular_localization") << "circular_localization"
                                               << "LocalizationCircularChart" << pie << 6 << true << true;
        QTest::newRow("pie_tooltip_position") << "pie_tooltip_position"
                                              << "PieTooltipPosition" << pie << 7 << false << true;
        QTest::newRow("export_circular_chart") << "export_circular_chart"
                                               << "ExportCircular" << ring << 5 << false << true;
        QTest::newRow("default_pie_chart") << "default_pie_chart"
                                           << "PieDefault" << pie << 4 << false << false;
        // The points are counted after grouping: the five are four named sources and the merged
        // "Others".
        QTest::newRow("pie_with_grouping") << "pie_with_grouping"
                                           << "PieGrouping" << pie << 5 << false << true;
        QTest::newRow("pie_with_data_labels") << "pie_with_data_labels"
                                              << "PieDataLabels" << pie << 7 << false << true;
        QTest::newRow("pie_with_smart_data_labels") << "pie_with_smart_data_labels"
                                                    << "PieSmartDataLabels" << pie << 19 << false << true;
        QTest::newRow("pie_with_various_radius") << "pie_with_various_radius"
                                                 << "PieRadius" << pie << 7 << false << true;
        QTest::newRow("semi_pie_chart") << "semi_pie_chart"
                                        << "SemiPieChart" << pie << 5 << false << true;
        QTest::newRow("pie_with_gradient") << "pie_with_gradient"
                                           << "PieGradient" << pie << 4 << false << false;
        QTest::newRow("pie_point_render_mode") << "pie_point_render_mode"
                                               << "PiePointRenderMode" << pie << 5 << false << false;
        QTest::newRow("default_doughnut_chart") << "default_doughnut_chart"
                                                << "DoughnutDefault" << ring << 6 << false << true;
        // Two slices are enough here; the disc and the text in the middle are annotations and do
        // not count as points.
        QTest::newRow("doughnut_with_center_elevation") << "doughnut_with_center_elevation"
                                                        << "DoughnutElevation" << ring << 2 << false << false;
        QTest::newRow("doughnut_with_color_mapping") << "doughnut_with_color_mapping"
                                                     << "DoughnutCustomization" << ring << 6 << false << true;
        QTest::newRow("doughnut_with_rounded_corners") << "doughnut_with_rounded_corners"
                                                       << "DoughnutRounded" << ring << 6 << false << false;
        QTest::newRow("semi_doughnut_chart") << "semi_doughnut_chart"
                                             << "SemiDoughnutChart" << ring << 4 << false << true;
        QTest::newRow("doughnut_with_gradient") << "doughnut_with_gradient"
                                                << "DoughnutGradient" << ring << 4 << false << false;
        QTest::newRow("customized_radialbar_chart") << "customized_radialbar_chart"
                                                    << "RadialBarCustomized" << bar << 4 << true << true;
        QTest::newRow("default_radialbar_chart") << "default_radialbar_chart"
                                                 << "RadialBarDefault" << bar << 4 << false << true;
        QTest::newRow("radialbar_with_legend") << "radialbar_with_legend"
                                               << "RadialBarAngle" << bar << 3 << true << true;
        QTest::newRow("radialbar_with_gradient") << "radialbar_with_gradient"
                                                 << "RadialBarGradient" << bar << 3 << false << true;
        QTest::newRow("overfilled_radialbar") << "overfilled_radialbar"
                                              << "OverfilledRadialBar" << bar << 3 << false << true;
    }
    void eachKeyOpensItsChart()
    {
        QFETCH(QString, key);
        QFETCH(QString, viewClass);
        QFETCH(int, kind);
        QFETCH(int, points);
        QFETCH(bool, legend);
        QFETCH(bool, tooltip);
        const auto view = openSample(key);
        QVERIFY(view);
        // metaObject() is virtual, so this is the name of the class really built behind the key,
        // not of the SampleView the pointer is declared with.
        QCOMPARE(QString::fromLatin1(view->metaObject()->className()), viewClass);
        // A sample can open and still report a failure, so the message is checked apart from the
        // view.
        QVERIFY(view->failureMessage().isEmpty());
        auto *chart = sampleChart<CircularChart>(*view);
        // Stops the row here when the view holds no circular chart; the lines below dereference
        // the pointer.
        QVERIFY(chart);
        QCOMPARE(int(chart->series().kind), kind);
        QCOMPARE(int(chart->points().size()), points);
        QCOMPARE(chart->legend().visible, legend);
        // The pointer is turned into a bool, so the row states whether the chart has a tooltip at
        // all, not how it is set up.
        QCOMPARE(bool(tooltipOf(*chart)), tooltip);
        // The value is ARGB: opaque, with red 4B, green 87 and blue B9. The u suffix makes it
        // unsigned like QRgb, as QCOMPARE wants both sides to have the same type.
        QCOMPARE(chart->seriesPalette().first().rgba(), 0xFF4B87B9u);
        QCOMPARE(chart->chartMargins(), QMarginsF(10, 10, 10, 10));
        // Just "more than nothing", because the right total differs by sample: 360 for a full pie,
        // 180 for a half one, and any sum for radial bars.
        QCOMPARE(visibleSweep(*chart) > 0, true);
    }

    void groupingMergesTheSmallValues()
    {
        const auto view = openSample(QStringLiteral("pie_with_grouping"));
        auto *chart = sampleChart<CircularChart>(*view);
        QVERIFY(chart);
        QStringList names;
        for (const CircularPoint &point : chart->points())
            names << point.x;
        // The order matters as well as the names: the merged point comes last. The line breaks
        // belong to the names.
        QCOMPARE(names, (QStringList{"Coal", "Large\nHydro", "Wind\nPower", "Solar\nPower", "Others"}));
        // The merged value is a sum of doubles, so it is compared in tenths: 13.1 times 10 rounds
        // to 131, and a tiny error in the sum does not matter.
        QCOMPARE(qRound(chart->points().back().y * 10), 131);
        // The merged point has to be labelled like the others, so its text is looked for among the
        // visible labels.
        QVERIFY(labelTexts(*chart).contains(QStringLiteral("Others")));
    }

    void zeroValuesGetNoLabel()
    {
        const auto view = openSample(QStringLiteral("pie_with_data_labels"));
        auto *chart = sampleChart<CircularChart>(*view);
        QVERIFY(chart);
        const QStringList texts = labelTexts(*chart);
        // The chart has seven points and two of them must go unlabelled, which leaves five. The
        // count also catches a label lost by another point, which the two name checks below would
        // miss.
        QCOMPARE(texts.size(), 5);
        QVERIFY(!texts.contains(QStringLiteral("Loan due")));
        QVERIFY(!texts.contains(QStringLiteral("Movies")));
        QCOMPARE(chart->series().dataLabels.connector, ConnectorType::Curve);
        QCOMPARE(chart->series().dataLabels.collision, LabelCollision::None);
    }

    void smartLabelsReadNameAndValue()
    {
        // Nineteen labels need room, so this sample is opened in a window of a stated size; the
        // overlap check depends on the layout that results.
        const auto view = openSample(QStringLiteral("pie_with_smart_data_labels"), {700, 600});
        auto *chart = sampleChart<CircularChart>(*view);
        QVERIFY(chart);
        // A copy of the labels, so that all the comparisons below look at one and the same layout.
        const auto labels = chart->frame().labels;
        // The first and last labels are those of the first and last points, and they show the
        // "name: value" form.
        QCOMPARE(labels.front().text, QStringLiteral("USA: 46"));
        QCOMPARE(labels.back().text, QStringLiteral("New Zealand: 4"));
        // Shifted apart: no two labels drawn over each other.
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                QVERIFY(
                    !(labels[i].visible && labels[j].visible && labels[i].rect.intersects(labels[j].rect)));
        // The tooltip has no header line.
        TooltipBehavior *tooltip = tooltipOf(*chart);
        // The tooltip must really open first. Without this check an empty header could simply mean
        // that nothing was shown.
        QVERIFY(tooltip->showAt(*chart, sliceCentre(*chart, 0)));
        QVERIFY(tooltip->shownHeader().isEmpty());
    }

    void paleSlicesHaveNoOutline()
    {
        // The point border is transparent: a slice as pale as the page keeps no edge of
        // its own (the cream and light grey of the gallery's palette).
        const auto view = openSample(QStringLiteral("pie_with_smart_data_labels"), {700, 600});
        auto *chart = sampleChart<CircularChart>(*view);
        // The picture is drawn once and probed for all the slices, so the fills and the edges come
        // from the same drawing.
        const QImage drawn = renderedChart(*chart);
        int pale = 0;
        for (const SliceGeometry &s : chart->frame().circle.slices) {
            // The fill is taken from the picture itself, in the middle of the slice, so it is the
            // colour as drawn, whatever shading or palette produced it.
            const QColor fill = drawn.pixelColor(sliceCentre(*chart, s.index).toPoint());
            // An invalid colour means that this fill stands out from white well enough. Such
            // slices are skipped, and the edge test runs on the pale ones alone.
            if (!faintFillOutline(fill, Qt::white).isValid())
                continue;
            ++pale;
            int darker = 0;
            // Along the outer edge, clear of the connector at the slice's middle.
            for (double f = 0.1; f <= 0.4; f += 0.02) {
                // Two depths are probed at each angle, half a pixel and one pixel inside the rim,
                // since a thin line may land on either after rounding to whole pixels.
                for (double inside : {0.5, 1.0}) {
                    const QPoint at =
                        pointOnCircle(s.centre, s.outerRadius - inside, s.startAngle + s.sweep * f).toPoint();
                    const int lightness = drawn.pixelColor(at).lightness();
                    // The margin of 25 lets the smoothing of the edge pass. With a fill of
                    // lightness 240, a pixel counts as darker below 215, which a drawn outline
                    // would reach.
                    darker += lightness < std::min(fill.lightness(), 255) - 25 ? 1 : 0;
                }
            }
            QVERIFY2(darker == 0,
                     qPrintable(
                         QStringLiteral("slice %1: %2 darker pixels on its edge").arg(s.index).arg(darker)));
        }
        // Without this count the test would also pass if no slice had been found pale and no edge
        // had been looked at.
        QCOMPARE(pale, 3); // Italy, Australia and New Zealand
    }

    void explodeMovesOnTap()
    {
        const auto view = openSample(QStringLiteral("default_pie_chart"));
        auto *chart = sampleChart<CircularChart>(*view);
        QVERIFY(chart);
        // The sample opens with its first slice already pulled out, so the tap has something to
        // replace.
        QCOMPARE(chart->explodedPoints(), std::set<int>{0});
        // Slice 2 is still in its place when the point is worked out, so the tap lands on it;
        // afterwards its own centre has moved.
        tapChart(*chart, sliceCentre(*chart, 2));
        // The set holds the new slice alone: exploding one puts the other back.
        QCOMPARE(chart->explodedPoints(), std::set<int>{2});
        // The set is the chart's state, the frame its layout. Both are checked, so a state that
        // changed without a new layout would be noticed.
        QVERIFY(chart->frame().circle.slices[2].exploded);
        QVERIFY(!chart->frame().circle.slices[0].exploded);
    }

    void doughnutExplodesOnlyOnTap()
    {
        const auto view = openSample(QStringLiteral("default_doughnut_chart"));
        auto *chart = sampleChart<CircularChart>(*view);
        QVERIFY(chart);
        // Unlike the default pie, this chart starts with no slice pulled out.
        QVERIFY(chart->explodedPoints().empty());
        tapChart(*chart, sliceCentre(*chart, 1));
        QCOMPARE(chart->explodedPoints(), std::set<int>{1});
        // One tap does both things: it explodes the slice and opens the tooltip, and neither may
        // swallow the tap from the other.
        QVERIFY(tooltipOf(*chart)->isShown());
    }

    void semiCirclesRunFrom270To90_data()
    {
        QTest::addColumn<QString>("key");
        // The height of the circle's centre as a share of the plot area. With a top of 50 and a
        // height of 400, 0.6 puts it at y = 290.
        QTest::addColumn<double>("centreY");
        QTest::newRow("semi pie") << "semi_pie_chart" << 0.6;
        QTest::newRow("semi doughnut") << "semi_doughnut_chart" << 0.65;
    }
    void semiCirclesRunFrom270To90()
    {
        QFETCH(QString, key);
        QFETCH(double, centreY);
        const auto view = openSample(key);
        auto *chart = sampleChart<CircularChart>(*view);
        QVERIFY(chart);
        // The arc runs from 270 through 0 to 90, so the end is smaller than the start and a turn
        // has to be added: 90 - 270 + 360 = 180. A plain difference would give -180.
        QCOMPARE(chart->series().startAngle, 270.0);
        QCOMPARE(chart->series().endAngle, 90.0);
        const CircularFrame f = chart->frame();
        QCOMPARE(f.circle.totalSweep, 180.0);
        // The total is a sum of several rounded sweeps, so it gets a tolerance of its own in place
        // of the much tighter one of QCOMPARE.
        QVERIFY(std::abs(visibleSweep(*chart) - 180.0) < 1e-6);
        // Half a pixel is allowed for rounding. The centre moves down so that the half circle,
        // which has nothing below it, can use the height.
        QVERIFY(std::abs(f.circle.centre.y() - (f.plotArea.top() + centreY * f.plotArea.height())) < 0.5);
        QVERIFY(std::abs(f.circle.centre.x() - f.plotArea.center().x()) < 0.5);
    }

    void legendToggleRefillsTheRing()
    {
        const auto view = openSample(QStringLiteral("chart_with_legend"));
        auto *chart = sampleChart<CircularChart>(*view);
        QVERIFY(chart);
        // A copy, because the tap below changes the chart and with it the frame.
        const auto items = chart->frame().legend.items;
        QCOMPARE(int(items.size()), 9);
        QCOMPARE(items.front().entry.text, QStringLiteral("Coal"));
        QCOMPARE(chart->legend().overflowMode, LegendOverflowMode::Wrap);
        // The place of the entry is kept for both taps. The second one works because the entry of
        // a hidden point stays in the legend at the same spot.
        const QPointF coal = items.front().rect.center();
        tapChart(*chart, coal);
        QVERIFY(!chart->isPointVisible(0));
        // A hidden point keeps its entry with an empty sweep. Slice indexes therefore go on
        // matching point indexes, which the tap and label code relies on.
        QCOMPARE(chart->frame().circle.slices[0].sweep, 0.0);
        // The other eight points share out the freed angle, so the ring is still closed.
        QVERIFY(std::abs(visibleSweep(*chart) - 360.0) < 1e-6);
        tapChart(*chart, coal);
        QVERIFY(chart->isPointVisible(0));
    }

    void selectionDimsTheOthers()
    {
        const auto view = openSample(QStringLiteral("circular_selection"));
        auto *chart = sampleChart<CircularChart>(*view);
        QVERIFY(chart);
        const SelectionSettings &settings = chart->selection();
        // Reads the selected points anew on each call, so the same helper serves before and after
        // each tap.
        auto opacity = [&](int index) { return selectionOpacity(chart->selectedPoints(), index, settings); };
        tapChart(*chart, sliceCentre(*chart, 1));
        QCOMPARE(chart->selectedPoints(), std::set<int>{1});
        QCOMPARE(opacity(1), 1.0);
        // Names the four unselected points of the five; each is drawn at half strength.
        for (int other : {0, 2, 3, 4})
            QCOMPARE(opacity(other), 0.5);
        // Selecting another slice replaces the first choice; the set does not grow to two.
        tapChart(*chart, sliceCentre(*chart, 3));
        QCOMPARE(chart->selectedPoints(), std::set<int>{3});
        // A second tap on the selected slice clears the selection.
        tapChart(*chart, sliceCentre(*chart, 3));
        QVERIFY(chart->selectedPoints().empty());
        // With nothing selected no point is dimmed. If an empty set were treated like "not among
        // the selected", the whole chart would turn pale here.
        QCOMPARE(opacity(0), 1.0);
        QCOMPARE(labelTexts(*chart).first(), QStringLiteral("CHN : 54M"));
    }

    void tooltipStaysTwoSeconds()
    {
        const auto view = openSample(QStringLiteral("pie_tooltip_position"));
        auto *chart = sampleChart<CircularChart>(*view);
        QVERIFY(chart);
        TooltipBehavior *tooltip = tooltipOf(*chart);
        // In milliseconds. The waits below are chosen around this value and have to change with
        // it.
        QCOMPARE(tooltip->duration, 2000);
        // The slices grow in radius, the largest last.
        const auto slices = chart->frame().circle.slices;
        QVERIFY(slices.front().outerRadius < slices.back().outerRadius);
        // The last slice reaches 95.6% of the circle's radius: with a radius of 200 it ends at
        // 191.2.
        QCOMPARE(slices.back().outerRadius, chart->frame().circle.radius * 0.956);
        QVERIFY(tooltip->showAt(*chart, sliceCentre(*chart, 6)));
        // Well short of the 2000 ms, so that a slow machine still finds the tooltip open.
        QTest::qWait(1200);
        QVERIFY(tooltip->isShown());
        // About 800 ms are left by now. The check is repeated while events run and gives up after
        // 3000 ms, so it ends soon after the tooltip closes.
        QTRY_VERIFY_WITH_TIMEOUT(!tooltip->isShown(), 3000);
    }

    void tooltipTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("point");
        QTest::addColumn<QString>("text");
        QTest::newRow("literal m") << "default_radialbar_chart" << 0 << "David : 10m";
        QTest::newRow("gradient literal m") << "radialbar_with_gradient" << 2 << "Jack : 12m";
        // The comma between the digits comes from the American locale that the test sets; the C
        // locale would not group them.
        QTest::newRow("grouped digits") << "pie_with_various_radius" << 0 << "Argentina : 505,370";
        QTest::newRow("compact currency") << "overfilled_radialbar" << 0 << "Low : $3.5K";
        QTest::newRow("percent format") << "semi_pie_chart" << 3 << "Cambodia : 77%";
        QTest::newRow("name only") << "radialbar_with_legend" << 1 << "Exercise 43%\n13/30 MIN";
        // The expected text is in storage order: value, colon, name, percent sign. On screen the
        // Arabic part runs from right to left.
        QTest::newRow("percent appended") << "circular_localization" << 0 << "55 : الكلور%";
    }
    void tooltipTexts()
    {
        QFETCH(QString, key);
        QFETCH(int, point);
        QFETCH(QString, text);
        // Set before the sample is opened, so that formats made while it is being built already
        // follow this locale. cleanup puts the C locale back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const auto view = openSample(key);
        auto *chart = sampleChart<CircularChart>(*view);
        QVERIFY(chart);
        TooltipBehavior *tooltip = tooltipOf(*chart);
        // The point has to lie on the slice, or there would be no text to compare; that is why
        // each row gives a point index and no coordinates.
        QVERIFY(tooltip->showAt(*chart, sliceCentre(*chart, point)));
        QCOMPARE(tooltip->shownText(), text);
    }

    // The C locale has no currency sign: the sample writes its amounts as
    // American English then, not "3.5K".
    void compactCurrencyUnderTheCLocale()
    {
        // cleanup leaves the C locale behind too, but the test depends on it and so does not rely
        // on what ran before.
        QLocale::setDefault(QLocale::c());
        const auto view = openSample(QStringLiteral("overfilled_radialbar"));
        auto *chart = sampleChart<CircularChart>(*view);
        QVERIFY(chart);
        TooltipBehavior *tooltip = tooltipOf(*chart);
        QVERIFY(tooltip->showAt(*chart, sliceCentre(*chart, 0)));
        // The text is taken while the C locale is still in force; the switch below comes too late
        // to affect it.
        const QString text = tooltip->shownText();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(text, QStringLiteral("Low : $3.5K"));
    }

    void overfilledBarsRunPastTheTurn()
    {
        const auto view = openSample(QStringLiteral("overfilled_radialbar"));
        auto *chart = sampleChart<CircularChart>(*view);
        QVERIFY(chart);
        QCOMPARE(*chart->series().maximumValue, 6000.0);
        const auto slices = chart->frame().circle.slices;
        // The three bars come to 210, 432 and 630 degrees. The last two pass 360 and must not be
        // cut there, since the layout keeps the true sweep and the overlap is a matter of drawing.
        QCOMPARE(slices[0].sweep, 360.0 * 3500 / 6000);
        QCOMPARE(slices[1].sweep, 360.0 * 7200 / 6000);
        QCOMPARE(slices[2].sweep, 360.0 * 10500 / 6000);
        // All three labels stay visible, also those of the bars that overlap their own start.
        QCOMPARE(labelTexts(*chart), (QStringList{"Low", "Average", "High"}));
    }

    // The centre text reads "Goal -" right to left too: an English text keeps its
    // own direction, the dash after the word, whatever the chart's.
    void overfilledCentreTextKeepsItsOrderRightToLeft()
    {
        // Indexed by the bool below: 0 is left to right, 1 is right to left.
        QImage centres[2];
        for (const bool rightToLeft : {false, true}) {
            const auto view = openSample(QStringLiteral("overfilled_radialbar"), {520, 520},
                                         rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
            auto *chart = sampleChart<CircularChart>(*view);
            QVERIFY(chart);
            // Makes sure the direction reached the chart. Otherwise both pictures would be the
            // same for the wrong reason.
            QCOMPARE(chart->isRightToLeft(), rightToLeft);
            // Each direction uses the centre of its own layout, so a circle moved by the mirrored
            // layout does not spoil the comparison.
            const QPoint centre = chart->frame().circle.centre.toPoint();
            const QImage image = renderedChart(*chart);
            QVERIFY(testsupport::shootImage(image, rightToLeft ? QStringLiteral("overfilled_radialbar_rtl")
                                                               : QStringLiteral("overfilled_radialbar_ltr")));
            // Cuts out 120 by 60 pixels around the centre, which holds the text and leaves out the
            // rest of the chart, where the two directions may differ.
            centres[rightToLeft] = image.copy(QRect(centre - QPoint(60, 30), QSize(120, 60)));
        }
        // Counts dark pixels in the left-to-right cut. Two blank cuts would be equal as well, so
        // there must be some text; the comparison below then carries this over to the other cut.
        int ink = 0;
        for (int y = 0; y < centres[0].height(); ++y) {
            for (int x = 0; x < centres[0].width(); ++x)
                ink += qGray(centres[0].pixel(x, y)) < 128 ? 1 : 0;
        }
        QVERIFY2(ink > 50, qPrintable(QString::number(ink)));
        // Compares the contents pixel by pixel, so even a dash on the other side of the word is
        // enough to fail.
        QVERIFY(centres[0] == centres[1]);
    }

    void customLegendDrawsFourRingCharts()
    {
        const auto view = openSample(QStringLiteral("customized_radialbar_chart"), {700, 600});
        auto *chart = sampleChart<CircularChart>(*view);
        QVERIFY(chart);
        // The template is something callable; as a bool it says whether one has been set.
        QVERIFY(bool(chart->legend().itemTemplate));
        // The chart lays out the legend with this size for each item, so it is checked together
        // with the template.
        QCOMPARE(chart->legend().itemTemplateSize, QSizeF(150, 60));
        const auto items = chart->frame().legend.items;
        QCOMPARE(int(items.size()), 4);
        // Each item is painted: its ring in the point's colour lands in the item's box.
        const QImage image = chart->toImage(1.0);
        for (const LegendItemGeometry &item : items) {
            bool found = false;
            // The legend entry carries the index of its point, which leads to the colour its ring
            // must have.
            const QColor color = chart->points()[item.entry.index].color;
            // Looks through the 65 columns at the left of the item, and both loops stop at the
            // first hit. The colour must match exactly, so a smoothed edge pixel does not count
            // and some of the ring has to be fully covered.
            for (int x = int(item.rect.left()); x < int(item.rect.left()) + 65 && !found; ++x)
                for (int y = int(item.rect.top()); y < int(item.rect.bottom()) && !found; ++y)
                    found = image.pixelColor(x, y).rgb() == color.rgb();
            QVERIFY2(found, qPrintable(item.entry.text));
        }
    }

    void radialLegendShowsLabelsWithTheirSpaces()
    {
        const auto view = openSample(QStringLiteral("radialbar_with_legend"));
        auto *chart = sampleChart<CircularChart>(*view);
        QVERIFY(chart);
        // The two spaces at the end of each name are part of the text and must survive; a trimmed
        // label would fail here.
        QCOMPARE(labelTexts(*chart), (QStringList{"Move  ", "Exercise  ", "Stand  "}));
        QCOMPARE(chart->legend().iconSize, QSizeF(20, 20));
        // Tapping the second legend entry hides the second bar, which keeps its index and loses
        // its sweep, just as a ring slice does.
        tapChart(*chart, chart->frame().legend.items.at(1).rect.center());
        QVERIFY(!chart->isPointVisible(1));
        QCOMPARE(chart->frame().circle.slices[1].sweep, 0.0);
    }

    void elevationDiscStandsOverTheRingWithItsShadow_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void elevationDiscStandsOverTheRingWithItsShadow()
    {
        QFETCH(bool, dark);
        const auto view = openSample(QStringLiteral("doughnut_with_center_elevation"));
        auto *chart = sampleChart<CircularChart>(*view);
        QVERIFY(chart);
        // The theme is changed on the open chart, before the frame and the picture are taken, so
        // both belong to the theme under test.
        chart->setTheme(dark ? ChartTheme::dark() : ChartTheme::light());
        const auto &annotations = chart->circularAnnotations();
        QCOMPARE(int(annotations.size()), 2);
        const CircularFrame f = chart->frame();
        // The first annotation is the disc. Its box is worked out from the same centre, radius and
        // plot area that the ring uses, so the two can be compared directly.
        const QRectF disc = annotations[0].boxIn(f.circle.centre, f.circle.radius, f.plotArea);
        const double discRadius = disc.width() / 2;
        const SliceGeometry &ring = f.circle.slices[0];
        // Wider than the hole, narrower than the ring.
        QVERIFY(discRadius > ring.innerRadius);
        QVERIFY(discRadius < ring.outerRadius);
        const QImage image = chart->toImage(1.0);
        // Reads the pixel at a distance and an angle from the centre. This works because the
        // picture is made at scale 1, where layout coordinates are pixel coordinates.
        const auto at = [&](double radius, double angle) {
            return image.pixelColor(pointOnCircle(f.circle.centre, radius, angle).toPoint());
        };
        // The disc covers the ring's inner edge.
        QCOMPARE(at((ring.innerRadius + discRadius) / 2, 90).rgb(), QColor::fromRgba(0xFFE6E6E6).rgb());
        // Its shadow falls on the ring below it (the cyan slice) and beside it on the
        // grey slice of the disc's own colour, which so keeps its edge.
        const QColor belowOnCyan = at(discRadius + 3, 180);
        // The plain cyan has green 220 and blue 252. Three pixels outside the disc both must have
        // dropped, below 200 and 232, so a slight rounding difference does not pass for a shadow.
        QVERIFY2(belowOnCyan.green() < 0xDC - 20 && belowOnCyan.blue() < 0xFC - 20,
                 qPrintable(belowOnCyan.name()));
        const QColor besideOnGrey = at(discRadius + 2, 270);
        // The plain grey is 230 and must be below 215 here. The limit is smaller than on the cyan,
        // but still more than smoothing alone would explain on two equal greys.
        QVERIFY2(qGray(besideOnGrey.rgb()) < 0xE6 - 15, qPrintable(besideOnGrey.name()));
        // Further out the ring shows its own colours.
        QCOMPARE(at(ring.outerRadius - 4, 180).rgb(), QColor::fromRgba(0xFF00DCFC).rgb());
        // The same two directions near the rim show the plain fills, so the darkening further in
        // belongs to the disc and not to the slices.
        QCOMPARE(at(ring.outerRadius - 4, 270).rgb(), QColor::fromRgba(0xFFE6E6E6).rgb());
    }

    void colourMappingDrawsFromTheSeededGenerator()
    {
        // Each call opens the sample anew and closes it on return. The colours are copied out as
        // plain values, because the points go with the chart.
        auto colours = [] {
            const auto view = openSample(QStringLiteral("doughnut_with_color_mapping"));
            std::vector<QRgb> out;
            for (const CircularPoint &point : sampleChart<CircularChart>(*view)->points())
                out.push_back(point.color.rgb());
            return out;
        };
        // The generator is shared by the process, so the sequence has to be started at a known
        // place before the first showing.
        SampleRandom::seed(7);
        const auto first = colours();
        const auto second = colours(); // each showing draws anew
        SampleRandom::seed(7);
        // The same seed must give the same colours again, which is what makes pictures of this
        // sample repeatable.
        QCOMPARE(colours(), first);
        // Guards the check above: fixed colours would pass it too, but would also make the second
        // showing equal to the first.
        QVERIFY(first != second);
    }

    void localizationShowsArabicRightToLeft()
    {
        const auto view = openSample(QStringLiteral("circular_localization"));
        auto *chart = sampleChart<CircularChart>(*view);
        QVERIFY(chart);
        QCOMPARE(chart->title(), QStringLiteral("تكوين مياه المحيطات"));
        QCOMPARE(chart->points().front().x, QStringLiteral("الكلور"));
        QVERIFY(chart->isRightToLeft());
        // The number format is Arabic, yet the labels below are expected with the digits 0 to 9.
        QCOMPARE(chart->numberFormat().locale().language(), QLocale::Arabic);
        QCOMPARE(labelTexts(*chart).first(), QStringLiteral("55%"));
        QCOMPARE(labelTexts(*chart).last(), QStringLiteral("1.4%"));
        QCOMPARE(chart->legend().overflowMode, LegendOverflowMode::Wrap);
    }

    void localizationData_data()
    {
        // These rows test the lookup of the texts alone; no sample is opened.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("first");
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates)
                               << "Composition of ocean water"
                               << "Chlorine";
        QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << "Composition de l'eau de mer"
                               << "Chlore";
        QTest::newRow("zh_CN") << QLocale(QLocale::Chinese, QLocale::China) << "海水的组成"
                               << "氯";
        QTest::newRow("es_ES") << QLocale(QLocale::Spanish, QLocale::Spain)
                               << "Composición del agua del océano"
                               << "Cloro";
        // Any other locale: the English texts.
        QTest::newRow("de_DE falls back")
            << QLocale(QLocale::German, QLocale::Germany) << "Composition of ocean water"
            << "Chlorine";
        // The language alone is not enough: French is known for France, but with Canada the
        // English texts are used.
        QTest::newRow("fr_CA falls back")
            << QLocale(QLocale::French, QLocale::Canada) << "Composition of ocean water"
            << "Chlorine";
    }
    void localizationData()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, title);
        QFETCH(QString, first);
        const CircularLocalizationData data = circularLocalizationData(locale);
        QCOMPARE(data.title, title);
        QCOMPARE(int(data.points.size()), 6);
        QCOMPARE(data.points.front().x, first);
        // The third point is checked in each language: its number and its label text stay the same
        // whichever title and names are chosen.
        QCOMPARE(data.points[2].y, 7.7);
        QCOMPARE(data.points[2].text, QStringLiteral("7.7%"));
    }

    void gradientsBeginAtTheTop_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("pie") << "pie_with_gradient";
        QTest::newRow("doughnut") << "doughnut_with_gradient";
        QTest::newRow("radial bar") << "radialbar_with_gradient";
    }
    void gradientsBeginAtTheTop()
    {
        QFETCH(QString, key);
        const auto view = openSample(key);
        auto *chart = sampleChart<CircularChart>(*view);
        QVERIFY(chart);
        QVERIFY(bool(chart->series().shader));
        // The shader is called directly with a made-up square, so the expected centre is simply
        // (100, 100) and does not depend on a layout.
        const QBrush brush = chart->series().shader(QRectF(0, 0, 200, 200));
        // Has to come before the cast: a brush without a gradient returns a null pointer, and
        // another kind of gradient must not be read as a conical one.
        QCOMPARE(brush.style(), Qt::ConicalGradientPattern);
        // The pointer leads into the brush, so the brush is kept in a local until the last check.
        const auto *gradient = static_cast<const QConicalGradient *>(brush.gradient());
        QCOMPARE(gradient->center(), QPointF(100, 100));
        // Qt turns counter-clockwise from three o'clock: twelve o'clock is 90 degrees.
        QCOMPARE(gradient->angle(), 90.0);
    }
};

// Provides main() with the application object the widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestCircularSamples)
#include "test_circular_samples.moc"
