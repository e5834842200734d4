/*
 * Opens chart samples of the gallery by their string keys and checks what they build: series and
 * point counts, pixel geometry, settings, tooltips and the colours really drawn. Most tests take
 * the same path: openSample returns a view, chartOf finds the chart in it, and segment rectangles
 * from the chart's geometry are compared with mapped axis values or used to choose pixels to read
 * from a rendered image. The custom bar and column painters are also called directly with
 * hand-made rectangles, so their arithmetic is checked without a chart. Chart pointers are
 * borrowed from the view, so each test keeps its view in a local while it uses the chart. The
 * pattern picture is one shared object, so its state carries over from one test to the next.
 */
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/scatter_series.h"
#include "charts/cartesian/series_painters.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/bar/bar_samples.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/column/column_samples.h"
#include "gallery/samples/gallery_sample_harness.h"
#include "gallery/samples/gallery_window_harness.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace charts;

namespace {

CartesianChart *chartOf(const SampleView &view)
{
    return sampleChart<CartesianChart>(view);
}

// The reference points into the chart's current geometry, so fetch it again after a rebuild
// instead of keeping it. A negative index becomes a huge size_t and is caught by the range check
// of at().
const SeriesGeometry &seriesAt(const CartesianChart &chart, int index)
{
    return chart.chartGeometry().series.at(size_t(index));
}

// Searches by pointIndex rather than by place in the list, so the result does not depend on the
// order of the segments. When no segment carries the index, the result is a null rectangle, which
// callers can detect with isEmpty().
QRectF segmentRect(const CartesianChart &chart, int series, int point)
{
    for (const SegmentGeometry &s : seriesAt(chart, series).segments) {
        if (s.pointIndex == point)
            return s.rect;
    }
    return {};
}

// Reads the first series only and returns a copy, so a test can hold values from before a rebuild
// and compare them with those after it. For a range series y is the upper end of each column and
// low the lower end.
std::vector<double> plottedValues(const CartesianChart &chart, bool low = false)
{
    const SeriesData &data = chart.description().series.at(0)->data;
    return low ? data.low : data.y;
}

// colour at opacity over background, as drawn.
QColor blended(const QColor &colour, double opacity, const QColor &background)
{
    // Each channel is mixed on its own and rounded to the nearest whole number: 100 at opacity 0.5
    // over 255 is 50 + 127.5 = 177.5, which becomes 178.
    const auto mix = [&](int c, int b) { return int(std::lround(c * opacity + b * (1 - opacity))); };
    return QColor(mix(colour.red(), background.red()), mix(colour.green(), background.green()),
                  mix(colour.blue(), background.blue()));
}

} // namespace

