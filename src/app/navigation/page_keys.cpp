#include "app/navigation/page_keys.h"

#include "app/navigation/navigator.h"
#include "app/ui/style/return_presses.h"
#include "app/ui/widget/drawer_overlay.h"
#include "app/ui/widget/focus_ring.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>

namespace navigation {

namespace {

bool isReadingKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

bool readsDown(int key)
{
    return key == Qt::Key_Down || key == Qt::Key_PageDown || key == Qt::Key_End;
}

QAbstractSlider::SliderAction actionOf(int key)
{
    switch (key) {
    case Qt::Key_Up:
        return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_Down:
        return QAbstractSlider::SliderSingleStepAdd;
    case Qt::Key_PageUp:
        return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_PageDown:
        return QAbstractSlider::SliderPageStepAdd;
    case Qt::Key_Home:
        return QAbstractSlider::SliderToMinimum;
    default:
        return QAbstractSlider::SliderToMaximum;
    }
}

// A focus the keys or the program moved is brought into view; one the
// pointer put down, or that comes back with a window or from a pop-up, stays
// where the user left the page.
bool takesTheEyeThere(Qt::FocusReason reason)
{
    return reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason &&
           reason != Qt::PopupFocusReason;
}

bool isPressKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The side drawer lies over the page inside it: its keys are its own.
bool inDrawer(const QWidget *widget, const QWidget *root)
{
    for (const QWidget *up = widget; up && up != root; up = up->parentWidget())
        if (qobject_cast<const DrawerOverlay *>(up))
            return true;
    return false;
}

constexpr const char *kArrowGrid = "brevaloArrowGrid";

// A push or tool button lets the reading keys pass (Qt would move the focus
// to the next stop on an arrow), unless it sits in a list or a grid of
// cards, which moves among its buttons by the arrows: a scroll area that is
// a stop of its own, or a grid that said so (Up and Down only).
bool buttonLeavesReadingKeys(const QWidget *button, const QWidget *root, int key)
{
    if (!ReturnPresses::pressable(button))
        return false;
    const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down;
    for (const QWidget *up = button->parentWidget(); up && up != root; up = up->parentWidget()) {
        if (qobject_cast<const DrawerOverlay *>(up) || (arrow && up->property(kArrowGrid).toBool()))
            return false;
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(up))
            return qobject_cast<const QScrollArea *>(area) && !(area->focusPolicy() & Qt::TabFocus);
    }
    return true;
}

bool isEditableText(const QAbstractScrollArea *area)
{
    if (const auto *edit = qobject_cast<const QTextEdit *>(area))
        return !edit->isReadOnly();
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(area))
        return !edit->isReadOnly();
    return false;
}

bool canMove(const QAbstractScrollArea *area, bool down)
{
    const QScrollBar *bar = area->verticalScrollBar();
    return down ? bar->value() < bar->maximum() : bar->value() > bar->minimum();
}

} // namespace

PageKeys::PageKeys(Navigator &navigator) : QObject(&navigator), _navigator(navigator)
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        qApp->installEventFilter(this);
}

QList<QAbstractScrollArea *> PageKeys::scrollingParts(QWidget *root)
{
    QList<QAbstractScrollArea *> parts;
    // findChildren goes depth first: an outer part comes before those inside it.
    for (QAbstractScrollArea *area : root->findChildren<QAbstractScrollArea *>()) {
        const QScrollBar *bar = area->verticalScrollBar();
        if (bar->maximum() > bar->minimum() && area->isVisible() && !area->visibleRegion().isEmpty() &&
            !isEditableText(area) && !inDrawer(area, root))
            parts << area;
    }
    return parts;
}

