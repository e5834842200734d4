#pragma once

// Whether a widget shows whole in its window: every widget around it, up to
// the window, cuts it no more than its own size makes unavoidable (a widget
// taller than the view around it shows as much of itself as the view holds).

#include <QWidget>

namespace testsupport {

inline bool inView(const QWidget *widget)
{
    const QWidget *window = widget->window();
    QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
    QSize room = window->size();
    for (const QWidget *up = widget->parentWidget(); up; up = up->isWindow() ? nullptr : up->parentWidget()) {
        shown &= QRect(up->mapTo(window, QPoint(0, 0)), up->size());
        room = room.boundedTo(up->size());
    }
    const QSize whole = widget->size().boundedTo(room);
    return shown.width() >= whole.width() && shown.height() >= whole.height();
}

} // namespace testsupport
