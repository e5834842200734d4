/*
 * Opens chart samples from the gallery by key and checks three things about them: what the chart's
 * description holds, where its geometry places columns, labels and annotations, and which colours
 * the rendered image shows. Some tests go further and copy the description, change a copied
 * series, hand it back with setDescription and finish the animations before reading the new
 * geometry. Helpers behind the samples, such as temperatureColor and FeatureColumnPainter, are
 * also called directly. One test runs on a controlled animation clock and compares the chart at
 * chosen moments with its finished layout.
 */
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/data_annotation.h"
#include "charts/cartesian/trackball_behavior.h"
#include "charts/circular/circular_chart.h"
#include "gallery/samples/chart/cartesian_charts/feature_column_painter.h"
#include "gallery/samples/chart/cartesian_charts/series_features/series_feature_samples.h"
#include "gallery/samples/gallery_sample_harness.h"
#include "support/animation_clock.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QDateTime>
#include <QPainter>
#include <QtTest>

using namespace charts;

namespace {

CartesianChart *chartOf(const SampleView &view)
{
    return sampleChart<CartesianChart>(view);
}

// Looks a point up by its own index, because a position in segments is not the same thing: a
// series that leaves out points 1 and 4 has point 2 at position 1. Returns null when the point has
// no segment. The pointer is good until the chart lays itself out again.
const SegmentGeometry *segmentOf(const SeriesGeometry &g, int pointIndex)
{
    for (const SegmentGeometry &s : g.segments) {
        if (s.pointIndex == pointIndex)
            return &s;
    }
    return nullptr;
}

} // namespace

