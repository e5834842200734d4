/*
 * Fills one demo tab with a three-by-three grid of cartesian charts drawn from fixed sample
 * numbers. The page function picks its texts by reading direction, makes series held by shared
 * pointers, sets their looks through those pointers and hands them to a helper that wraps them in
 * a themed chart with a legend and a tooltip. The grid layout then puts each chart under the page
 * widget, which owns it from there on. A static object at the end adds the page to the demo's
 * list.
 */
#include "demo_pages.h"

#include "charts/cartesian/area_series.h"
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/line_series.h"
#include "charts/core/tooltip_behavior.h"

#include <QGridLayout>
#include <QWidget>

using namespace charts;

namespace {

// Filled by position in textsFor, so the order of the fields must match both of its return lists.
struct Texts {
    QStringList months;
    QString usage, average, day, night, high, low, inside, outside;
};

// The page passes its right-to-left flag as the language, so Arabic texts and mirrored layout go
// together. Both month lists have six entries, the length of each value list below.
Texts textsFor(bool arabic)
{
    if (arabic)
        return {{"يناير", "فبراير", "مارس", "أبريل", "مايو", "يونيو"},
                "الاستهلاك",
                "المتوسط",
                "نهار",
                "ليل",
                "الأعلى",
                "الأدنى",
                "داخل",
                "خارج"};
    return {{"Jan", "Feb", "Mar", "Apr", "May", "Jun"},
            "Usage",
            "Average",
            "Day",
            "Night",
            "High",
            "Low",
            "In",
            "Out"};
}

// x and y are parallel lists: the value at an index belongs to the category at the same index.
template <typename T>
std::shared_ptr<T> series(const QString &name, const QStringList &x, const std::vector<double> &y)
{
    auto s = std::make_shared<T>();
    s->name = name;
    s->data.categories = x;
    s->data.y = y;
    return s;
}

// The chart is returned without a parent. The grid's addWidget gives it one, and with it an owner.
CartesianChart *chartWith(const QString &title, SeriesList list, const chart_demo::DemoStyle &style)
{
    CartesianChartDescription d;
    d.title = title;
    d.legend.visible = true;
    d.legend.position = LegendPosition::Bottom;
    d.legend.overflowMode = LegendOverflowMode::Wrap;
    d.series = std::move(list);
    auto *chart = new CartesianChart;
    chart->setTheme(style.dark ? ChartTheme::dark() : ChartTheme::light());
    chart->setLayoutDirection(style.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    chart->setDescription(std::move(d));
    chart->addBehavior(std::make_shared<TooltipBehavior>());
    chart->setMinimumSize(300, 220);
    return chart;
}

QWidget *buildCartesianPage(const chart_demo::DemoStyle &style)
{
    const Texts t = textsFor(style.rightToLeft);
    const QStringList &m = t.months;
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    auto usage = series<ColumnSeries>(t.usage, m, {320, 280, 350, 410, 390, 450});
    auto average = series<ColumnSeries>(t.average, m, {300, 300, 340, 360, 380, 400});
    // The braces copy the shared pointers, not the series, so these settings land on the objects
    // charted below.
    for (auto &s : {usage, average}) {
        s->columnWidth = 0.8;
        s->spacing = 0.2;
    }
    // The leading FF is the alpha. fromRgba reads it, whereas the QColor constructor that takes a
    // QRgb ignores it.
    usage->color = QColor::fromRgba(0xFF2196F3);
    average->color = QColor::fromRgba(0xFFF44336);
    grid->addWidget(chartWith("Column", {usage, average}, style), 0, 0);

    auto day = series<ColumnSeries>(t.day, m, {120, 140, 90, 160, 150, 170});
    // February and May are negative, so this stack mixes signs: February pairs 140 with -30.
    auto night = series<ColumnSeries>(t.night, m, {60, -30, 45, 70, -20, 80});
    day->stacking = night->stacking = StackingMode::Stacked;
    grid->addWidget(chartWith("Stacked column", {day, night}, style), 0, 1);

    auto in1 = series<ColumnSeries>(t.inside + " A", m, {5, 7, 6, 8, 4, 6});
    auto in2 = series<ColumnSeries>(t.inside + " B", m, {3, 2, 4, 3, 5, 2});
    auto out1 = series<ColumnSeries>(t.outside + " A", m, {4, 6, 7, 5, 6, 5});
    auto out2 = series<ColumnSeries>(t.outside + " B", m, {2, 3, 2, 4, 3, 3});
    // The group name decides which columns share a stack. In January Group A holds 5 + 3 = 8 and
    // Group B holds 4 + 2 = 6.
    for (auto &s : {in1, in2})
        s->groupName = "Group A";
    for (auto &s : {out1, out2})
        s->groupName = "Group B";
    for (auto &s : {in1, in2, out1, out2})
        s->stacking = StackingMode::Stacked;
    grid->addWidget(chartWith("Grouped stacked column", {in1, in2, out1, out2}, style), 0, 2);

    auto share1 = series<ColumnSeries>(t.day, m, {120, 140, 90, 160, 150, 170});
    // The night values have no negatives here, since the parts are shown as shares of their month:
    // January's 120 and 60 are two thirds and one third of 180.
    auto share2 = series<ColumnSeries>(t.night, m, {60, 30, 45, 70, 20, 80});
    share1->stacking = share2->stacking = StackingMode::Stacked100;
    grid->addWidget(chartWith("100% stacked column", {share1, share2}, style), 1, 0);

    auto bar = series<BarSeries>(t.usage, m, {1200, 15000, 8300, 4100, 9900, 12500});
    bar->color = QColor::fromRgba(0xFF2196F3);
    auto *barChart = chartWith("Bar", {bar}, style);
    {
        // chartWith takes no axis settings, so they are added afterwards. d is a copy, and the
        // edits reach the chart through setDescription.
        auto d = barChart->description();
        d.legend.visible = true;
        // Values of 1000 or more in size are shortened, so 15000 reads 15K and -1500 would read
        // -1.5K. Smaller ones keep the text passed in.
        d.primaryYAxis.labelFormatter = [](double v, const QString &text) {
            return std::abs(v) >= 1000 ? QString::number(v / 1000) + "K" : text;
        };
        barChart->setDescription(d);
    }
    grid->addWidget(barChart, 1, 1);

    auto high = series<LineSeries>(t.high, m, {21, 24, 27, 25, 29, 31});
    // kEmpty holds March's place, so the list stays at six and the later values keep their months.
    auto low = series<LineSeries>(t.low, m, {12, 14, kEmpty, 15, 17, 19});
    for (auto &s : {high, low})
        s->markerSettings.isVisible = true;
    grid->addWidget(chartWith("Line (gap at an empty point)", {high, low}, style), 1, 2);

    auto natural = series<SplineSeries>("Natural", m, {5, 18, 9, 22, 12, 25});
    auto cardinal = series<SplineSeries>("Cardinal 0.5", m, {2, 12, 4, 15, 6, 18});
    cardinal->splineType = SplineType::Cardinal;
    cardinal->markerSettings.isVisible = true;
    grid->addWidget(chartWith("Spline", {natural, cardinal}, style), 2, 0);

    auto area1 = series<AreaSeries>(t.usage, m, {30, 45, 38, 52, 47, 60});
    auto area2 = series<AreaSeries>(t.average, m, {20, 25, 30, 28, 35, 40});
    area1->opacity = 0.8;
    area2->opacity = 0.8;
    grid->addWidget(chartWith("Area", {area1, area2}, style), 2, 1);

    auto month1 = series<SplineAreaSeries>("2024-05", m, {30, 45, 38, 52, 47, 60});
    auto month2 = series<SplineAreaSeries>("2024-06", m, {20, 35, 42, 30, 55, 40});
    month1->color = QColor::fromRgba(0xFF2196F3);
    month2->color = QColor::fromRgba(0xFF4CAF50);
    month2->opacity = 0.8;
    grid->addWidget(chartWith("Spline area", {month1, month2}, style), 2, 2);
    return page;
}

// Constructed during static initialisation, this stores just the function. The page is built
// later, because widgets need a QApplication first.
const chart_demo::DemoPageRegistration registration(QStringLiteral("Cartesian"), buildCartesianPage);

} // namespace
