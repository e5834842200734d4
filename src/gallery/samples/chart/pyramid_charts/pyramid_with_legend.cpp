/*
 * Builds a pyramid chart with a wrapping legend and a tooltip that words each value as years and
 * months. One series is made per build: the chart receives it, and a copy of its points goes into
 * the tooltip callback, which looks up the value by point index and passes it to
 * pyramidYearsMonthsText().
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/pyramid_charts/pyramid_charts.h"

#include "charts/circular/triangular_chart.h"

#include <QLocale>

QString pyramidYearsMonthsText(double years)
{
    // The shortest form that reads back as the same double keeps 7.3 as "7.3". QString::number()
    // ignores the locale, so the separator is a dot everywhere.
    const QString value = QString::number(years, 'g', QLocale::FloatingPointShortest);
    const qsizetype point = value.indexOf(QLatin1Char('.'));
    if (point < 0)
        return value + QStringLiteral(" years");
    return value.left(point) + QStringLiteral(" years ") + value.mid(point + 1) + QStringLiteral(" months");
}

namespace {

class _PyramidLegendState : public SampleViewState {
public:
    QWidget *build() override { return _buildLegendPyramidChart(); }

private:
    charts::TriangularChart *_buildLegendPyramidChart()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto *chart = look.newChart<charts::TriangularChart>();
        chart->setLegend(look.wrappingLegend());
        const charts::TriangularSeries series = _getPyramidSeries();
        auto tooltip = look.makeTooltip();
        // The callback runs after this function has returned, so it owns a copy of the points
        // rather than referring to the local series.
        tooltip->onTooltipRender = [points = series.points](charts::TooltipRenderArgs &args) {
            if (args.pointIndex >= 0 && args.pointIndex < int(points.size()))
                args.text = pyramidYearsMonthsText(points[args.pointIndex].y);
        };
        chart->addBehavior(tooltip);
        chart->setSeries(series);
        return chart;
    }

    static charts::TriangularSeries _getPyramidSeries()
    {
        charts::TriangularSeries series = ChartSampleDefaults::gallery().pyramidSeries();
        series.points = {{QStringLiteral("Ava"), 7.3},   {QStringLiteral("Noah "), 6.6},
                         {QStringLiteral("Mia"), 3},     {QStringLiteral("Leo"), 0.8},
                         {QStringLiteral("Zoe "), 1.4},  {QStringLiteral("Liam"), 5.2}};
        return series;
    }
};

} // namespace

std::unique_ptr<ViewState> PyramidLegend::createState() const
{
    return std::make_unique<_PyramidLegendState>();
}
