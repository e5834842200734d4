/*
 * Opens the funnel and pyramid samples through the gallery harness and checks the laid-out result
 * in chart->frame(): segments, labels and legend items. Points, segments and labels are tied
 * together by index, and index 0 is the bottom segment in the default samples. Interaction is
 * tested by tapping at positions taken from that same frame, then reading the tooltip text or a
 * frame fetched anew. Label placement is tested over several sizes and both reading directions,
 * because the room beside the shape decides what fits. Tests that set the default locale rely on
 * cleanup() to put it back.
 */
#include "charts/circular/triangular_chart.h"
#include "charts/core/tooltip_behavior.h"
#include "gallery/samples/chart/funnel_charts/funnel_charts.h"
#include "gallery/samples/chart/pyramid_charts/pyramid_charts.h"
#include "gallery/samples/gallery_sample_harness.h"
#include "support/test_case.h"

#include <QtTest>

using namespace charts;

namespace {

// The middle of the segment's bounding box, in the same coordinates as the frame, so it can be
// passed straight to tapChart() or showAt().
QPointF segmentCentre(const TriangularChart &chart, int index)
{
    return chart.frame().shape.segments.at(index).shape.boundingRect().center();
}

// A hidden point keeps its entry in the segment list with an empty shape, so the list's size would
// not tell how many are drawn. Keeping the entry also leaves the indices of the other points
// unchanged.
int drawnSegments(const TriangularChart &chart)
{
    int count = 0;
    for (const TriangularSegment &s : chart.frame().shape.segments)
        count += s.shape.isEmpty() ? 0 : 1;
    return count;
}

} // namespace

