/*
 * Draws a temperature line over eleven months with coloured bands behind it. Every build attaches
 * all the bands to the two axes, and visibility alone decides which group is seen: seasons,
 * temperature ranges or segments limited in both directions. The choice comes from the first entry
 * of the mode list and two flags, all set in initState; as set there, only the season bands show.
 */
#include "charts/cartesian/line_series.h"
#include "gallery/samples/chart/cartesian_charts/axis_features/axis_feature_samples.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/feature_sample.h"

#include <optional>
#include <stdexcept>

namespace plot_band {
namespace {

// One band of the month axis: from start to end (categories, -0.5 the left edge
// of "Jan"), optionally limited to a temperature range.
struct MonthBand {
    // Counts only for bands without a temperature range; those with one follow the segment flag
    // instead.
    bool visible;
    double start;
    double end;
    std::optional<std::pair<double, double>> temperatures;
    QRgb color;
    // UTF-8 text; the table uses string literals, so the pointer stays valid.
    const char *text;
    bool whiteText; // white, 17; else black, 13
    std::optional<double> textAngle;
    std::optional<double> size;
};

class _PlotBandDefaultState : public FeatureSampleState {
public:
    void initState() override
    {
        // The first entry is the mode in force, so the order matters.
        _plotBandModes = {QStringLiteral("vertical"), QStringLiteral("horizontal"), QStringLiteral("segment"),
                          QStringLiteral("line")};
        isSegment = false;
        isLine = false;
        _tooltip = cartesian_sample::makeBareTooltip();
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildPlotBandChart(), _tooltip); }

private:
    charts::CartesianChartDescription _buildPlotBandChart() const
    {
        // Asks whether the flags have been set at all. False is a valid value and passes; only a
        // build before initState throws.
        if (!isSegment || !isLine)
            throw std::logic_error("the plot band mode is not set");
        // The other modes show the temperature or segment bands; the stored
        // ("vertical") mode shows the seasons under white markers.
        const QString mode = _plotBandModes.value(0);
        const bool seasons = mode == QLatin1String("vertical");
        const bool temperatures = mode == QLatin1String("horizontal");
        const bool segments = *isSegment;
        const QColor markerColor = seasons || temperatures ? QColor(Qt::white) : QColor::fromRgba(0xFF0F3057);

        auto chart = cartesian_sample::description(charts::AxisKind::Category);
        chart.primaryXAxis.interval = 1;
        for (const MonthBand &m : monthBands()) {
            charts::PlotBand band = baseBand(m.color, QString::fromUtf8(m.text));
            // && binds tighter than ?:, so a band with a temperature range follows the segment
            // flag alone, while any other needs both its own flag and the "vertical" mode.
            band.isVisible = m.temperatures ? segments : m.visible && seasons;
            band.start = m.start;
            band.end = m.end;
            // Limits the band along the y axis too, for example to 20.5 to 27.5 degrees. Without a
            // range these two members keep their defaults.
            if (m.temperatures) {
                band.associatedAxisStart = m.temperatures->first;
                band.associatedAxisEnd = m.temperatures->second;
            }
            // Assigning a new style replaces the whole old one, so the colour has to be set
            // afterwards.
            band.textStyle = charts::TextStyle(m.whiteText ? 17 : 13);
            band.textStyle.color = m.whiteText ? Qt::white : Qt::black;
            band.textAngle = m.textAngle;
            band.size = m.size;
            chart.primaryXAxis.plotBands.push_back(band);
        }
        charts::ChartAxis &y = chart.primaryYAxis;
        y.labelFormat = QStringLiteral("{value} °C");
        // The data, 21 to 36, fit in this range. Ticks in steps of 5 from 10 end at 40, one degree
        // below the top.
        y.minimum = 10;
        y.maximum = 41;
        y.interval = 5;
        y.rangePadding = charts::RangePadding::None;
        y.majorTickSize = 5;
        y.majorTickWidth = 0;
        // The three bands meet at 20 and 30 and together fill the axis from 10 to 41. If the axis
        // limits change, the outer edges here have to follow.
        const std::tuple<double, double, QRgb, const char *> temperatureBands[] = {
            {30, 41, 0xFFCF5507, "High Temperature"},
            {20, 30, 0xFFE09B00, "Average Temperature"},
            {10, 20, 0xFFEDC30C, "Low Temperature"}};
        for (const auto &[start, end, color, text] : temperatureBands) {
            charts::PlotBand band = baseBand(color, QString::fromUtf8(text));
            // Two ways to show these: the "horizontal" mode or the line flag.
            band.isVisible = temperatures || *isLine;
            band.start = start;
            band.end = end;
            band.borderColor = Qt::black;
            band.borderWidth = 0;
            band.textStyle.color = Qt::white;
            band.verticalTextPadding = -7;
            y.plotBands.push_back(band);
        }
        chart.series = _getPlotBandSeries(markerColor);
        return chart;
    }
    // Settings common to the bands of both axes. Callers change single members afterwards, as the
    // temperature bands do with the border.
    static charts::PlotBand baseBand(QRgb color, const QString &text)
    {
        charts::PlotBand band;
        band.color = QColor::fromRgba(color);
        band.opacity = 1;
        band.borderColor = Qt::transparent;
        band.borderWidth = 2;
        band.text = text;
        return band;
    }
    static std::vector<MonthBand> monthBands()
    {
        // Category n reaches from n - 0.5 to n + 0.5, so -0.5 to 1.5 covers "Jan" (0) and "Feb"
        // (1). The five seasons join without gaps from -0.5 to 10.5; "Winter" appears twice
        // because it lies at both ends of the axis.
        return {{true, -0.5, 1.5, {}, 0xFF65C7D1, "Winter", false, {}, {}},
                {true, 4.5, 7.5, {}, 0xFFFED502, "Summer", false, {}, {}},
                {true, 1.5, 4.5, {}, 0xFF8CC63E, "Spring", false, {}, {}},
                {true, 7.5, 9.5, {}, 0xFFD97001, "Autumn", false, {}, {}},
                {true, 9.5, 10.5, {}, 0xFF65C7D1, "Winter", false, {}, {}},
                {false, -0.5, 4.5, std::pair{20.5, 27.5}, 0xFFE09B00, "Average", true, 0, 2},
                {false, 7.5, 10.5, std::pair{20.5, 27.5}, 0xFFE09B00, "Average", true, 0, 3},
                {false, 4.5, 7.5, std::pair{32.5, 37.5}, 0xFFCF5507, "High", true, 0, 2}};
    }
    static charts::SeriesList _getPlotBandSeries(const QColor &markerColor)
    {
        auto line = cartesian_sample::series<charts::LineSeries>(QStringLiteral("Weather"));
        line->color = Qt::white;
        line->data = cartesian_sample::categories(
            {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov"},
            {23, 24, 23, 22, 21, 27, 33, 36, 23, 25, 22});
        line->markerSettings.isVisible = true;
        line->markerSettings.width = 5;
        line->markerSettings.height = 5;
        line->markerSettings.color = QColor::fromRgba(0xFFC06C84);
        // The colour is captured by value because the callback outlives this call. It overrides
        // the marker colour set just above.
        line->onMarkerRender = [markerColor](charts::MarkerRenderArgs &args) { args.color = markerColor; };
        return {line};
    }

    QStringList _plotBandModes;
    std::optional<bool> isSegment;
    std::optional<bool> isLine;
    std::shared_ptr<charts::TooltipBehavior> _tooltip;
};

} // namespace
} // namespace plot_band

std::unique_ptr<ViewState> PlotBandDefault::createState() const
{
    return std::make_unique<plot_band::_PlotBandDefaultState>();
}