class TestCartesianFeatureSamples : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // One row per sample key, with the facts that tell whether the right sample opened: the view's
    // class, the series count, the pieces drawn for the first series, the title and the behavior
    // in use.
    void eachKeyOpensItsSample_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("viewClass");
        QTest::addColumn<int>("series");
        QTest::addColumn<int>("points"); // drawn pieces of the first series
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("behavior"); // 0 none, 1 tooltip, 2 trackball
        const auto row = [](const char *key, const char *view, int series, int points, const char *title,
                            int behavior) {
            // The key doubles as the row's name, so a failure names the sample it belongs to. The
            // values must be streamed in the order in which the columns were added.
            QTest::newRow(key) << key << view << series << points << title << behavior;
        };
        row("default_datalabels", "DataLabelDefault", 2, 6, "", 1);
        row("datalabel_template", "DataLabelTemplate", 1, 5, "", 0);
        row("various_marker_shapes", "MarkerDefault", 3, 7, "Vehicles crossed tollgate", 1);
        row("chart_with_empty_points", "EmptyPoints", 1, 6, "Population growth of various countries", 1);
        row("sorting_options", "SortingDefault", 1, 5, "World's tallest buildings", 1);
        row("vertical_gradient", "VerticalGradient", 2, 8, "", 2);
        row("horizantal_gradient", "HorizantalGradient", 1, 8, "", 1);
        row("gradient_comparison", "GradientComparison", 1, 12, "", 0);
        row("point_color_mapper", "PointColorMapper", 1, 12, "Average monthly temperature of London", 1);
        row("chart_with_watermark", "AnnotationDefault", 1, 48, "", 2);
        row("chart_with_annotation", "AnnotationWatermark", 1, 4, "", 0);
        row("series_animation", "AnimationDefault", 2, 6, "", 1);
        row("default_tooltip", "DefaultTooltip", 2, 10, "", 1);
        row("tooltip_position", "CartesianTooltipPosition", 1, 5, "", 1);
        row("tooltip_template", "TooltipTemplate", 1, 5, "", 1);
    }
    void eachKeyOpensItsSample()
    {
        QFETCH(QString, key);
        QFETCH(QString, viewClass);
        QFETCH(int, series);
        QFETCH(int, points);
        QFETCH(QString, title);
        QFETCH(int, behavior);
        const auto view = openSample(key);
        QVERIFY(view);
        // className() reports the most derived class that has Q_OBJECT, so this also notices a key
        // that is wired to another sample's view.
        QCOMPARE(QString::fromLatin1(view->metaObject()->className()), viewClass);
        QVERIFY(view->failureMessage().isEmpty());
        CartesianChart *chart = chartOf(*view);
        QVERIFY(chart);
        QCOMPARE(chart->description().title, title);
        QCOMPARE(int(chart->chartGeometry().series.size()), series);
        QCOMPARE(int(chart->chartGeometry().series[0].segments.size()), points);
        // The behaviors are held through their base type, so the trackball has to be found with a
        // dynamic_cast on each of them.
        const bool trackball =
            std::any_of(chart->behaviors().begin(), chart->behaviors().end(),
                        [](const auto &b) { return dynamic_cast<TrackballBehavior *>(b.get()) != nullptr; });
        // Both comparisons work in both directions: a row with 1 demands a tooltip and forbids a
        // trackball, and a row with 0 forbids both.
        QCOMPARE(tooltipOf(*chart) != nullptr, behavior == 1);
        QCOMPARE(trackball, behavior == 2);
    }

    void featurePainterColoursByIndex()
    {
        // An empty optional means that the index has no colour of its own. That is the case for
        // index 2, and for index 5, which lies past the coloured ones.
        const QList<std::optional<QColor>> expected{
            QColor::fromRgba(0xFFC02127), QColor::fromRgba(0xFF1A9DEB), std::nullopt,
            QColor::fromRgba(0xFFFEFA37), QColor::fromRgba(0xFF3C5C9C), std::nullopt};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(FeatureColumnPainter::fixedColor(i), expected[i]);
        // Grows from the column's own left edge.
        QCOMPARE(FeatureColumnPainter::grownRect(QRectF(100, 50, 40, 200), 0.5), QRectF(100, 50, 20, 200));

        FeatureColumnPainter painter;
        SegmentPaintArgs args;
        // Index 2 has no fixed colour, so painting has to fall back on the green fill given here.
        args.index = 2;
        args.fill = QBrush(Qt::green);
        QImage canvas(200, 200, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        {
            // The inner block ends the painter before the canvas is read, so the drawing is
            // finished by then and the image is free for the next painter.
            QPainter p(&canvas);
            painter.paint(p, args); // no rectangle yet: nothing
        }
        QCOMPARE(canvas.pixelColor(100, 100), QColor(Qt::white));
        args.rect = QRectF(50, 50, 100, 100);
        {
            QPainter p(&canvas);
            painter.paint(p, args); // the third keeps the series fill
        }
        QCOMPARE(canvas.pixelColor(100, 100), QColor(Qt::green));

        // In the template samples the third column shows the gradient, the others their colours.
        const auto view = openSample(QStringLiteral("tooltip_template"));
        CartesianChart *chart = chartOf(*view);
        const QImage image = renderedChart(*chart);
        const SeriesGeometry &g = chart->chartGeometry().series[0];
        QVERIFY(nearColor(image.pixelColor(segmentOf(g, 0)->rect.center().toPoint()),
                          QColor::fromRgba(0xFFC02127)));
        // Takes one pixel 3 px below the top of the third column and one 3 px above its bottom.
        // They must differ even with a tolerance of 40, which a column in a single flat colour
        // could not manage.
        const QRectF third = segmentOf(g, 2)->rect;
        QVERIFY(!nearColor(image.pixelColor(QPointF(third.center().x(), third.top() + 3).toPoint()),
                           image.pixelColor(QPointF(third.center().x(), third.bottom() - 3).toPoint()), 40));
    }

    void templatePicturesByPointIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("asset");
        QTest::newRow("0") << 0 << "images/youtube.png";
        QTest::newRow("1") << 1 << "images/maps_twitter.png";
        QTest::newRow("2") << 2 << "images/maps_instagram.png";
        QTest::newRow("3") << 3 << "images/maps_snapchat.png";
        QTest::newRow("4") << 4 << "images/maps_facebook.png";
        // Index 9 lies past the five pictures and gets the last one, so a longer series still
        // finds a picture for every point.
        QTest::newRow("9") << 9 << "images/maps_facebook.png";
    }
    void templatePicturesByPointIndex()
    {
        QFETCH(int, index);
        QFETCH(QString, asset);
        QCOMPARE(social_pictures::assetFor(index), asset);
        // Goes beyond the name: the asset must also load, since a missing or unreadable file
        // leaves a null image.
        QVERIFY(!social_pictures::pictureFor(index).isNull());
    }

    void theSpaceBelowAChartShowsTheChartsBackground_data()
    {
        QTest::addColumn<QString>("key");
        // Samples from different chart kinds, each opened in a square view that is taller than its
        // chart, so that a strip is left below it.
        for (const char *key : {"box_whisker", "histogram_chart", "step_area", "localization_chart"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void theSpaceBelowAChartShowsTheChartsBackground()
    {
        QFETCH(QString, key);
        const auto view = openSample(key, {520, 520});
        QVERIFY(view);
        // Searches for the common base class, because the keys do not all have to lead to the same
        // kind of chart.
        auto *chart = view->findChild<ChartView *>();
        QVERIFY(chart);
        const QImage shown = view->grab().toImage();
        // The probe sits in the middle of the view's width and 5 px above its bottom edge.
        const QPoint below(shown.width() / 2, shown.height() - 5);
        // Makes sure that the probe lies below the chart. If the chart reached that far down, the
        // pixel would be its own and the comparison would say nothing about the space beneath it.
        QVERIFY(chart->mapTo(view.get(), QPoint(0, chart->height())).y() < below.y());
        QCOMPARE(shown.pixelColor(below), chart->theme().background);
    }

    void labelTemplatesAndTooltipTemplateShowPictures()
    {
        const auto labels = openSample(QStringLiteral("datalabel_template"));
        CartesianChart *chart = chartOf(*labels);
        const SeriesGeometry &g = chart->chartGeometry().series[0];
        QCOMPARE(int(g.dataLabels.size()), 5);
        QImage image = renderedChart(*chart);
        for (const DataLabelGeometry &label : g.dataLabels) {
            // 50 x 50, moved down by 8 inside the label: all of it above the column.
            QCOMPARE(label.rect.size(), QSizeF(50, 58));
            // The label is matched to its column by point index, and its bottom may touch the
            // column's top but not pass it.
            const SegmentGeometry *column = segmentOf(g, label.pointIndex);
            QVERIFY(column && label.rect.bottom() <= column->rect.top());
            // The picture's tile colour within the label's box (moved down by 8).
            const QImage picture = social_pictures::pictureFor(label.pointIndex);
            // A reference colour from near the left edge of the picture, halfway down, where the
            // tile shows rather than the symbol in its middle.
            const QColor tile = picture.pixelColor(6, picture.height() / 2);
            bool found = false;
            // Searches 35 rows, from 8 px below the label's top, and stops at the first pixel
            // within 4 of the tile colour. Asking for the colour anywhere in the box spares the
            // test from knowing how the picture is scaled.
            for (int y = int(label.rect.top()) + 8; y < int(label.rect.top()) + 43 && !found; ++y) {
                for (int x = int(label.rect.left()); x < int(label.rect.right()) && !found; ++x)
                    found = nearColor(image.pixelColor(x, y), tile, 4);
            }
            QVERIFY2(found, qPrintable(social_pictures::assetFor(label.pointIndex)));
        }
        QVERIFY(!tooltipOf(*chart));

        const auto tooltips = openSample(QStringLiteral("tooltip_template"));
        chart = chartOf(*tooltips);
        const SegmentGeometry *instagram = segmentOf(chart->chartGeometry().series[0], 2);
        // Tapping the column's centre makes sure that the hit lands on point 2, which the checks
        // on the shown hit rely on.
        tapChart(*chart, instagram->rect.center());
        TooltipBehavior *tooltip = tooltipOf(*chart);
        QVERIFY(tooltip->isShown());
        QCOMPARE(tooltip->shownHit()->pointIndex, 2);
        QCOMPARE(tooltip->bubbleRect().size(), QSizeF(70, 40));
        // The overlay is painted alone on a white image, so that the colours found in the bubble
        // cannot come from the chart behind it.
        image = QImage(chart->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        tooltip->paintOverlay(painter, *chart);
        // Ends painting before the pixels are read below.
        painter.end();
        const QRectF bubble = tooltip->bubbleRect();
        const QImage picture = social_pictures::pictureFor(2);
        // Looks 7 px in from the bubble's left edge and 20 px down, half of its 40 px height, and
        // expects the colour found near the left edge of the picture at half its height.
        QVERIFY(nearColor(image.pixelColor((bubble.topLeft() + QPointF(4 + 3, 20)).toPoint()),
                          picture.pixelColor(4, picture.height() / 2), 6));
        // Just inside the top right corner, away from the picture, the bubble's own grey must
        // show.
        QVERIFY(nearColor(image.pixelColor((bubble.topRight() + QPointF(-2, 3)).toPoint()),
                          QColor::fromRgba(0xFFBDBDBD), 2));
    }

    void dataLabelsSitOnTheirSeriesColours()
    {
        const auto view = openSample(QStringLiteral("default_datalabels"));
        CartesianChart *chart = chartOf(*view);
        const QList<QRgb> colors{0xFF8CC640, 0xFFCBA4C7};
        for (int s = 0; s < 2; ++s) {
            const SeriesGeometry &g = chart->chartGeometry().series[size_t(s)];
            int shown = 0;
            for (const DataLabelGeometry &label : g.dataLabels) {
                // The background must match the series colour for hidden labels as well;
                // visibility is only counted.
                QCOMPARE(label.background, QColor::fromRgba(colors[s]));
                shown += label.visible ? 1 : 0;
            }
            // Of the six points some labels may be hidden, for instance the one beyond the axis
            // maximum, so four visible ones are enough.
            QVERIFY(shown >= 4);
        }
        // 2011 lies beyond the x maximum of 2010.
        QCOMPARE(chart->chartGeometry().axes[0].scale.maximum, 2010.0);
        // Point 5 is the one for 2011. The layout may leave it out or place it outside the plot,
        // and both are accepted.
        const SegmentGeometry *last = segmentOf(chart->chartGeometry().series[0], 5);
        QVERIFY(!last || !chart->chartGeometry().plotArea.contains(last->position));
    }

    void temperatureColours_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QColor>("color"); // invalid: the series colour
        // A colour of 0 stands for "no band matches" and becomes an invalid QColor. It cannot be
        // mistaken for a real entry, since those all have full alpha and are therefore not 0.
        const auto row = [](const char *name, double value, QRgb rgba) {
            QTest::newRow(name) << value << (rgba ? QColor::fromRgba(rgba) : QColor());
        };
        row("4.3", 4.3, 0xFFFCEEA0);
        // Rows marked as holes sit exactly on a limit that belongs to neither neighbouring band,
        // so they expect no colour, although values on either side get one: 4.3 and 5.2 match, 4.5
        // does not.
        row("4.5 hole", 4.5, 0);
        row("5.2", 5.2, 0xFFFAE678);
        // Here the limit itself belongs to a band, unlike 4.5 or 9.5. Changing a comparison
        // between < and <= in the colour function shows up in one of these rows.
        row("5.5 closed", 5.5, 0xFFF7CB5A);
        row("9.5 hole", 9.5, 0);
        row("11.8", 11.8, 0xFFEDA200);
        row("12.5 hole", 12.5, 0);
        row("12.7", 12.7, 0xFFDD9200);
        row("13.5 hole", 13.5, 0);
        row("15", 15, 0xFFE48516);
        // This limit gets the colour of the band around 17, neither that of 15 nor that of 15.7.
        // The order in which the bands are tested decides this, so reordering them would change
        // the result.
        row("15.5 overlap band", 15.5, 0xFFB65700);
        row("15.7", 15.7, 0xFFD46600);
        row("16.5 hole", 16.5, 0);
        row("17", 17, 0xFFB65700);
        row("17.5 hole", 17.5, 0);
        row("17.8", 17.8, 0xFFAD4210);
        row("18.5 hole", 18.5, 0);
        // A value above the last band has no colour and leaves the point to the series colour.
        row("above", 25, 0);
    }
    void temperatureColours()
    {
        QFETCH(double, value);
        QFETCH(QColor, color);
        QCOMPARE(temperatureColor(value), color);
    }

    void twelveMonthsTakeTheirColours()
    {
        const auto view = openSample(QStringLiteral("point_color_mapper"));
        CartesianChart *chart = chartOf(*view);
        // Expected colours from January to December. Several repeat, because months with similar
        // temperatures fall into the same band.
        const QList<QRgb> months{0xFFFCEEA0, 0xFFFAE678, 0xFFF7CB5A, 0xFFF7CB5A, 0xFFDD9200, 0xFFD46600,
                                 0xFFAD4210, 0xFFB65700, 0xFFE48516, 0xFFEDA200, 0xFFF7CB5A, 0xFFFAE678};
        const SeriesData &data = chart->description().series[0]->data;
        for (int i = 0; i < 12; ++i)
            QCOMPARE(data.pointColor(i), QColor::fromRgba(months[i]));
        // The chart stands 60 px above the bottom of the screen.
        QCOMPARE(chart->geometry().bottom() + 1, view->content()->height() - 60);
    }

    void emptyPointsAtZeroInGreyOrGaps()
    {
        const auto view = openSample(QStringLiteral("chart_with_empty_points"));
        CartesianChart *chart = chartOf(*view);
        const SeriesGeometry &g = chart->chartGeometry().series[0];
        const double zero = g.yMap.toPixel(0);
        // Points 1 and 4 have no value. They still get a segment, marked as empty, whose top lies
        // on the zero line and so has no visible height.
        for (int i : {1, 4}) {
            const SegmentGeometry *s = segmentOf(g, i);
            QVERIFY(s && s->empty);
            QVERIFY(std::abs(s->rect.top() - zero) < 1);
        }
        QVERIFY(!segmentOf(g, 0)->empty);
        // The same series with gaps leaves the two out.
        CartesianChartDescription gaps = chart->description();
        // Copies the series as its real type before changing it. The description holds its series
        // through shared pointers, so changing the original would reach into the chart that is
        // still using it.
        auto column =
            std::make_shared<ColumnSeries>(*dynamic_cast<const ColumnSeries *>(gaps.series[0].get()));
        column->emptyPointSettings.mode = EmptyPointMode::Gap;
        gaps.series = {column};
        chart->setDescription(gaps);
        chart->finishAnimations();
        // Six points less the two empty ones. Segment positions and point indexes no longer agree
        // from here on, which is why segmentOf searches by index.
        QCOMPARE(int(chart->chartGeometry().series[0].segments.size()), 4);
    }

    void sortedBarsKeepTheirOwnLabels_data()
    {
        // The order travels as an int and is cast back in the test, which spares the enum from
        // being registered as a meta type.
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<double>>("heights"); // bars from the axis origin outwards
        // Without sorting the bars follow the data, so 828 comes first; the other rows hold the
        // same five heights rearranged.
        QTest::newRow("none") << int(SortingOrder::None) << QList<double>{828, 597, 601, 599, 632};
        QTest::newRow("ascending") << int(SortingOrder::Ascending) << QList<double>{597, 599, 601, 632, 828};
        QTest::newRow("descending") << int(SortingOrder::Descending)
                                    << QList<double>{828, 632, 601, 599, 597};
    }
    void sortedBarsKeepTheirOwnLabels()
    {
        QFETCH(int, order);
        QFETCH(QList<double>, heights);
        const auto view = openSample(QStringLiteral("sorting_options"));
        CartesianChart *chart = chartOf(*view);
        CartesianChartDescription sorted = chart->description();
        // The copy keeps everything but the sorting order, so any difference in the result comes
        // from sorting.
        auto bar = std::make_shared<BarSeries>(*dynamic_cast<const BarSeries *>(sorted.series[0].get()));
        bar->sortingOrder = SortingOrder(order);
        sorted.series = {bar};
        chart->setDescription(sorted);
        chart->finishAnimations();
        const SeriesGeometry &g = chart->chartGeometry().series[0];
        std::vector<const SegmentGeometry *> bars;
        // Pointers into the geometry are collected and sorted by screen position, as the order of
        // the segments themselves need not match the order of the bars.
        for (const SegmentGeometry &s : g.segments)
            bars.push_back(&s);
        // Slot 0 is at the bottom of the upright x axis.
        std::sort(bars.begin(), bars.end(),
                  [](auto *a, auto *b) { return a->rect.center().y() > b->rect.center().y(); });
        // Checked before the loop, which uses the same index for both lists.
        QCOMPARE(int(bars.size()), heights.size());
        for (int i = 0; i < heights.size(); ++i) {
            // A bar's value runs across the screen, so its right edge read back through the y map
            // gives the height. A difference below 1 allows for pixel rounding.
            const double shown = g.xMap.logarithmic ? 0 : g.yMap.toValue(bars[size_t(i)]->rect.right());
            QVERIFY(std::abs(shown - heights[i]) < 1);
            // The label beside this bar reads this bar's height.
            const auto label =
                std::find_if(g.dataLabels.begin(), g.dataLabels.end(), [&](const DataLabelGeometry &l) {
                    // A label belongs to a bar when their centres lie on the same height to within
                    // 1 px, so labels are paired by where they stand and not by index.
                    return std::abs(l.rect.center().y() - bars[size_t(i)]->rect.center().y()) < 1;
                });
            QVERIFY(label != g.dataLabels.end());
            // This is what sorting could break: in ascending order the lowest bar is the one of
            // 597, and the label beside it must read "597 m" and not the text of the first data
            // point.
            QCOMPARE(label->text, QString::number(heights[i]) + QStringLiteral(" m"));
        }
    }

    void markersArePentagonsTrianglesAndRectangles()
    {
        const auto view = openSample(QStringLiteral("various_marker_shapes"));
        CartesianChart *chart = chartOf(*view);
        const QList<MarkerShape> shapes{MarkerShape::Pentagon, MarkerShape::Triangle, MarkerShape::Rectangle};
        for (int s = 0; s < 3; ++s) {
            // The description lists the series in the same order as shapes, so both are read with
            // the same index.
            const MarkerSettings &m = chart->description().series[size_t(s)]->markerSettings;
            QVERIFY(m.isVisible);
            QCOMPARE(m.shape, shapes[s]);
            QCOMPARE(m.width, 8.0);
            QCOMPARE(m.borderWidth, 2.0);
        }
        QVERIFY(
            !chart->description().series[0]->markerSettings.image.isNull()); // set, yet the pentagon shows
        QVERIFY(chart->description().legend.visible);
        // Hours and minutes in 24-hour form.
        const QRegularExpression hm(QStringLiteral("^\\d\\d:\\d\\d$"));
        const auto &labels = chart->chartGeometry().axes[0].labels;
        // An empty list would let the loop below pass without a single label being checked.
        QVERIFY(!labels.empty());
        QCOMPARE(labels.front().text, QStringLiteral("08:00"));
        // The pattern is anchored at both ends and wants two digits on each side of the colon, so
        // "8:00" or "08:00 AM" would fail.
        for (const AxisLabelGeometry &label : labels)
            QVERIFY2(hm.match(label.text).hasMatch(), qPrintable(label.text));
    }

    void horizontalGradientMarkersStepPinkToGold()
    {
        const auto view = openSample(QStringLiteral("horizantal_gradient"));
        CartesianChart *chart = chartOf(*view);
        const CartesianSeries &area = *chart->description().series[0];
        // The callback has to be set, because the loop below calls it directly.
        QVERIFY(area.onMarkerRender);
        const QList<QColor> &colors = horizontalGradientMarkerColors();
        QCOMPARE(colors.size(), 8);
        for (int i = 0; i < 8; ++i) {
            // New arguments for every marker, with nothing but the index filled in, so the colours
            // compared below must come from the callback and not from the marker before.
            MarkerRenderArgs args;
            args.pointIndex = i;
            area.onMarkerRender(args);
            QCOMPARE(args.color, colors[i]);
            QCOMPARE(args.borderColor, QColor(Qt::white));
        }
        // The palette is compared with itself in the loop, so its two ends are pinned to fixed
        // colours here.
        QCOMPARE(colors.first(), QColor::fromRgba(0xFFCF7CA8));
        QCOMPARE(colors.last(), QColor::fromRgba(0xFFDEBB61));
        QVERIFY(!tooltipOf(*chart)->canShowMarker);
    }

    void gradientComparisonColumnsShareTheColourAtOneHeight()
    {
        const auto view = openSample(QStringLiteral("gradient_comparison"));
        CartesianChart *chart = chartOf(*view);
        const QImage image = renderedChart(*chart);
        const SeriesGeometry &g = chart->chartGeometry().series[0];
        // Indexes count from January at 0, which makes June 5, July 6 and August 7.
        const QRectF july = segmentOf(g, 6)->rect, august = segmentOf(g, 7)->rect,
                     june = segmentOf(g, 5)->rect;
        // At each of these heights July and August must have exactly the same colour. That works
        // when the gradient spans the plot; one stretched over each column would give different
        // colours at the same height, as the columns differ in height.
        for (double y : {august.top() + 4, june.top() + 10, june.bottom() - 10}) {
            const QColor a = image.pixelColor(QPointF(july.center().x(), y).toPoint());
            QCOMPARE(image.pixelColor(QPointF(august.center().x(), y).toPoint()), a);
        }
        // July reaches into the red above the 0.3 stop.
        const QRectF plot = chart->chartGeometry().plotArea;
        // Pixel y grows downwards, so July's top must lie less than 30 percent of the plot's
        // height below its upper edge. In a plot 400 px high that is within the first 120 px.
        QVERIFY(july.top() < plot.top() + 0.3 * plot.height());
        QVERIFY(nearColor(image.pixelColor(QPointF(july.center().x(), july.top() + 1).toPoint()),
                          QColor::fromRgba(0xFFF44336)));
    }

    void annotationsStandOnTheirDataPositions()
    {
        const auto watermark = openSample(QStringLiteral("chart_with_watermark"));
        CartesianChart *chart = chartOf(*watermark);
        // at(0) throws when the chart has no annotation, and the cast gives null when it is of
        // another kind, which the next check catches.
        const auto *text = dynamic_cast<const DataAnnotation *>(chart->annotations().at(0).get());
        QVERIFY(text);
        QCOMPARE(text->text, QStringLiteral("€ - $ "));
        // The expected centre in pixels is worked out from the data position, a date on the x axis
        // and 1.12 on the y axis. The result may be empty, hence the check before it is used.
        const auto at =
            chart->dataToPixel(SeriesData::fromDateTime(QDateTime(QDate(2016, 11, 1), QTime(0, 0))), 1.12);
        QVERIFY(at);
        const auto box = text->boxIn(*chart);
        QVERIFY(box);
        // manhattanLength adds the horizontal and vertical distance, so together they must stay
        // below 1 px.
        QVERIFY((box->center() - *at).manhattanLength() < 1);
        QVERIFY(at->y() > chart->chartGeometry().plotArea.center().y()); // slightly below the middle

        const auto pie = openSample(QStringLiteral("chart_with_annotation"));
        chart = chartOf(*pie);
        const auto *annotation = dynamic_cast<const DataAnnotation *>(chart->annotations().at(0).get());
        QVERIFY(annotation);
        QCOMPARE(annotation->size, QSizeF(100, 100));
        // On a category axis the x value is the slot's index, so 2 means the third column and 85
        // is a height on the y axis.
        const auto centre = chart->dataToPixel(2, 85); // the "Instagram" slot
        QVERIFY(centre);
        QVERIFY((annotation->boxIn(*chart)->center() - *centre).manhattanLength() < 1);
        // The small pie is a chart widget of its own within the view, so it is found among the
        // view's children and not in the outer chart's description.
        const auto circles = pie->findChildren<CircularChart *>();
        QCOMPARE(circles.size(), 1);
        QStringList texts;
        for (const CircularPoint &point : circles.first()->series().points)
            texts << point.text;
        QCOMPARE(texts, (QStringList{"90%", "60%", "51%", "50%"}));
        // The third slice must have the colour of the third column, which ties the pie to the
        // column it stands above.
        QCOMPARE(circles.first()->series().points[2].color,
                 chart->description().series[0]->data.pointColor(2));
    }

    // The watermark lies behind the line: wherever the line runs through the
    // watermark's box it shows in its own colour, and the text shows around it.
    // Drawn above the line, the same text veils it.
    void watermarkLiesBehindTheLine()
    {
        const auto view = openSample(QStringLiteral("chart_with_watermark"), {760, 560});
        CartesianChart *chart = chartOf(*view);
        QVERIFY(chart);
        // A copy of the list, whose shared pointers keep the annotation alive after
        // clearAnnotations. Both text and the later restoring depend on it.
        const std::vector<std::shared_ptr<ChartAnnotation>> held = chart->annotations();
        QCOMPARE(int(held.size()), 1);
        QCOMPARE(held[0]->layer, AnnotationLayer::BehindSeries);
        const auto *text = dynamic_cast<const DataAnnotation *>(held[0].get());
        QVERIFY(text);
        // Rounded outwards to whole pixels and cut to the chart's area, so the loops below do not
        // read outside the images.
        const QRect box = text->boxIn(*chart)->toAlignedRect() & QRect(QPoint(), chart->size());
        // Three renderings are compared: shown has the text behind the line, bare has no text, and
        // veiled has the same text above the line. Between them nothing but the annotation
        // changes.
        const QImage shown = renderedChart(*chart);
        chart->clearAnnotations();
        const QImage bare = renderedChart(*chart);
        // A copy with only its layer changed, so that position, text and colour stay the same and
        // held[0] keeps its own layer.
        auto above = std::make_shared<DataAnnotation>(*text);
        above->layer = AnnotationLayer::AboveSeries;
        chart->addAnnotation(above);
        const QImage veiled = renderedChart(*chart);
        chart->clearAnnotations();
        // Puts the sample's own annotation back, so the screenshot at the end shows the sample as
        // it was opened.
        chart->addAnnotation(held[0]);

        const QColor line = QColor::fromRgba(0xFFF27507);
        int onLine = 0, veiledOnLine = 0, watermark = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                // A pixel that differs from the chart without text was coloured by the watermark.
                if (shown.pixelColor(x, y) != bare.pixelColor(x, y))
                    ++watermark;
                // Only pixels in the pure line colour are followed. Those at the line's smoothed
                // edges are mixed with what lies behind them and would change with the text.
                if (bare.pixelColor(x, y) != line)
                    continue;
                ++onLine;
                QCOMPARE(shown.pixelColor(x, y), line);
                if (veiled.pixelColor(x, y) != line)
                    ++veiledOnLine;
            }
        }
        // These three limits keep the test from passing on nothing: the line must run through the
        // box, the text must really cross it when drawn above, and enough of the text must be
        // visible beside it.
        QVERIFY2(onLine > 50, qPrintable(QString::number(onLine)));
        QVERIFY2(veiledOnLine > 0, "the watermark's text never crosses the line");
        QVERIFY2(watermark > 500, qPrintable(QString::number(watermark)));
        QVERIFY(testsupport::shoot(view.get(), QStringLiteral("chart_with_watermark")));
    }

    // On the chart's own clock each series eases over its own time: the columns
    // grow over 2,000 ms, the line is drawn from January to June over 4,500 ms.
    void seriesAnimationRunsEachSeriesOverItsOwnTime()
    {
        // Created before the sample is built, so the chart's animations run on this clock and time
        // moves only through advanceBy.
        testsupport::AnimationClock clock;
        const sample_list::SampleRegistry registry = sample_list::getSampleWidget();
        const std::unique_ptr<SampleView> view(
            registry.build(QStringLiteral("series_animation"), QStringLiteral("series_animation")));
        QVERIFY(view);
        view->resize(520, 520);
        view->show();
        clock.advanceBy(0); // laid out at its size, the entrance started
        CartesianChart *chart = chartOf(*view);
        QVERIFY(chart);
        const CartesianChartDescription &d = chart->description();
        QCOMPARE(d.series[0]->animationDuration, 2000);
        QCOMPARE(d.series[1]->animationDuration, 4500);
        QCOMPARE(chart->animationTime(), 0.0);
        // The finished layout, taken as a copy while the chart itself is still at time 0. It is
        // the measure for every moment below, and line refers into it.
        const CartesianGeometry finished = chart->layoutAt(chart->size());
        const SeriesGeometry &line = finished.series[1];
        const double january = line.segments.front().position.x(), june = line.segments.back().position.x();
        // The share of its height each column shows and of the way from January to
        // June the line is drawn, at moments after the chart is shown.
        struct Moment {
            int ms;
            double columns;
            double line;
        };
        // The easing is fast at first and slow at the end. At half the time it gives 1 - 0.5^3 =
        // 0.875, the columns' share at 1,000 of their 2,000 ms; the line, at 1,000 of 4,500 ms,
        // has reached about 0.53.
        const auto eased = [](double t) { return 1 - (1 - t) * (1 - t) * (1 - t); };
        const Moment moments[] = {{500, eased(0.25), eased(500 / 4500.0)},
                                  {1000, 0.875, eased(1000 / 4500.0)},
                                  {1900, eased(0.95), eased(1900 / 4500.0)},
                                  {2000, 1, eased(2000 / 4500.0)},
                                  {3000, 1, eased(3000 / 4500.0)},
                                  {4400, 1, eased(4400 / 4500.0)},
                                  {4500, 1, 1}};
        int now = 0;
        for (const Moment &m : moments) {
            // The clock moves by a difference and the table holds times since the start, so from
            // 1,000 to 1,900 ms it advances by 900.
            clock.advanceBy(m.ms - now);
            now = m.ms;
            const CartesianGeometry &shown = chart->chartGeometry();
            for (size_t i = 0; i < 6; ++i) {
                const QRectF whole = finished.series[0].segments[i].rect;
                const QRectF grown = shown.series[0].segments[i].rect;
                // A column that ends up 200 px high should measure 175 px at 1,000 ms, give or
                // take 1.5 px.
                QVERIFY2(std::abs(grown.height() - whole.height() * m.columns) < 1.5,
                         qPrintable(QStringLiteral("at %1 ms column %2 is %3 px high, not %4")
                                        .arg(m.ms)
                                        .arg(i)
                                        .arg(grown.height())
                                        .arg(whole.height() * m.columns)));
                // The base has to stay in place throughout, since the columns grow upwards from
                // it.
                QCOMPARE(grown.bottom(), whole.bottom());
            }
            // The line's points are not moved while it is being drawn. A clip that widens to the
            // right uncovers it, so the clip's right edge tells how far it has come.
            const double edge = shown.series[1].clip.right();
            if (m.line < 1) {
                const double expected = january + (june - january) * m.line;
                QVERIFY2(std::abs(edge - expected) < 1.5,
                         qPrintable(QStringLiteral("at %1 ms the line is drawn to %2, not %3")
                                        .arg(m.ms)
                                        .arg(edge)
                                        .arg(expected)));
                QVERIFY(edge < june);
            } else {
                // At 4,500 ms the clip must be the one of the finished layout, which can reach
                // past the last point, so it is compared whole and not with June's position.
                QCOMPARE(shown.series[1].clip, line.clip);
                QCOMPARE(chart->animationTime(), 1.0);
            }
            // One picture with both series under way and one with the columns finished while the
            // line is still being drawn.
            if (m.ms == 1000 || m.ms == 3000)
                testsupport::shoot(view.get(), QStringLiteral("series_animation_at_%1ms").arg(m.ms));
        }
        // April and June reach the top of the second axis.
        const AxisGeometry *second = finished.axisNamed(QStringLiteral("yAxis1"), false);
        QVERIFY(second);
        QCOMPARE(second->scale.maximum, 7000.0);
        // Positions 3 and 5 are April and June. Lying on the plot's upper edge means that they
        // have the axis maximum of 7,000 as their value.
        QCOMPARE(line.segments[3].position.y(), finished.plotArea.top());
        QCOMPARE(line.segments[5].position.y(), finished.plotArea.top());
    }

    void defaultTooltipShowsMarkerAndText()
    {
        const auto view = openSample(QStringLiteral("default_tooltip"));
        CartesianChart *chart = chartOf(*view);
        // Point 9 of the second series, the last of its ten, is the one for Mexico.
        const SegmentGeometry *mexico = segmentOf(chart->chartGeometry().series[1], 9);
        // Taps the data point itself, so the tooltip has to find the point from the series it
        // belongs to.
        tapChart(*chart, mexico->position);
        TooltipBehavior *tooltip = tooltipOf(*chart);
        QVERIFY(tooltip->isShown());
        QVERIFY(tooltip->canShowMarker);
        QCOMPARE(tooltip->shownHeader(), QStringLiteral("Mexico"));
        QCOMPARE(tooltip->shownText(), QStringLiteral("2013 : 51.48"));
        QCOMPARE(chart->chartGeometry().axes[1].scale.minimum, 30.0);
        QCOMPARE(chart->chartGeometry().axes[1].scale.maximum, 60.0);

        // The counterpart: this sample turns the marker off, which shows that the setting above is
        // not the same for every tooltip.
        const auto position = openSample(QStringLiteral("tooltip_position"));
        QVERIFY(!tooltipOf(*chartOf(*position))->canShowMarker);
    }
};

QTEST_MAIN(TestCartesianFeatureSamples)
#include "test_cartesian_feature_samples.moc"
