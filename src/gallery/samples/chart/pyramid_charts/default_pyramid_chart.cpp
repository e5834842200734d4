/*
 * Builds a pyramid chart of six fixed points with a tooltip and data labels, based on the
 * gallery's shared defaults. build() makes a new chart each time and gives it a series that
 * depends on no state, which is why the series function can be static.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/pyramid_charts/pyramid_charts.h"

#include "charts/circular/triangular_chart.h"

#include <QStringList>

namespace {

class _PyramidDefaultState : public SampleViewState {
public:
    void initState() override
    {
        _pyramidMode = {QStringLiteral("linear"), QStringLiteral("surface")};
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildDefaultPyramidChart(); }

    void dispose() override
    {
        _pyramidMode.clear();
        SampleViewState::dispose();
    }

private:
    charts::TriangularChart *_buildDefaultPyramidChart()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto *chart = look.newChart<charts::TriangularChart>();
        chart->addBehavior(look.makeTooltip());
        chart->setSeries(_getPyramidSeries());
        return chart;
    }

    static charts::TriangularSeries _getPyramidSeries()
    {
        charts::TriangularSeries series = ChartSampleDefaults::gallery().pyramidSeries();
        // Changes only the height; the width stays at the value the shared pyramid defaults
        // supply.
        series.heightPercent = 90;
        // The first point is the bottom layer, so the values fall from 654 at the base to 160 at
        // the tip.
        series.points = {{QStringLiteral("Walnuts"), 654},     {QStringLiteral("Almonds"), 575},
                         {QStringLiteral("Soybeans"), 446},    {QStringLiteral("Black beans"), 341},
                         {QStringLiteral("Mushrooms"), 296},   {QStringLiteral("Avacado"), 160}};
        series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
        return series;
    }

    QStringList _pyramidMode;
};

} // namespace

std::unique_ptr<ViewState> PyramidDefault::createState() const
{
    return std::make_unique<_PyramidDefaultState>();
}
