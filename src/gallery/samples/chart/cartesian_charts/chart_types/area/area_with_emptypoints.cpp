/*
 * Plots ten yearly values with a gap of two years in the middle, to show how an area treats points
 * without a value. The tooltip is made once in initState and reused, while each build assembles a
 * new description, series and chart.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/area/area_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/area_series.h"

namespace {

class _AreaEmptyState : public SampleViewState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildEmptyPointAreaChart(); }

private:
    charts::CartesianChart *_buildEmptyPointAreaChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Numeric);
        d.primaryXAxis.interval = 1;
        // A fixed range that does not start at zero: the values present run from 140000000 to
        // 380000000, so they stay inside it.
        d.primaryYAxis.minimum = 100000000;
        d.primaryYAxis.maximum = 500000000;
        d.primaryYAxis.numberStyle = charts::NumberStyle::Compact;
        d.series = {_getEmptyPointAreaSeries()};
        return cartesian_sample::newChart(std::move(d), {_tooltipBehavior});
    }

    // 2005 and 2006 have no value: the area breaks into two parts there.
    static std::shared_ptr<charts::AreaSeries> _getEmptyPointAreaSeries()
    {
        auto area = cartesian_sample::series<charts::AreaSeries>();
        // Years and values pair up by position, ten of each. The empty entries hold the places of
        // 2005 and 2006; leaving them out would shift 250000000 from 2007 to 2005.
        area->data = cartesian_sample::numbers(
            {2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011},
            {220000000, 340000000, 280000000, charts::kEmpty, charts::kEmpty, 250000000, 290000000, 380000000,
             140000000, 310000000});
        area->opacity = 1;
        return area;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> AreaEmpty::createState() const
{
    return std::make_unique<_AreaEmptyState>();
}
