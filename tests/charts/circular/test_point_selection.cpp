/*
 * Checks how taps and calls change the set of selected points, how that set shows in the painted
 * image, and how a legend places and paints its entries. The tap rules run first on a bare set of
 * indices, then through real mouse clicks on a shown chart whose pixels are read back. The charts
 * turn animations off before they get their series, so no comparison depends on how far an
 * animation has run. Positions to click or sample come from the chart's current frame, so size and
 * series must be set before one is asked for.
 */
#include "charts/circular/circular_chart.h"
#include "charts/core/chart_selection.h"
#include "support/test_case.h"

#include <QSignalSpy>
#include <QTest>

using namespace charts;

namespace {

// Start and end angle are equal, which the layout takes as a full turn that begins at 30 degrees.
// The tests name points by their place in this list, so 2 is IDN and 4 is the last valid index.
CircularSeries fivePoints()
{
    CircularSeries series;
    series.radiusPercent = 70;
    series.startAngle = 30;
    series.endAngle = 30;
    for (const auto &[x, y] : std::vector<std::pair<QString, double>>{
             {"CHN", 54}, {"USA", 67}, {"IDN", 65}, {"JAP", 61}, {"BRZ", 68}})
        series.points.emplace_back(x, y);
    return series;
}

// Goes half the outer radius out along the slice's middle angle, from the slice's own centre, so
// an exploded slice would be met too. The index is not checked and must be below the number of
// slices.
QPoint sliceMiddle(const CircularChart &chart, int index)
{
    const SliceGeometry s = chart.frame().circle.slices[index];
    return pointOnCircle(s.centre, s.outerRadius / 2, s.midAngle()).toPoint();
}

} // namespace

