/*
 * Compares two products over six years as overlapping, translucent areas on a date axis. initState
 * fills one shared list of dates and two lists of values, and each build turns them into two new
 * series, a new tooltip and a new chart.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/area/area_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/area_series.h"

namespace {

class _AreaDefaultState : public SampleViewState {
public:
    void initState() override
    {
        // Appends six dates, 1 January of 2000 to 2005, one for each value in the product lists
        // below. The list is not cleared first, so a second call would leave more dates than
        // values.
        for (int year = 2000; year <= 2005; ++year)
            _years.push_back(QDate(year, 1, 1));
        _productA = {4, 3.0, 3.8, 3.4, 3.2, 3.9};
        _productB = {2.6, 2.8, 2.6, 3, 3.6, 3};
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildDefaultAreaChart(); }

private:
    charts::CartesianChart *_buildDefaultAreaChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::DateTime);
        d.primaryXAxis.dateFormat = QStringLiteral("yyyy");
        d.primaryXAxis.interval = 1;
        // Gives the interval its unit: 1 means one year, which matches the year-only label format.
        d.primaryXAxis.intervalType = charts::DateTimeIntervalType::Years;
        d.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        d.primaryYAxis.labelFormat = QStringLiteral("{value}M");
        d.primaryYAxis.interval = 1;
        d.series = _getDefaultAreaSeries();
        return cartesian_sample::newChart(std::move(d), {ChartSampleDefaults::gallery().makeTooltip()});
    }

    charts::SeriesList _getDefaultAreaSeries() const
    {
        auto a = cartesian_sample::series<charts::AreaSeries>(QStringLiteral("Product A"));
        a->data = cartesian_sample::dates(_years, _productA);
        auto b = cartesian_sample::series<charts::AreaSeries>(QStringLiteral("Product B"));
        b->data = cartesian_sample::dates(_years, _productB);
        // The areas cross: A is above B in 2003 (3.4 against 3) and below it in 2004 (3.2 against
        // 3.6). Opaque fills would hide part of one area whichever was drawn last.
        a->opacity = b->opacity = 0.7;
        return {a, b};
    }

    std::vector<QDate> _years;
    std::vector<double> _productA;
    std::vector<double> _productB;
};

} // namespace

std::unique_ptr<ViewState> AreaDefault::createState() const
{
    return std::make_unique<_AreaDefaultState>();
}
