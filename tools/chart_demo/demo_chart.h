#pragma once

#include "demo_pages.h"

#include "charts/cartesian/cartesian_chart.h"

#include <QGridLayout>
#include <QWidget>

namespace chart_demo {

// A titled cartesian chart in the demo's theme and direction.
charts::CartesianChart *demoChart(const QString &title, charts::CartesianChartDescription description,
                                  const DemoStyle &style);

template <typename T>
std::shared_ptr<T> demoSeries(const QString &name, const QStringList &x, const std::vector<double> &y)
{
    auto s = std::make_shared<T>();
    s->name = name;
    s->data.categories = x;
    s->data.y = y;
    return s;
}

// A page of charts in a grid of the given column count.
QWidget *chartGrid(const std::vector<QWidget *> &charts, int columns);

} // namespace chart_demo
