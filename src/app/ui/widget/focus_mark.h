#pragma once

// The mark of the widget that holds the keyboard focus, for widgets that
// draw themselves and so get none from the style: a 2-pixel line in the
// palette's highlight colour just inside the given area.

#include <QPainter>
#include <QPalette>

inline void drawFocusMark(QPainter &painter, const QRectF &area, const QPalette &palette, qreal radius = 0)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(area.adjusted(1, 1, -1, -1), radius, radius);
    painter.restore();
}
