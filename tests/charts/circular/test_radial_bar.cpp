/*
 * Checks radial bars, where each point gets a ring of its own and its value decides how far the
 * bar runs round. The layout tests call layoutRadialBars on a fixed square plot and compare sweeps
 * and radii with worked numbers. The others build a CircularChart and go through its frame to
 * labels, tooltip, hit test and painted annotation. All of them take their series from
 * radialSeries, so they share the same radius, hole and gap percentages.
 */
#include "charts/circular/circular_chart.h"
#include "charts/core/tooltip_behavior.h"
#include "support/test_case.h"

#include <QPainter>
#include <QTest>

using namespace charts;

namespace {

// A maximum without a value lets the largest value take the full turn. The gap is a share of one
// bar's track, so a bar fills the other 90 % of it. Points are named P0, P1 and so on.
CircularSeries radialSeries(std::vector<double> values, std::optional<double> maximum)
{
    CircularSeries series;
    series.kind = CircularKind::RadialBar;
    series.maximumValue = maximum;
    series.radiusPercent = 90;
    series.innerRadiusPercent = 50;
    series.gapPercent = 10;
    for (size_t i = 0; i < values.size(); ++i)
        series.points.emplace_back(QStringLiteral("P%1").arg(i), values[i]);
    return series;
}

const QRectF kPlot(0, 0, 400, 400); // radius 200 before the series' 90 %

} // namespace

