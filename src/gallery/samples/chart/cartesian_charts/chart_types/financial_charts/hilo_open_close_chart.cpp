/*
 * Shows weekly open, high, low and close prices for 2016 with a trackball. The trackball is a
 * member with an initialiser, so this state needs no initState of its own, and every build reuses
 * it. The series is made anew each time from the price table.
 */
#include "gallery/samples/chart/cartesian_charts/chart_types/financial_charts/financial_chart.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/financial_charts/financial_samples.h"

#include "charts/cartesian/financial_series.h"

namespace {

class _HiloOpenCloseChartState : public SampleViewState {
public:
    QWidget *build() override { return _buildHiloOpenClose(); }

private:
    charts::CartesianChart *_buildHiloOpenClose() const
    {
        // The maximum lies past the last week, which starts on 26 December 2016.
        auto d = financial_chart::description(QStringLiteral("MMM"), QDate(2017, 1, 1), 3);
        d.series = {_getHiloOpenCloseSeries()};
        return cartesian_sample::newChart(std::move(d), {_trackballBehavior});
    }

    // The year; two weeks whose four prices are equal.
    static std::shared_ptr<charts::HiloOpenCloseSeries> _getHiloOpenCloseSeries()
    {
        // Asks for all 51 rows of the table.
        std::vector<financial_prices::Week> weeks = financial_prices::weeks(51);
        // Both dates are Mondays in the table, the 7th and the 46th week, and each value lies
        // between that week's low and high.
        financial_prices::flatten(weeks, QDate(2016, 2, 22), 98.0237);
        financial_prices::flatten(weeks, QDate(2016, 11, 21), 115.42);
        auto series = financial_chart::series<charts::HiloOpenCloseSeries>();
        series->data = financial_prices::seriesData(weeks);
        return series;
    }

    // Made when the state starts, before the first build.
    std::shared_ptr<charts::TrackballBehavior> _trackballBehavior = financial_chart::trackball();
};

} // namespace

std::unique_ptr<ViewState> HiloOpenCloseChart::createState() const
{
    return std::make_unique<_HiloOpenCloseChartState>();
}
