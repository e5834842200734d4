#pragma once

#include "charts/circular/point_chart.h"
#include "charts/core/chart_view.h"
#include "charts/core/tooltip_behavior.h"
#include "gallery/model/sample_view.h"
#include "gallery/sample_list/sample_list.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QStringList>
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

// The failure banner of a sample, where it stands in the view; empty while none shows.
inline QRect failureBannerPlace(const SampleView &view)
{
    auto *banner = view.findChild<QLabel *>(QStringLiteral("sampleFailure"));
    return banner && banner->isVisible() ? QRect(banner->mapTo(&view, QPoint()), banner->size()) : QRect();
}

// The texts and controls of the sample of which the failure banner hides a
// part, each named by its object name and text. A widget counts where it is
// in sight: its part out of its scroll area's view is hidden by that, not by
// the banner. Lays out what waits to be laid out first.
inline QStringList hiddenByFailureBanner(const SampleView &view)
{
    // A layout asks again for what changed in its first pass: twice.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect banner = failureBannerPlace(view);
    QStringList hidden;
    if (banner.isEmpty())
        return hidden;
    for (QWidget *widget : view.findChildren<QWidget *>()) {
        const auto *label = qobject_cast<QLabel *>(widget);
        const bool shows = (label && !label->text().isEmpty()) || qobject_cast<QAbstractButton *>(widget) ||
                           qobject_cast<QComboBox *>(widget) || qobject_cast<QLineEdit *>(widget);
        if (!shows || !widget->isVisible() || widget->objectName() == QLatin1String("sampleFailure"))
            continue;
        QRect inSight(widget->mapTo(&view, QPoint()), widget->size());
        for (QWidget *holder = widget->parentWidget(); holder && holder != &view;
             holder = holder->parentWidget())
            inSight &= QRect(holder->mapTo(&view, QPoint()), holder->size());
        if (inSight.intersects(banner)) {
            const auto *button = qobject_cast<QAbstractButton *>(widget);
            hidden << QStringLiteral("%1 \"%2\"")
                          .arg(widget->objectName(), label    ? label->text()
                                                     : button ? button->text()
                                                              : QString());
        }
    }
    return hidden;
}
