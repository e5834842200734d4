/*
 * Plots two splines over the years with a visible marker and a data label on their points.
 * initState() fills the fields, and every build() makes a new chart description from them, so the
 * label position, alignment, colour and offset in the series are whatever the fields hold at that
 * moment. The tooltip is made once and passed to showChart() again on each build. The series code
 * indexes the stored values by city, so it must run after initState() and before dispose().
 */
#include "charts/cartesian/line_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/series_features/series_feature_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _DataLabelDefaultState : public CartesianSampleState {
public:
    void initState() override
    {
        // The fields are set before the base class's initState() is called, so they already hold
        // their starting values when it runs.
        _labelPosition = charts::DataLabelAlignment::Top;
        _alignment = charts::ChartAlignment::Center;
        _seriescolor = true;
        _horizontalPaddding = 0;
        _verticalPaddding = 0;
        _alignmentList = {QStringLiteral("near"), QStringLiteral("far"), QStringLiteral("center")};
        _positionList = {QStringLiteral("outer"), QStringLiteral("top"), QStringLiteral("bottom"), QStringLiteral("middle")};
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        // The rows follow the order of the cities array in _getDataLabelDefaultSeries(), and each
        // has six values, one for every year from 2006 to 2011.
        _chartData = {{21.8, 24.9, 28.5, 27.2, 23.4, 23.4}, {18.2, 21, 22.1, 21.5, 18.9, 21.3}};
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildDataLabelDefaultChart(), _tooltipBehavior); }
    void dispose() override
    {
        _alignmentList.clear();
        _positionList.clear();
        // With the rows gone, _chartData[i] would read past the end, so the series can't be built
        // again after this.
        _chartData.clear();
        SampleViewState::dispose();
    }

private:
    charts::CartesianChartDescription _buildDataLabelDefaultChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        // This replaces the whole axis that came with the chart, so the range and label settings
        // have to follow it.
        chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::Numeric);
        // The range ends at 2010 although the data go on to 2011, so the last values, 23.4 and
        // 21.3, lie outside it.
        chart.primaryXAxis.minimum = 2006;
        chart.primaryXAxis.maximum = 2010;
        chart.primaryXAxis.interval = 1;
        chart.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        chart.primaryYAxis.labelFormat = QStringLiteral("{value}%");
        // The values run from 18.2 to 28.5, so a range of 15 to 30 holds all the points and leaves
        // some space for labels above and below them.
        chart.primaryYAxis.minimum = 15;
        chart.primaryYAxis.maximum = 30;
        chart.series = _getDataLabelDefaultSeries();
        return chart;
    }
    charts::SeriesList _getDataLabelDefaultSeries() const
    {
        const auto &look = ChartSampleDefaults::gallery();
        // A city's position here selects its row in _chartData: 0 is Singapore, 1 is Russia.
        // Another city needs another row at the same position.
        const std::pair<const char *, QRgb> cities[] = {{"Singapore", 0xFF8CC640}, {"Russia", 0xFFCBA4C7}};
        charts::SeriesList list;
        for (size_t i = 0; i < std::size(cities); ++i) {
            auto line = look.cartesianSeries<charts::SplineSeries>(QString::fromLatin1(cities[i].first));
            line->data = sample_data::numbers({2006, 2007, 2008, 2009, 2010, 2011}, _chartData[i]);
            line->color = QColor::fromRgba(cities[i].second);
            line->markerSettings.isVisible = true;
            line->legendIconType = charts::LegendIconType::Rectangle;
            // The shared label settings are assigned as a whole, so the four changes below must
            // come after this line or they would be overwritten.
            line->dataLabelSettings = look.cartesianDataLabels();
            line->dataLabelSettings.labelAlignment = _labelPosition;
            line->dataLabelSettings.alignment = _alignment;
            line->dataLabelSettings.useSeriesColor = _seriescolor;
            line->dataLabelSettings.offset = QPointF(_horizontalPaddding, _verticalPaddding);
            list.push_back(line);
        }
        return list;
    }

    charts::DataLabelAlignment _labelPosition = charts::DataLabelAlignment::Top;
    charts::ChartAlignment _alignment = charts::ChartAlignment::Center;
    bool _seriescolor = true;
    double _horizontalPaddding = 0;
    double _verticalPaddding = 0;
    QStringList _alignmentList; // choices for _alignment
    QStringList _positionList;  // choices for _labelPosition
    // Null until initState() has run.
    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
    std::vector<std::vector<double>> _chartData; // Singapore, Russia
};

} // namespace

std::unique_ptr<ViewState> DataLabelDefault::createState() const
{
    return std::make_unique<_DataLabelDefaultState>();
}
