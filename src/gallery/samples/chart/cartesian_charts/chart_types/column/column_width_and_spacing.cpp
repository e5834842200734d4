/*
 * Compares the medals of five countries in three column series with set width and spacing.
 * initState makes the tooltip and fills the table of counts, and build reads that table to create
 * new series while reusing the tooltip. Names and colours are kept apart from the counts, and only
 * their order links them.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/column/column_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _ColumnSpacingState : public CartesianSampleState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        // One row per medal, one column per country in the order used by _getDefaultColumn. The
        // second value of the second row, 10, is the silver count of the USA.
        _chartData = {{16, 8, 12, 4, 8}, {8, 10, 10, 8, 5}, {13, 7, 5, 14, 4}};
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildSpacingColumnChart(), _tooltipBehavior); }

private:
    charts::CartesianChartDescription _buildSpacingColumnChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        // The largest count is 16, so it ends one interval of 4 below the top of the axis.
        chart.primaryYAxis.minimum = 0;
        chart.primaryYAxis.maximum = 20;
        chart.primaryYAxis.interval = 4;
        chart.series = _getDefaultColumn();
        return chart;
    }
    charts::SeriesList _getDefaultColumn() const
    {
        const QStringList countries{"Norway", "USA", "Germany", "Canada", "Netherlands"};
        const std::pair<const char *, QRgb> medals[] = {
            {"Gold", 0xFFFBC137}, {"Silver", 0xFFB1B7BC}, {"Bronze", 0xFF8C5C45}};
        charts::SeriesList list;
        // The index selects the medal and its row in _chartData alike. Reordering one without the
        // other would put counts under the wrong medal, and a medal without a row would read out
        // of bounds.
        for (size_t i = 0; i < std::size(medals); ++i) {
            auto column = ChartSampleDefaults::gallery().cartesianSeries<charts::ColumnSeries>(
                QString::fromLatin1(medals[i].first));
            column->data = sample_data::categories(countries, _chartData[i]);
            column->color = QColor::fromRgba(medals[i].second);
            // Both values are the same for all three series, so the columns within a country's
            // group stay equally wide and evenly spaced.
            column->columnWidth = 0.8;
            column->spacing = 0.2;
            list.push_back(column);
        }
        return list;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
    std::vector<std::vector<double>> _chartData; // gold, silver, bronze
};

} // namespace

std::unique_ptr<ViewState> ColumnSpacing::createState() const
{
    return std::make_unique<_ColumnSpacingState>();
}
