/*
 * Checks what a circular chart lays out, draws and reports for pies, doughnuts and half rings.
 * Most cases set up a chart and a series, then read frame(), which holds the placed slices, labels
 * and legend, and where colour matters also look at pixels of toImage(). Cases with real mouse
 * clicks show the window first and take the click positions from the frame. Animations are
 * switched off nearly everywhere so that frames and clicks see the final geometry; the palette
 * case leaves them on to check that an exported image does not depend on them.
 */
#include "charts/circular/circular_chart.h"
#include "charts/core/tooltip_behavior.h"
#include "support/test_case.h"

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>

using namespace charts;

namespace {

// Nine shares that sum to 99.9, from 56.2 down to 0.2, so that one series has a slice over half
// the circle as well as one of under a degree.
CircularSeries energySeries(CircularKind kind)
{
    CircularSeries series;
    series.kind = kind;
    // Equal start and end angles stand for a full turn, not for an empty one.
    series.startAngle = 90;
    series.endAngle = 90;
    for (const auto &[x, y] : std::vector<std::pair<QString, double>>{{"Coal", 56.2},
                                                                      {"Large Hydro", 12.7},
                                                                      {"Small Hydro", 1.3},
                                                                      {"Wind Power", 10},
                                                                      {"Solar Power", 8},
                                                                      {"Biomass", 2.6},
                                                                      {"Nuclear", 1.9},
                                                                      {"Gas", 7},
                                                                      {"Diesel", 0.2}})
        series.points.emplace_back(x, y);
    return series;
}

LegendSettings bottomLegend()
{
    LegendSettings legend;
    legend.visible = true;
    legend.position = LegendPosition::Bottom;
    legend.overflowMode = LegendOverflowMode::Wrap;
    return legend;
}

// A half ring over the upper half, its centre low in the chart, with the
// shares 45, 15, 21 and 19 under the given names.
CircularSeries semiDoughnut(CircularChart &chart, double radiusPercent, const QStringList &names)
{
    chart.setAnimationsEnabled(false);
    chart.setCentre({0.5, 0.65});
    CircularSeries series;
    series.kind = CircularKind::Doughnut;
    // Angles are in degrees with 360 pointing up, so going from 270 through 360 to 90 covers the
    // upper half.
    series.startAngle = 270;
    series.endAngle = 90;
    series.radiusPercent = radiusPercent;
    series.innerRadiusPercent = 70;
    // The shares sum to 100, so over the 180 degrees of the half ring 45 becomes 81 degrees. With
    // fewer than four names the remaining shares are left out and the others spread over the half
    // ring.
    const double shares[] = {45, 15, 21, 19};
    for (int i = 0; i < names.size() && i < 4; ++i)
        series.points.emplace_back(names[i], shares[i]);
    return series;
}

// A point well inside the slice, halfway between its inner and outer radius and halfway along its
// sweep, for clicks, hit tests and colour samples. The index counts the points as drawn, after any
// grouping, and must exist.
QPoint sliceMiddle(const CircularChart &chart, int index)
{
    const SliceGeometry s = chart.frame().circle.slices[index];
    // Uses the slice's own centre rather than the circle's, so the point belongs to the slice
    // wherever that is placed.
    return pointOnCircle(s.centre, (s.innerRadius + s.outerRadius) / 2, s.midAngle()).toPoint();
}

// Adds the degrees of all slices. A hidden point keeps its slice with a sweep of 0, so it adds
// nothing.
double totalDrawnSweep(const CircularFrame &f)
{
    double sum = 0;
    for (const SliceGeometry &s : f.circle.slices)
        sum += s.sweep;
    return sum;
}

} // namespace