class TestRadialBar : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // The sweep is value / maximum * 360, so 10 of 15 gives 240 degrees.
    void sweepFollowsValueOverMaximum_data()
    {
        QTest::addColumn<std::vector<double>>("values");
        QTest::addColumn<std::optional<double>>("maximum");
        QTest::addColumn<std::vector<double>>("sweeps");
        QTest::newRow("maximum 15") << std::vector<double>{10, 11, 12, 13} << std::optional<double>(15)
                                    << std::vector<double>{240, 264, 288, 312};
        QTest::newRow("no maximum: the largest value is a full turn")
            << std::vector<double>{6.5, 13} << std::optional<double>() << std::vector<double>{180, 360};
        // The sweep is not cut off at 360: 10500 / 6000 is 1.75 turns, which is 630 degrees.
        QTest::newRow("past the maximum runs on past the turn")
            << std::vector<double>{3500, 7200, 10500} << std::optional<double>(6000)
            << std::vector<double>{210, 432, 630};
        // Bad values get a sweep of 0 but keep their entry, so a slice's index still equals its
        // point's index.
        QTest::newRow("negative and not-a-number values draw nothing")
            << std::vector<double>{-5, std::nan(""), 50} << std::optional<double>(100)
            << std::vector<double>{0, 0, 180};
    }
    void sweepFollowsValueOverMaximum()
    {
        QFETCH(std::vector<double>, values);
        QFETCH(std::optional<double>, maximum);
        QFETCH(std::vector<double>, sweeps);
        const CircularLayout layout = layoutRadialBars(radialSeries(values, maximum),
                                                       radialSeries(values, maximum).points, kPlot, {}, {});
        // Compared before the loop, which indexes the slices by the expected list and would
        // otherwise read past a shorter result.
        QCOMPARE(int(layout.slices.size()), int(sweeps.size()));
        for (size_t i = 0; i < sweeps.size(); ++i) {
            // Shares such as 11 / 15 have no exact double, hence the margin. The row index is the
            // message, since it names the bar that is off.
            QVERIFY2(std::abs(layout.slices[i].sweep - sweeps[i]) < 1e-9, qPrintable(QString::number(i)));
            QCOMPARE(layout.slices[i].startAngle, 0.0);
        }
    }

    // Bars thinner than their labels in a small chart: the labels are not drawn over each other.
    void barLabelsDoNotOverlap_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("shown");
        // -1 stands for a count that is not checked: in this narrow size only the overlap rule and
        // the outer bar's label matter.
        QTest::newRow("narrow strip") << QSize(196, 300) << -1;
        QTest::newRow("room for every label") << QSize(480, 700) << 4;
        // The sample beside the list of a 620 px gallery: only the labels' padding meets.
        QTest::newRow("padding meets") << QSize(336, 769) << 4;
    }
    void barLabelsDoNotOverlap()
    {
        QFETCH(QSize, size);
        QFETCH(int, shown);
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(size);
        CircularSeries series = radialSeries({10, 11, 12, 13}, 15);
        series.dataLabels.visible = true;
        chart.setSeries(series);
        const auto labels = chart.frame().labels;
        // The frame lists a label for each point, also for those it does not draw; the visible
        // flag tells them apart.
        QCOMPARE(labels.size(), std::size_t(4));
        // The texts, without the padding of 4 by 2 the chart measures labels with.
        const auto text = [](const LabelPlacement &l) { return l.rect.adjusted(2, 1, -2, -1); };
        int visible = 0;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            visible += labels[i].visible;
            // Running j only up to i compares each pair once. A pair counts as overlapping only
            // when both labels are drawn and their bare texts meet, so touching padding passes.
            for (std::size_t j = 0; j < i; ++j)
                QVERIFY2(
                    !(labels[i].visible && labels[j].visible && text(labels[i]).intersects(text(labels[j]))),
                    qPrintable(QStringLiteral("%1 over %2").arg(labels[i].text, labels[j].text)));
        }
        QVERIFY(labels[0].visible); // the outer bar keeps its label
        if (shown >= 0)
            QCOMPARE(visible, shown);
    }

    void tracksRunFromTheOutsideInWithGaps()
    {
        const CircularSeries series = radialSeries({10, 11, 12, 13}, 15);
        const CircularLayout layout = layoutRadialBars(series, series.points, kPlot, {}, {});
        // Radius 180, inner radius 90: four tracks of 22.5, each bar 90 % of its track.
        const double outer[] = {180, 157.5, 135, 112.5};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(layout.slices[i].outerRadius, outer[i]);
            // 20.25 is 90 % of the 22.5 track. A bar starts at its track's outer edge, so the gap
            // lies on the inner side: the first bar runs from 180 to 159.75 and the second starts
            // at 157.5.
            QCOMPARE(layout.slices[i].innerRadius, outer[i] - 20.25);
        }
    }

    // Hides index 1. Its slice stays in the list with radius and sweep 0, so index 2 still means
    // the third point, while the ring from 180 to 90 is shared by two bars: the second of them
    // starts at 180 - 45 = 135.
    void hiddenBarGivesUpItsTrack()
    {
        const CircularSeries series = radialSeries({10, 11, 12}, 15);
        const CircularLayout layout = layoutRadialBars(series, series.points, kPlot, CircularCentre(), {1});
        QCOMPARE(layout.slices[1].outerRadius, 0.0);
        QCOMPARE(layout.slices[1].sweep, 0.0);
        QCOMPARE(layout.slices[0].outerRadius, 180.0);
        QCOMPARE(layout.slices[2].outerRadius, 135.0); // two tracks of 45
    }

    void chartTooltipAndLegendToggle()
    {
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(400, 400);
        CircularSeries series = radialSeries({65, 43, 58}, 100);
        series.corners = CornerStyle::Rounded;
        series.points[0].x = QStringLiteral("Move");
        chart.setSeries(series);
        auto tooltip = std::make_shared<TooltipBehavior>();
        // point.x and point.y are replaced by the point's values and the rest, here the colon and
        // the percent sign, is kept as typed.
        tooltip->format = QStringLiteral("point.x : point.y%");
        chart.addBehavior(tooltip);
        // 65 of 100 sweeps 234 degrees from the top, so 90 degrees lies on this bar and 300
        // degrees lies past its end.
        const SliceGeometry bar = chart.frame().circle.slices[0];
        const QPointF onBar = pointOnCircle(bar.centre, (bar.outerRadius + bar.innerRadius) / 2, 90);
        QVERIFY(tooltip->showAt(chart, onBar));
        QCOMPARE(tooltip->shownText(), QStringLiteral("Move : 65%"));
        // Past the end of the bar there is only the track: no point.
        const QPointF onTrack = pointOnCircle(bar.centre, (bar.outerRadius + bar.innerRadius) / 2, 300);
        QVERIFY(!chart.hitTest(onTrack));

        chart.setPointVisible(0, false);
        // The remaining bars spread over the freed track, so another one may now lie under the
        // same position. The check therefore accepts either no hit or a hit on a different point.
        QVERIFY(!chart.hitTest(onBar) || chart.hitTest(onBar)->pointIndex != 0);
    }

    void centreAnnotationIsDrawnInItsBox()
    {
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        chart.setSeries(radialSeries({10}, 15));
        QRectF drawnIn;
        CircularAnnotation centre;
        centre.widthPercent = 50;
        centre.heightPercent = 20;
        // Called while the chart paints; it records the box for the comparisons below and fills it
        // with red so the image shows it too.
        centre.paint = [&drawnIn](QPainter &painter, const QRectF &box) {
            drawnIn = box;
            painter.fillRect(box, Qt::red);
        };
        chart.setCircularAnnotations({centre});
        const QImage image = chart.toImage(1.0, QSize(400, 400));
        // The chart is never resized here, so the frame is asked for at the size of the image;
        // frame() would go by the widget's own size.
        const CircularFrame f = chart.frameFor(QSizeF(400, 400));
        QCOMPARE(drawnIn.center(), f.circle.centre);
        // The width is a percentage of the circle's diameter, so 50 % comes out equal to the
        // radius.
        QCOMPARE(drawnIn.width(), f.circle.radius);
        QCOMPARE(image.pixelColor(f.circle.centre.toPoint()), QColor(Qt::red));
    }
};

QTEST_MAIN(TestRadialBar)
#include "test_radial_bar.moc"
