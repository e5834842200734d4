/*
 * Shows two overlapping yearly areas on a transposed chart, so that time runs along the vertical
 * direction and the values along the horizontal one. The dates and both value lists are filled in
 * initState and matched by position, and each build creates new series and a new chart from them.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/area/area_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/area_series.h"

namespace {

class _AreaVerticalState : public SampleViewState {
public:
    void initState() override
    {
        // The row of year Y stands at month 0 of Y: 1 December of the year before.
        for (int year = 2000; year <= 2014; ++year)
            _dates.push_back(cartesian_sample::overflowingDate(year, 0, 1));
        // Fifteen values in each list, one for every year from 2000 to 2014; a year added to the
        // loop needs a value in both.
        _organic = {0.61, 0.81, 0.91, 1, 1.19, 1.47, 1.74, 1.98, 1.99, 1.7, 1.48, 1.38, 1.66, 1.66, 1.67};
        _others = {0.23, 0.17, 0.17, 0.2, 0.23, 0.36, 0.43, 0.52, 0.72, 1.29, 1.38, 1.82, 2.16, 2.51, 2.61};
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildVerticalAreaChart(); }

private:
    charts::CartesianChart *_buildVerticalAreaChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::DateTime);
        // Only the drawing is turned: primaryXAxis is still the date axis and primaryYAxis the
        // value axis, so the settings below style the values.
        d.isTransposed = true;
        d.plotAreaBorderWidth = 0.7;
        d.primaryYAxis.axisLineWidth = 1;
        // Removes the tick marks while the axis line above stays visible.
        d.primaryYAxis.majorTickSize = 0;
        d.series = _getVerticalAreaSeries();
        return cartesian_sample::newChart(std::move(d), {ChartSampleDefaults::gallery().makeTooltip()});
    }

    charts::SeriesList _getVerticalAreaSeries() const
    {
        auto organic = cartesian_sample::series<charts::AreaSeries>(QStringLiteral("Organic"));
        organic->data = cartesian_sample::dates(_dates, _organic);
        auto others = cartesian_sample::series<charts::AreaSeries>(QStringLiteral("Others"));
        others->data = cartesian_sample::dates(_dates, _others);
        // Organic leads up to the row of 2010 (1.48 against 1.38) and trails from 2011 (1.38
        // against 1.82), so both fills must let the other show through.
        organic->opacity = others->opacity = 0.7;
        return {organic, others};
    }

    std::vector<QDate> _dates;
    std::vector<double> _organic;
    std::vector<double> _others;
};

} // namespace

std::unique_ptr<ViewState> AreaVertical::createState() const
{
    return std::make_unique<_AreaVerticalState>();
}
