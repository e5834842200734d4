/*
 * Pins the look shared by the gallery's charts value by value, so a changed default fails here.
 * Each test reads it through ChartSampleDefaults::gallery(): two check the palette and plain
 * fields, one applies the look to a real chart, and the others inspect the legend settings,
 * tooltip and pie series it builds. The class has no fields, so no test hands values to another.
 */
#include "charts/circular/circular_chart.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "support/test_case.h"

#include <QtTest>

class TestChartSampleDefaults : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void paletteInOrder()
    {
        // QRgb is 0xAARRGGBB, so the leading FF makes each colour opaque. Order counts too: entry
        // i is compared with entry i, so swapping two colours fails.
        const QList<QRgb> expected{0xFF4B87B9, 0xFFC06C84, 0xFFF67280, 0xFFF8B195, 0xFF74B49B,
                                   0xFF00A8B5, 0xFF494CA2, 0xFFFFCD60, 0xFFFFF0DB, 0xFFEEEEEE};
        const auto &palette = ChartSampleDefaults::gallery().palette;
        // QCOMPARE leaves the test on a mismatch, so a palette shorter than ten entries never
        // reaches at(i) out of range.
        QCOMPARE(palette.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(palette.at(i).rgba(), expected.at(i));
    }

    void chartWideConventions()
    {
        const auto &look = ChartSampleDefaults::gallery();
        QCOMPARE(look.margin, QMarginsF(10, 10, 10, 10));
        // Only the alpha is compared: any red, green and blue pass as long as the colour is fully
        // transparent.
        QCOMPARE(look.borderColor.alpha(), 0);
        QCOMPARE(look.borderWidth, 0.0);
        QVERIFY(look.title.isEmpty());
        QCOMPARE(look.titleAlignment, charts::ChartAlignment::Center);
        QCOMPARE(look.titleBackground.alpha(), 0);
        QCOMPARE(look.titleBorderWidth, 0.0);
        QVERIFY(!look.legendVisible);
        QVERIFY(!look.tooltipEnabled);
        QCOMPARE(look.animationDurationMs, 1500);
        QCOMPARE(look.animationDelayMs, 0);
        QCOMPARE(look.seriesBorderWidth, 2.0);
        QCOMPARE(look.emptyPointColor.rgba(), 0xFF9E9E9Eu);
        QCOMPARE(look.markerSize, 8.0);
        QVERIFY(!look.dataLabelsVisible);
        // These three are text, not numbers, so the spelling is pinned with the value: "20.0%"
        // would fail.
        QCOMPARE(look.neckHeight, QStringLiteral("20%"));
        QCOMPARE(look.neckWidth, QStringLiteral("20%"));
        QCOMPARE(look.height, QStringLiteral("80%"));
    }

    void appliedToAChart()
    {
        charts::CircularChart chart;
        // Palette and margins start out different from the expected ones, so the comparisons below
        // pass only if applyTo overwrites both.
        chart.setSeriesPalette({Qt::red});
        chart.setChartMargins({});
        ChartSampleDefaults::gallery().applyTo(chart);
        QCOMPARE(chart.seriesPalette(), ChartSampleDefaults::gallery().palette);
        QCOMPARE(chart.chartMargins(), QMarginsF(10, 10, 10, 10));
        QVERIFY(chart.animationsEnabled());
    }

    void legendWhereASampleShowsOne()
    {
        const charts::LegendSettings legend = ChartSampleDefaults::gallery().legend();
        QVERIFY(!legend.visible);
        QCOMPARE(legend.position, charts::LegendPosition::Auto);
        QCOMPARE(legend.alignment, charts::ChartAlignment::Center);
        QCOMPARE(legend.iconSize, QSizeF(12, 12));
        QCOMPARE(legend.padding, 10.0);
        QCOMPARE(legend.itemPadding, 15.0);
        QCOMPARE(legend.overflowMode, charts::LegendOverflowMode::Scroll);
        QVERIFY(legend.toggleSeriesVisibility);
    }

    void tooltipWhereASampleHasOne()
    {
        const auto tooltip = ChartSampleDefaults::gallery().makeTooltip();
        // A tooltip made here is enabled although the chart-wide tooltipEnabled flag is false.
        QVERIFY(tooltip->enable);
        QCOMPARE(tooltip->activationMode, charts::ActivationMode::SingleTap);
        QCOMPARE(tooltip->animationDuration, 350);
        QCOMPARE(tooltip->duration, 3000);
        QCOMPARE(tooltip->decimalPlaces, 3);
        QVERIFY(tooltip->canShowMarker);
        QVERIFY(tooltip->format.isEmpty());
        // Each sample gets its own.
        QVERIFY(ChartSampleDefaults::gallery().makeTooltip() != tooltip);
    }

    void pieSeriesConventions()
    {
        const charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        QCOMPARE(series.kind, charts::CircularKind::Pie);
        QCOMPARE(series.startAngle, 0.0);
        QCOMPARE(series.endAngle, 360.0);
        QCOMPARE(series.radiusPercent, 80.0);
        QCOMPARE(series.innerRadiusPercent, 50.0);
        QCOMPARE(series.explodeOffsetPercent, 10.0);
        QVERIFY(!series.explode);
        QCOMPARE(series.explodeIndex, -1);
        QCOMPARE(series.borderColor.alpha(), 0);
        QVERIFY(!series.dataLabels.visible);
        // The chart-wide animationDurationMs is pinned to the same 1500; a new common duration
        // means updating both tests.
        QCOMPARE(series.animationMs, 1500);
    }
};

QTEST_MAIN(TestChartSampleDefaults)
#include "test_chart_sample_defaults.moc"
