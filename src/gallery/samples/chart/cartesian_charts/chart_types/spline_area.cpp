/*
 * Compares the inflation rates of two countries as filled splines over the years 2010 to 2018.
 * initState() stores one row per year; each build splits the rows into a year list and two value
 * lists, and a local helper turns each value list into a coloured series. The rows must be filled
 * before build(), or both areas would have no points.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/filled_range_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/area_series.h"

namespace {

struct _SplineAreaData {
    double x;
    // India's rate, with China's in y2.
    double y;
    double y2;
};

class _SplineAreaState : public SampleViewState {
public:
    void initState() override
    {
        // The rows are in rising order of year and nothing later sorts them.
        _chartData = {{2010, 10.53, 3.3}, {2011, 9.5, 5.4},  {2012, 10, 2.65}, {2013, 9.4, 2.62}, {2014, 5.8, 1.99},
                      {2015, 4.9, 1.44},  {2016, 4.5, 2},    {2017, 3.6, 1.56}, {2018, 3.43, 2.1}};
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildSplineAreaChart(); }

private:
    charts::CartesianChart *_buildSplineAreaChart() const
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto d = cartesian_sample::description(charts::AxisKind::Numeric);
        d.title = QStringLiteral("Inflation rate");
        d.legend.visible = true;
        d.legend.iconOpacity = 0.7;
        // One step per year, since the x values are whole years on a numeric axis.
        d.primaryXAxis.interval = 1;
        d.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        // Only the label format is set here, with no fixed limits, so larger rates need no change
        // to this axis.
        d.primaryYAxis.labelFormat = QStringLiteral("{value}%");
        d.series = _getSplieAreaSeries();
        return cartesian_sample::newChart(std::move(d), {look.makeTooltip()});
    }

    charts::SeriesList _getSplieAreaSeries() const
    {
        std::vector<double> years, india, china;
        // The row {2010, 10.53, 3.3} puts 2010, 10.53 and 3.3 at position 0 of the three lists, so
        // one year list serves both series.
        for (const _SplineAreaData &row : _chartData) {
            years.push_back(row.x);
            india.push_back(row.y);
            china.push_back(row.y2);
        }
        // years is captured by reference, which is fine because the helper is used only within
        // this method.
        const auto area = [&years](const QString &name, const std::vector<double> &y, QRgb fill, QRgb border) {
            auto series = cartesian_sample::series<charts::SplineAreaSeries>(name);
            series->data = cartesian_sample::numbers(years, y);
            cartesian_sample::fillAndBorder(*series, fill, border, 2);
            return series;
        };
        // The fill repeats the border colour with alpha 0x99, that is 153 / 255 = 0.6, so an area
        // stays visible behind the other; the border is opaque.
        return {area(QStringLiteral("India"), india, 0x994B87B9, 0xFF4B87B9),
                area(QStringLiteral("China"), china, 0x99C06C84, 0xFFC06C84)};
    }

    std::vector<_SplineAreaData> _chartData;
};

} // namespace

std::unique_ptr<ViewState> SplineArea::createState() const
{
    return std::make_unique<_SplineAreaState>();
}
