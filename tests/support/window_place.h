#pragma once

// Where a widget stands in its window, as a person aims a click at it: a
// test takes it before a load, a message or a busy state, and again while
// and after it, and finds it unchanged where nothing may move.
//
//   const QRect before = testsupport::placeInWindow(view->submitButton());
//   ... hold an answer, click, release it ...
//   QCOMPARE(testsupport::placeInWindow(view->submitButton()), before);

#include <QCoreApplication>
#include <QEvent>
#include <QRect>
#include <QWidget>

namespace testsupport {

// The widget's rectangle in its window, once what waits to be laid out is.
inline QRect placeInWindow(const QWidget *widget)
{
    // A layout asks again for what changed in its first pass: twice.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return QRect(widget->mapTo(widget->window(), QPoint()), widget->size());
}

} // namespace testsupport