bool PageKeys::scrollByKey(QWidget *root, const QWidget *focus, int key)
{
    const QList<QAbstractScrollArea *> parts = scrollingParts(root);
    if (parts.isEmpty())
        return false;
    const bool down = readsDown(key);
    QAbstractScrollArea *target = nullptr;
    // The parts around the focus first, the innermost first.
    for (const QWidget *up = focus; up && up != root && !target; up = up->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(const_cast<QWidget *>(up));
        if (area && parts.contains(area) && canMove(area, down))
            target = area;
    }
    // Then down the page from the outer parts, and up it from the inner ones.
    for (qsizetype i = 0; i < parts.size() && !target; ++i) {
        QAbstractScrollArea *area = parts.at(down ? i : parts.size() - 1 - i);
        if (canMove(area, down))
            target = area;
    }
    // At its end the key is still the page's: nothing else moves on it.
    if (target)
        target->verticalScrollBar()->triggerAction(actionOf(key));
    return true;
}

void PageKeys::leaveArrowsTo(QWidget *grid)
{
    grid->setProperty(kArrowGrid, true);
}

QWidget *PageKeys::firstStop(QWidget *page)
{
    for (QWidget *widget = page->nextInFocusChain(); widget && widget != page;
         widget = widget->nextInFocusChain()) {
        if (!page->isAncestorOf(widget))
            continue;
        if (focus_ring::takesTab(widget) && widget->isVisibleTo(page) && !inDrawer(widget, page))
            return widget;
    }
    return nullptr;
}

void PageKeys::pageShown(QWidget *page)
{
    if (!page)
        return;
    // After the page's own opening work (a form puts the focus on its first
    // field in the same turn), and after the window shows.
    QTimer::singleShot(0, page, [this, page] { giveFirstStopFocus(page); });
}

void PageKeys::giveFirstStopFocus(QWidget *page)
{
    if (page != _navigator.current() || !page->isVisible())
        return;
    QWidget *window = page->window();
    const QWidget *focus = window->focusWidget();
    const bool onPage = focus && page->isAncestorOf(focus) && focus->isVisible() && !inDrawer(focus, page);
    // A sheet over the page holds it: it stays there.
    const bool overPage =
        focus && focus != window && focus->isVisible() && !_navigator.stack()->isAncestorOf(focus);
    if (!onPage && !overPage) {
        if (QWidget *first = firstStop(page))
            first->setFocus(Qt::TabFocusReason);
    }
    focus_ring::showMark(window);
}

QWidget *PageKeys::keyRoot(QWidget *window) const
{
    if (window == _navigator.stack()->window())
        return _navigator.current();
    auto *dialog = qobject_cast<QDialog *>(window);
    return dialog && _navigator.openDialogs().contains(dialog) ? dialog : nullptr;
}

bool PageKeys::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (type == QEvent::Show && watched == _navigator.stack()->window()) {
        // Showing a window takes its mark away.
        pageShown(_navigator.current());
        return false;
    }
    if (type == QEvent::FocusIn && watched->isWidgetType()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        auto *focused = static_cast<QWidget *>(watched);
        // A card list sends a Tab that comes to a card out of view on to
        // one in view: brought into view first, the list would have moved.
        const bool byTab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        if (takesTheEyeThere(reason) && !(byTab && focus_ring::inListKeepingItsTabInView(focused)))
            focus_ring::bringIntoView(focused);
        return false;
    }
    if (type != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    QWidget *window = widget->window();
    QWidget *root = keyRoot(window);
    if (!root)
        return false;
    const auto *press = static_cast<QKeyEvent *>(event);
    if ((press->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QWidget *focus = QApplication::focusWidget();
    if (isPressKey(press->key())) {
        // A button the user cannot see the focus on is not pressed: the
        // key shows where the focus is instead.
        if (widget != focus || !qobject_cast<QAbstractButton *>(widget) ||
            window->testAttribute(Qt::WA_KeyboardFocusChange))
            return false;
        focus_ring::showMark(window);
        return true;
    }
    if (!isReadingKey(press->key()))
        return false;
    // Where the key stands on its way from the focused widget up to the window.
    const bool fromButton = widget == focus && buttonLeavesReadingKeys(widget, root, press->key());
    const bool unusedOnPage = widget == root && !(focus && inDrawer(focus, root));
    const bool noFocus = widget == window && (!focus || focus == window);
    if (!fromButton && !unusedOnPage && !noFocus)
        return false;
    return scrollByKey(root, focus, press->key());
}

} // namespace navigation
