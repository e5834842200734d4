/*
 * Plots employees' ages per department as box-and-whisker shapes on a fixed age axis. initState
 * picks the box mode, turns the means on and makes the tooltip; build reads these when it
 * assembles the chart and leaves room below it. The series takes the raw ages, and a gallery
 * theme, if set, decides the colour.
 */
#include "gallery/model/model.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/statistical/statistical_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/statistical_series.h"


namespace {

class _BoxWhiskerState : public SampleViewState {
public:
    void initState() override
    {
        _boxPlotMode = charts::BoxPlotMode::Normal;
        _mean = true;
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        SampleViewState::initState();
    }
    // The chart with 50 left free below it.
    QWidget *build() override
    {
        return sample_layout::withSpaceBelow(_buildDefaultWhiskerChart(), 50);
    }

private:
    charts::CartesianChart *_buildDefaultWhiskerChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Category);
        d.primaryXAxis.labelIntersectAction = charts::LabelIntersectAction::Wrap;
        // The ages run from 21 to 58, so 10 to 60 shows every one of them; an age outside needs
        // wider limits.
        d.primaryYAxis.minimum = 10;
        d.primaryYAxis.maximum = 60;
        d.primaryYAxis.interval = 10;
        d.primaryYAxis.name = QStringLiteral("Age");
        d.series = {_getBoxWhiskerSeries()};
        return cartesian_sample::newChart(std::move(d), {_tooltipBehavior});
    }

    // The ages of the employees of five departments.
    std::shared_ptr<charts::BoxAndWhiskerSeries> _getBoxWhiskerSeries() const
    {
        auto series = cartesian_sample::series<charts::BoxAndWhiskerSeries>(QStringLiteral("Age"));
        series->data.categories = {"Development", "Testing", "HR", "Finance", "R&D", "Sales", "Inventory", "Graphics"};
        // Row i holds the ages for category i, so the rows must keep the order of the names above.
        // Within a row the ages are not strictly sorted.
        series->values = {{22, 22, 23, 25, 25, 25, 26, 27, 27, 28, 28, 29, 30, 32, 34, 32, 34, 36, 35, 38},
                          {22, 33, 23, 25, 26, 28, 29, 30, 34, 33, 32, 31, 50},
                          {22, 24, 25, 30, 32, 34, 36, 38, 39, 41, 35, 36, 40, 56},
                          {26, 27, 28, 30, 32, 34, 35, 37, 35, 37, 45},
                          {26, 27, 29, 32, 34, 35, 36, 37, 38, 39, 41, 43, 58},
                          {27, 26, 28, 29, 29, 29, 32, 35, 32, 38, 53},
                          {21, 23, 24, 25, 26, 27, 28, 30, 34, 36, 38},
                          {26, 28, 29, 30, 32, 33, 35, 36, 52}};
        // One zero per department keeps y as long as the categories, here eight. The ages
        // themselves are in values, which must be filled first for its size to be right.
        series->data.y.assign(series->values.size(), 0);
        series->boxPlotMode = _boxPlotMode;
        series->showMean = _mean;
        // The gallery theme, when one is set, gives the boxes their colour.
        const std::optional<QPalette> &theme = model->themeData();
        // Without a theme the series keeps the colour it was made with.
        if (theme)
            series->color = theme->color(QPalette::Highlight);
        series->borderWidth = 1;
        series->borderColor = QColor();
        return series;
    }

    charts::BoxPlotMode _boxPlotMode = charts::BoxPlotMode::Normal;
    bool _mean = false;
    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> BoxWhisker::createState() const
{
    return std::make_unique<_BoxWhiskerState>();
}