class TestFunnelPyramidSamples : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // Runs after each test function and data row, also after a failed one, so a locale set for one
    // row can't reach the next. It takes the place of the base class's cleanup(), which is why
    // that one is called by hand.
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        TestCase::cleanup();
    }

    void eachKeyOpensItsSample_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("viewClass");
        // The enum travels as an int and is cast in both the table and the comparison.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("legend");
        QTest::addColumn<int>("labels"); // -1: hidden, 0: inside where they fit, 1: outside
        QTest::newRow("default funnel") << "default_funnel_chart"
                                        << "FunnelDefault" << int(TriangularKind::Funnel) << 6 << false << 0;
        QTest::newRow("funnel legend") << "funnel_with_legend"
                                       << "FunnelLegend" << int(TriangularKind::Funnel) << 6 << true << -1;
        QTest::newRow("funnel smart")
            << "funnel_with_smart_labels"
            << "FunnelSmartLabels" << int(TriangularKind::Funnel) << 7 << false << 1;
        QTest::newRow("default pyramid")
            << "default_pyramid_chart"
            << "PyramidDefault" << int(TriangularKind::Pyramid) << 6 << false << 0;
        QTest::newRow("pyramid legend") << "pyramid_with_legend"
                                        << "PyramidLegend" << int(TriangularKind::Pyramid) << 6 << true << -1;
        QTest::newRow("pyramid smart")
            << "pyramid_with_smart_labels"
            << "PyramidSmartLabels" << int(TriangularKind::Pyramid) << 10 << false << 1;
    }
    void eachKeyOpensItsSample()
    {
        QFETCH(QString, key);
        QFETCH(QString, viewClass);
        QFETCH(int, kind);
        QFETCH(int, points);
        QFETCH(bool, legend);
        QFETCH(int, labels);
        const auto view = openSample(key);
        QVERIFY(view);
        QCOMPARE(QString::fromLatin1(view->metaObject()->className()), viewClass);
        QVERIFY(view->failureMessage().isEmpty());
        auto *chart = sampleChart<TriangularChart>(*view);
        QVERIFY(chart);
        QCOMPARE(int(chart->series().kind), kind);
        // Counts drawn shapes, so a point that started hidden would fail here even though it has
        // an entry.
        QCOMPARE(drawnSegments(*chart), points);
        QVERIFY(chart->title().isEmpty());
        QCOMPARE(chart->legend().visible, legend);
        // With a legend, there must be one item for each point, not one for the series;
        // legendTapHidesOneSegment() builds on that.
        if (legend) {
            QCOMPARE(chart->legend().overflowMode, LegendOverflowMode::Wrap);
            QVERIFY(chart->legend().toggleSeriesVisibility);
            QCOMPARE(int(chart->frame().legend.items.size()), points);
        }
        QVERIFY(tooltipOf(*chart));
        const auto placed = chart->frame().labels;
        // The label code -1 expects an empty list, 0 and 1 expect one label per point. For 7
        // points and code 1 that is 7 labels, which must then be outside as well; for code 0 the
        // side is left to the next test.
        QCOMPARE(int(placed.size()), labels < 0 ? 0 : points);
        for (const LabelPlacement &label : placed) {
            if (labels == 1)
                QVERIFY(label.outside);
        }
    }

    void defaultSamplesLabelEachSegmentWithItsValue_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("texts"); // bottom segment first
        const QStringList funnel{"150", "300", "600", "1500", "2600", "3000"};
        const QStringList pyramid{"654", "575", "446", "341", "296", "160"};
        // Four sizes for two samples make eight rows. The square, wide, tall and small charts
        // change which layers have room for their text, while the expected texts stay the same.
        for (const QSize size : {QSize(520, 520), QSize(760, 560), QSize(560, 760), QSize(400, 360)}) {
            const QByteArray at = QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
            QTest::newRow("funnel " + at) << "default_funnel_chart" << size << funnel;
            QTest::newRow("pyramid " + at) << "default_pyramid_chart" << size << pyramid;
        }
    }
    void defaultSamplesLabelEachSegmentWithItsValue()
    {
        QFETCH(QString, key);
        QFETCH(QSize, size);
        QFETCH(QStringList, texts);
        const auto view = openSample(key, size);
        auto *chart = sampleChart<TriangularChart>(*view);
        QVERIFY(chart);
        const TriangularFrame f = chart->frame();
        QCOMPARE(int(f.labels.size()), texts.size());
        int inside = 0;
        for (const LabelPlacement &label : f.labels) {
            // Looks the text up by the label's own index, so the order of the label list doesn't
            // matter, but a label attached to the wrong segment does.
            QCOMPARE(label.text, texts.at(label.index));
            const TriangularSegment &segment = f.shape.segments.at(label.index);
            // Inside its own segment where the text fits there, corners and all,
            // else beside the shape on a connector.
            const QRectF centred(segment.shape.boundingRect().center().x() - label.rect.width() / 2,
                                 (segment.top + segment.bottom) / 2 - label.rect.height() / 2,
                                 label.rect.width(), label.rect.height());
            // Testing the centre alone would not do: the sides slant, so a text can be centred in
            // the layer and still stick out at its upper or lower corners.
            const bool fits = segment.shape.containsPoint(centred.topLeft(), Qt::OddEvenFill) &&
                              segment.shape.containsPoint(centred.topRight(), Qt::OddEvenFill) &&
                              segment.shape.containsPoint(centred.bottomLeft(), Qt::OddEvenFill) &&
                              segment.shape.containsPoint(centred.bottomRight(), Qt::OddEvenFill);
            if (fits) {
                QVERIFY2(!label.outside, qPrintable(label.text));
                // An inside label must sit exactly at the computed place: centred on the bounding
                // box across, and halfway between the segment's top and bottom.
                QCOMPARE(label.rect, centred);
                ++inside;
            } else {
                QVERIFY2(label.outside, qPrintable(label.text));
                QVERIFY(!label.connector.isEmpty());
                // Checked against every segment, since a label moved out of its own narrow layer
                // could still lie over the wider layer below or above it.
                for (const TriangularSegment &other : f.shape.segments)
                    QVERIFY2(!other.shape.intersects(QPolygonF(label.rect)), qPrintable(label.text));
            }
        }
        // Guards against the loop passing with nearly everything outside: at least three of the
        // six labels must have taken the inside branch. The check after it uses y growing
        // downwards, so the larger bottom is the lower segment.
        QVERIFY(inside >= 3); // the large segments at least
        // The first point is the bottom segment.
        QVERIFY(f.shape.segments.at(0).bottom > f.shape.segments.at(5).bottom);
    }

    // At 760 x 560 the pyramid's top layer is tall enough for its label but too
    // narrow: the white text would spill onto the white page and read "6".
    void pyramidTipLabelStandsBesideTheTip()
    {
        const auto view = openSample(QStringLiteral("default_pyramid_chart"), {760, 560});
        auto *chart = sampleChart<TriangularChart>(*view);
        QVERIFY(chart);
        const TriangularFrame f = chart->frame();
        // Index 5 is the last of six points and so the topmost layer, the one with the value 160.
        const LabelPlacement &tip = f.labels.at(5);
        QCOMPARE(tip.text, QStringLiteral("160"));
        QVERIFY(tip.outside);
        // The left edge has to clear the shape's middle axis by more than 20 pixels, so a label
        // merely pushed off centre does not pass.
        QVERIFY(tip.rect.left() > f.shape.bounds.center().x() + 20);
        // Its text is drawn in the page's text colour to the right of the tip:
        // dark pixels in its box, none of the layer's colour.
        const QImage image = renderedChart(*chart);
        int dark = 0;
        // toAlignedRect() rounds outwards, so the box covers every pixel the label touches.
        // QRect::right() and bottom() are the last column and row inside the box, hence the <= in
        // both loops.
        const QRect box = tip.rect.toAlignedRect();
        for (int x = box.left(); x <= box.right(); ++x)
            for (int y = box.top(); y <= box.bottom(); ++y)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        // Proves the text was really painted and in a dark colour; the geometry checks above would
        // pass for white text on a white page.
        QVERIFY(dark > 10);
    }

    void funnelTooltipAppendsPercent()
    {
        const auto view = openSample(QStringLiteral("funnel_with_legend"));
        auto *chart = sampleChart<TriangularChart>(*view);
        QVERIFY(chart);
        // The point is found by its name, so the test holds if the sample's points are reordered.
        const int food = pointIndex(*chart, QStringLiteral("Food"));
        tapChart(*chart, segmentCentre(*chart, food));
        TooltipBehavior *tooltip = tooltipOf(*chart);
        QVERIFY(tooltip->isShown());
        QCOMPARE(tooltip->shownText(), QStringLiteral("Food : 27%"));
    }

    void legendTapHidesOneSegment_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("item");
        QTest::newRow("funnel Travel") << "funnel_with_legend"
                                       << "Travel";
        // Picks another sample and another position, so the hidden segment isn't the same one in
        // both rows.
        QTest::newRow("pyramid third name") << "pyramid_with_legend"
                                            << "Mia";
    }
    void legendTapHidesOneSegment()
    {
        QFETCH(QString, key);
        QFETCH(QString, item);
        const auto view = openSample(key);
        auto *chart = sampleChart<TriangularChart>(*view);
        QVERIFY(chart);
        const int index = pointIndex(*chart, item);
        QVERIFY(index >= 0);
        // Stays null when no legend item carries the name, and the isEmpty() check then stops the
        // test before a tap at a meaningless place.
        QRectF itemRect;
        for (const LegendItemGeometry &geometry : chart->frame().legend.items) {
            if (geometry.entry.text == item)
                itemRect = geometry.rect;
        }
        QVERIFY(!itemRect.isEmpty());
        // The same rectangle, read before the first tap, serves for the second one below. That
        // needs the item of a hidden point to stay in the legend at its old place.
        tapChart(*chart, itemRect.center());
        QVERIFY(!chart->isPointVisible(index));
        QCOMPARE(drawnSegments(*chart), 5);
        // The five left fill the whole height of the shape.
        const TriangularFrame f = chart->frame();
        // Starts inside out, so the first drawn segment sets both ends: with top 1e9 and bottom
        // -1e9 any real position wins the min and the max.
        double top = 1e9, bottom = -1e9;
        for (const TriangularSegment &s : f.shape.segments) {
            // An empty segment has no place in the shape, and its top and bottom must not widen
            // the measured extent.
            if (s.shape.isEmpty())
                continue;
            top = std::min(top, s.top);
            bottom = std::max(bottom, s.bottom);
        }
        QCOMPARE(top, f.shape.bounds.top());
        QCOMPARE(bottom, f.shape.bounds.bottom());
        // A second tap on the item brings the point back, so all six segments are drawn again.
        tapChart(*chart, itemRect.center());
        QCOMPARE(drawnSegments(*chart), 6);
    }

    void yearsAndMonths_data()
    {
        QTest::addColumn<double>("years");
        QTest::addColumn<QString>("text");
        // The text splits the decimal at its point and does no conversion to twelfths: 7.3 gives 7
        // years and 3 months, not 3.6. A whole number drops the months part, while 0.8 keeps "0
        // years" and 1.4 keeps the plural.
        QTest::newRow("7.3") << 7.3 << "7 years 3 months";
        QTest::newRow("6.6") << 6.6 << "6 years 6 months";
        QTest::newRow("3") << 3.0 << "3 years";
        QTest::newRow("0.8") << 0.8 << "0 years 8 months";
        QTest::newRow("1.4") << 1.4 << "1 years 4 months";
        QTest::newRow("5.2") << 5.2 << "5 years 2 months";
        // The digits after the point stand as they are.
        QTest::newRow("two digits") << 2.25 << "2 years 25 months";
    }
    void yearsAndMonths()
    {
        QFETCH(double, years);
        QFETCH(QString, text);
        QCOMPARE(pyramidYearsMonthsText(years), text);
    }

    void pyramidLegendTooltipReadsYears()
    {
        const auto view = openSample(QStringLiteral("pyramid_with_legend"));
        auto *chart = sampleChart<TriangularChart>(*view);
        QVERIFY(chart);
        TooltipBehavior *tooltip = tooltipOf(*chart);
        // Calls the tooltip directly, without a tap, and the returned bool tells whether it found
        // something to show. The second call comes while the first tooltip is up and must replace
        // its text.
        QVERIFY(tooltip->showAt(*chart, segmentCentre(*chart, 1)));
        QCOMPARE(tooltip->shownText(), QStringLiteral("6 years 6 months"));
        QVERIFY(tooltip->showAt(*chart, segmentCentre(*chart, 2)));
        QCOMPARE(tooltip->shownText(), QStringLiteral("3 years"));
    }

    void smartPyramidTooltipGroupsDigits_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("en") << QLocale(QLocale::English, QLocale::UnitedStates) << "China : 1,433,783,686";
        QTest::newRow("de") << QLocale(QLocale::German, QLocale::Germany) << "China : 1.433.783.686";
    }
    void smartPyramidTooltipGroupsDigits()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        // Set before the sample is opened, so that code reading the default locale while the chart
        // is built sees the same one as the tooltip does later.
        QLocale::setDefault(locale);
        const auto view = openSample(QStringLiteral("pyramid_with_smart_labels"));
        auto *chart = sampleChart<TriangularChart>(*view);
        QVERIFY(chart);
        const int china = pointIndex(*chart, QStringLiteral("China"));
        tapChart(*chart, segmentCentre(*chart, china));
        QCOMPARE(tooltipOf(*chart)->shownText(), text);
    }

    void smartPyramidColoursItsLayers()
    {
        const auto view = openSample(QStringLiteral("pyramid_with_smart_labels"));
        auto *chart = sampleChart<TriangularChart>(*view);
        QVERIFY(chart);
        QCOMPARE(chart->series().widthPercent, 60.0);
        // The values are 0xAARRGGBB with full alpha; the first and last points are pinned, which
        // also catches a reversed point order.
        QCOMPARE(chart->points().front().color.rgba(), 0xFFEEEEEEu);
        QCOMPARE(chart->points().back().color.rgba(), 0xFF355C7Du);
        // The two largest values take most of the height.
        const TriangularFrame f = chart->frame();
        // Indices 8 and 9 are the last two of the ten points. Their heights are added as bottom
        // minus top, which is positive because y grows downwards.
        const double largest = (f.shape.segments[8].bottom - f.shape.segments[8].top) +
                               (f.shape.segments[9].bottom - f.shape.segments[9].top);
        QVERIFY(largest > f.shape.bounds.height() / 2);
        for (const LabelPlacement &label : f.labels)
            QCOMPARE(label.text, chart->points()[label.index].x);
    }

    // Outside labels stand beside the shape, apart and inside the chart, whole where the
    // shape can give them room (down to half its width); in a strip too narrow even
    // for that they are shortened at the chart's side, never cut by it.
    void outsideLabelsDoNotOverlap_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("whole");
        // Two samples, six sizes and two directions make 24 rows. Whole labels are expected for
        // widths above 200, so the 196 x 770 chart is the one size where they may be shortened.
        for (const char *key : {"funnel_with_smart_labels", "pyramid_with_smart_labels"}) {
            for (const QSize size : {QSize(520, 520), QSize(480, 800), QSize(760, 560), QSize(476, 529),
                                     QSize(340, 600), QSize(196, 770)}) {
                for (const bool rightToLeft : {false, true}) {
                    // addRow() formats the row name like printf, for example
                    // "funnel_with_smart_labels 340x600 rtl", so a failure names its size and
                    // direction.
                    QTest::addRow("%s %dx%d%s", key, size.width(), size.height(), rightToLeft ? " rtl" : "")
                        << QString::fromLatin1(key) << rightToLeft << size << (size.width() > 200);
                }
            }
        }
    }
    void outsideLabelsDoNotOverlap()
    {
        QFETCH(QString, key);
        QFETCH(bool, rightToLeft);
        QFETCH(QSize, size);
        QFETCH(bool, whole);
        const auto view = openSample(key, size, rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        auto *chart = sampleChart<TriangularChart>(*view);
        QVERIFY(chart);
        // The two settings this layout depends on: labels take the series colour, and colliding
        // labels are shifted, not hidden. The label count below would fall short if any were
        // dropped.
        QVERIFY(chart->series().dataLabels.useSeriesColor);
        QCOMPARE(chart->series().dataLabels.collision, LabelCollision::Shift);
        const TriangularFrame f = chart->frame();
        // Inside the chart's margins, well off the widget's edge.
        const QRectF inside = f.plotArea.adjusted(-0.5, -0.5, 0.5, 0.5);
        // The plot area is widened by half a pixel to absorb rounding in the label positions; it
        // must still lie within the widget, so passing this tolerance can't mean being cut at the
        // edge.
        QVERIFY(QRectF(QPointF(0, 0), QSizeF(chart->size())).contains(inside));
        QCOMPARE(int(f.labels.size()), int(chart->points().size()));
        for (size_t i = 0; i < f.labels.size(); ++i) {
            const LabelPlacement &label = f.labels[i];
            QVERIFY(label.outside);
            QVERIFY(!label.connector.isEmpty());
            QVERIFY2(inside.contains(label.rect), qPrintable(label.text));
            // A shortened label is still checked for place and overlap; just the demand that its
            // text is whole is dropped in the narrow chart.
            if (whole)
                QVERIFY2(label.visible && label.cut <= 0.5, qPrintable(label.text)); // within its padding
            // Beside the shape, on the side the reading direction gives.
            for (const TriangularSegment &s : f.shape.segments)
                QVERIFY2(!s.shape.intersects(QPolygonF(label.rect)), qPrintable(label.text));
            // The whole label must be past the middle of the shape: its right edge left of it when
            // reading right to left, its left edge right of it otherwise.
            if (rightToLeft)
                QVERIFY(label.rect.right() < f.shape.bounds.center().x());
            else
                QVERIFY(label.rect.left() > f.shape.bounds.center().x());
            // Compares with the labels before this one, so each pair is tested once.
            // QRectF::intersects() needs a shared area, so labels that just touch are accepted.
            for (size_t j = 0; j < i; ++j)
                QVERIFY2(!label.rect.intersects(f.labels[j].rect),
                         qPrintable(label.text + QStringLiteral(" / ") + f.labels[j].text));
        }
    }
};

QTEST_MAIN(TestFunnelPyramidSamples)
#include "test_funnel_pyramid_samples.moc"
