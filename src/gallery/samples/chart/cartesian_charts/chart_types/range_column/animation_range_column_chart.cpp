/*
 * Supplies the data and the look of an animated range column chart. One override refills the two
 * value lists, another empties them, and describeChart turns whatever they hold at that moment
 * into a chart. The lists are the only link between the overrides.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/range_column/range_column_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/sample_random.h"

namespace {

class _AnimationRangeColumnDefaultState : public AnimatedCartesianState {
protected:
    // Seven ranges: low from 5 to 44, high from 46 to 94, so none is inverted.
    void _getChartData() override
    {
        // Emptied first so that a further call replaces the seven ranges and does not add to them.
        _low.clear();
        _high.clear();
        for (int i = 1; i <= 7; ++i) {
            _low.push_back(SampleRandom::nextInt(5, 45));
            _high.push_back(SampleRandom::nextInt(46, 95));
        }
    }
    void clearData() override
    {
        _low.clear();
        _high.clear();
    }
    charts::CartesianChartDescription describeChart() const override
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto chart = look.cartesianChart();
        // The fixed range holds every possible value, so the axis stays still while the columns
        // change.
        chart.primaryYAxis = look.fixedValueAxis(0, 100);
        QStringList x;
        // The labels are counted from the values, so they are empty too after clearData.
        for (size_t i = 1; i <= _high.size(); ++i)
            x.append(QString::number(i));
        auto range = sampleRangeColumnSeries({}, x, _low, _high);
        range->color = look.palette.first();
        range->enableTooltip = false;
        chart.series = {range};
        return chart;
    }

private:
    std::vector<double> _low;
    std::vector<double> _high;
};

} // namespace

std::unique_ptr<ViewState> AnimationRangeColumnDefault::createState() const
{
    return std::make_unique<_AnimationRangeColumnDefaultState>();
}
