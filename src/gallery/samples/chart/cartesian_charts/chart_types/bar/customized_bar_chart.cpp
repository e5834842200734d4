/*
 * Draws a bar chart whose bars are painted by a custom painter using a picture that loads
 * separately. initState sets up the tooltip and starts the loading, and build describes the chart
 * without waiting for the result. The picture lives in one shared object: its arrival signal
 * triggers a repaint, and the painter fetches the image from that same object.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/bar/bar_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _BarCustomizationState : public CartesianSampleState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeBareTooltip();
        SampleViewState::initState();
        _loadImage();
    }
    QWidget *build() override { return showChart(_buildCustomizedBarChart(), _tooltipBehavior); }

private:
    // The bars are plain until the picture arrives; then the chart repaints
    // with the pattern over them.
    void _loadImage()
    {
        BarPatternPicture &picture = BarPatternPicture::instance();
        // The connection is made before ensureLoading, so a signal sent during that call is not
        // missed. With view() as context, Qt drops the connection once the view is destroyed. The
        // checks in the handler cover a picture that arrives while the state is unmounted or has
        // no chart.
        QObject::connect(&picture, &BarPatternPicture::arrived, view(), [this] {
            if (mounted() && chart())
                chart()->update();
        });
        picture.ensureLoading();
    }

    static charts::CartesianChartDescription _buildCustomizedBarChart()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto chart = look.cartesianChart();
        chart.plotAreaBorderWidth = 0.7;
        chart.primaryYAxis = ChartSampleDefaults::gallery().lineValueAxis();
        chart.primaryYAxis.minimum = 0;
        chart.primaryYAxis.maximum = 5;
        chart.primaryYAxis.interval = 1;
        auto bar = look.cartesianSeries<charts::BarSeries>();
        bar->data = sample_data::categories(
            {"Facebook", "FB Messenger", "WhatsApp", "Instagram", "Skype", "Subway Surfers"},
            {4.119, 3.408, 2.979, 1.843, 1.039, 1.025});
        bar->color = look.palette.first();
        bar->dataLabelSettings = look.cartesianDataLabels();
        // The painter receives a function instead of an image, so a picture that arrives after
        // this description was built can still be found without building the chart again.
        bar->pointPainter = std::make_shared<BarCustomPainter>([] { return BarPatternPicture::instance().image(); });
        chart.series = {bar};
        return chart;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> BarCustomization::createState() const
{
    return std::make_unique<_BarCustomizationState>();
}
