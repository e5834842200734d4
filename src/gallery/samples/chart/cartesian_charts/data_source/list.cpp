/*
 * Plots twelve yearly rows held in memory as two price lines. initState fills the rows and makes
 * the trackball once. Each build then splits the rows into columns, passes them through describe
 * and hands the result to showChart. No read has to finish first, so the very first build already
 * has all its points.
 */
#include "gallery/samples/chart/cartesian_charts/data_source/data_source_chart.h"
#include "gallery/samples/chart/cartesian_charts/data_source/data_source_samples.h"

#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"

#include "charts/cartesian/trackball_behavior.h"

#include <QDate>

namespace list_data {

namespace {

struct _ListData {
    QDate x;
    double y1; // Product A
    double y2; // Product B
};

class _LocalDataState : public CartesianSampleState {
public:
    void initState() override
    {
        SampleViewState::initState();
        trackballBehavior = cartesian_sample::makeTrackball();
        // The prices run from 71 to 106, inside the chart's fixed range of 70 to 110.
        const double productA[] = {74, 79, 83, 80, 86, 91, 88, 94, 97, 95, 101, 106};
        const double productB[] = {71, 73, 77, 82, 79, 84, 89, 87, 92, 98, 96, 103};
        // Gives 1 January of 2005 for i = 0 up to 2016 for i = 11. The bound must match the length
        // of both arrays.
        for (int i = 0; i < 12; ++i)
            chartData.push_back({QDate(2005 + i, 1, 1), productA[i], productB[i]});
    }

    // The one chart of the state, kept across rebuilds.
    QWidget *build() override { return showChart(_buildDefaultLineChart(), trackballBehavior); }

private:
    charts::CartesianChartDescription _buildDefaultLineChart() const
    {
        data_source_chart::Columns columns;
        for (const _ListData &row : chartData) {
            columns.dates.push_back(cartesian_sample::dateValue(row.x));
            columns.productA.push_back(row.y1);
            columns.productB.push_back(row.y2);
        }
        return data_source_chart::describe(columns);
    }

    std::vector<_ListData> chartData;
    std::shared_ptr<charts::TrackballBehavior> trackballBehavior;
};

} // namespace

} // namespace list_data

std::unique_ptr<ViewState> LocalData::createState() const
{
    return std::make_unique<list_data::_LocalDataState>();
}
