#include "app/ui/widget/focus_ring.h"

#include <QApplication>
#include <QGridLayout>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QWidget>

#include <algorithm>

namespace focus_ring {

namespace {

// The widgets a layout holds, nested layouts included, in the order they show.
void laidOut(QLayout *layout, QList<QWidget *> &widgets)
{
    QList<QLayoutItem *> items;
    for (int i = 0; i < layout->count(); ++i)
        items << layout->itemAt(i);
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        const auto cell = [grid](QLayoutItem *item) {
            int row = 0;
            int column = 0;
            int rowSpan = 0;
            int columnSpan = 0;
            grid->getItemPosition(grid->indexOf(item), &row, &column, &rowSpan, &columnSpan);
            return std::pair(row, column);
        };
        std::stable_sort(items.begin(), items.end(),
                         [&cell](QLayoutItem *a, QLayoutItem *b) { return cell(a) < cell(b); });
    }
    for (QLayoutItem *item : items) {
        if (QWidget *widget = item->widget())
            widgets << widget;
        else if (QLayout *inner = item->layout())
            laidOut(inner, widgets);
    }
}

void collect(const QWidget *area, const QWidget *parent, QList<QWidget *> &found)
{
    QList<QWidget *> children;
    if (parent->layout())
        laidOut(parent->layout(), children);
    const QSet<QWidget *> inLayout(children.cbegin(), children.cend());
    for (QObject *object : parent->children())
        if (auto *widget = qobject_cast<QWidget *>(object); widget && !inLayout.contains(widget))
            children << widget;
    for (QWidget *child : children) {
        if (child->parentWidget() != parent || child->isWindow() || !child->isVisibleTo(area))
            continue;
        if (takesTab(child))
            found << child;
        collect(area, child, found);
    }
}

// How far the view must move along one axis (toward the end for a positive
// number) so that the span [start, end) shows in a view `length` long.
int shiftFor(int start, int end, int length)
{
    constexpr int kClearance = 8;
    if (start >= 0 && end <= length)
        return 0;
    if (end - start >= length)
        return start; // the start of what does not fit
    const int clearance = std::min(kClearance, (length - (end - start)) / 2);
    return start < 0 ? start - clearance : end - length + clearance;
}

} // namespace

void bringIntoView(QWidget *widget)
{
    // The part of the widget still to show, in the coordinates of `inside`:
    // an inner area clips what the outer ones are asked to show.
    QRect part = widget->rect();
    QWidget *inside = widget;
    for (QWidget *up = widget; !up->isWindow() && (up = up->parentWidget());) {
        auto *scroll = qobject_cast<QScrollArea *>(up);
        QWidget *viewport = scroll ? scroll->viewport() : nullptr;
        // A scroll area without a widget of its own places its content
        // itself, by the bar's value in pixels (a long list of cards).
        QWidget *content = scroll && scroll->widget() ? scroll->widget() : viewport;
        if (!content || !content->isAncestorOf(widget))
            continue;
        const QRect shown(inside->mapTo(viewport, part.topLeft()), part.size());
        const int down = shiftFor(shown.top(), shown.bottom() + 1, viewport->height());
        // Right to left, the bar's value grows as the view goes left, and
        // what does not fit shows its right-hand start: the same reckoning
        // from the right edge.
        const int width = viewport->width();
        const int across = scroll->layoutDirection() == Qt::RightToLeft
                               ? shiftFor(width - 1 - shown.right(), width - shown.left(), width)
                               : shiftFor(shown.left(), shown.right() + 1, width);
        QScrollBar *vertical = scroll->verticalScrollBar();
        QScrollBar *horizontal = scroll->horizontalScrollBar();
        vertical->setValue(vertical->value() + down);
        horizontal->setValue(horizontal->value() + across);
        part = QRect(widget->mapTo(viewport, QPoint(0, 0)), widget->size()) & viewport->rect();
        inside = viewport;
    }
}

namespace {
constexpr const char *kKeepsItsTabInView = "brevaloKeepsItsTabInView";
}

void keepsItsTabInView(QWidget *list, bool keeps)
{
    list->setProperty(kKeepsItsTabInView, keeps);
}

bool inListKeepingItsTabInView(const QWidget *widget)
{
    for (const QWidget *up = widget; up && !up->isWindow(); up = up->parentWidget())
        if (up->property(kKeepsItsTabInView).toBool())
            return true;
    return false;
}

bool takesTab(const QWidget *widget)
{
    return widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           !widget->focusProxy();
}

void showMark(QWidget *window)
{
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget *focus = window->focusWidget())
        focus->update();
}

QList<QWidget *> stops(const QWidget *area)
{
    QList<QWidget *> found;
    collect(area, area, found);
    return found;
}

bool step(QWidget *area, bool next)
{
    const QList<QWidget *> ring = stops(area);
    if (ring.isEmpty())
        return false;
    // The stop holding the focus, or holding the widget that holds it.
    qsizetype at = -1;
    for (QWidget *widget = QApplication::focusWidget(); widget && widget != area && at < 0;
         widget = widget->parentWidget())
        at = ring.indexOf(widget);
    const qsizetype count = ring.size();
    QWidget *target =
        at < 0 ? (next ? ring.first() : ring.last()) : ring.at((at + (next ? 1 : count - 1)) % count);
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    bringIntoView(target);
    return true;
}

bool focusFirst(QWidget *area)
{
    const QList<QWidget *> ring = stops(area);
    if (ring.isEmpty())
        return false;
    ring.first()->setFocus(Qt::TabFocusReason);
    showMark(ring.first()->window());
    bringIntoView(ring.first());
    return true;
}

} // namespace focus_ring
