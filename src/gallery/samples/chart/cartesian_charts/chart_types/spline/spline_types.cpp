/*
 * Plots one natural spline of 21 quarterly rates on a numeric axis. The x values are not stored
 * but computed from each rate's position, then copied with the rates into the series. The state
 * keeps one tooltip, made in initState(), and passes that same object to the chart on every build,
 * so initState() has to run first.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/spline/spline_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/line_series.h"

namespace {

struct _SplineTypesData {
    // The quarter is the fraction: 2012.25 stands for the second quarter of 2012.
    double x; // year and quarter
    double y;
};

class _SplineTypesState : public SampleViewState {
public:
    void initState() override
    {
        // Null until this runs; build() would otherwise pass a null tooltip on.
        _tooltipBehavior = cartesian_sample::makeBareTooltip();
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildTypesSplineChart(); }

private:
    charts::CartesianChart *_buildTypesSplineChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Numeric);
        d.primaryXAxis.interval = 1;
        // Fixed limits around rates that run from -0.08 to 0.12.
        d.primaryYAxis.minimum = -0.1;
        d.primaryYAxis.maximum = 0.2;
        d.primaryYAxis.interval = 0.1;
        // The percent sign comes from the label pattern; the rates themselves are not scaled here.
        d.primaryYAxis.labelFormat = QStringLiteral("{value}%");
        d.primaryYAxis.axisLineWidth = 1;
        d.primaryYAxis.majorTickSize = 0;
        d.series = {_getSplineTypesSeries()};
        return cartesian_sample::newChart(std::move(d), {_tooltipBehavior});
    }

    static std::shared_ptr<charts::SplineSeries> _getSplineTypesSeries()
    {
        const double rates[] = {0.05, 0,    0.03, 0,    0.04, 0.02, -0.01, 0.01, -0.08, -0.02, 0.03,
                                0.05, 0.04, 0.02, 0.04, 0,    0.02, 0.1,   0.09, 0.11,  0.12};
        std::vector<_SplineTypesData> chartData;
        // Index 0 gives 2011, index 5 gives 2011 + 1.25 = 2012.25 and index 20 gives 2016.
        // Inserting a rate in the middle therefore moves all later ones by a quarter.
        for (size_t i = 0; i < std::size(rates); ++i)
            chartData.push_back({2011 + 0.25 * double(i), rates[i]});
        auto spline = cartesian_sample::series<charts::SplineSeries>();
        for (const _SplineTypesData &row : chartData) {
            // x and y grow together, which keeps the two lists equally long.
            spline->data.x.push_back(row.x);
            spline->data.y.push_back(row.y);
        }
        spline->splineType = charts::SplineType::Natural;
        return spline;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> SplineTypes::createState() const
{
    return std::make_unique<_SplineTypesState>();
}
