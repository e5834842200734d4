/*
 * Builds the waterfall series shared by the samples, and the single-chart sample on top of it.
 * Rows of amounts go in, and the sum rows are marked by flags, so no total has to be worked out by
 * the caller. The state keeps one tooltip across builds, and each build replaces its text callback
 * so that it reads the series just made. Values stay unscaled in the data; the axis, label and
 * tooltip callbacks each divide by 1000 for display.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/waterfall/waterfall_samples.h"

#include "charts/cartesian/waterfall_series.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include <cmath>

namespace waterfall_sample {

// Adds one entry per row to four parallel lists, so index i means the same bar in categories, y,
// intermediateSums and totalSums. Skipping a row in one of them would shift the flags onto the
// wrong bars.
std::shared_ptr<charts::WaterfallSeries> series(const QString &name, const std::vector<Row> &rows)
{
    auto made = cartesian_sample::series<charts::WaterfallSeries>(name);
    cartesian_sample::squareColumns(*made);
    for (const Row &row : rows) {
        made->data.categories << row.x;
        // The condition covers both flags: a row with either one gets kEmpty whatever its y holds,
        // so the 0 written in a sum row is not taken for an amount.
        made->data.y.push_back(row.intermediateSum || row.totalSum ? charts::kEmpty : row.y);
        made->intermediateSums.push_back(row.intermediateSum);
        made->totalSums.push_back(row.totalSum);
    }
    made->color = QColor::fromRgba(0xFF00BDAE);
    made->negativePointsColor = QColor::fromRgba(0xFFE56590);
    made->intermediateSumColor = QColor::fromRgba(0xFF4F81BC);
    made->totalSumColor = QColor::fromRgba(0xFF4F81BC);
    made->connectorLineSettings.width = 1;
    // With no dash pattern the connectors are drawn solid.
    made->connectorLineSettings.dashArray.clear();
    return made;
}

QString shortestDecimal(double value)
{
    // Gives the fewest digits that still read back as the same double, so 3.6 stays "3.6" and 4
    // comes out as "4", which then gains ".0". Exponent forms such as "1e+20", infinities and NaN
    // are left as they are.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (std::isfinite(value) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace waterfall_sample

namespace {

class _WaterFallState : public SampleViewState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        _tooltipBehavior->header = QString();
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildDefaultWaterfallChart(); }

private:
    charts::CartesianChart *_buildDefaultWaterfallChart()
    {
        auto d = cartesian_sample::description(charts::AxisKind::Category);
        d.primaryXAxis.labelIntersectAction = charts::LabelIntersectAction::Wrap;
        // The running total peaks at 4700 with the first bar, so the fixed range holds every bar.
        // Ticks every 1000 read "0B" to "5B", and the truncation below loses nothing on them.
        d.primaryYAxis.minimum = 0;
        d.primaryYAxis.maximum = 5000;
        d.primaryYAxis.interval = 1000;
        d.primaryYAxis.name = QStringLiteral("Expenditure");
        // Thousands, the fraction dropped: 2500 reads "2B".
        d.primaryYAxis.labelFormatter = [](double value, const QString &) {
            return QString::number(std::trunc(value / 1000), 'f', 0) + QStringLiteral("B");
        };
        d.primaryYAxis.labelStyle.fontFamily = QStringLiteral("Roboto");
        d.primaryYAxis.labelStyle.fontSize = 12;
        auto series = _getWaterFallSeries();
        d.series = {series};
        // The tooltip names the running total at the end of the tapped bar.
        _tooltipBehavior->onTooltipRender = [series](charts::TooltipRenderArgs &args) {
            // Derived again for each tooltip from the captured series, which the callback's shared
            // pointer keeps alive. For "Sales" the total is 4700 - 1100 = 3600, and the text
            // becomes "Sales : 3.6B".
            const auto derived = series->derive(series->data);
            // With no derived values, or an index outside them, args.text stays as it came in.
            if (!derived || args.pointIndex < 0 || args.pointIndex >= int(derived->pointValues.size()))
                return;
            args.text = series->data.categories.value(args.pointIndex) + QStringLiteral(" : ") +
                        waterfall_sample::shortestDecimal(derived->pointValues[size_t(args.pointIndex)] / 1000) +
                        QStringLiteral("B");
        };
        return cartesian_sample::newChart(std::move(d), {_tooltipBehavior});
    }

    static std::shared_ptr<charts::WaterfallSeries> _getWaterFallSeries()
    {
        // The amounts add up to 4100 at Balance, and after -400 and -800 to 2900 at Net Profit.
        auto series = waterfall_sample::series({}, {{"Income", 4700},
                                                    {"Sales", -1100},
                                                    {"Development", -700},
                                                    {"Revenue", 1200},
                                                    {"Balance", 0, true, false},
                                                    {"Expense", -400},
                                                    {"Tax", -800},
                                                    {"Net Profit", 0, false, true}});
        series->dataLabelSettings.isVisible = true;
        series->dataLabelSettings.labelAlignment = charts::DataLabelAlignment::Middle;
        // Each label the bar's own amount in thousands: "4.7B", "-1.1B", the sums
        // their bar's height.
        series->dataLabelSettings.onRender = [](charts::DataLabelRenderArgs &args) {
            args.text = waterfall_sample::shortestDecimal(args.value / 1000) + QStringLiteral("B");
        };
        return series;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> WaterFall::createState() const
{
    return std::make_unique<_WaterFallState>();
}
