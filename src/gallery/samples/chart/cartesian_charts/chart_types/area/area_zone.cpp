/*
 * Draws twelve monthly temperatures as one area painted in season colours, with a colour key laid
 * over the chart. The bands come from a gradient with hard edges, not from separate series, so
 * they depend on the width of the painted rectangle and not on the data. The same four colour
 * constants feed the gradient and the key, which keeps the two in agreement.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/area/area_samples.h"
#include "gallery/samples/chart/cartesian_charts/colour_key_annotation.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/area_series.h"

namespace {

constexpr QRgb kWinter = 0xFF74B6C2;
constexpr QRgb kSpring = 0xFF4BBD8A;
constexpr QRgb kSummer = 0xFFFFBA53;
constexpr QRgb kAutumn = 0xFFC26E15;

class _AreaZoneState : public SampleViewState {
public:
    void initState() override
    {
        _tooltipBehavior = ChartSampleDefaults::gallery().makeTooltip();
        SampleViewState::initState();
    }
    QWidget *build() override { return _buildAreaZoneChart(); }

private:
    charts::CartesianChart *_buildAreaZoneChart() const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Category);
        // With an interval of 30 the labels fall on 0, 30, 60 and 90; the data, from 35.53 to
        // 75.65, fits inside.
        d.primaryYAxis.minimum = 0;
        d.primaryYAxis.maximum = 90;
        d.primaryYAxis.interval = 30;
        d.primaryYAxis.labelFormat = QStringLiteral("{value}°F");
        d.series = {_getAreaZoneSeries()};
        auto *chart = cartesian_sample::newChart(std::move(d), {_tooltipBehavior});
        auto key = std::make_shared<ColourKeyAnnotation>();
        key->rows = {{QColor::fromRgba(kWinter), QStringLiteral(" Winter")},
                     {QColor::fromRgba(kSpring), QStringLiteral(" Spring")},
                     {QColor::fromRgba(kSummer), QStringLiteral(" Summer")},
                     {QColor::fromRgba(kAutumn), QStringLiteral(" Autumn")}};
        key->xPercent = 85;
        key->yPercentLandscape = key->yPercentPortrait = 14;
        key->landscapeBox = QSizeF(45, 45);
        key->portraitBox = QSizeF(80, 80);
        // Annotations belong to the chart and not to the description, so the key is added once
        // newChart has returned.
        chart->addAnnotation(key);
        return chart;
    }

    static std::shared_ptr<charts::AreaSeries> _getAreaZoneSeries()
    {
        auto area = cartesian_sample::series<charts::AreaSeries>(QStringLiteral("US"));
        area->data = cartesian_sample::categories(
            {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
            {35.53, 46.06, 46.06, 50.86, 60.89, 70.27, 75.65, 74.7, 65.91, 54.28, 46.33, 35.71});
        // Replaces the 1500 ms that the series conventions set.
        area->animationDuration = 2500;
        // Season bands from left to right at fixed shares of the width.
        area->onCreateShader = [](const QRectF &rect) {
            // Start and end differ only in x, so the colour changes from left to right. On a
            // rectangle 1000 wide, spring covers 165 to 416, summer 416 to 666 and autumn 666 to
            // 918. Winter takes both ends, because a gradient extends its first and last colours
            // beyond their stops. Each inner boundary needs its stop twice; with a single one the
            // colours would blend.
            return QBrush(cartesian_sample::bandGradient(
                rect, {0, 1}, {1, 1},
                {{0.165, kWinter}, {0.165, kSpring}, {0.416, kSpring}, {0.416, kSummer}, {0.666, kSummer},
                 {0.666, kAutumn}, {0.918, kAutumn}, {0.918, kWinter}}));
        };
        return area;
    }

    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> AreaZone::createState() const
{
    return std::make_unique<_AreaZoneState>();
}
