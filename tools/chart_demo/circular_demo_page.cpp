/*
 * Fills one demo tab with a pie in two variants, a full and a half doughnut, and a percent gauge
 * in two variants, laid out in two rows of three. Texts and slice values come from one struct
 * chosen by reading direction. Each chart builder starts from a shared helper for theme,
 * direction, title and size, turns the slices into points, completes a local series and then hands
 * it to the chart. The gauges take their settings from the library's percent gauge function
 * instead. A static object registers the page.
 */
#include "demo_pages.h"

#include "charts/circular/circular_chart.h"
#include "charts/core/tooltip_behavior.h"
#include "charts/gauge/percent_gauge.h"
#include "charts/gauge/radial_gauge.h"

#include <QGridLayout>
#include <QWidget>

using namespace charts;

namespace {

struct Slice {
    QString name;
    double value;
};

// Initialised by position in textsFor, so a new or moved field must be matched in both return
// lists.
struct Texts {
    QString pie, pieFull, doughnut, semi, gauge, gaugeFull;
    std::vector<Slice> usage;
    std::vector<Slice> sources;
    std::vector<Slice> team;
};

// The slice values are the same in both languages. When one list changes, the other has to follow
// for the two layouts to stay comparable.
Texts textsFor(bool arabic)
{
    if (arabic)
        return {"الاستهلاك حسب النوع",
                "الاستهلاك حسب النوع (ملء الشاشة)",
                "مصادر الطاقة",
                "نصف حلقة",
                "الإشغال",
                "الإشغال (ملء الشاشة)",
                {{"الإضاءة", 45}, {"المقابس", 55}, {"التكييف", 30}, {"المضخات", 12}},
                {{"فحم", 56.2},
                 {"طاقة مائية كبيرة", 12.7},
                 {"طاقة مائية صغيرة", 1.3},
                 {"رياح", 10},
                 {"شمس", 8},
                 {"كتلة حيوية", 2.6},
                 {"نووي", 1.9},
                 {"غاز", 7},
                 {"ديزل", 0.2}},
                {{"سارة", 45}, {"عمر", 15}, {"ليلى", 21}, {"أخرى", 19}}};
    return {"Usage by kind",
            "Usage by kind (full screen)",
            "Energy sources",
            "Semi doughnut",
            "Occupancy",
            "Occupancy (full screen)",
            {{"Lights", 45}, {"Sockets", 55}, {"HVAC", 30}, {"Pumps", 12}},
            {{"Coal", 56.2},
             {"Large Hydro", 12.7},
             {"Small Hydro", 1.3},
             {"Wind Power", 10},
             {"Solar Power", 8},
             {"Biomass", 2.6},
             {"Nuclear", 1.9},
             {"Gas", 7},
             {"Diesel", 0.2}},
            {{"Sara", 45}, {"Omar", 15}, {"Layla", 21}, {"Others", 19}}};
}

// Holds what the pie and both doughnuts share. Legend, tooltip and series are left to the caller,
// since they differ between the charts.
CircularChart *circularChart(const chart_demo::DemoStyle &style, const QString &title)
{
    auto *chart = new CircularChart;
    chart->setTheme(style.dark ? ChartTheme::dark() : ChartTheme::light());
    chart->setLayoutDirection(style.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    chart->setTitle(title);
    chart->setMinimumSize(300, 260);
    return chart;
}

LegendSettings bottomLegend()
{
    LegendSettings legend;
    legend.visible = true;
    legend.position = LegendPosition::Bottom;
    legend.overflowMode = LegendOverflowMode::Wrap;
    return legend;
}

// The dashboard pie: labels "name:value" in size 8 on every slice; the legend only full screen.
CircularChart *dashboardPie(const chart_demo::DemoStyle &style, const Texts &t, bool fullScreen)
{
    auto *chart = circularChart(style, fullScreen ? t.pieFull : t.pie);
    CircularSeries series;
    for (const Slice &s : t.usage) {
        CircularPoint p(s.name, s.value);
        // Gives Lights:45 for the first slice. QString::number ignores the locale, so the digits
        // are Western in the Arabic texts too. The values add up to 142, so they are amounts and
        // get no percent sign.
        p.text = s.name + QLatin1Char(':') + QString::number(s.value);
        series.points.push_back(p);
    }
    series.dataLabels.visible = true;
    series.dataLabels.fontSize = 8;
    // The two variants differ in title and legend; the points and their labels are the same.
    if (fullScreen) {
        chart->setLegend(bottomLegend());
        chart->setLegendItemsStacked(true);
    }
    chart->setSeries(series);
    return chart;
}

// A doughnut with its legend, outside labels and a tooltip; a tap on a slice pulls it out.
CircularChart *sourcesDoughnut(const chart_demo::DemoStyle &style, const Texts &t)
{
    auto *chart = circularChart(style, t.doughnut);
    CircularSeries series;
    series.kind = CircularKind::Doughnut;
    // Start and end are the same angle here, while semiDoughnut sets two different ones to get its
    // half ring.
    series.startAngle = 90;
    series.endAngle = 90;
    series.explode = true;
    // These points get a name and a value but no text of their own, unlike those in the other two
    // builders.
    for (const Slice &s : t.sources)
        series.points.emplace_back(s.name, s.value);
    series.dataLabels.visible = true;
    series.dataLabels.position = LabelPosition::Outside;
    chart->setLegend(bottomLegend());
    chart->addBehavior(std::make_shared<TooltipBehavior>());
    chart->setSeries(series);
    return chart;
}

CircularChart *semiDoughnut(const chart_demo::DemoStyle &style, const Texts &t)
{
    auto *chart = circularChart(style, t.semi);
    chart->setCentre({0.5, 0.65});
    CircularSeries series;
    series.kind = CircularKind::Doughnut;
    // Going up from 270 past 360 to 90 covers 90 + 360 - 270 = 180 degrees, which makes the half
    // ring.
    series.startAngle = 270;
    series.endAngle = 90;
    series.radiusPercent = 70;
    series.innerRadiusPercent = 70;
    for (const Slice &s : t.team) {
        CircularPoint p(s.name, s.value);
        // The raw value can carry a percent sign because the team values add up to 100: 45 + 15 +
        // 21 + 19. Other data would have to be converted to shares first.
        p.text = s.name + QLatin1Char(' ') + QString::number(s.value) + QLatin1Char('%');
        series.points.push_back(p);
    }
    series.dataLabels.visible = true;
    series.dataLabels.position = LabelPosition::Outside;
    chart->addBehavior(std::make_shared<TooltipBehavior>());
    chart->setSeries(series);
    return chart;
}

// The gauge is a different widget type from the charts, so theme, direction and size are set again
// here rather than through circularChart.
RadialGauge *gauge(const chart_demo::DemoStyle &style, const QString &title, double value, bool fullScreen)
{
    const ChartTheme theme = style.dark ? ChartTheme::dark() : ChartTheme::light();
    // A light blue for the dark theme and a deeper one for the light theme, so the colour stands
    // out from either background.
    const QColor primary = style.dark ? QColor(0x90, 0xCA, 0xF9) : QColor(0x19, 0x76, 0xD2);
    auto *g = new RadialGauge;
    g->setTheme(theme);
    g->setLayoutDirection(style.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    g->setMinimumSize(300, 260);
    g->setSettings(percentGauge(title, value, fullScreen, {theme.background, theme.text, primary}));
    return g;
}

QWidget *buildCircularPage(const chart_demo::DemoStyle &style)
{
    const Texts t = textsFor(style.rightToLeft);
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(dashboardPie(style, t, false), 0, 0);
    grid->addWidget(dashboardPie(style, t, true), 0, 1);
    grid->addWidget(sourcesDoughnut(style, t), 0, 2);
    grid->addWidget(semiDoughnut(style, t), 1, 0);
    grid->addWidget(gauge(style, t.gauge, 72.5, false), 1, 1);
    // 130 is above 100 percent, so the page also shows a reading beyond full, next to the ordinary
    // 72.5.
    grid->addWidget(gauge(style, t.gaugeFull, 130, true), 1, 2);
    return page;
}

// The anonymous namespace lets this object share its name with the ones in other page sources
// without a clash at link time.
const chart_demo::DemoPageRegistration registration(QStringLiteral("Circular and gauge"), buildCircularPage);

} // namespace
