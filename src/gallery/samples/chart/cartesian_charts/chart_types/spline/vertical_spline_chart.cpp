/*
 * Draws temperatures of two places as splines on a transposed chart, so the months run down the
 * side and the values along the bottom. initState() fills one row per month; on each build the
 * rows are split into a month list and two value lists, from which the two series are made.
 * initState() has to come first, as the rows are empty before it.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/spline/spline_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/line_series.h"

namespace {

struct _VerticalSplineData {
    QString x;
    // Goes to the London series, y2 to the France series.
    double y;
    double y2;
};

class _SplineVerticalState : public SampleViewState {
public:
    void initState() override
    {
        // Seven months only, in calendar order; the rows are passed on in this order without
        // sorting. Both places have 26 in Aug, so their curves meet there.
        _chartData = {{"Jan", -1, 7}, {"Mar", 12, 2},  {"Apr", 25, 13}, {"Jun", 31, 21},
                      {"Aug", 26, 26}, {"Oct", 14, 10}, {"Dec", 8, 0}};
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildVerticalSplineChart(); }

private:
    charts::CartesianChart *_buildVerticalSplineChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Category);
        // Swaps the directions of the axes: primaryXAxis still describes the months and
        // primaryYAxis the temperatures, wherever they are drawn.
        d.isTransposed = true;
        d.primaryXAxis.axisLineWidth = 0;
        d.primaryXAxis.majorTickSize = 0;
        d.primaryXAxis.majorGridWidth = 0.7;
        // Assigns a whole new axis, so limits, interval and label format must follow it or they
        // would be lost.
        d.primaryYAxis = charts::ChartAxis::usualX(charts::AxisKind::Numeric);
        // Leaves room around values from -1 to 31, with five steps of 10.
        d.primaryYAxis.minimum = -10;
        d.primaryYAxis.maximum = 40;
        d.primaryYAxis.interval = 10;
        d.primaryYAxis.labelFormat = QStringLiteral("{value}°C");
        d.series = _getVerticalSplineSeries();
        return cartesian_sample::newChart(std::move(d), {ChartSampleDefaults::gallery().makeTooltip()});
    }

    charts::SeriesList _getVerticalSplineSeries() const
    {
        QStringList months;
        std::vector<double> london, france;
        // The row {"Jan", -1, 7} adds "Jan", -1 and 7 to the three lists, so equal positions
        // always belong to the same month.
        for (const _VerticalSplineData &row : _chartData) {
            months << row.x;
            london.push_back(row.y);
            france.push_back(row.y2);
        }
        auto first = cartesian_sample::series<charts::SplineSeries>(QStringLiteral("London"));
        first->data = cartesian_sample::categories(months, london);
        auto second = cartesian_sample::series<charts::SplineSeries>(QStringLiteral("France"));
        second->data = cartesian_sample::categories(months, france);
        first->markerSettings.isVisible = second->markerSettings.isVisible = true;
        return {first, second};
    }

    std::vector<_VerticalSplineData> _chartData;
};

} // namespace

std::unique_ptr<ViewState> SplineVertical::createState() const
{
    return std::make_unique<_SplineVerticalState>();
}
