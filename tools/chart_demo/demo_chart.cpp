/*
 * Gives the pages a common way to make a styled cartesian chart and to lay finished widgets out in
 * rows.
 */
#include "demo_chart.h"

#include "charts/core/tooltip_behavior.h"

namespace chart_demo {

charts::CartesianChart *demoChart(const QString &title, charts::CartesianChartDescription d, const DemoStyle &style)
{
    d.title = title;
    auto *chart = new charts::CartesianChart;
    chart->setTheme(style.dark ? charts::ChartTheme::dark() : charts::ChartTheme::light());
    chart->setLayoutDirection(style.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // Right-to-left pages also format their numbers by the Arabic locale.
    if (style.rightToLeft)
        chart->setNumberFormat(charts::NumberFormatter::fromName(QStringLiteral("ar_AE")));
    chart->setDescription(std::move(d));
    chart->addBehavior(std::make_shared<charts::TooltipBehavior>());
    chart->setMinimumSize(300, 220);
    return chart;
}

QWidget *chartGrid(const std::vector<QWidget *> &charts, int columns)
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    // Fills row by row: with 3 columns, index 4 goes to row 1, column 1. columns must not be zero.
    for (size_t i = 0; i < charts.size(); ++i)
        grid->addWidget(charts[i], int(i) / columns, int(i) % columns);
    return page;
}

} // namespace chart_demo
