#include "app/ui/style/app_style.h"

#include "app/ui/widget/focus_mark.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>

namespace {

// Presses the push or tool button it watches on Return and Enter (the
// keypad's too), once per press: a key held down does not press again.
class ReturnPresses : public QObject {
public:
    static ReturnPresses &instance()
    {
        static ReturnPresses filter;
        return filter;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || !button->isEnabled())
            return false;
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

bool pressable(const QWidget *widget)
{
    return qobject_cast<const QPushButton *>(widget) || qobject_cast<const QToolButton *>(widget);
}

} // namespace

AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void AppStyle::install()
{
    // Under a style sheet the application's style is the sheet's own,
    // standing over this one: a fresh one is set each time a theme is
    // applied, and the sheet's rules are worked out anew with it.
    if (!qobject_cast<AppStyle *>(QApplication::style()))
        QApplication::setStyle(new AppStyle);
}

QRect AppStyle::markArea(const QStyleOption *option, const QWidget *widget)
{
    return pressable(widget) ? widget->rect() : option->rect;
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    if (element == PE_FrameFocusRect && qobject_cast<const QAbstractButton *>(widget)) {
        // As Fusion: only once the keyboard has moved the focus in that window
        // (or the window opened with a button to press).
        if (option->state & State_KeyboardFocusChange) {
            QRect area = markArea(option, widget);
            QPalette colours = option->palette;
            // A filled button is in the highlight colour itself: its mark is
            // drawn inside the fill, in the colour of the button's text.
            if (const auto *push = qobject_cast<const QPushButton *>(widget); push && !push->isFlat()) {
                area.adjust(3, 3, -3, -3);
                colours.setColor(QPalette::Highlight, option->palette.color(QPalette::HighlightedText));
            }
            drawFocusMark(*painter, area, colours, qMin(18, area.height() / 2));
        }
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void AppStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    if (pressable(widget))
        widget->installEventFilter(&ReturnPresses::instance());
}

void AppStyle::unpolish(QWidget *widget)
{
    if (pressable(widget))
        widget->removeEventFilter(&ReturnPresses::instance());
    QProxyStyle::unpolish(widget);
}
