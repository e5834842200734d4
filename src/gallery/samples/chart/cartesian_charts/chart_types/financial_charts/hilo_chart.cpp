/*
 * Shows the span from low to high of each week in the first half of 2016. The tooltip is made once
 * in initState, and each build takes the shared financial axes, adds a new series and creates the
 * chart from them.
 */
#include "gallery/samples/chart/cartesian_charts/chart_types/financial_charts/financial_chart.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/financial_charts/financial_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/financial_series.h"

namespace {

class _HiloChartState : public SampleViewState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildHilo(); }

private:
    charts::CartesianChart *_buildHilo() const
    {
        // No interval is given here, so the date axis gets an unset one.
        auto d = financial_chart::description(QStringLiteral("MMM d"), QDate(2016, 7, 1));
        d.series = {_getHiloSeries()};
        return cartesian_sample::newChart(std::move(d), {_tooltipBehavior});
    }

    // January to June; two weeks of no movement at all.
    static std::shared_ptr<charts::HiloSeries> _getHiloSeries()
    {
        // The 25th week starts on 27 June, before the axis maximum of 1 July.
        std::vector<financial_prices::Week> weeks = financial_prices::weeks(25);
        financial_prices::flatten(weeks, QDate(2016, 2, 22), 94.0237);
        financial_prices::flatten(weeks, QDate(2016, 6, 6), 101.89);
        auto series = financial_chart::series<charts::HiloSeries>();
        series->data = financial_prices::seriesData(weeks);
        // seriesData fills all four prices, but this series keeps just x, the highs in y and the
        // lows.
        series->data.open.clear();
        series->data.close.clear();
        series->color = QColor::fromRgba(0xFFC06C84);
        return series;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> HiloChart::createState() const
{
    return std::make_unique<_HiloChartState>();
}
