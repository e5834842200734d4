/*
 * Shows the price ranges of two products as filled bands between a high and a low spline over six
 * months. initState() fills the month names and four value lists; on each build a local helper
 * joins one high and one low list into a series and colours it. All five lists are matched by
 * position and must be filled before build().
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/filled_range_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/area_series.h"

namespace {

class _SplineRangeAreaState : public SampleViewState {
public:
    void initState() override
    {
        _months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun"};
        // Six entries each, like the months: in Jan product A spans 32 to 45 and product B 18 to
        // 30. At every point A's low is above B's high, so the two bands stay apart there.
        _aHigh = {45, 48, 46, 48, 46, 49};
        _aLow = {32, 34, 32, 36, 32, 34};
        _bHigh = {30, 24, 29, 24, 30, 24};
        _bLow = {18, 12, 15, 10, 18, 10};
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildSplineRangeAreaChart(); }

private:
    charts::CartesianChart *_buildSplineRangeAreaChart() const
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto d = cartesian_sample::description(charts::AxisKind::Category);
        d.title = QStringLiteral("Product price comparison");
        d.legend.visible = true;
        d.primaryXAxis.labelPlacement = charts::AxisLabelPlacement::OnTicks;
        // Fixed limits around prices from 10 to 49.
        d.primaryYAxis.minimum = 0;
        d.primaryYAxis.maximum = 60;
        d.primaryYAxis.labelFormat = QStringLiteral("${value}");
        d.series = _getSplineAreaSeries();
        return cartesian_sample::newChart(std::move(d), {look.makeTooltip()});
    }

    charts::SeriesList _getSplineAreaSeries() const
    {
        // Captures this for the month names, which both bands share.
        const auto band = [this](const QString &name, const std::vector<double> &high, const std::vector<double> &low,
                                 QRgb fill, QRgb border) {
            auto series = cartesian_sample::series<charts::SplineRangeAreaSeries>(name);
            series->data = cartesian_sample::categories(_months, high);
            // Must follow the assignment above, which replaces the whole data object and would
            // discard lows set earlier.
            series->data.low = low;
            cartesian_sample::fillAndBorder(*series, fill, border, 3);
            return series;
        };
        // Alpha 0x7F is 127 / 255, about half, so what lies behind a band shows through; the
        // borders have the same colours at full opacity.
        return {band(QStringLiteral("Product A"), _aHigh, _aLow, 0x7F4B87B9, 0xFF4B87B9),
                band(QStringLiteral("Product B"), _bHigh, _bLow, 0x7FC06C84, 0xFFC06C84)};
    }

    QStringList _months;
    std::vector<double> _aHigh, _aLow, _bHigh, _bLow;
};

} // namespace

std::unique_ptr<ViewState> SplineRangeArea::createState() const
{
    return std::make_unique<_SplineRangeAreaState>();
}
