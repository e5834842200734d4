#pragma once

#include "charts/circular/point_chart.h"
#include "charts/core/chart_view.h"
#include "charts/core/tooltip_behavior.h"
#include "gallery/model/sample_view.h"
#include "gallery/sample_list/sample_list.h"

#include <QCoreApplication>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QTest>

#include <cstdlib>

#include <memory>

// Opens a sample the way the gallery does (through the registry), shown
// offscreen at size with its entrance animations finished.
//
//     auto view = openSample("funnel_with_legend");
//     auto *chart = sampleChart<charts::TriangularChart>(*view);
inline std::unique_ptr<SampleView> openSample(const QString &key, QSize size = {520, 520},
                                              Qt::LayoutDirection direction = Qt::LeftToRight)
{
    const sample_list::SampleRegistry registry = sample_list::getSampleWidget();
    std::unique_ptr<SampleView> view(registry.build(key, key));
    if (!view)
        return view;
    view->setLayoutDirection(direction);
    view->resize(size);
    view->show();
    QCoreApplication::processEvents();
    if (view->layout())
        view->layout()->activate();
    for (auto *chart : view->findChildren<charts::ChartView *>())
        chart->finishAnimations();
    return view;
}

// The sample's one chart of kind Chart; null when there is none.
template <class Chart> Chart *sampleChart(const SampleView &view)
{
    const auto charts = view.findChildren<Chart *>();
    return charts.size() == 1 ? charts.first() : nullptr;
}

// The chart drawn on white at its size, as the screen shows it.
inline QImage renderedChart(const charts::ChartView &chart)
{
    QImage image(chart.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart.renderChart(painter, chart.size());
    return image;
}

// Whether red, green and blue each differ by at most tolerance.
inline bool nearColor(QColor a, QColor b, int tolerance = 10)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

inline void tapChart(charts::ChartView &chart, QPointF position)
{
    chart.dispatchPointer({charts::PointerEvent::Type::Tap, position, 0});
}

// The chart's tooltip behaviour; null when it has none.
inline charts::TooltipBehavior *tooltipOf(const charts::ChartView &chart)
{
    for (const auto &behavior : chart.behaviors()) {
        if (auto *tooltip = dynamic_cast<charts::TooltipBehavior *>(behavior.get()))
            return tooltip;
    }
    return nullptr;
}

// The index of the drawn point named x; -1 when there is none.
inline int pointIndex(const charts::PointChart &chart, const QString &x)
{
    for (int i = 0; i < int(chart.points().size()); ++i) {
        if (chart.points()[i].x == x)
            return i;
    }
    return -1;
}
