/*
 * Checks funnels and pyramids: the height each segment gets, the outline's width at a given depth,
 * and the placing of labels. The layout tests hand a series and a fixed plot straight to
 * layoutTriangular; the last two build a TriangularChart and work from its frame, one of them with
 * real clicks on a segment and a legend entry. Points stack from the bottom up while y grows
 * downwards, so the first point ends at the plot's bottom and the last one shown starts at top 0.
 */
#include "charts/circular/triangular_chart.h"
#include "charts/core/tooltip_behavior.h"
#include "support/test_case.h"

#include <QSignalSpy>
#include <QTest>

using namespace charts;

namespace {

// Values 1, 2, 3, 4 from the bottom up over a plot of 200 x 100 filled whole.
TriangularSeries series(TriangularKind kind, PyramidMode mode, double gapRatio)
{
    TriangularSeries s;
    s.kind = kind;
    s.mode = mode;
    // The share of the whole height that all gaps take together, not the size of one gap.
    s.gapRatio = gapRatio;
    s.heightPercent = 100;
    s.widthPercent = 100;
    // The total is 10, so in linear mode without gaps one unit is 10 pixels of a plot 100 high.
    s.points = {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}};
    return s;
}

const QRectF kPlot(0, 0, 200, 100);

} // namespace

class TestTriangularChart : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void segmentHeights_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("gap");
        QTest::addColumn<std::vector<double>>("tops"); // of A, B, C, D
        QTest::addColumn<std::vector<double>>("bottoms");
        const double g = 10.0 / 3; // three gaps share 10 % of the height
        // Heights follow the values: D takes 0 to 40, C 40 to 70, B 70 to 90 and A the last 10.
        QTest::newRow("funnel linear")
            << int(TriangularKind::Funnel) << int(PyramidMode::Linear) << 0.0
            << std::vector<double>{90, 70, 40, 0} << std::vector<double>{100, 90, 70, 40};
        // Gaps leave 90 pixels, shared out as 36, 27, 18 and 9 from the top. C starts one gap
        // below D at 36 + g and ends at 63 + g; A, three gaps down, ends at 81 + 3g + 9 = 100.
        QTest::newRow("funnel linear with gaps")
            << int(TriangularKind::Funnel) << int(PyramidMode::Linear) << 0.1
            << std::vector<double>{81 + 3 * g, 63 + 2 * g, 36 + g, 0}
            << std::vector<double>{100, 81 + 2 * g, 63 + g, 36};
        // In surface mode the area stands for the value. The area above a depth grows with its
        // square, so the border below D, with 0.4 of the total, lies at the root of 0.4, about
        // 63.2, and not at 40.
        QTest::newRow("pyramid surface")
            << int(TriangularKind::Pyramid) << int(PyramidMode::Surface) << 0.0
            << std::vector<double>{std::sqrt(0.9) * 100, std::sqrt(0.7) * 100, std::sqrt(0.4) * 100, 0}
            << std::vector<double>{100, std::sqrt(0.9) * 100, std::sqrt(0.7) * 100, std::sqrt(0.4) * 100};
        // The roots are scaled to the 90 pixels left and then moved down by the gaps above them,
        // so C starts at about 56.9 + 3.3 = 60.3.
        QTest::newRow("pyramid surface with gaps")
            << int(TriangularKind::Pyramid) << int(PyramidMode::Surface) << 0.1
            << std::vector<double>{std::sqrt(0.9) * 90 + 3 * g, std::sqrt(0.7) * 90 + 2 * g,
                                   std::sqrt(0.4) * 90 + g, 0}
            << std::vector<double>{100, std::sqrt(0.9) * 90 + 2 * g, std::sqrt(0.7) * 90 + g,
                                   std::sqrt(0.4) * 90};
    }
    void segmentHeights()
    {
        QFETCH(int, kind);
        QFETCH(int, mode);
        QFETCH(double, gap);
        QFETCH(std::vector<double>, tops);
        QFETCH(std::vector<double>, bottoms);
        // The table carries both enums as int, so they are cast back here.
        const TriangularSeries s = series(TriangularKind(kind), PyramidMode(mode), gap);
        const TriangularLayout layout = layoutTriangular(s, s.points, kPlot, {}, {});
        for (int i = 0; i < 4; ++i) {
            // The expected values come from roots and thirds, so they are compared with a small
            // margin.
            QVERIFY2(std::abs(layout.segments[i].top - tops[i]) < 1e-9, qPrintable(QString::number(i)));
            QVERIFY2(std::abs(layout.segments[i].bottom - bottoms[i]) < 1e-9, qPrintable(QString::number(i)));
        }
    }

    void outlines()
    {
        // The neck's size is not set by the helper, so the numbers here rest on the series'
        // defaults.
        const TriangularSeries funnel = series(TriangularKind::Funnel, PyramidMode::Linear, 0);
        const QRectF bounds(0, 0, 200, 100);
        // Width 200 tapers to the neck of 40 at 80 % of the height, then runs straight.
        QCOMPARE(triangularHalfWidth(funnel, bounds, 0), 100.0);
        // Halfway down to the bend at 80, the half width is halfway between 100 and 20, which is
        // 60. At 90 the outline is in the neck and stays at 20.
        QCOMPARE(triangularHalfWidth(funnel, bounds, 40), 60.0);
        QCOMPARE(triangularHalfWidth(funnel, bounds, 90), 20.0);
        const TriangularSeries pyramid = series(TriangularKind::Pyramid, PyramidMode::Linear, 0);
        QCOMPARE(triangularHalfWidth(pyramid, bounds, 0), 0.0);
        // A pyramid widens evenly from its tip, so half the height gives half of the full half
        // width of 100.
        QCOMPARE(triangularHalfWidth(pyramid, bounds, 50), 50.0);
        // The funnel segment across the bend has both corners of the bend.
        const TriangularLayout layout = layoutTriangular(funnel, funnel.points, kPlot, {}, {});
        // Four corners and one more point on each side at y = 80. Without those two the sides
        // would run straight from 70 to 90 and cut across the bend.
        QCOMPARE(layout.segments[1].shape.size(), 6); // B spans 70..90
        QVERIFY(layout.segments[1].shape.containsPoint(QPointF(100, 80), Qt::OddEvenFill));
    }

    // Hides D. Its segment stays in the list with an empty shape, so the indices hold, and the
    // values left add up to 6: C takes the upper half and A still ends at the bottom.
    void hiddenSegmentLeavesTheRestTheWholeHeight()
    {
        const TriangularSeries s = series(TriangularKind::Pyramid, PyramidMode::Linear, 0);
        const TriangularLayout layout = layoutTriangular(s, s.points, kPlot, {3}, {});
        QVERIFY(layout.segments[3].shape.isEmpty());
        QCOMPARE(layout.segments[2].top, 0.0);
        QCOMPARE(layout.segments[2].bottom, 50.0); // 3 of 6
        QCOMPARE(layout.segments[0].bottom, 100.0);
    }

    // Finals has 2 of a total of 138, less than 6 pixels even if the funnel had all 400 of the
    // chart's height. Labels set at the height of such thin segments would run into each other, so
    // the layout has to spread them.
    void smallSegmentLabelsGoOutsideApart()
    {
        TriangularSeries s;
        s.kind = TriangularKind::Funnel;
        s.widthPercent = 60;
        s.dataLabels.visible = true;
        s.dataLabels.position = LabelPosition::Outside;
        s.dataLabels.useSeriesColor = true;
        for (const auto &[x, y] : std::vector<std::pair<QString, double>>{{"Finals", 2},
                                                                          {"Semifinals", 4},
                                                                          {"Quarter finals", 8},
                                                                          {"League matches", 16},
                                                                          {"Participated", 32},
                                                                          {"Eligible", 36},
                                                                          {"Applicants", 40}})
            s.points.emplace_back(x, y);
        TriangularChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(500, 400);
        chart.setSeries(s);
        const TriangularFrame f = chart.frame();
        QCOMPARE(int(f.labels.size()), 7);
        for (size_t i = 0; i < f.labels.size(); ++i) {
            QVERIFY(f.labels[i].outside);
            QVERIFY(!f.labels[i].connector.isEmpty());
            // The label's index, not its place in the list, names its segment. The label has to
            // start to the right of the whole box round that segment.
            QVERIFY(f.labels[i].rect.left() >
                    f.shape.segments[f.labels[i].index].shape.boundingRect().right());
            for (size_t j = 0; j < i; ++j)
                QVERIFY(!f.labels[i].rect.intersects(f.labels[j].rect));
        }
    }

    // Needs a window on screen because it sends real clicks. The first goes to a segment and
    // brings up the tooltip, the second goes to a legend entry and hides its segment.
    void legendTapHidesASegmentAndTooltipReadsIt()
    {
        TriangularChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(500, 400);
        TriangularSeries s;
        for (const auto &[x, y] : std::vector<std::pair<QString, double>>{{"Others", 10},
                                                                          {"Medical ", 11},
                                                                          {"Saving ", 14},
                                                                          {"Shopping", 17},
                                                                          {"Travel", 21},
                                                                          {"Food", 27}})
            s.points.emplace_back(x, y);
        LegendSettings legend;
        legend.visible = true;
        legend.overflowMode = LegendOverflowMode::Wrap;
        chart.setLegend(legend);
        chart.setSeries(s);
        auto tooltip = std::make_shared<TooltipBehavior>();
        tooltip->format = QStringLiteral("point.x : point.y%");
        chart.addBehavior(tooltip);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));

        // The outline is symmetric about its vertical axis, so the middle of the box round segment
        // 5, Food, lies inside the segment.
        const QPointF food = chart.frame().shape.segments[5].shape.boundingRect().center();
        QTest::mouseClick(&chart, Qt::LeftButton, {}, food.toPoint());
        QVERIFY(tooltip->isShown());
        QCOMPARE(tooltip->shownText(), QStringLiteral("Food : 27%"));

        // Created after the click on the segment, so it counts only what the legend tap sends.
        QSignalSpy toggled(&chart, &PointChart::pointVisibilityChanged);
        // Legend items are in the order of the points, so 4 is Travel. The position comes from the
        // frame, since wrapping decides which row the item is on.
        const QPoint travel = chart.frame().legend.items[4].rect.center().toPoint();
        QTest::mouseClick(&chart, Qt::LeftButton, {}, travel);
        QCOMPARE(toggled.size(), 1);
        int drawn = 0;
        // Reads a new frame after the tap. The hidden segment is still in the list with an empty
        // shape, so the shapes are counted and not the entries: 6 - 1 = 5.
        for (const auto &segment : chart.frame().shape.segments)
            drawn += segment.shape.isEmpty() ? 0 : 1;
        QCOMPARE(drawn, 5);
    }
};

QTEST_MAIN(TestTriangularChart)
#include "test_triangular_chart.moc"
