/*
 * Positions an annotation in a chart view and draws its text or custom content there. Painting
 * first asks for the box, which turns the x variant into an axis number and then into a pixel, and
 * draws nothing when a step yields no position. The two content factories return closures that
 * render a live chart or widget into that box without owning it.
 */
#include "charts/cartesian/data_annotation.h"

#include "charts/cartesian/cartesian_chart.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace charts {

namespace {

// The slot of a category as the chart numbers them: in order of first appearance.
std::optional<double> categorySlot(const CartesianChartDescription &chart, const QString &category)
{
    // The numbering runs on across series: A, B followed by B, C puts C in slot 2.
    QStringList seen;
    for (const auto &series : chart.series) {
        for (const QString &c : series->data.categories) {
            if (!seen.contains(c))
                seen << c;
        }
    }
    const qsizetype slot = seen.indexOf(category);
    return slot < 0 ? std::nullopt : std::optional<double>(slot);
}

std::optional<double> xValue(const ChartView &view, const QVariant &x)
{
    switch (x.metaType().id()) {
    case QMetaType::QString: {
        const auto *chart = dynamic_cast<const CartesianChart *>(&view);
        return chart ? categorySlot(chart->description(), x.toString()) : std::nullopt;
    }
    case QMetaType::QDateTime:
        return SeriesData::fromDateTime(x.toDateTime());
    case QMetaType::QDate:
        return SeriesData::fromDateTime(x.toDate().startOfDay());
    default:
        break;
    }
    bool ok = false;
    // A value that can't be read as a number leaves the annotation without a position, not at
    // zero.
    const double value = x.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

std::optional<QRectF> DataAnnotation::boxIn(const ChartView &view) const
{
    std::optional<QPointF> at;
    if (coordinateUnit == AnnotationUnit::Pixel) {
        at = QPointF(x.toDouble(), y);
    } else if (const auto xv = xValue(view, x)) {
        at = view.dataToPixel(*xv, y, xAxisName, yAxisName);
    }
    if (!at)
        return std::nullopt;
    QSizeF boxSize = size;
    if (!content) {
        // Text is sized by its own font and ignores size; the large rectangle is mere room to
        // measure in.
        const QFontMetricsF fm(textStyle.font());
        boxSize = fm.boundingRect(QRectF(0, 0, 1e4, 1e4), Qt::AlignCenter, text).size();
    }
    QRectF box(QPointF(), boxSize);
    // Centring comes first so that an edge flag overrides one direction only: at x = 200 a box 100
    // wide spans 150 to 250, or 200 to 300 with AlignLeft, and stays centred vertically.
    box.moveCenter(*at);
    if (alignment & Qt::AlignLeft)
        box.moveLeft(at->x());
    else if (alignment & Qt::AlignRight)
        box.moveRight(at->x());
    if (alignment & Qt::AlignTop)
        box.moveTop(at->y());
    else if (alignment & Qt::AlignBottom)
        box.moveBottom(at->y());
    return box;
}

void DataAnnotation::paint(QPainter &painter, const ChartView &view) const
{
    const auto box = boxIn(view);
    if (!box)
        return;
    painter.setClipRect(region == AnnotationRegion::Plot ? view.plotArea()
                                                         : QRectF(QPointF(0, 0), view.size()));
    if (content) {
        content(painter, *box);
        return;
    }
    painter.setFont(textStyle.font());
    painter.setPen(textStyle.color.isValid() ? textStyle.color : view.theme().text);
    painter.drawText(*box, Qt::AlignCenter, text);
}

std::function<void(QPainter &, const QRectF &)> DataAnnotation::chartContent(const ChartView *chart)
{
    // QPointer turns null when the chart is destroyed, so a closure that outlives it draws
    // nothing.
    return [target = QPointer<const ChartView>(chart)](QPainter &painter, const QRectF &box) {
        if (!target)
            return;
        painter.save();
        painter.translate(box.topLeft());
        target->renderChart(painter, box.size());
        painter.restore();
    };
}

std::function<void(QPainter &, const QRectF &)> DataAnnotation::widgetContent(QWidget *widget)
{
    return [target = QPointer<QWidget>(widget)](QPainter &painter, const QRectF &box) {
        if (!target)
            return;
        // The widget itself takes on the box's size, rounded to whole pixels, so its contents are
        // laid out for that space.
        target->resize(box.size().toSize());
        painter.save();
        painter.translate(box.topLeft());
        // DrawChildren alone leaves out the widget's window background.
        target->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.restore();
    };
}

} // namespace charts
