#include "app/ui/style/wheel_when_focused.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>

namespace {

// No focus by the wheel: Qt gives it before any filter sees the wheel.
void takeWheelFocus(QWidget *control)
{
    if (control->focusPolicy() == Qt::WheelFocus)
        control->setFocusPolicy(Qt::StrongFocus);
}

QWidget *control(QObject *watched)
{
    auto *widget = watched->isWidgetType() ? static_cast<QWidget *>(watched) : nullptr;
    return widget && WheelWhenFocused::turnsByWheel(widget) ? widget : nullptr;
}

} // namespace

WheelWhenFocused &WheelWhenFocused::instance()
{
    static WheelWhenFocused filter;
    return filter;
}

void WheelWhenFocused::applyToApplication(QObject *owner)
{
    qApp->installEventFilter(new WheelWhenFocused(owner));
}

bool WheelWhenFocused::turnsByWheel(const QWidget *widget)
{
    return qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
}

void WheelWhenFocused::watch(QWidget *control)
{
    takeWheelFocus(control);
    control->installEventFilter(&instance());
}

void WheelWhenFocused::unwatch(QWidget *control)
{
    control->removeEventFilter(&instance());
}

bool WheelWhenFocused::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
        // On the application, every widget comes by here before it shows.
        if (QWidget *turned = control(watched))
            takeWheelFocus(turned);
        return false;
    case QEvent::Wheel:
        break;
    default:
        return false;
    }
    const QWidget *turned = control(watched);
    if (!turned || turned->hasFocus())
        return false;
    // Ignored, not taken: Qt hands the wheel on to the parents.
    event->ignore();
    return true;
}
