/*
 * Shows weekly prices as candles from January to September with a trackball. The state makes the
 * trackball in initState and reuses it for each chart it builds, while the prices are fetched,
 * altered and converted again on every build.
 */
#include "gallery/samples/chart/cartesian_charts/chart_types/financial_charts/financial_chart.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/financial_charts/financial_samples.h"

#include "charts/cartesian/financial_series.h"

namespace {

class _CandleChartState : public SampleViewState {
public:
    void initState() override
    {
        _enableSolidCandle = false;
        _trackballBehavior = financial_chart::trackball();
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildCandle(); }

private:
    charts::CartesianChart *_buildCandle() const
    {
        auto d = financial_chart::description(QStringLiteral("MMM"), QDate(2016, 10, 1), 3);
        d.series = {_getCandleSeries()};
        return cartesian_sample::newChart(std::move(d), {_trackballBehavior});
    }

    // January to September; two weeks whose four prices are equal.
    std::shared_ptr<charts::CandleSeries> _getCandleSeries() const
    {
        // Week 38 starts on 26 September, just inside the axis maximum of 1 October.
        std::vector<financial_prices::Week> weeks = financial_prices::weeks(38);
        // The date must be one of the generated Mondays, because flatten matches exactly; this is
        // the tenth week. Both calls come before seriesData, which copies the prices.
        financial_prices::flatten(weeks, QDate(2016, 3, 14), 106.5);
        financial_prices::flatten(weeks, QDate(2016, 8, 29), 109.74);
        auto series = financial_chart::series<charts::CandleSeries>();
        series->data = financial_prices::seriesData(weeks);
        series->enableSolidCandles = _enableSolidCandle;
        return series;
    }

    bool _enableSolidCandle = false;
    std::shared_ptr<charts::TrackballBehavior> _trackballBehavior;
};

} // namespace

std::unique_ptr<ViewState> CandleChart::createState() const
{
    return std::make_unique<_CandleChartState>();
}
