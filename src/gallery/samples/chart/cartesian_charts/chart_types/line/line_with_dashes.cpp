/*
 * Draws four dashed lines over the years 2010 to 2016. initState fills the table row by row, and
 * build makes a chart from it: the axes are set first, then the rows are turned into one column of
 * values per line, and each line gets its name, dashes and markers. The table is read but not
 * changed while building, so a rebuild shows the same lines.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/line/line_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/line_series.h"

#include <array>

namespace {

struct _LineWithDashesData {
    double x;
    std::array<double, 4> values; // one per series, in series order
};

class _LineDashedState : public SampleViewState {
public:
    void initState() override
    {
        _chartData = {{2010, {6.6, 9, 15.1, 18.8}},    {2011, {6.3, 9.3, 15.5, 18.5}},
                      {2012, {6.7, 10.2, 14.5, 17.6}}, {2013, {6.7, 10.2, 13.9, 16.1}},
                      {2014, {6.4, 10.9, 13, 17.2}},   {2015, {6.8, 9.3, 13.4, 18.9}},
                      {2016, {7.7, 10.1, 14.2, 19.4}}};
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildDashedLineChart(); }

private:
    charts::CartesianChart *_buildDashedLineChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Numeric);
        d.primaryXAxis.interval = 2;
        d.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        d.primaryYAxis = cartesian_sample::valueAxisWithClearTicks();
        // The data runs from 6.3 to 19.4, inside this range. The span of 18 divides by 6, so the
        // steps fall on 3, 9, 15 and 21.
        d.primaryYAxis.minimum = 3;
        d.primaryYAxis.maximum = 21;
        d.primaryYAxis.interval = 6;
        d.primaryYAxis.labelFormat = QStringLiteral("{value}%");
        d.series = _getDashedLineSeries();
        return cartesian_sample::newChart(std::move(d), {ChartSampleDefaults::gallery().makeTooltip()});
    }

    charts::SeriesList _getDashedLineSeries() const
    {
        std::vector<double> x;
        // The count has to match the four entries of values, as the inner loop indexes that array
        // unchecked.
        std::vector<std::vector<double>> columns(4);
        // Turns rows into columns: the 2010 row adds 2010 to x, 6.6 to columns[0] and 18.8 to
        // columns[3].
        for (const _LineWithDashesData &row : _chartData) {
            x.push_back(row.x);
            for (size_t s = 0; s < columns.size(); ++s)
                columns[s].push_back(row.values[s]);
        }
        return cartesian_sample::seriesPerColumn<charts::LineSeries>(
            x,
            {QStringLiteral("Singapore"), QStringLiteral("Saudi Arabia"), QStringLiteral("Spain"),
             QStringLiteral("Portugal")},
            columns, [](charts::LineSeries &line) {
                line.dashArray = {15, 3, 3, 3};
                line.markerSettings.isVisible = true;
                line.animationDuration = 2500;
            });
    }

    std::vector<_LineWithDashesData> _chartData;
};

} // namespace

std::unique_ptr<ViewState> LineDashed::createState() const
{
    return std::make_unique<_LineDashedState>();
}
