/*
 * Draws a translucent band of fixed height that wanders at random along a date axis. The data
 * function makes the points from a random walk, and the state puts them into one range area series
 * each time it builds. The tooltip is made once in initState and passed to each chart.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/filled_range_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/area_series.h"

namespace range_area {

// The engine is taken by reference and advanced, so a second call with it carries on its sequence
// and does not repeat the first band.
charts::SeriesData getData(std::mt19937 &random)
{
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    charts::SeriesData data;
    double value = 30;
    for (int i = 0; i < 100; ++i) {
        // Each step draws twice, first for the direction and then for the size, which stays below
        // 1. From 30, draws of 0.7 and 0.4 give 30.4, and so a band from 30.4 to 40.4.
        if (fraction(random) > 0.5)
            value += fraction(random);
        else
            value -= fraction(random);
        // Month and day both leave the calendar's range: i = 0 asks for day 0 of month 2, i = 99
        // for day 99 of month 101. QDate alone would treat these as invalid.
        data.x.push_back(cartesian_sample::dateValue(cartesian_sample::overflowingDate(2000, i + 2, i)));
        // The band runs from the running value to 10 above it.
        data.y.push_back(value + 10);
        data.low.push_back(value);
    }
    return data;
}

} // namespace range_area

namespace {

class _RangeAreaState : public SampleViewState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        // The walk yields long fractions, so the tooltip is held to one decimal.
        _tooltipBehavior->decimalPlaces = 1;
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildRangeAreaChart(); }

private:
    charts::CartesianChart *_buildRangeAreaChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::DateTime);
        d.title = QStringLiteral("Average temperature variation");
        d.primaryXAxis.dateFormat = QStringLiteral("yyyy");
        d.primaryXAxis.interval = 1;
        d.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        d.primaryYAxis.labelFormat = QStringLiteral("{value}°C");
        d.series = {_getRangeAreaSeries()};
        return cartesian_sample::newChart(std::move(d), {_tooltipBehavior});
    }

    // A new random band on every build.
    static std::shared_ptr<charts::RangeAreaSeries> _getRangeAreaSeries()
    {
        auto series = cartesian_sample::series<charts::RangeAreaSeries>(QStringLiteral("London"));
        series->data = range_area::getData();
        series->color = QColor::fromRgba(0xFF32C6FF);
        series->opacity = 0.5;
        series->borderColor = QColor::fromRgba(0xFF32C6FF);
        series->borderWidth = 2;
        return series;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> RangeArea::createState() const
{
    return std::make_unique<_RangeAreaState>();
}
