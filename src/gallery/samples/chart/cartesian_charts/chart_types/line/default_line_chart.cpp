/*
 * Shows two yearly percentages for 2005 to 2011 as lines with markers. initState fills the rows,
 * and each build splits them into one x list and two value lists, from which the two series are
 * made. Without initState the rows are empty and the lines have no points.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/line/line_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/line_series.h"

namespace {

// One row of the table: the year and the values of the first and the second line.
struct _DefaultLineData {
    double x;
    double y;
    double y2;
};

class _LineDefaultState : public SampleViewState {
public:
    void initState() override
    {
        _chartData = {{2005, 21, 28}, {2006, 24, 44}, {2007, 36, 48}, {2008, 38, 50},
                      {2009, 54, 66}, {2010, 57, 78}, {2011, 70, 84}};
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildDefaultLineChart(); }

private:
    charts::CartesianChart *_buildDefaultLineChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Numeric);
        // Steps of 2 from the minimum below give 2005, 2007, 2009 and 2011.
        d.primaryXAxis.interval = 2;
        // Labels step from the first year, so both ends of 2005 to 2011 carry one
        // for the edge placement to move inside.
        d.primaryXAxis.minimum = 2005;
        d.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        // Replaces the whole axis, so the label format has to come after it.
        d.primaryYAxis = cartesian_sample::valueAxisWithClearTicks();
        d.primaryYAxis.labelFormat = QStringLiteral("{value}%");
        d.series = _getDefaultLineSeries();
        // The tooltip is made for each build here and not kept in the state.
        return cartesian_sample::newChart(std::move(d), {ChartSampleDefaults::gallery().makeTooltip()});
    }

    charts::SeriesList _getDefaultLineSeries() const
    {
        // The three lists stay equal in length because each row adds one entry to each: the first
        // gives 2005, 21 and 28.
        std::vector<double> x, germany, england;
        for (const _DefaultLineData &row : _chartData) {
            x.push_back(row.x);
            germany.push_back(row.y);
            england.push_back(row.y2);
        }
        // Names and value lists pair up by position, so they must be kept in the same order.
        return cartesian_sample::seriesPerColumn<charts::LineSeries>(
            x, {QStringLiteral("Germany"), QStringLiteral("England")}, {germany, england}, [](charts::LineSeries &line) {
                line.markerSettings.isVisible = true;
                line.animationDuration = 2500;
            });
    }

    std::vector<_DefaultLineData> _chartData;
};

} // namespace

std::unique_ptr<ViewState> LineDefault::createState() const
{
    return std::make_unique<_LineDefaultState>();
}
