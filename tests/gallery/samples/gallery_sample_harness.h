#pragma once

#include "charts/core/chart_view.h"
#include "gallery/model/sample_view.h"
#include "gallery/sample_list/sample_list.h"

#include <QCoreApplication>
#include <QLayout>
#include <QTest>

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

inline void tapChart(charts::ChartView &chart, QPointF position)
{
    chart.dispatchPointer({charts::PointerEvent::Type::Tap, position, 0});
}