// Qt Test runs each private slot as a test. A slot with a partner ending in _data runs once for
// each row the partner adds; the others run once.
class TestCartesianTypeSamples : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // One row for each sample key, with the facts that tell a wrongly registered key from the
    // right one: the class of the view, the number of series, the direction and whether there is a
    // tooltip.
    void eachKeyOpensItsSample_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("viewClass");
        QTest::addColumn<int>("series");
        QTest::addColumn<int>("points"); // drawn pieces of the first series
        QTest::addColumn<bool>("transposed");
        QTest::addColumn<bool>("tooltip");
        // The values are streamed in the order of the addColumn calls above and must match their
        // types, so a new column needs a change here as well. The key doubles as the row name,
        // which makes a failure report name the sample.
        const auto row = [](const char *key, const char *view, int series, int points, bool transposed,
                            bool tooltip) {
            QTest::newRow(key) << key << view << series << points << transposed << tooltip;
        };
        row("default_bar_chart", "BarDefault", 3, 6, true, true);
        row("bar_with_rounded_corners", "BarRounded", 1, 7, true, true);
        row("bar_width_and_spacing", "BarSpacing", 2, 5, true, true);
        row("bar_with_track", "BarTracker", 1, 6, true, true);
        row("customized_bar_chart", "BarCustomization", 1, 6, true, true);
        // The rows whose keys begin with "animation_" expect no tooltip; every other row expects
        // one.
        row("animation_bar_chart", "AnimationBarDefault", 1, 7, true, false);
        row("default_column_chart", "ColumnDefault", 1, 6, false, true);
        row("column_with_rounded_corners", "ColumnRounded", 1, 5, false, true);
        row("back_to_back_column", "ColumnBack", 3, 3, false, true);
        row("column_with_track", "ColumnTracker", 1, 5, false, true);
        row("column_width_and_spacing", "ColumnSpacing", 3, 5, false, true);
        row("customized_column_chart", "ColumnVertical", 1, 5, false, true);
        row("column_axis_crossing", "ColumnAxisCrossingBaseValue", 1, 7, false, true);
        row("animation_column_chart", "AnimationColumnDefault", 1, 7, false, false);
        row("default_bubble_chart", "BubbleDefault", 1, 17, false, true);
        row("bubble_with_various_colors", "BubblePointColor", 1, 10, false, true);
        row("bubble_filled_with_gradient", "BubbleGradient", 1, 6, false, true);
        // The 2 counts the first of the four series only. Together the four hold the 17 points of
        // default_bubble_chart, which multipleBubbleSeriesHoldTheDefaultPoints checks.
        row("bubble_with_multiple_series", "BubbleMultiSeries", 4, 2, false, true);
        row("animation_bubble_chart", "AnimationBubbleDefault", 1, 7, false, false);
        row("default_scatter_chart", "ScatterDefault", 3, 11, false, true);
        row("scatter_with_various_shapes", "ScatterShapes", 3, 11, false, true);
        row("animation_scatter_chart", "AnimationScatterDefault", 1, 10, false, false);
        row("default_stepline_chart", "StepLineDefault", 2, 12, false, true);
        row("stepline_with_dashes", "StepLineDashed", 4, 6, false, true);
        row("vertical_stepline_chart", "StepLineVertical", 2, 8, true, true);
        row("animation_stepline_chart", "AnimationStepLineDefault", 1, 11, false, false);
        row("default_rangecolumn_chart", "RangeColumnDefault", 1, 6, false, true);
        row("vertical_rangecolumn_chart", "RangeBarChart", 2, 6, true, true);
        row("rangecolumn_with_track", "RangeColumnWithTrack", 1, 5, false, true);
        row("animation_rangecolumn_chart", "AnimationRangeColumnDefault", 1, 7, false, false);
    }
    void eachKeyOpensItsSample()
    {
        QFETCH(QString, key);
        QFETCH(QString, viewClass);
        QFETCH(int, series);
        QFETCH(int, points);
        QFETCH(bool, transposed);
        QFETCH(bool, tooltip);
        const auto view = openSample(key);
        // QVERIFY and QCOMPARE leave the slot when they fail, so the order matters: the view is
        // checked before it is dereferenced, and the chart before its description is read.
        QVERIFY(view);
        // className() gives the name of the object's real class as moc recorded it, including a
        // namespace if there is one, so the expected names are those of classes outside a
        // namespace.
        QCOMPARE(QString::fromLatin1(view->metaObject()->className()), viewClass);
        QVERIFY(view->failureMessage().isEmpty());
        CartesianChart *chart = chartOf(*view);
        QVERIFY(chart);
        QVERIFY(chart->description().title.isEmpty());
        QVERIFY(!chart->description().legend.visible);
        QCOMPARE(int(chart->chartGeometry().series.size()), series);
        QCOMPARE(int(seriesAt(*chart, 0).segments.size()), points);
        QCOMPARE(chart->chartGeometry().transposed, transposed);
        // A null result stands for a chart without a tooltip, so this compares presence only. What
        // a tooltip shows is checked in bubbleTooltipShowsPopulation.
        QCOMPARE(tooltipOf(*chart) != nullptr, tooltip);
        QCOMPARE(chart->seriesPalette().first(), QColor::fromRgba(0xFF4B87B9));
    }

    // The pointed column at the start, halfway and at the end of its animation.
    void customColumnShapeSlidesUp_data()
    {
        // d is how far the shape still stands below its final place: (1 - factor) times the
        // rectangle's height of 200, so a factor of 0.5 gives 100.
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("d");
        QTest::newRow("start") << 0.0 << 200.0;
        QTest::newRow("half") << 0.5 << 100.0;
        QTest::newRow("end") << 1.0 << 0.0;
    }
    void customColumnShapeSlidesUp()
    {
        QFETCH(double, factor);
        QFETCH(double, d);
        const QRectF rect(40, 100, 60, 200); // cx 70, half width 30, top 100, bottom 300
        const QPainterPath path = ColumnCustomPainter::shape(rect, factor);
        QCOMPARE(path.elementCount(), 6); // five corners, closed
        // The order is left shoulder, tip, right shoulder, bottom right, bottom left, with the
        // shoulders 20 below the tip. The same d is added to every y, so the shape slides without
        // being stretched: at 0.5 the tip is at (70, 200) and the bottom at 400, below the
        // rectangle.
        const QList<QPointF> expected{
            {40, 120 + d}, {70, 100 + d}, {100, 120 + d}, {100, 300 + d}, {40, 300 + d}};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(QPointF(path.elementAt(i)), expected[i]);
        // An empty rectangle must give an empty path at each factor, so a point without a column
        // draws nothing.
        QVERIFY(ColumnCustomPainter::shape(QRectF(), factor).isEmpty());
    }

    void customColumnColoursByPointIndex()
    {
        const QList<QRgb> colors{0xFF355C7D, 0xFFC06C84, 0xFFF67280, 0xFFF8B195, 0xFF74B49B};
        for (int i = 0; i < colors.size(); ++i)
            QCOMPARE(ColumnCustomPainter::colorAt(i), QColor::fromRgba(colors[i]));
        QCOMPARE(ColumnCustomPainter::colorAt(5), QColor::fromRgba(colors[0])); // a sixth point starts again

        // In the sample each finished shape's tip stands at its column's value.
        const auto view = openSample(QStringLiteral("customized_column_chart"));
        CartesianChart *chart = chartOf(*view);
        QVERIFY(chart);
        const QImage image = renderedChart(*chart);
        for (int i = 0; i < 5; ++i) {
            // A missing segment would give a null rectangle, and the pixel checks would then read
            // near the image's origin. The isEmpty() check stops the test before that.
            const QRectF r = segmentRect(*chart, 0, i);
            QVERIFY(!r.isEmpty());
            QVERIFY(nearColor(image.pixelColor(r.center().toPoint() + QPoint(0, 30)),
                              QColor::fromRgba(colors[i]), 12));
            // Beside the tip, above the shoulders, the plain column is not drawn.
            QVERIFY(!nearColor(image.pixelColor(QPointF(r.left() + 3, r.top() + 4).toPoint()),
                               QColor::fromRgba(colors[i]), 12));
        }
    }

    // The pattern bar: plain bars without the picture, the pattern over them
    // with it; both grow from the bar's own base edge.
    void patternBarPaintsPlainBarsUntilThePictureIsThere()
    {
        SegmentPaintArgs args;
        args.index = 0;
        // The bar covers x 100 to 300 and y 20 to 60. At half its animation it is 100 wide and
        // ends at x 200. The pixels probed below follow from this: x 150 is inside the full bar, x
        // 50 is left of it and x 350 is right of it.
        args.rect = QRectF(100, 20, 200, 40);
        args.fill = QBrush(QColor::fromRgba(0xFF4B87B9));
        args.animationFactor = 0.5;
        // Grows from the bar's own left edge, not from the canvas origin.
        QCOMPARE(BarCustomPainter::grownRect(args), QRectF(100, 20, 100, 40));
        args.animationFactor = 1;

        // An opaque white pattern cannot be confused with the blue fill, so one pixel is enough to
        // tell which of the two was painted last.
        QImage pattern(40, 40, QImage::Format_ARGB32);
        pattern.fill(Qt::white);
        QImage picture;
        // The painter is given a function instead of an image and asks it when painting. The
        // lambda captures picture by reference, so assigning picture later changes the next paint
        // of this same painter, and picture has to outlive the painter.
        const BarCustomPainter painter([&picture] { return picture; });
        // Each call starts from a new transparent canvas, so an alpha of 0 proves that nothing was
        // painted at that pixel and no colour is left over from the call before.
        const auto paintOnce = [&] {
            QImage canvas(400, 80, QImage::Format_ARGB32);
            canvas.fill(Qt::transparent);
            QPainter p(&canvas);
            painter.paint(p, args);
            return canvas;
        };
        const QImage plain = paintOnce();
        QCOMPARE(plain.pixelColor(150, 40), QColor::fromRgba(0xFF4B87B9));
        QCOMPARE(plain.pixelColor(50, 40).alpha(), 0);
        picture = pattern;
        const QImage patterned = paintOnce();
        QCOMPARE(patterned.pixelColor(150, 40), QColor(Qt::white));
        // The pattern must end with the bar at x 300 and not spill over the rest of the canvas.
        QCOMPARE(patterned.pixelColor(350, 40).alpha(), 0);
    }

    // Opens the same sample twice and expects a single load of the shared picture, then looks for
    // the pattern in the second view's bars.
    void patternPictureLoadsOnceAndRepaints()
    {
        BarPatternPicture &picture = BarPatternPicture::instance();
        // The spy is connected before the sample opens, because opening it may start the load and
        // a signal sent before the connection would be missed.
        QSignalSpy arrived(&picture, &BarPatternPicture::arrived);
        const auto first = openSample(QStringLiteral("customized_bar_chart"));
        QVERIFY(chartOf(*first));
        // An earlier test may have opened this sample already, with the picture loaded since then.
        // Waiting without this check would then run into the five second limit for a signal that
        // has already been sent.
        if (!picture.isLoaded())
            QVERIFY(arrived.wait(5000));
        QVERIFY(!picture.image().isNull());
        const auto second = openSample(QStringLiteral("customized_bar_chart"));
        QVERIFY(chartOf(*second));
        // The count belongs to the shared object, so it also covers samples opened by earlier
        // tests. It must stay at 1 however many views ask for the picture.
        QCOMPARE(picture.loadsStarted(), 1);
        // The bars of the open sample show the pattern over the series colour.
        CartesianChart *chart = chartOf(*second);
        const QImage image = renderedChart(*chart);
        const QRectF bar = segmentRect(*chart, 0, 0);
        // Counts pixels with a lightness above 160. The palette's first colour, 0xFF4B87B9, has a
        // lightness of (185 + 75) / 2 = 130, so a plain bar in that colour would count none. The
        // loops stay 2 px inside the bar to keep blended edge pixels out of the count.
        int light = 0;
        for (int x = int(bar.left()) + 2; x < int(bar.right()) - 2; ++x) {
            for (int y = int(bar.top()) + 2; y < int(bar.bottom()) - 2; ++y)
                light += image.pixelColor(x, y).lightness() > 160 ? 1 : 0;
        }
        QVERIFY(light > 0);
    }

    // The three series share one centre for each point and differ only in width, so a narrow
    // column stands in front of a wide one.
    void backToBackColumnsStandNarrowerInFront()
    {
        const auto view = openSample(QStringLiteral("back_to_back_column"));
        CartesianChart *chart = chartOf(*view);
        QVERIFY(chart);
        // Series order is drawing order here: the widest comes first and the narrowest last. In
        // the reverse order the wide columns would cover the narrow ones.
        const QStringList names{"2014", "2010", "2006"};
        for (int s = 0; s < 3; ++s)
            QCOMPARE(chart->description().series.at(size_t(s))->name, names[s]);
        for (int i = 0; i < 3; ++i) {
            const QRectF r2014 = segmentRect(*chart, 0, i), r2010 = segmentRect(*chart, 1, i),
                         r2006 = segmentRect(*chart, 2, i);
            QCOMPARE(r2014.center().x(), r2010.center().x());
            QCOMPARE(r2010.center().x(), r2006.center().x());
            // Ratios are compared because the pixel widths depend on the size of the chart: if the
            // 2014 column is 70 px wide, the others must be 50 and 30.
            QCOMPARE(r2010.width() / r2014.width(), 0.5 / 0.7);
            QCOMPARE(r2006.width() / r2014.width(), 0.3 / 0.7);
        }
        // Drawn last, the 2006 column shows in its own colour over the others.
        const QImage image = renderedChart(*chart);
        const QRectF r2006 = segmentRect(*chart, 2, 0);
        QVERIFY(nearColor(image.pixelColor(r2006.center().toPoint()), chart->seriesPalette().at(2), 12));
    }

    void negativeBarsRunLeftOfTheOriginRounded()
    {
        const auto view = openSample(QStringLiteral("bar_with_rounded_corners"));
        CartesianChart *chart = chartOf(*view);
        QVERIFY(chart);
        const SeriesGeometry &g = seriesAt(*chart, 0);
        // In this transposed chart yMap gives x positions, so the pixel of value 0 is compared
        // with the left and right edges of the bars.
        const double origin = g.yMap.toPixel(0);
        const QImage image = renderedChart(*chart);
        // Points 1, 3 and 5 are the negative ones. Each must end exactly at the origin and reach
        // more than 50 px to its left.
        for (int i : {1, 3, 5}) {
            const QRectF r = segmentRect(*chart, 0, i);
            QCOMPARE(r.right(), origin);
            QVERIFY(r.left() < origin - 50);
            const QColor fill = image.pixelColor(r.center().toPoint());
            QVERIFY(nearColor(fill, chart->seriesPalette().first(), 12));
            for (const QPointF corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
                // Moves 1.5 px from the corner towards the centre on both axes: to the right and
                // down from the top left, to the left and up from the bottom right. A square
                // corner would show the fill at that pixel, while a rounded one leaves it out.
                const QPointF inward = corner + QPointF(corner.x() < r.center().x() ? 1.5 : -1.5,
                                                        corner.y() < r.center().y() ? 1.5 : -1.5);
                QVERIFY2(!nearColor(image.pixelColor(inward.toPoint()), fill, 12), "square corner");
            }
        }
        // The first point is positive and must start at the origin, with half a pixel of
        // tolerance.
        QVERIFY(segmentRect(*chart, 0, 0).left() >= origin - 0.5);
    }

    void tracksSpanTheWholeValueRange_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::newRow("bar") << "bar_with_track" << 0.0 << 8.0;
        QTest::newRow("column") << "column_with_track" << 0.0 << 100.0;
        // This axis starts at 1, so the row fails if the track is drawn from zero instead of from
        // the axis minimum.
        QTest::newRow("range column") << "rangecolumn_with_track" << 1.0 << 10.0;
    }
    void tracksSpanTheWholeValueRange()
    {
        QFETCH(QString, key);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        const auto view = openSample(key);
        CartesianChart *chart = chartOf(*view);
        QVERIFY(chart);
        // The description holds its series through a base type, so the track settings need a cast.
        // The bar and range column rows go through the same cast, which means their series must
        // derive from ColumnSeries; otherwise the pointer is null and the next check fails.
        const auto *series = dynamic_cast<const ColumnSeries *>(chart->description().series.at(0).get());
        QVERIFY(series && series->isTrackVisible);
        QCOMPARE(series->trackColor, QColor::fromRgba(0xFFC6C9CF));
        QCOMPARE(series->borderRadius, 15.0);
        // Entry 1 is the value axis in transposed charts too; entry 0 is the axis of the points.
        const AxisGeometry &valueAxis = chart->chartGeometry().axes.at(1);
        QCOMPARE(valueAxis.scale.minimum, minimum);
        QCOMPARE(valueAxis.scale.maximum, maximum);
        const SeriesGeometry &g = seriesAt(*chart, 0);
        const QRectF track = columnTrack(g, g.segments.at(0).rect, series->trackPadding);
        // Pixel y normally falls as the value rises, while pixel x rises with it, so the two ends
        // are put in order with min and max before they are compared with the track's edges.
        const double from = g.yMap.toPixel(minimum), to = g.yMap.toPixel(maximum);
        if (g.transposed) {
            QCOMPARE(track.left(), std::min(from, to));
            QCOMPARE(track.right(), std::max(from, to));
        } else {
            QCOMPARE(track.top(), std::min(from, to));
            QCOMPARE(track.bottom(), std::max(from, to));
        }
    }

    // The value axis names hours of the afternoon: its labels are whole hours at
    // any height, never "1.5 PM".
    void rangeColumnTrackLabelsNameWholeHours_data() { addGalleryLookRows(); }
    // Opens the sample in the whole gallery window once for each look, so the labels are tested in
    // the space the gallery really gives the chart.
    void rangeColumnTrackLabelsNameWholeHours()
    {
        QFETCH(GalleryLook, look);
        sample_gallery::GalleryWindow window;
        auto *chart =
            openChartInGallery<CartesianChart>(window, QStringLiteral("rangecolumn_with_track"), look);
        QVERIFY(chart);
        // A copy, since the geometry is read-only and the labels have to be sorted. The checks of
        // the first and last label need them in order of value.
        std::vector<AxisLabelGeometry> labels = chart->chartGeometry().axes.at(1).labels;
        std::sort(labels.begin(), labels.end(),
                  [](const auto &a, const auto &b) { return a.value < b.value; });
        QStringList shown;
        for (const AxisLabelGeometry &label : labels) {
            if (label.visible)
                shown << label.text;
        }
        // Guards against passing on a nearly empty axis, as the pattern check below says nothing
        // about how many labels there are.
        QVERIFY(shown.size() >= 4);
        // Anchored at both ends, so "1.5 PM", "0 PM" and "11 PM" all fail.
        static const QRegularExpression hour(QStringLiteral("^([1-9]|10) PM$"));
        for (const QString &text : shown)
            QVERIFY2(hour.match(text).hasMatch(), qPrintable(shown.join(QStringLiteral(", "))));
        QCOMPARE(shown.first(), QStringLiteral("1 PM"));
        QCOMPARE(shown.last(), QStringLiteral("10 PM"));
        QVERIFY(testsupport::shoot(
            &window,
            QStringLiteral("rangecolumn_with_track_%1").arg(QTest::currentDataTag()).replace(' ', '_')));
    }

    void crossingAxisColumnsRiseFromMinusTwo()
    {
        const auto view = openSample(QStringLiteral("column_axis_crossing"));
        CartesianChart *chart = chartOf(*view);
        QVERIFY(chart);
        const SeriesGeometry &g = seriesAt(*chart, 0);
        // The columns stand on -2 instead of 0. A value of -1 therefore gives a column one unit
        // high that rises from -2, not one that hangs from the zero line.
        const double base = g.yMap.toPixel(-2);
        for (int i = 0; i < 7; ++i) {
            const QRectF r = segmentRect(*chart, 0, i);
            QCOMPARE(r.bottom(), base);
            QCOMPARE(r.top(), g.yMap.toPixel(chart->description().series.at(0)->data.y.at(size_t(i))));
            // Points 4 to 6 are expected in the red of the negative values, points 0 to 3 in
            // green.
            const bool negative = i >= 4;
            QCOMPARE(chart->description().series.at(0)->data.pointColor(i),
                     QColor::fromRgba(negative ? 0xFFC75656 : 0xFF6BBD62));
        }
        // The labels stay at the bottom edge of the plot.
        const AxisGeometry &x = chart->chartGeometry().axes.at(0);
        QVERIFY(x.labels.front().rect.top() >= chart->chartGeometry().plotArea.bottom());
    }

    // Every build draws new values within the sample's bounds; one timer is pending.
    void animatedSamplesStayInTheirBounds_data()
    {
        // Both bounds are inclusive and apply to y. For the range column they limit the upper
        // ends; its lower ends have their own limits of 5 to 44, which lie below the least upper
        // end of 46.
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("least");
        QTest::addColumn<double>("greatest");
        QTest::newRow("bar") << "animation_bar_chart" << 10.0 << 94.0;
        QTest::newRow("column") << "animation_column_chart" << 0.0 << 99.0;
        QTest::newRow("bubble") << "animation_bubble_chart" << 15.0 << 89.0;
        QTest::newRow("scatter") << "animation_scatter_chart" << 5.0 << 94.0;
        QTest::newRow("step line") << "animation_stepline_chart" << 5.0 << 94.0;
        QTest::newRow("range column") << "animation_rangecolumn_chart" << 46.0 << 94.0;
    }
    // Rebuilds the view directly 40 times instead of waiting for the two second timer, and checks
    // the new values after each rebuild.
    void animatedSamplesStayInTheirBounds()
    {
        QFETCH(QString, key);
        QFETCH(double, least);
        QFETCH(double, greatest);
        const auto view = openSample(key);
        CartesianChart *chart = chartOf(*view);
        QVERIFY(chart);
        auto *state = dynamic_cast<AnimatedCartesianState *>(view->state());
        QVERIFY(state);
        QVERIFY(state->driver().isPending());
        QCOMPARE(state->driver().intervalMs(), 2000);
        QCOMPARE(chart->chartGeometry().axes.at(1).scale.minimum, 0.0);
        QCOMPARE(chart->chartGeometry().axes.at(1).scale.maximum, 100.0);
        std::vector<double> previous;
        int changed = 0;
        for (int run = 0; run < 40; ++run) {
            view->rebuild();
            QCOMPARE(sampleChart<CartesianChart>(*view), chart); // the same chart tweens to the new values
            QVERIFY(state->driver().isPending());
            const std::vector<double> y = plottedValues(*chart);
            for (double v : y) {
                QVERIFY(v >= least && v <= greatest);
                // A value equal to its own floor is a whole number.
                QCOMPARE(v, std::floor(v));
            }
            if (key == QLatin1String("animation_stepline_chart")) {
                QCOMPARE(y.size(), size_t(11));
                // The eleventh point repeats the tenth, so the line ends with a level step.
                QCOMPARE(y[10], y[9]);
            }
            if (key == QLatin1String("animation_bubble_chart")) {
                for (double size : chart->description().series.at(0)->data.sizes)
                    QVERIFY(size >= 0 && size < 0.9);
            }
            if (key == QLatin1String("animation_rangecolumn_chart")) {
                const std::vector<double> low = plottedValues(*chart, true);
                QCOMPARE(low.size(), y.size());
                for (size_t i = 0; i < low.size(); ++i) {
                    QVERIFY(low[i] >= 5 && low[i] <= 44);
                    QVERIFY(low[i] < y[i]);
                }
            }
            // The first run always counts as a change, because previous is still empty.
            changed += y != previous ? 1 : 0;
            previous = y;
        }
        // The values are drawn anew and may repeat by chance, so up to four of the 40 runs may
        // match the one before.
        QVERIFY(changed > 35);
        // Disposing the view must cancel the pending timer, which could otherwise ask for a
        // rebuild of a view that is gone.
        view->dispose();
        QVERIFY(!state->driver().isPending());
    }

    // Rebuilds and disposes one of two open views of the same sample. If the points were shared
    // between views instead of held by each, the first chart's values would change here.
    void twoStepLineAnimationsKeepTheirOwnPoints()
    {
        const auto first = openSample(QStringLiteral("animation_stepline_chart"));
        const auto second = openSample(QStringLiteral("animation_stepline_chart"));
        const std::vector<double> kept = plottedValues(*chartOf(*first));
        second->rebuild();
        second->dispose();
        QCOMPARE(plottedValues(*chartOf(*first)), kept);
        QCOMPARE(int(seriesAt(*chartOf(*first), 0).segments.size()), 11);
    }

    void bubbleTooltipShowsPopulation()
    {
        const auto view = openSample(QStringLiteral("default_bubble_chart"));
        CartesianChart *chart = chartOf(*view);
        QVERIFY(chart);
        // Taps the exact centre of the first point, so the hit does not depend on how large its
        // bubble is drawn.
        QPointF at;
        for (const SegmentGeometry &s : seriesAt(*chart, 0).segments) {
            if (s.pointIndex == 0)
                at = s.position;
        }
        tapChart(*chart, at);
        TooltipBehavior *tooltip = tooltipOf(*chart);
        QVERIFY(tooltip && tooltip->isShown());
        QCOMPARE(tooltip->shownHeader(), QString());
        QCOMPARE(tooltip->shownText(),
                 QStringLiteral("92.2\nLiteracy rate : 92.2%\nGDP growth rate : 7.8\nPopulation : 1.347B"));
        const auto *bubble = dynamic_cast<const BubbleSeries *>(chart->description().series.at(0).get());
        QVERIFY(bubble);
        QCOMPARE(bubble->minimumRadius, 3.0);
        QCOMPARE(bubble->maximumRadius, 10.0);
    }

    void multipleBubbleSeriesHoldTheDefaultPoints()
    {
        const auto one = openSample(QStringLiteral("default_bubble_chart"));
        const auto four = openSample(QStringLiteral("bubble_with_multiple_series"));
        // Multisets of x, y and size ignore the order of the points and the series they belong to,
        // but still count duplicates. A point that is lost, repeated or altered when split over
        // four series makes the two sets differ.
        std::multiset<std::tuple<double, double, double>> all, split;
        const auto collect = [](const CartesianChart &chart, auto &into) {
            for (const auto &series : chart.description().series) {
                for (int i = 0; i < series->data.size(); ++i)
                    into.insert({series->data.x.at(size_t(i)), series->data.y.at(size_t(i)),
                                 series->data.sizes.at(size_t(i))});
            }
        };
        collect(*chartOf(*one), all);
        collect(*chartOf(*four), split);
        QCOMPARE(all.size(), size_t(17));
        QVERIFY(all == split);
    }

    void stepsRunLevelThenUpright()
    {
        const auto view = openSample(QStringLiteral("default_stepline_chart"));
        CartesianChart *chart = chartOf(*view);
        QVERIFY(chart);
        const QPolygonF line = seriesAt(*chart, 0).polylines.at(0);
        // Twelve points need eleven corners between them, which makes 23 vertices. Even indices
        // are the data points and odd ones the corners.
        QCOMPARE(line.size(), 2 * 12 - 1);
        for (int i = 0; i + 2 < line.size(); i += 2) {
            QCOMPARE(line[i].y(), line[i + 1].y());     // level to the next x
            QCOMPARE(line[i + 1].x(), line[i + 2].x()); // then up or down to its y
            QVERIFY(line[i + 1].x() > line[i].x());
        }
    }

    // A point whose centre stands on the plot's edge is drawn whole, across the
    // edge, in either look and direction; a tooltip on it points at its middle.
    void edgePointsAreDrawnWhole_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("series");
        QTest::addColumn<int>("point");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("rtl");
        const struct {
            const char *name, *key;
            int series, point;
        } points[] = {{"Brazil 2006", "default_scatter_chart", 0, 0},
                      {"Brazil 2016", "default_scatter_chart", 0, 10},
                      {"India 1950", "scatter_with_various_shapes", 0, 0},
                      {"India 1970", "scatter_with_various_shapes", 0, 4},
                      {"Japan 1965", "scatter_with_various_shapes", 2, 3},
                      {"12 April 2019", "datetime_axis_with_label_format", 0, 0},
                      {"31 October 2017", "datetime_axis_with_label_format", 0, 14}};
        const struct {
            const char *name;
            bool dark, rtl;
        } looks[] = {{"light", false, false}, {"dark", true, false}, {"right to left", false, true}};
        // Seven points in three looks give 21 rows, named for example "Brazil 2006, dark".
        for (const auto &look : looks) {
            for (const auto &p : points)
                QTest::addRow("%s, %s", p.name, look.name)
                    << p.key << p.series << p.point << look.dark << look.rtl;
        }
    }
    void edgePointsAreDrawnWhole()
    {
        QFETCH(QString, key);
        QFETCH(int, series);
        QFETCH(int, point);
        QFETCH(bool, dark);
        QFETCH(bool, rtl);
        const auto view = openSample(key, {900, 700}, rtl ? Qt::RightToLeft : Qt::LeftToRight);
        CartesianChart *chart = chartOf(*view);
        QVERIFY(chart);
        // The theme is set before the geometry, colours and background are read, so that the
        // expected colour comes from the theme being drawn.
        if (dark)
            chart->setTheme(ChartTheme::dark());
        const CartesianGeometry &g = chart->chartGeometry();
        const SeriesGeometry &sg = seriesAt(*chart, series);
        const auto segment =
            std::find_if(sg.segments.begin(), sg.segments.end(),
                         [point](const SegmentGeometry &s) { return s.pointIndex == point; });
        QVERIFY(segment != sg.segments.end());
        const QPointF centre = segment->position;
        const QRectF plot = g.plotArea;
        // Which edge it stands on, and the way across it; looked at 1 px aside of
        // the middle, where no axis tick runs over the point, and near enough to
        // it to lie inside every shape (a diamond's corners included) wherever the
        // centre falls within its pixel.
        QPointF across, aside;
        // Within 1 px of the left or right edge, the way across is horizontal. A centre at (50,
        // 200) on the left edge is probed at (47, 201) and (53, 201), one outside the plot and one
        // inside. A point in a corner of the plot is handled by this first branch.
        if (std::abs(centre.x() - plot.left()) < 1 || std::abs(centre.x() - plot.right()) < 1) {
            across = {3, 0};
            aside = {0, 1};
        } else if (std::abs(centre.y() - plot.top()) < 1 || std::abs(centre.y() - plot.bottom()) < 1) {
            across = {0, 3};
            aside = {1, 0};
        }
        QVERIFY2(!across.isNull(), "the point stands on no edge of the plot");

        const CartesianSeries &drawn = *chart->description().series.at(size_t(series));
        // A point's own colour takes precedence over that of its series. Markers may be
        // translucent, so the colour to expect is the mix with the background.
        const QColor colour = blended(segment->color.isValid() ? segment->color : sg.color, drawn.opacity,
                                      chart->theme().background);
        // Filled with the theme's background first, so that translucent markers blend with the
        // same colour that blended() was given.
        QImage image(chart->size(), QImage::Format_ARGB32);
        image.fill(chart->theme().background);
        QPainter painter(&image);
        chart->renderChart(painter, chart->size());
        painter.end();
        for (const QPointF at : {centre - across + aside, centre + across + aside}) {
            const QColor seen = image.pixelColor(at.toPoint());
            QVERIFY2(nearColor(seen, colour, 12), qPrintable(QStringLiteral("%1 at (%2, %3), %4 wanted")
                                                                 .arg(seen.name())
                                                                 .arg(at.x())
                                                                 .arg(at.y())
                                                                 .arg(colour.name())));
        }

        tapChart(*chart, centre);
        TooltipBehavior *tooltip = tooltipOf(*chart);
        QVERIFY(tooltip && tooltip->isShown());
        QCOMPARE(tooltip->shownHit()->seriesIndex, series);
        QCOMPARE(tooltip->shownHit()->pointIndex, point);
        QCOMPARE(tooltip->anchor(), centre);
        // The wait costs time in every row, so it happens only when the variable is set and
        // pictures are wanted.
        if (!qEnvironmentVariableIsEmpty("BREVALO_SHOTS"))
            QTest::qWait(tooltip->animationDuration + 100); // the picture shows the tooltip faded in
        // The name holds whatever sets the rows apart, for example
        // default_scatter_chart_0_dark_ltr, so no row overwrites the picture of another.
        testsupport::shoot(view.get(), QStringLiteral("%1_%2_%3_%4")
                                           .arg(key)
                                           .arg(point)
                                           .arg(dark ? "dark" : "light")
                                           .arg(rtl ? "rtl" : "ltr"));
    }

    void scatterShapesAndSizes()
    {
        const auto view = openSample(QStringLiteral("scatter_with_various_shapes"));
        CartesianChart *chart = chartOf(*view);
        QVERIFY(chart);
        // Listed in the order of the series, since the loop matches shapes and series by index.
        const QList<MarkerShape> shapes{MarkerShape::Diamond, MarkerShape::Triangle, MarkerShape::Pentagon};
        for (int s = 0; s < 3; ++s) {
            const CartesianSeries &series = *chart->description().series.at(size_t(s));
            QCOMPARE(series.markerSettings.shape, shapes[s]);
            QCOMPARE(series.markerSettings.width, 15.0);
            QCOMPARE(series.markerSettings.height, 15.0);
        }
        // Five years of room before the first and after the last point.
        QCOMPARE(chart->chartGeometry().axes.at(0).scale.minimum, 1945.0);
        QCOMPARE(chart->chartGeometry().axes.at(0).scale.maximum, 2005.0);
    }
};

QTEST_MAIN(TestCartesianTypeSamples)
#include "test_cartesian_type_samples.moc"
