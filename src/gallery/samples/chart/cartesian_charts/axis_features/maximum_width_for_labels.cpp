/*
 * Draws five building heights as bars and limits how wide their long names may be on the category
 * axis. initState sets the limit and creates the tooltip, which the state keeps and hands to
 * showChart with each new description. The data are bare numbers; the unit is added by two
 * separate callbacks, one for the tooltip and one for the data labels, so a change of unit has to
 * be made in both.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/axis_features/axis_feature_samples.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/feature_sample.h"

// The one state of the feature samples that is not private to its file.
class ChartMaximumLabelWidthState : public FeatureSampleState {
public:
    void initState() override
    {
        _xMaximumLabelWidth = 80.0;
        _isEnableLabelExtend = false;
        _tooltip = cartesian_sample::makeBareTooltip();
        _tooltip->onTooltipRender = [](charts::TooltipRenderArgs &args) {
            // "point.x : point.y" as the tooltip writes it, with the unit after the height.
            args.text = args.text + QStringLiteral(" m");
        };
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildmaximumLabelWidthChart(), _tooltip); }

private:
    charts::CartesianChartDescription _buildmaximumLabelWidthChart() const
    {
        auto chart = cartesian_sample::description(charts::AxisKind::Category);
        chart.primaryXAxis.maximumLabelWidth = _xMaximumLabelWidth;
        // The same 80 serves as limit and, when the flag is on, as extent. With the flag off,
        // labelsExtent stays as description() left it.
        if (_isEnableLabelExtend)
            chart.primaryXAxis.labelsExtent = _xMaximumLabelWidth;
        // A fixed range with room around the heights, 597 to 828. It starts at 500, so the bars
        // show differences, not proportions.
        chart.primaryYAxis.minimum = 500;
        chart.primaryYAxis.maximum = 900;
        chart.primaryYAxis.interval = 100;
        chart.primaryYAxis.axisLineWidth = 1;
        chart.series = _getDefaultSortingSeries();
        return chart;
    }
    charts::SeriesList _getDefaultSortingSeries() const
    {
        auto bar = cartesian_sample::series<charts::BarSeries>();
        bar->data =
            cartesian_sample::categories({"Goldin Finance 117", "Ping An Finance Center",
                                          "Makkah Clock Royal Tower", "Shanghai Tower", "Burj Khalifa"},
                                         {597, 599, 601, 632, 828});
        bar->dataLabelSettings.isVisible = true;
        bar->dataLabelSettings.offset = QPointF(-5, 0);
        bar->dataLabelSettings.onRender = [](charts::DataLabelRenderArgs &args) {
            args.text += QStringLiteral(" m");
        };
        return {bar};
    }

    double _xMaximumLabelWidth = 0;
    bool _isEnableLabelExtend = false;
    std::shared_ptr<charts::TooltipBehavior> _tooltip;
};

std::unique_ptr<ViewState> ChartMaximumLabelWidth::createState() const
{
    return std::make_unique<ChartMaximumLabelWidthState>();
}
