/*
 * Shows a circular chart of the shared country pie data with a tooltip whose display time is set
 * by the sample. createState() hands out a private state; each build() call makes a new chart,
 * attaches a newly made tooltip to it and then supplies the series.
 */
#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/circular_sample_data.h"
#include "gallery/samples/chart/circular_charts/user_interactions/circular_interaction_samples.h"

#include "charts/circular/circular_chart.h"

namespace {

class _PieTooltipPositionState : public SampleViewState {
public:
    void initState() override
    {
        // The tooltip is placed automatically (beside the slice, inside the chart).
        duration = 2;
        SampleViewState::initState();
    }

    QWidget *build() override { return _buildPieTooltipPositionChart(); }

    int duration = 2; // seconds

private:
    charts::CircularChart *_buildPieTooltipPositionChart()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto *chart = look.newChart<charts::CircularChart>();
        auto tooltip = look.makeTooltip();
        // The field holds seconds and is scaled to milliseconds here, so 2 becomes 2000.
        tooltip->duration = duration * 1000;
        chart->addBehavior(tooltip);
        chart->setSeries(_getPieSeries());
        return chart;
    }

    static charts::CircularSeries _getPieSeries() { return circular_sample_data::countryRadiusPie(); }
};

} // namespace

std::unique_ptr<ViewState> PieTooltipPosition::createState() const
{
    return std::make_unique<_PieTooltipPositionState>();
}
