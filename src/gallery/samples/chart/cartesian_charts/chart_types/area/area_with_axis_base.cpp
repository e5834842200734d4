/*
 * Draws seven category values as an area whose base is the x axis, moved down to y = -2 instead of
 * 0. initState sets the crossing value and the tooltip, so it has to run before build reads them.
 * Each build makes a new chart from a fresh description and series, while the one tooltip object
 * is handed to all of them.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/area/area_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/area_series.h"

namespace {

class _AxisCrossingBaseValueState : public SampleViewState {
public:
    void initState() override
    {
        _axis = {QStringLiteral("-2 (modified)"), QStringLiteral("0 (default)")};
        _crossAt = -2;
        _tooltipBehavior = cartesian_sample::makeBareTooltip();
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildAxisCrossingBaseValueSample(); }
    void dispose() override
    {
        _axis.clear();
        SampleViewState::dispose();
    }

private:
    charts::CartesianChart *_buildAxisCrossingBaseValueSample() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Category);
        d.primaryXAxis.labelPlacement = charts::AxisLabelPlacement::OnTicks;
        d.primaryXAxis.labelIntersectAction = charts::LabelIntersectAction::Wrap;
        // Drawn at y = -2; the area stands on it, the labels stay at the plot's edge.
        d.primaryXAxis.crossesAt = _crossAt;
        d.primaryXAxis.placeLabelsNearAxisLine = false;
        // The same value as _crossAt, which puts the axis line on the lower edge of the plot;
        // changing one without the other separates them. The data, from -1.3 to 1.82, fits between
        // -2 and 3.
        d.primaryYAxis.minimum = -2;
        d.primaryYAxis.maximum = 3;
        d.series = {_getSeries()};
        auto *chart = cartesian_sample::newChart(std::move(d), {_tooltipBehavior});
        // Comes after newChart because that call applies the gallery margin, which this one
        // replaces.
        chart->setChartMargins(QMarginsF(10, 10, 15, 10));
        return chart;
    }

    static std::shared_ptr<charts::AreaSeries> _getSeries()
    {
        auto area = cartesian_sample::series<charts::AreaSeries>();
        area->data = cartesian_sample::categories(
            {"Iceland", "Algeria", "Singapore", "Malaysia", "Moldova", "American Samoa", "Latvia"},
            {1.13, 1.7, 1.82, 1.37, -1.05, -1.3, -1.1});
        cartesian_sample::fillAndBorder(*area, 0x994B87B9, 0xFF4B87B9, 2);
        // The series conventions hide markers, so they have to be switched on after series()
        // returns.
        area->markerSettings.isVisible = true;
        return area;
    }

    QStringList _axis; // the two choices once offered
    double _crossAt = 0;
    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> AreaAxisCrossingBaseValue::createState() const
{
    return std::make_unique<_AxisCrossingBaseValueState>();
}
