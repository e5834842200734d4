#pragma once

// The mouse wheel as the window system delivers it: spontaneous, so that Qt
// hands the event on to the parents when the widget under the pointer
// leaves it (a sent event stays with its receiver).

#include <QApplication>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>

namespace testsupport {

// Notches of the wheel over the middle of the widget, towards the user
// (down a page) for a positive count.
inline void wheelOver(QWidget *widget, int notches)
{
    const QPoint at = widget->rect().center();
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Straight to notify(): sendEvent() would make it a sent event again.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(widget, &wheel);
}

} // namespace testsupport
