/*
 * Paints a colour key as one column of circles and names, centred on the middle of a box placed by
 * percent of the chart. paint asks boxIn for the box and boxIn asks isLandscape, so no orientation
 * is stored between paints. The box supplies only the centre: the column is as large as its rows
 * and font make it and may reach past the box.
 */
#include "gallery/samples/chart/cartesian_charts/colour_key_annotation.h"

#include "charts/core/chart_view.h"

#include <QFontMetricsF>
#include <QPainter>

bool ColourKeyAnnotation::isLandscape(const QWidget &widget)
{
    // The top-level window decides, not the widget: a wide chart in a tall window counts as
    // portrait, and so does a square window.
    const QWidget *window = widget.window();
    return window->width() > window->height();
}

QRectF ColourKeyAnnotation::boxIn(const charts::ChartView &view) const
{
    const bool landscape = isLandscape(view);
    const QSizeF box = landscape ? landscapeBox : portraitBox;
    const double yPercent = landscape ? yPercentLandscape : yPercentPortrait;
    // In a chart of 400 by 300, 85 and 14 percent put the centre at (340, 42).
    const QPointF centre(view.width() * xPercent / 100.0, view.height() * yPercent / 100.0);
    return QRectF(centre.x() - box.width() / 2, centre.y() - box.height() / 2, box.width(), box.height());
}

void ColourKeyAnnotation::paint(QPainter &painter, const charts::ChartView &view) const
{
    if (rows.empty())
        return;
    const QRectF box = boxIn(view);
    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), view.size()), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = view.font();
    font.setPixelSize(int(fontSize));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double rowHeight = std::max(iconSize, metrics.height());
    // The rows stand as one column centred in the box, icon before text in the
    // reading direction.
    const bool rightToLeft = view.isRightToLeft();
    // All rows share the width of the widest one, so their icons line up.
    double widest = 0;
    for (const Row &row : rows)
        widest = std::max(widest, iconSize + metrics.horizontalAdvance(row.text));
    const double left = box.center().x() - widest / 2;
    double top = box.center().y() - rowHeight * double(rows.size()) / 2;
    for (const Row &row : rows) {
        const double iconLeft = rightToLeft ? left + widest - iconSize : left;
        const QRectF icon(iconLeft, top + (rowHeight - iconSize) / 2, iconSize, iconSize);
        painter.setPen(Qt::NoPen);
        painter.setBrush(row.color);
        painter.drawEllipse(icon);
        const QRectF text(rightToLeft ? left : left + iconSize, top, widest - iconSize, rowHeight);
        painter.setPen(view.theme().text);
        painter.drawText(text, Qt::AlignVCenter | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft), row.text);
        top += rowHeight;
    }
    painter.restore();
}