class TestCircularChart : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void pieLegendOnlyFullScreen()
    {
        // The dashboard pie shows its legend only full screen, one item per line below the chart.
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(400, 500);
        chart.setSeries(energySeries(CircularKind::Pie));
        // Without legend settings no legend is shown, even though the series has names to list.
        QVERIFY(!chart.frame().legend.visible);

        chart.setLegend(bottomLegend());
        chart.setLegendItemsStacked(true);
        const CircularFrame f = chart.frame();
        QVERIFY(f.legend.visible);
        QCOMPARE(f.legend.items.size(), std::size_t(9));
        QCOMPARE(f.legend.items[0].entry.text, QStringLiteral("Coal"));
        for (std::size_t i = 1; i < f.legend.items.size(); ++i) {
            // Each item starts at or below the end of the one before and shares its left edge,
            // which makes a single column.
            QVERIFY(f.legend.items[i].rect.top() >= f.legend.items[i - 1].rect.bottom());
            QCOMPARE(f.legend.items[i].rect.left(), f.legend.items[0].rect.left());
        }
        QVERIFY(f.legend.rect.top() > f.plotArea.bottom());
        // At most half the chart's height.
        QVERIFY(f.legend.rect.height() <= 500 / 2);
        // The legend is centred across the 400 px width; a pixel of rounding is allowed.
        QVERIFY(std::abs(f.legend.rect.center().x() - 200) < 1.0);
    }

    void stackedLegendWrapsIntoColumns()
    {
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        // Half of 200 px leaves 100 px for nine items, about 11 px each, which is too little for
        // one column.
        chart.resize(500, 200);
        chart.setLegend(bottomLegend());
        chart.setLegendItemsStacked(true);
        chart.setSeries(energySeries(CircularKind::Pie));
        const CircularFrame f = chart.frame();
        QCOMPARE(f.legend.items.size(), std::size_t(9));
        // Every item is shown inside the legend, which keeps to half the height.
        QVERIFY(f.legend.rect.height() <= 100);
        // Items of one column share their left edge, so the number of different edges is the
        // number of columns.
        std::set<double> columns;
        for (const auto &item : f.legend.items) {
            // The half pixel around the area absorbs rounding in the item rectangles.
            QVERIFY(f.legend.itemsRect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(item.rect));
            columns.insert(item.rect.left());
        }
        QVERIFY(columns.size() > 1);
    }

    void dataLabelsShowThePointText()
    {
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(300, 300);
        CircularSeries series;
        series.points = {{"Lights", 45}, {"Sockets", 55}};
        // The point's own text takes the place of a text made from its name and value.
        series.points[0].text = QStringLiteral("Lights:45");
        series.points[1].text = QStringLiteral("Sockets:55");
        series.dataLabels.visible = true;
        series.dataLabels.fontSize = 8;
        chart.setSeries(series);
        const auto labels = chart.frame().labels;
        QCOMPARE(labels.size(), std::size_t(2));
        QCOMPARE(labels[0].text, QStringLiteral("Lights:45"));
        QCOMPARE(labels[1].text, QStringLiteral("Sockets:55"));
        QVERIFY(labels[0].visible && labels[1].visible);
        // Inside labels are drawn in a colour that reads on the slice: the slice has other pixels there.
        const QImage image = chart.toImage();
        // The first point has no colour of its own, so its slice takes the first palette colour.
        const QColor slice = paletteColor(defaultPalette(), 0);
        bool textPixel = false;
        const QRect r = labels[0].rect.toRect();
        for (int x = r.left(); x <= r.right() && !textPixel; ++x)
            for (int y = r.top(); y <= r.bottom() && !textPixel; ++y)
                textPixel = image.pixelColor(x, y) != slice;
        QVERIFY(textPixel);
    }

    // A colour given for labels inside the slices (white on a gradient pie) is kept
    // inside; a label moved out of its slice takes one that reads on the chart.
    void labelMovedOutOfItsSliceReadsOnTheBackground_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("insideColor");
        // The colour given is close to the background of the chosen theme, so a label that kept it
        // outside its slice could hardly be seen.
        QTest::newRow("white labels on a light chart") << false << QColor(Qt::white);
        QTest::newRow("black labels on a dark chart") << true << QColor(Qt::black);
    }
    void labelMovedOutOfItsSliceReadsOnTheBackground()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, insideColor);
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        const ChartTheme theme = dark ? ChartTheme::dark() : ChartTheme::light();
        chart.setTheme(theme);
        chart.resize(400, 400);
        CircularSeries series;
        // David's 5 of 100 is a slice of 18 degrees, too narrow for its label, while Michael's 62
        // has ample room.
        series.points = {{"Michael", 62}, {"David", 5}, {"Steve", 33}};
        for (auto &p : series.points)
            p.text = p.x + QStringLiteral(" \n ") + QString::number(p.y) + QStringLiteral("%");
        series.dataLabels.visible = true;
        series.dataLabels.fontSize = 13;
        series.dataLabels.textColor = insideColor;
        chart.setSeries(series);
        const CircularFrame f = chart.frame();
        const QImage image = chart.toImage();
        const auto contrasting = [&](const QRectF &rect) {
            int count = 0;
            // Clipped to the image, because pixelColor needs coordinates inside it.
            const QRect r = rect.toRect() & image.rect();
            for (int x = r.left(); x <= r.right(); ++x)
                for (int y = r.top(); y <= r.bottom(); ++y)
                    count +=
                        std::abs(image.pixelColor(x, y).lightness() - theme.background.lightness()) > 100;
            return count;
        };
        int outside = 0;
        for (const LabelPlacement &label : f.labels) {
            QVERIFY(label.visible);
            if (!label.outside)
                continue;
            ++outside;
            // More than 20 such pixels are asked for, so that a stray one, say from a line or an
            // edge, does not pass as text.
            QVERIFY2(contrasting(label.rect) > 20,
                     qPrintable(QStringLiteral("\"%1\" melts into the background").arg(label.text)));
        }
        // Without this the loop would also succeed when no label had left its slice and nothing
        // had been checked.
        QVERIFY2(outside > 0, "the small slice's label is outside");
        // Inside, the given colour is kept: the label of the large slice has pixels of it.
        const LabelPlacement &inside = f.labels[0];
        QVERIFY(!inside.outside);
        bool given = false;
        const QRect r = inside.rect.toRect();
        for (int x = r.left(); x <= r.right() && !given; ++x)
            for (int y = r.top(); y <= r.bottom() && !given; ++y)
                given = image.pixelColor(x, y) == insideColor;
        QVERIFY(given);
    }

    // A pie in a narrow strip with room above and below: its outside labels wrap or
    // the circle gives way; none is cut.
    void outsideLabelsInANarrowChartAreWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<double>("fontSize");
        QTest::newRow("countries in a 300 px strip")
            << QSize(300, 700) << QStringList{"Argentina", "Belgium",    "Cuba",   "Dominican Republic",
                                              "Egypt",     "Kazakhstan", "Somalia"}
            << 10.0;
        QTest::newRow("names and values on a dashboard card")
            << QSize(300, 220)
            << QStringList{"HVAC:34444.52", "Small Power:15230.1", "Lighting:9800.75", "Other:1200.5"} << 8.0;
    }
    void outsideLabelsInANarrowChartAreWhole()
    {
        QFETCH(QSize, size);
        QFETCH(QStringList, names);
        QFETCH(double, fontSize);
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(size);
        CircularSeries series;
        for (int i = 0; i < names.size(); ++i) {
            // The factor (i * 3) % 5 runs 0, 3, 1, 4, 2, 0, 3, so the values lie between 300000
            // and 500000: neighbours differ in size, and no slice is so small that its label could
            // be dropped for that reason.
            series.points.emplace_back(names[i], 300000.0 + 50000.0 * ((i * 3) % 5));
            series.points.back().text = names[i];
        }
        series.dataLabels.visible = true;
        series.dataLabels.fontSize = fontSize;
        series.dataLabels.position = LabelPosition::Outside;
        chart.setSeries(series);
        const CircularFrame f = chart.frame();
        QCOMPARE(int(f.labels.size()), names.size());
        for (const LabelPlacement &label : f.labels) {
            QVERIFY2(label.visible, qPrintable(label.text));
            // cut is the width in pixels that the label lacks; under half a pixel is rounding.
            QVERIFY2(label.cut < 0.5,
                     qPrintable(QStringLiteral("\"%1\" cut by %2 px").arg(label.text).arg(label.cut)));
            // Wrapping may put line breaks in the text, so breaks and spaces are removed on both
            // sides. A shortened name or an ellipsis would still show as a difference.
            QCOMPARE(QString(label.text).replace(QLatin1Char('\n'), QString()).remove(QLatin1Char(' ')),
                     QString(names[label.index]).remove(QLatin1Char(' ')));
        }
    }

    void insideLabelsWithTrailingSpacesAreNotShortened()
    {
        // A line that ends in spaces before a line break is measured without them:
        // drawing must not count them either, or a label that fits loses its end
        // ("Davi...").
        const auto render = [](const QString &spaces) {
            // Each call builds a new chart, so the two results differ in the spaces alone and no
            // state carries over.
            CircularChart chart;
            chart.setAnimationsEnabled(false);
            chart.resize(300, 300);
            CircularSeries series;
            series.points = {{"David", 60}, {"Steve", 40}};
            for (auto &p : series.points)
                p.text = p.x + spaces + QStringLiteral("\n") + QString::number(p.y) + QStringLiteral("%");
            series.dataLabels.visible = true;
            chart.setSeries(series);
            // The image and the labels come from the same chart, so that both placement and
            // drawing can be compared.
            return std::pair(chart.toImage(), chart.frame().labels);
        };
        const auto [plain, plainLabels] = render(QString());
        const auto [spaced, spacedLabels] = render(QStringLiteral("      "));
        QCOMPARE(spacedLabels.size(), plainLabels.size());
        for (std::size_t i = 0; i < plainLabels.size(); ++i) {
            QVERIFY(spacedLabels[i].visible);
            // Equal rectangles show that measuring ignores the spaces. The image comparison after
            // the loop covers the drawing, which could still differ within equal rectangles.
            QCOMPARE(spacedLabels[i].rect, plainLabels[i].rect);
        }
        QVERIFY2(spaced == plain, "a label with trailing spaces was drawn differently");
    }

    void oneGradientOverTheSlicesLeavesNoSeams()
    {
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(300, 300);
        CircularSeries series;
        series.renderMode = PointRenderMode::Gradient;
        series.points = {{"A", 3}, {"B", 2}, {"C", 4}, {"D", 1}, {"E", 5}};
        for (auto &p : series.points)
            p.color = QColor(0x30, 0x50, 0x90);
        chart.setSeries(series);
        const QImage image = chart.toImage();
        const CircularFrame f = chart.frame();
        // Along each border between two slices the colour is that of either side,
        // not a lighter line of the background showing through.
        int worst = 0;
        for (const SliceGeometry &s : f.circle.slices) {
            // Several distances from the centre are sampled, since a seam may show along only part
            // of a border.
            for (const double share : {0.3, 0.5, 0.7, 0.9}) {
                const double r = f.circle.radius * share;
                const QPointF on = pointOnCircle(f.circle.centre, r, s.startAngle);
                // An angle of 600 / r degrees is an arc of 600 * pi / 180, about 10.5 px, at any
                // radius r. The samples thus lie clear of the border's antialiasing, near the
                // centre as well as at the rim.
                const QPointF before = pointOnCircle(f.circle.centre, r, s.startAngle - 600 / r);
                const QPointF after = pointOnCircle(f.circle.centre, r, s.startAngle + 600 / r);
                const int sides = std::max(image.pixelColor(before.toPoint()).lightness(),
                                           image.pixelColor(after.toPoint()).lightness());
                // Only a border lighter than both of its sides counts. A darker one gives a
                // negative number, and worst stays at 0 or more.
                worst = std::max(worst, image.pixelColor(on.toPoint()).lightness() - sides);
            }
        }
        QVERIFY2(worst <= 8, qPrintable(QStringLiteral("a border is %1 lighter than its slices").arg(worst)));
    }

    void legendTapTogglesAPoint()
    {
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        chart.setLegend(bottomLegend());
        chart.resize(600, 450);
        chart.setSeries(energySeries(CircularKind::Doughnut));
        chart.show();
        // The clicks go to a real window, so it has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QSignalSpy toggled(&chart, &CircularChart::pointVisibilityChanged);

        // Kept for both clicks: a hidden point's item stays in the legend at its place and is
        // merely marked as disabled.
        const QPoint coal = chart.frame().legend.items[0].rect.center().toPoint();
        QTest::mouseClick(&chart, Qt::LeftButton, {}, coal);
        QVERIFY(!chart.isPointVisible(0));
        QCOMPARE(toggled.size(), 1);
        CircularFrame f = chart.frame();
        // The slice of a hidden point stays in the list with no sweep, so the slice indices still
        // match the points.
        QCOMPARE(f.circle.slices[0].sweep, 0.0);
        QVERIFY(std::abs(totalDrawnSweep(f) - 360) < 1e-9); // the other eight fill the ring
        QVERIFY(!f.legend.items[0].entry.enabled);

        QTest::mouseClick(&chart, Qt::LeftButton, {}, coal);
        QVERIFY(chart.isPointVisible(0));
        // Coal takes 56.2 of 99.9, about 202.5 degrees, once it is back.
        QVERIFY(chart.frame().circle.slices[0].sweep > 180);
    }

    void legendCallbacksRenameItemsAndHearTaps()
    {
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        LegendSettings legend = bottomLegend();
        // The callback changes the text before the legend is laid out, so the item in the frame
        // already holds the new one.
        legend.onLegendItemRender = [](LegendRenderArgs &args) { args.text = args.text.toUpper(); };
        QList<LegendTapArgs> taps;
        legend.onLegendTapped = [&taps](const LegendTapArgs &args) { taps << args; };
        chart.setLegend(legend);
        chart.resize(600, 450);
        chart.setSeries(energySeries(CircularKind::Doughnut));
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        const auto item = chart.frame().legend.items[1];
        // The original name has small letters, so this fails if the callback has not run.
        QCOMPARE(item.entry.text, item.entry.text.toUpper());
        QTest::mouseClick(&chart, Qt::LeftButton, {}, item.rect.center().toPoint());
        QCOMPARE(taps.size(), 1);
        QCOMPARE(taps[0].index, 1);
        // The callback hears the state after the tap: the item that was just tapped is now hidden.
        QVERIFY(!taps[0].visible);
    }

    void tapExplodesTheTappedSlice()
    {
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(400, 400);
        CircularSeries series = energySeries(CircularKind::Pie);
        series.explode = true;
        // The first slice starts pulled out, so the tap has something to replace.
        series.explodeIndex = 0;
        chart.setSeries(series);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QCOMPARE(chart.explodedPoints(), std::set<int>{0});

        QSignalSpy tapped(&chart, &CircularChart::pointTapped);
        QTest::mouseClick(&chart, Qt::LeftButton, {}, sliceMiddle(chart, 1));
        // The tapped slice takes over from the earlier one; the set does not grow to {0, 1}.
        QCOMPARE(chart.explodedPoints(), std::set<int>{1});
        QCOMPARE(tapped.size(), 1);
        QCOMPARE(tapped[0][0].toInt(), 1);
        QVERIFY(chart.frame().circle.slices[1].exploded);
        QVERIFY(!chart.frame().circle.slices[0].exploded);
    }

    void tooltipShowsTheTappedPoint()
    {
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(400, 400);
        CircularSeries series;
        series.kind = CircularKind::Doughnut;
        series.points = {{"Chlorine", 55}, {"Sodium", 31}, {"Magnesium", 7.7}};
        chart.setSeries(series);
        auto tooltip = std::make_shared<TooltipBehavior>();
        tooltip->header = QString();
        // The callback gets the finished text, here "Sodium : 31", and may change it before it is
        // shown.
        tooltip->onTooltipRender = [](TooltipRenderArgs &args) { args.text += QStringLiteral(" kg"); };
        chart.addBehavior(tooltip);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));

        QTest::mouseClick(&chart, Qt::LeftButton, {}, sliceMiddle(chart, 1));
        QVERIFY(tooltip->isShown());
        QCOMPARE(tooltip->shownText(), QStringLiteral("Sodium : 31 kg"));
        QCOMPARE(tooltip->shownHit()->pointIndex, 1);

        // The hole of the doughnut is no point.
        QVERIFY(!chart.hitTest(chart.circleCentre()));
    }

    void groupedSliceCarriesTheSum()
    {
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(400, 400);
        CircularSeries series = energySeries(CircularKind::Pie);
        // The limit is inclusive: Gas with exactly 7 joins 1.3, 2.6, 1.9 and 0.2, which makes
        // 13.0. Coal, Large Hydro, Wind Power and Solar Power stay, so there are five points.
        series.groupTo = 7;
        chart.setSeries(series);
        QCOMPARE(chart.points().size(), std::size_t(5));
        QCOMPARE(chart.points().back().x, QStringLiteral("Others"));
        QVERIFY(std::abs(chart.points().back().y - 13.0) < 1e-9);
        // The group comes last, at index 4, and is hit like any other slice although no single
        // source point stands behind it.
        const auto hit = chart.hitTest(sliceMiddle(chart, 4));
        QVERIFY(hit);
        QCOMPARE(hit->xText, QStringLiteral("Others"));
    }

    void rendersSlicesInPaletteOrder()
    {
        CircularChart chart;
        chart.setChartKey(QStringLiteral("pie-1"));
        chart.resize(300, 300);
        CircularSeries series;
        series.points = {{"A", 1}, {"B", 1}, {"C", 2}};
        // A colour set on a point takes precedence over the palette; the first two points fall
        // back to their palette entries.
        series.points[2].color = QColor(0x11, 0x22, 0x33);
        chart.setSeries(series);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QCOMPARE(ChartView::findByKey(QStringLiteral("pie-1")), &chart);
        // Exports draw the finished chart even while it animates in.
        QVERIFY(chart.animationProgress() < 1.0);
        const QImage image = chart.toImage();
        QCOMPARE(image.pixelColor(sliceMiddle(chart, 0)), paletteColor(defaultPalette(), 0));
        QCOMPARE(image.pixelColor(sliceMiddle(chart, 1)), paletteColor(defaultPalette(), 1));
        QCOMPARE(image.pixelColor(sliceMiddle(chart, 2)), QColor(0x11, 0x22, 0x33));
    }

    void emptySeriesDrawsTitleOnly()
    {
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(300, 300);
        chart.setTitle(QStringLiteral("Nothing yet"));
        chart.setLegend(bottomLegend());
        // With no points there is nothing to divide the circle by, and the frame must still come
        // out whole, with its title and no slices or labels.
        chart.setSeries(CircularSeries{});
        const CircularFrame f = chart.frame();
        QVERIFY(f.circle.slices.empty());
        QVERIFY(f.labels.empty());
        QVERIFY(!f.titleRect.isEmpty());
        QVERIFY(!chart.hitTest(chart.circleCentre()));
        QVERIFY(!chart.toImage().isNull());
    }

    void semiDoughnutSitsLow()
    {
        CircularChart chart;
        chart.resize(400, 400);
        chart.setSeries(semiDoughnut(chart, 100, {"A", "B", "C", "Others"}));
        const CircularFrame f = chart.frame();
        // The centre set by semiDoughnut is a share of the plot area, not of the whole chart, so a
        // title or legend would move it too.
        QCOMPARE(f.circle.centre.y(), f.plotArea.top() + f.plotArea.height() * 0.65);
        // The end angle of 90 is reached by going on past 360: 270 + 180 = 450.
        QCOMPARE(f.circle.slices.back().startAngle + f.circle.slices.back().sweep, 450.0);
        // Nothing below the centre belongs to the half ring.
        QVERIFY(!chart.hitTest(f.circle.centre + QPointF(0, f.circle.radius * 0.85)));
        QVERIFY(chart.hitTest(f.circle.centre - QPointF(0, f.circle.radius * 0.85)));
    }

    // The medal pie at a narrow window: its outside labels ("Great Britain: 27")
    // are shown whole because the pie gives way, not cut at the chart's sides.
    void outsideLabelsOfANarrowPieAreShownWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("760x560 window") << QSize(740, 430);
        QTest::newRow("narrow") << QSize(520, 420);
        QTest::newRow("tall and narrow") << QSize(460, 600);
    }
    void outsideLabelsOfANarrowPieAreShownWhole()
    {
        QFETCH(QSize, size);
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(size);
        CircularSeries series;
        series.kind = CircularKind::Pie;
        series.radiusPercent = 60;
        // Nineteen values with a total of 238. The smallest, 4, is a slice of about 6 degrees, so
        // labels crowd and some may have to be hidden.
        const std::vector<std::pair<QString, double>> medals{
            {"USA", 46},        {"Great Britain", 27}, {"China", 26}, {"Russia", 19},    {"Germany", 17},
            {"Japan", 12},      {"France", 10},        {"Korea", 9},  {"Italy", 8},      {"Australia", 8},
            {"Netherlands", 8}, {"Hungary", 8},        {"Brazil", 7}, {"Spain", 7},      {"Kenya", 6},
            {"Jamaica", 6},     {"Croatia", 5},        {"Cuba", 5},   {"New Zealand", 4}};
        for (const auto &[x, y] : medals)
            series.points.emplace_back(x, y);
        series.dataLabels.visible = true;
        series.dataLabels.position = LabelPosition::Outside;
        series.dataLabels.connector = ConnectorType::Curve;
        series.dataLabels.connectorLengthPercent = 20;
        series.dataLabels.margin = 0;
        // Colliding labels are moved along before one is given up, which is why the checks below
        // skip labels that are not visible.
        series.dataLabels.collision = LabelCollision::Shift;
        // The mapper makes the label text from the point, for example "USA: 46"; the points have
        // no text of their own here.
        series.dataLabels.mapper = [](const CircularPoint &p) {
            return p.x + QStringLiteral(": ") + QString::number(p.y);
        };
        chart.setSeries(series);
        const CircularFrame f = chart.frame();
        TextStyle style;
        style.fontSize = series.dataLabels.fontSize;
        // Measured with the same font size as the labels, so that the widths can be compared
        // directly.
        const QFontMetricsF fm(style.font());
        int shown = 0;
        for (const LabelPlacement &l : f.labels) {
            if (!l.visible)
                continue;
            ++shown;
            // Whole, on one line or wrapped: the label is as wide as its widest line.
            double widest = 0;
            for (const QString &line : l.text.split(QLatin1Char('\n')))
                widest = std::max(widest, fm.horizontalAdvance(line));
            QVERIFY2(l.rect.width() >= widest, qPrintable(l.text));
            QVERIFY2(f.plotArea.adjusted(-0.5, -0.5, 0.5, 0.5).contains(l.rect), qPrintable(l.text));
        }
        // Hidden labels are skipped above, so without a minimum the case would succeed with none
        // shown at all.
        QVERIFY(shown >= 10);
        // The first, widest-sliced labels are among those shown.
        QVERIFY(f.labels.at(1).visible);
    }

    void outsideLabelsAreNotCutWhileTheRingCanGiveWay()
    {
        CircularChart chart;
        chart.resize(460, 420);
        CircularSeries series = semiDoughnut(chart, 70, {"Sara", "Omar", "Layla", "Others"});
        for (auto &p : series.points)
            p.text = p.x + QStringLiteral(" ") + QString::number(p.y) + QStringLiteral("%");
        series.dataLabels.visible = true;
        series.dataLabels.position = LabelPosition::Outside;
        chart.setSeries(series);
        const CircularFrame f = chart.frame();
        // Every label must be visible here: four of them leave no reason to hide one.
        for (const LabelPlacement &l : f.labels) {
            QVERIFY2(l.visible, qPrintable(l.text));
            QVERIFY2(f.plotArea.contains(l.rect), qPrintable(l.text));
            // The whole text fits: the label keeps the width it asked for.
            TextStyle style;
            style.fontSize = series.dataLabels.fontSize;
            // The text is measured as a single line, so a label that had been wrapped or shortened
            // would be too narrow.
            QVERIFY2(l.rect.width() >= QFontMetricsF(style.font()).horizontalAdvance(l.text),
                     qPrintable(l.text));
        }
        // The ring gave way, but no more than a quarter.
        QVERIFY(f.circle.radius < 0.7 * std::min(f.plotArea.width(), f.plotArea.height()) / 2);
        // In the same example the radius must keep at least 0.75 * 140 = 105 px, less half a pixel
        // for rounding.
        QVERIFY(f.circle.radius >= 0.75 * 0.7 * std::min(f.plotArea.width(), f.plotArea.height()) / 2 - 0.5);
    }
};

QTEST_MAIN(TestCircularChart)
#include "test_circular_chart.moc"
