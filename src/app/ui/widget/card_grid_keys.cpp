// The keyboard in a grid with a source: the focus walks the cards in list
// order, not in the order they happened to be built, and comes into view
// with the card it reaches; the paging keys move over the whole list.

#include "app/ui/widget/card_grid.h"

#include "app/ui/widget/focus_ring.h"
#include "app/ui/widget/search_field.h"

#include <QApplication>
#include <QGridLayout>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>

namespace {

bool takesTab(const QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy();
}

} // namespace

QList<QWidget *> CardGrid::tabStops(QWidget *card) const
{
    QList<QWidget *> stops;
    if (!card)
        return stops;
    if (takesTab(card))
        stops << card;
    for (QWidget *child : card->findChildren<QWidget *>())
        if (takesTab(child))
            stops << child;
    return stops;
}

void CardGrid::watchFocus(QWidget *card)
{
    // The focus that comes in from outside the list by Tab lands on the
    // first card built: the grid sends it on to the cards in view.
    if (card->focusPolicy() & Qt::TabFocus)
        card->installEventFilter(this);
    for (QWidget *child : card->findChildren<QWidget *>())
        if (child->focusPolicy() & Qt::TabFocus)
            child->installEventFilter(this);
}

void CardGrid::orderFocusChain()
{
    // The window's own focus chain holds the built cards in list order,
    // right after the list, whenever they were built.
    QWidget *previous = _scroll;
    const auto follow = [&previous](QWidget *widget) {
        if (!(widget->focusPolicy() & Qt::TabFocus))
            return;
        QWidget::setTabOrder(previous, widget);
        previous = widget;
    };
    for (const auto &[position, card] : _built) {
        if (!card)
            continue;
        follow(card);
        for (QWidget *child : card->findChildren<QWidget *>())
            follow(child);
    }
}

void CardGrid::focusOn(QWidget *widget, Qt::FocusReason reason)
{
    const QScopedValueRollback<bool> moving(_movingFocus, true);
    widget->setFocus(reason);
}

void CardGrid::redirectFocusIn(QWidget *widget, Qt::FocusReason reason)
{
    if (_movingFocus || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason))
        return;
    // Come to the list itself, or to a card from outside the list.
    const int at = builtPosition(widget);
    if (at < 0 && widget != _scroll)
        return;
    const bool forward = reason == Qt::TabFocusReason;
    // The first (last) card in view with a stop, else the next one that has one.
    const int inView = firstPositionInView(!forward);
    const int target = inView < 0 ? -1 : cardWithStops(inView, forward ? 1 : -1);
    if (target >= 0 && target != at) {
        focusCard(target, forward);
        return;
    }
    if (widget != _scroll) {
        revealPosition(at);
        revealFocus();
        return;
    }
    // The list itself shows no mark: the focus never rests there. A grid of
    // its own cards hands it to the first of them, as the chain goes on.
    if (_source) {
        leaveList(forward);
        return;
    }
    for (QWidget *next = forward ? _scroll->nextInFocusChain() : _scroll->previousInFocusChain();
         next && next != _scroll; next = forward ? next->nextInFocusChain() : next->previousInFocusChain())
        if (next->window() == window() && takesTab(next)) {
            focusOn(next, reason);
            return;
        }
}

int CardGrid::cardWithStops(int from, int step)
{
    // However long the run of cards without a stop: a card is built (brought
    // into view) to be asked, and the view goes back where it stood when no
    // card is found.
    QScrollBar *bar = _scroll->verticalScrollBar();
    const int stood = bar->value();
    for (int target = from; target >= 0 && target < int(_shown.size()); target += step) {
        if (const auto built = _built.find(target); built == _built.end() || !built->second)
            revealPosition(target);
        const auto built = _built.find(target);
        if (built != _built.end() && built->second && !tabStops(built->second).isEmpty())
            return target;
    }
    bar->setValue(stood);
    return -1;
}

int CardGrid::firstPositionInView(bool last) const
{
    // The first (last) card wholly in view, else the first (last) in part.
    const int height = _scroll->viewport()->height();
    int whole = -1, part = -1;
    for (const auto &[position, card] : _built) {
        if (!card || card->geometry().bottom() < 0 || card->y() >= height)
            continue;
        if (part < 0 || last)
            part = position;
        if (card->y() >= 0 && card->geometry().bottom() < height && (whole < 0 || last))
            whole = position;
    }
    return whole >= 0 ? whole : part;
}

