/*
 * Turns Return or Enter on an enabled push or tool button into click() and consumes the key; other
 * events pass through. The filter tests the watched object itself, so it works on one button or
 * the whole application.
 */
#include "app/ui/style/return_presses.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

ReturnPresses &ReturnPresses::instance()
{
    static ReturnPresses filter;
    return filter;
}

void ReturnPresses::applyToApplication(QObject *owner)
{
    qApp->installEventFilter(new ReturnPresses(owner));
}

bool ReturnPresses::pressable(const QWidget *widget)
{
    return qobject_cast<const QPushButton *>(widget) || qobject_cast<const QToolButton *>(widget);
}

bool ReturnPresses::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // The keypad's Enter carries KeypadModifier, so that one is masked out; Ctrl+Return passes on.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || !pressable(button) || !button->isEnabled())
        return false;
    // A repeat is consumed without a click.
    if (!key->isAutoRepeat())
        button->click();
    return true;
}
