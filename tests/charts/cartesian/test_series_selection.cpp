/*
 * Drives a chart's data point selection through taps and a direct call, then checks the selected
 * set, the signal and the opacity of the columns. A tap is aimed at a column's centre, read from
 * the chart's own geometry, so hit testing is covered along with selection. Selected columns are
 * compared as (series, point) index pairs. Layout has to exist before a column can be located, so
 * the fixture sizes and fills the chart first.
 */
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/column_series.h"
#include "support/test_case.h"

#include <QSignalSpy>
#include <QTest>

using namespace charts;

namespace {

// Makes new series objects on each call, so setting this description twice gives the chart equal
// data in different objects.
CartesianChartDescription medals()
{
    CartesianChartDescription d;
    const QStringList countries{"CHN", "USA", "IDN", "JAP", "BRZ"};
    const std::vector<std::vector<double>> values{
        {17, 19, 29, 13, 24}, {54, 67, 65, 61, 68}, {9, 14, 6, 26, 8}};
    for (const auto &y : values) {
        auto s = std::make_shared<ColumnSeries>();
        s->data.categories = countries;
        s->data.y = y;
        d.series.push_back(s);
    }
    return d;
}

using Keys = std::set<std::pair<int, int>>;

struct Fixture {
    CartesianChart chart;
    Fixture(SelectionType type, bool multi = false)
    {
        chart.setAnimationsEnabled(false);
        chart.resize(500, 300);
        chart.setDescription(medals());
        SelectionSettings settings;
        settings.enable = true;
        settings.enableMultiSelect = multi;
        chart.setSelection(settings, type);
    }
    QPoint column(int s, int i) const
    {
        // Indexed without a bounds check, so s must be 0 to 2 and i 0 to 4 for the medal data.
        // Taps and pixel samples share this rounded centre.
        return chart.chartGeometry().series[s].segments[i].rect.center().toPoint();
    }
    void tap(int s, int i) { chart.dispatchPointer({PointerEvent::Type::Tap, QPointF(column(s, i))}); }
    double alpha(int s, int i) const { return chart.chartGeometry().series[s].segments[i].color.alphaF(); }
};

} // namespace

class TestSeriesSelection : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void modes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QList<QPoint>>("taps"); // (series, point)
        QTest::addColumn<Keys>("selected");
        QTest::newRow("point") << int(SelectionType::Point) << false << QList<QPoint>{{1, 2}} << Keys{{1, 2}};
        QTest::newRow("point moves") << int(SelectionType::Point) << false << QList<QPoint>{{1, 2}, {0, 4}}
                                     << Keys{{0, 4}};
        QTest::newRow("point toggles off")
            << int(SelectionType::Point) << false << QList<QPoint>{{1, 2}, {1, 2}} << Keys{};
        QTest::newRow("point multi") << int(SelectionType::Point) << true << QList<QPoint>{{1, 2}, {0, 4}}
                                     << Keys{{1, 2}, {0, 4}};
        QTest::newRow("series") << int(SelectionType::Series) << false << QList<QPoint>{{2, 1}}
                                << Keys{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}};
        QTest::newRow("cluster") << int(SelectionType::Cluster) << false << QList<QPoint>{{2, 1}}
                                 << Keys{{0, 1}, {1, 1}, {2, 1}};
        // The second tap lands on another series at the same point index: the cluster toggles as a
        // whole, whichever of its columns is hit.
        QTest::newRow("cluster toggles off")
            << int(SelectionType::Cluster) << false << QList<QPoint>{{2, 1}, {0, 1}} << Keys{};
    }
    void modes()
    {
        QFETCH(int, type);
        QFETCH(bool, multi);
        QFETCH(QList<QPoint>, taps);
        QFETCH(Keys, selected);
        Fixture f(SelectionType(type), multi);
        for (const QPoint &t : taps)
            f.tap(t.x(), t.y());
        QCOMPARE(f.chart.selection().selected(), selected);
    }

    void unselectedColumnsHalfOpaque()
    {
        Fixture f(SelectionType::Point);
        QCOMPARE(f.alpha(0, 0), 1.0);
        f.tap(1, 2);
        QCOMPARE(f.alpha(1, 2), 1.0);
        // QColor keeps alpha at limited precision, so 0.5 may not read back exactly. Point (1, 3)
        // shows that dimming also reaches the tapped column's own series.
        QVERIFY(std::abs(f.alpha(0, 0) - 0.5) < 0.01);
        QVERIFY(std::abs(f.alpha(1, 3) - 0.5) < 0.01);
        // The exported image shows it too.
        const QImage image = f.chart.toImage(1.0, f.chart.size());
        // A half-opaque column lets the background through, which raises its red above the plain
        // palette colour. Exporting at scale 1 and the chart's size keeps image pixels equal to
        // chart positions.
        QVERIFY(image.pixelColor(f.column(0, 0)).red() > paletteColor(f.chart.seriesPalette(), 0).red());
    }

    void programmaticSelectionSignalsAndSurvivesRebuilds()
    {
        Fixture f(SelectionType::Point);
        QSignalSpy changed(&f.chart, &CartesianChart::selectionChanged);
        // The point index comes first here, while the signal and the selected pairs put the series
        // first: (3, 2) is reported as 2, 3.
        f.chart.selectDataPoints(3, 2);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toInt(), 2);
        QCOMPARE(changed[0][1].toInt(), 3);
        f.chart.selectDataPoints(9, 2); // no such point
        QCOMPARE(changed.size(), 1);
        f.chart.setDescription(medals());
        QCOMPARE(f.chart.selection().selected(), (Keys{{2, 3}}));
        // Under the same key the selection outlived a new description; with a different key, the
        // next description starts with nothing selected.
        f.chart.setChartKey(QStringLiteral("other"));
        f.chart.setDescription(medals());
        QVERIFY(f.chart.selection().selected().empty());
    }

    void disabledSelectionIgnoresTaps()
    {
        Fixture f(SelectionType::Point);
        f.chart.setSelection(SelectionSettings());
        f.tap(1, 2);
        QVERIFY(f.chart.selection().selected().empty());
    }
};

QTEST_MAIN(TestSeriesSelection)
#include "test_series_selection.moc"