class TestPointSelection : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // Each row lists point indices in the order they are tapped. In the last row tap 1 gives {1},
    // tap 3 gives {1, 3}, and the second tap on 1 takes it out again, which leaves {3}.
    void tapRules_data()
    {
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QList<int>>("selected");
        QTest::newRow("one") << true << false << QList<int>{1} << QList<int>{1};
        QTest::newRow("second tap moves it") << true << false << QList<int>{1, 2} << QList<int>{2};
        QTest::newRow("tap again clears") << true << false << QList<int>{1, 1} << QList<int>{};
        // Differs from the row above only in the toggle flag: without it a tap on the selected
        // point leaves it selected.
        QTest::newRow("no toggle keeps it") << false << false << QList<int>{1, 1} << QList<int>{1};
        QTest::newRow("multi adds") << true << true << QList<int>{1, 3} << QList<int>{1, 3};
        QTest::newRow("multi toggles one off") << true << true << QList<int>{1, 3, 1} << QList<int>{3};
    }
    void tapRules()
    {
        QFETCH(bool, toggle);
        QFETCH(bool, multi);
        QFETCH(QList<int>, taps);
        QFETCH(QList<int>, selected);
        SelectionSettings settings;
        settings.enable = true;
        settings.toggleSelection = toggle;
        settings.enableMultiSelect = multi;
        std::set<int> set;
        for (int key : taps)
            applySelectionTap(set, key, settings);
        // A std::set is read out in ascending order, so the expected lists have to be sorted
        // whatever the order of the taps.
        QCOMPARE(QList<int>(set.begin(), set.end()), selected);
    }

    // Default settings have selection switched off: the tap reports no change and the set stays
    // empty. Point 1 also keeps full opacity although another point, 2, is passed as selected.
    void disabledSelectionIgnoresTaps()
    {
        std::set<int> set;
        QVERIFY(!applySelectionTap(set, 2, SelectionSettings()));
        QVERIFY(set.empty());
        QCOMPARE(selectionOpacity({2}, 1, SelectionSettings()), 1.0);
    }

    void tappedSliceKeepsItsColourOthersFade()
    {
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(400, 400);
        SelectionSettings selection;
        selection.enable = true;
        chart.setSelection(selection);
        chart.setSeries(fivePoints());
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        // Connected after the setup, so the count below covers the click alone.
        QSignalSpy changed(&chart, &PointChart::selectionChanged);

        QTest::mouseClick(&chart, Qt::LeftButton, {}, sliceMiddle(chart, 2));
        QCOMPARE(chart.selectedPoints(), std::set<int>{2});
        QCOMPARE(changed.size(), 1);
        // Ratio 1.0 and the chart's own size make image pixels match widget coordinates, so
        // sliceMiddle can serve for clicking and for sampling.
        const QImage image = chart.toImage(1.0, chart.size());
        const QColor selected = image.pixelColor(sliceMiddle(chart, 2));
        const QColor other = image.pixelColor(sliceMiddle(chart, 0));
        QCOMPARE(selected, paletteColor(chart.seriesPalette(), 2));
        // Half of the slice colour over the white background.
        const QColor own = paletteColor(chart.seriesPalette(), 0);
        // A red of 100, for instance, would give (100 + 255) / 2 = 177. The margin of 2 takes up
        // rounding in the blend.
        QVERIFY(std::abs(other.red() - (own.red() + 255) / 2) <= 2);

        // The settings above only set enable, so this also shows that toggling is on by default.
        // With nothing selected, slice 0 is back to its exact palette colour.
        QTest::mouseClick(&chart, Qt::LeftButton, {}, sliceMiddle(chart, 2));
        QVERIFY(chart.selectedPoints().empty());
        QCOMPARE(chart.toImage(1.0, chart.size()).pixelColor(sliceMiddle(chart, 0)), own);
    }

    // Goes through selectPoint with no selection settings given. An index past the five points
    // leaves the old selection alone, and a new series drops it even when its points are the same
    // as before.
    void programmaticSelectionAndNewSeriesClearsIt()
    {
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        chart.setSeries(fivePoints());
        chart.selectPoint(4);
        chart.selectPoint(3);
        QCOMPARE(chart.selectedPoints(), std::set<int>{3}); // one at a time
        chart.selectPoint(9);                               // no such point
        QCOMPARE(chart.selectedPoints(), std::set<int>{3});
        chart.setSeries(fivePoints());
        QVERIFY(chart.selectedPoints().empty());
    }

    void legendItemTemplateDrawsEachItem()
    {
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(600, 400);
        LegendSettings legend;
        legend.visible = true;
        legend.position = LegendPosition::Bottom;
        legend.overflowMode = LegendOverflowMode::Wrap;
        // Four items of 150 need the whole 600 pixels, so whatever margins or spacing take away
        // pushes the fourth one, index 3, onto the next row.
        legend.itemTemplateSize = QSizeF(150, 60);
        QStringList drawn;
        legend.itemTemplate = [&drawn](QPainter &, const QRectF &rect, const LegendEntry &entry) {
            QCOMPARE(rect.size(), QSizeF(150, 60));
            drawn << entry.text;
        };
        chart.setLegend(legend);
        chart.setSeries(fivePoints());
        const CircularFrame f = chart.frame();
        QCOMPARE(f.legend.items.size(), size_t(5));
        QVERIFY(f.legend.items[3].rect.top() > f.legend.items[0].rect.top()); // wrapped onto a second row
        // The template runs while the chart paints, so this call fills the list; the image itself
        // is not needed. The comparison then proves one call for each entry, in point order.
        chart.toImage(1.0, chart.size());
        QCOMPARE(drawn, (QStringList{"CHN", "USA", "IDN", "JAP", "BRZ"}));
    }

    // Calls the legend layout directly, without a chart. Twenty entries do not fit into 400
    // pixels: the last one stays on the first one's row and lies past the right edge, while a
    // scroll extent of 0 means there is nothing to scroll.
    void overflowNoneNeitherWrapsNorScrolls()
    {
        LegendSettings legend;
        legend.visible = true;
        legend.position = LegendPosition::Bottom;
        legend.overflowMode = LegendOverflowMode::None;
        std::vector<LegendEntry> entries;
        for (int i = 0; i < 20; ++i)
            entries.push_back(
                {QStringLiteral("Item number %1").arg(i), Qt::red, LegendIconType::Circle, true, i});
        const LegendGeometry g = LegendLayout::layout(legend, entries, QRectF(0, 0, 400, 300), false);
        QCOMPARE(g.scrollExtent, 0.0);
        QCOMPARE(g.items.front().rect.top(), g.items.back().rect.top());
        QVERIFY(g.items.back().rect.left() > g.itemsRect.right());
    }
};

QTEST_MAIN(TestPointSelection)
#include "test_point_selection.moc"