void CardGrid::revealPosition(int position)
{
    if (!_source || position < 0 || position >= int(_shown.size()))
        return;
    QScrollBar *bar = _scroll->verticalScrollBar();
    // Twice: the row may be measured other than reckoned once it is built.
    for (int pass = 0; pass < 2; ++pass) {
        const int rows = int(_tops.size()) - 1;
        const int row = position / _columns;
        if (row >= rows)
            return;
        const int rowTop = _tops[size_t(row)];
        const int rowBottom = row + 1 < rows ? _tops[size_t(row) + 1] - _spacing
                                             : _tops[size_t(rows)] - _grid->contentsMargins().bottom();
        const int value = bar->value();
        const int height = _scroll->viewport()->height();
        int wanted = value;
        if (rowTop < value)
            wanted = rowTop;
        else if (rowBottom > value + height)
            wanted = std::min(rowTop, rowBottom - height);
        if (wanted == value)
            return;
        bar->setValue(wanted);
    }
}

void CardGrid::revealFocus()
{
    // The card's row shows from its top: a stop lower down in a card taller
    // than the view is brought in after it.
    if (QWidget *focus = QApplication::focusWidget(); focus && _scroll->viewport()->isAncestorOf(focus))
        focus_ring::bringIntoView(focus);
}

void CardGrid::focusCard(int position, bool first)
{
    revealPosition(position);
    const auto built = _built.find(position);
    if (built == _built.end() || !built->second)
        return;
    const QList<QWidget *> stops = tabStops(built->second);
    if (stops.isEmpty())
        return;
    focusOn(first ? stops.first() : stops.last(), first ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    revealFocus();
}

bool CardGrid::moveFocus(bool next)
{
    if (!_source)
        return false;
    QWidget *focus = QApplication::focusWidget();
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    const int step = next ? 1 : -1;
    int target = -1;
    if (const int at = builtPosition(focus); at >= 0) {
        // Among the card's own widgets first.
        const QList<QWidget *> stops = tabStops(_built[at]);
        const qsizetype here = stops.indexOf(focus);
        const qsizetype there = here < 0 ? -1 : here + step;
        if (there >= 0 && there < stops.size()) {
            focusOn(stops.at(there), reason);
            revealPosition(at);
            revealFocus();
            return true;
        }
        target = at + step;
    } else if (focus && (focus == _scroll || _scroll->isAncestorOf(focus))) {
        // The list itself (its card left the view): into the cards in view.
        if (!next)
            return leaveList(false);
        target = firstPositionInView(false);
    } else {
        return false;
    }
    target = target < 0 ? -1 : cardWithStops(target, step);
    if (target < 0)
        return leaveList(next);
    revealPosition(target);
    const auto built = _built.find(target);
    const QList<QWidget *> stops = built == _built.end() ? QList<QWidget *>() : tabStops(built->second);
    if (stops.isEmpty())
        return leaveList(next);
    focusOn(next ? stops.first() : stops.last(), reason);
    revealFocus();
    return true;
}

bool CardGrid::leaveList(bool next)
{
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    if (!next && _search && takesTab(_search)) {
        focusOn(_search, reason);
        return true;
    }
    // The next stop of the window's focus chain outside the grid, from
    // where the list stands in it.
    for (QWidget *widget = next ? _scroll->nextInFocusChain() : _scroll->previousInFocusChain();
         widget && widget != _scroll;
         widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain()) {
        if (widget == this || isAncestorOf(widget) || widget->window() != window() || !takesTab(widget))
            continue;
        focusOn(widget, reason);
        return true;
    }
    return false;
}

bool CardGrid::pageKey(int key)
{
    if (!_source || _shown.empty())
        return false;
    QScrollBar *bar = _scroll->verticalScrollBar();
    const bool inCard = builtPosition(QApplication::focusWidget()) >= 0;
    const int last = int(_shown.size()) - 1;
    switch (key) {
    case Qt::Key_Home:
        bar->setValue(0);
        if (inCard)
            focusCard(0, true);
        return true;
    case Qt::Key_End:
        bar->setValue(bar->maximum());
        if (inCard)
            focusCard(last, true);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        bar->setValue(bar->value() + (key == Qt::Key_PageDown ? 1 : -1) * bar->pageStep());
        // The focus goes along, to the first card wholly in view.
        if (inCard)
            focusCard(firstPositionInView(false), true);
        return true;
    default:
        return false;
    }
}
