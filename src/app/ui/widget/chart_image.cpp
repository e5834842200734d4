/*
 * Turns what is drawn for a chart key into PNG bytes. Chart views are asked first and render
 * themselves; otherwise a widget carrying the key is painted into an image. An unknown key, an
 * empty area or a failed encoding gives nullopt.
 */
#include "app/ui/widget/chart_image.h"

#include "app/ui/widget/charts.h"

#include "charts/core/chart_view.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

// The HTML block that carries the key (it is no chart view): the outermost
// widget with it, a shown one before a hidden one.
QWidget *htmlBlockByKey(const QString &chartKey)
{
    QWidget *found = nullptr;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->property(charts::kChartKeyProperty).toString() != chartKey)
            continue;
        const QWidget *parent = widget->parentWidget();
        if (parent && parent->property(charts::kChartKeyProperty).toString() == chartKey)
            continue;
        if (!found || (!found->isVisible() && widget->isVisible()))
            found = widget;
    }
    return found;
}

std::optional<QByteArray> widgetAsPng(QWidget &widget)
{
    if (widget.width() <= 0 || widget.height() <= 0)
        return std::nullopt;
    // A 200 by 100 widget gets 600 by 300 pixels; the device pixel ratio lets it still paint in
    // its own coordinates.
    QImage image(widget.size() * kChartSharePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kChartSharePixelRatio);
    // DrawChildren alone leaves out the widget's own background, so it is filled in first.
    image.fill(widget.palette().color(widget.backgroundRole()));
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return std::nullopt;
    return png;
}

} // namespace

std::optional<QByteArray> renderChartAsPng(const QString &chartKey)
{
    // Widgets without the property read as an empty string, so an empty key would match them.
    if (chartKey.isEmpty())
        return std::nullopt;
    if (const auto *chart = charts::ChartView::findByKey(chartKey)) {
        QByteArray png = chart->toPngBytes(kChartSharePixelRatio);
        if (png.isEmpty())
            return std::nullopt;
        return png;
    }
    if (QWidget *block = htmlBlockByKey(chartKey))
        return widgetAsPng(*block);
    return std::nullopt;
}

std::optional<QByteArray> renderChartsAsPng(const QStringList &chartKeys)
{
    std::optional<QByteArray> joined;
    for (const QString &key : chartKeys) {
        // The PNG bytes are placed end to end, not merged into one picture; keys without a result
        // are skipped.
        if (auto png = renderChartAsPng(key))
            joined = joined.value_or(QByteArray()) + *png;
    }
    return joined;
}
