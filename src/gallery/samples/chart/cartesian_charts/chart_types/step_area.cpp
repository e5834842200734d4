/*
 * Draws the daily high and low temperatures of 18 days as two filled step areas. initState pairs
 * two constant arrays into dated rows; build splits them again into days, highs and lows and makes
 * one series from each list of temperatures. The rows are the only state kept here, and the
 * tooltip is made anew with each chart.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/filled_range_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/step_series.h"


namespace {

struct _StepAreaData {
    QDate x;
    double high;
    double low;
};

class _StepAreaState : public SampleViewState {
public:
    void initState() override
    {
        const double high[] = {12, 13, 14, 12, 12, 12, 13, 12, 15, 14, 10, 13, 12, 11, 14, 14, 11, 11};
        const double low[] = {9, 7, 10, 5, 4, 8, 6, 4, 8, 7, 3, 4, 4, 6, 10, 9, 4, 2};
        // Day 1 reads index 0 and day 18 index 17, so both arrays need 18 entries. Rows are
        // appended, which counts on the list being empty at this point.
        for (int day = 1; day <= 18; ++day)
            _chartData.push_back({QDate(2019, 3, day), high[day - 1], low[day - 1]});
        SampleViewState::initState();
    }
    // The chart with 60 left free below it.
    QWidget *build() override
    {
        return sample_layout::withSpaceBelow(_buildStepAreaChart(), 60);
    }

private:
    charts::CartesianChart *_buildStepAreaChart() const
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto d = cartesian_sample::description(charts::AxisKind::DateTime);
        d.title = QStringLiteral("Temperature variation of Paris");
        d.legend.visible = true;
        d.primaryXAxis.edgeLabelPlacement = charts::EdgeLabelPlacement::Shift;
        // The warmest day reaches 15, just under the top.
        d.primaryYAxis.maximum = 16;
        d.primaryYAxis.interval = 2;
        d.primaryYAxis.labelFormat = QStringLiteral("{value}°C");
        d.series = _getStepAreaSeries();
        return cartesian_sample::newChart(std::move(d), {look.makeTooltip()});
    }

    charts::SeriesList _getStepAreaSeries() const
    {
        std::vector<QDate> days;
        std::vector<double> high, low;
        for (const _StepAreaData &row : _chartData) {
            days.push_back(row.x);
            high.push_back(row.high);
            low.push_back(row.low);
        }
        // Captures days by reference, which works because it is called only inside this method.
        // fill and border share a colour; the 0x99 alpha makes the fill 60% opaque (153 of 255),
        // so overlapping areas show through.
        const auto step = [&days](const QString &name, const std::vector<double> &y, QRgb fill, QRgb border) {
            auto series = cartesian_sample::series<charts::StepAreaSeries>(name);
            series->data = cartesian_sample::dates(days, y);
            cartesian_sample::fillAndBorder(*series, fill, border, 2);
            return series;
        };
        return {step(QStringLiteral("High"), high, 0x994B87B9, 0xFF4B87B9),
                step(QStringLiteral("Low"), low, 0x99C06C84, 0xFFC06C84)};
    }

    std::vector<_StepAreaData> _chartData;
};

} // namespace

std::unique_ptr<ViewState> StepArea::createState() const
{
    return std::make_unique<_StepAreaState>();
}
