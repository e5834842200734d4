/*
 * Draws the yearly values of three countries as unconnected circles on a date axis. initState
 * stores one row per country, and the series builder walks a table of names and looks alongside
 * those rows, making one series from each pair. The axes are described separately, and build joins
 * the chart with a new tooltip each time.
 */
#include "charts/cartesian/scatter_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/scatter/scatter_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _ScatterDefaultState : public CartesianSampleState {
public:
    void initState() override
    {
        // Each row holds eleven values, one for each year from 2006 to 2016.
        _chartData = {{0.01, 0.03, -0.06, -0.03, 0.09, 0, 0.01, 0.05, 0, 0.1, 0.08},
                      {-0.03, -0.02, -0.13, -0.04, 0.07, 0.04, -0.01, 0.05, 0.08, 0.01, 0},
                      {0.1, 0.08, -0.03, 0.04, 0.19, 0, -0.09, 0.1, 0.05, -0.04, 0.02}};
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildDefaultScatterChart(), ChartSampleDefaults::gallery().makeTooltip()); }

private:
    charts::CartesianChartDescription _buildDefaultScatterChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        // Assigned as a whole, so it must come before any setting of a single field of this axis.
        chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::DateTime);
        chart.primaryXAxis.labelIntersectAction = charts::LabelIntersectAction::MultipleRows;
        chart.primaryYAxis.labelFormat = QStringLiteral("{value}%");
        chart.primaryYAxis.majorTickSize = 5;
        chart.primaryYAxis.majorTickWidth = 1;
        chart.series = _getDefaultScatterSeries();
        return chart;
    }
    charts::SeriesList _getDefaultScatterSeries() const
    {
        const auto &look = ChartSampleDefaults::gallery();
        const std::initializer_list<int> years{2006, 2007, 2008, 2009, 2010, 2011, 2012, 2013, 2014, 2015, 2016};
        // The first two colours follow the gallery's palette; India's is fixed and fully opaque.
        const struct {
            const char *name;
            QColor color;
            double opacity;
        } countries[] = {{"Brazil", look.palette.at(0), 0.7},
                         {"Canada", look.palette.at(1), 0.7},
                         {"India", QColor::fromRgba(0xFF00A8B5), 1}};
        charts::SeriesList list;
        // The index picks both the country and its row, so their order must agree, and a country
        // added here needs a row in _chartData, which is read unchecked. For i = 1 this is Canada,
        // whose value for 2008 is -0.13.
        for (size_t i = 0; i < std::size(countries); ++i) {
            auto scatter = sampleScatterSeries(QString::fromLatin1(countries[i].name));
            scatter->data = sample_data::years(years, _chartData[i]);
            scatter->color = countries[i].color;
            scatter->opacity = countries[i].opacity;
            list.push_back(scatter);
        }
        return list;
    }

    std::vector<std::vector<double>> _chartData; // Brazil, Canada, India; one value per year
};

} // namespace

std::unique_ptr<ViewState> ScatterDefault::createState() const
{
    return std::make_unique<_ScatterDefaultState>();
}
