#include "app/ui/widget/focus_ring.h"

#include <QApplication>
#include <QGridLayout>
#include <QLayout>
#include <QScrollArea>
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

void bringIntoView(const QWidget *area, QWidget *stop)
{
    for (QWidget *parent = stop->parentWidget(); parent && parent != area; parent = parent->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(parent);
            scroll && scroll->widget() && scroll->widget()->isAncestorOf(stop))
            scroll->ensureWidgetVisible(stop, 0, 0);
}

} // namespace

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
    bringIntoView(area, target);
    return true;
}

bool focusFirst(QWidget *area)
{
    const QList<QWidget *> ring = stops(area);
    if (ring.isEmpty())
        return false;
    ring.first()->setFocus(Qt::TabFocusReason);
    showMark(ring.first()->window());
    bringIntoView(area, ring.first());
    return true;
}

} // namespace focus_ring
