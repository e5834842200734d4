#pragma once

// Whether a widget that draws its own focus mark shows it: the pixel at a
// point on the mark is in the palette's highlight colour.

#include <QImage>
#include <QPalette>
#include <QWidget>

namespace testsupport {

inline bool drawnInHighlight(QWidget *widget, QPoint onMark)
{
    const QImage drawn = widget->grab().toImage();
    return drawn.pixelColor(onMark * drawn.devicePixelRatio()) ==
           widget->palette().color(QPalette::Highlight);
}

} // namespace testsupport
