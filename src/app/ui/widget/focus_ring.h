#pragma once

// The keyboard focus held inside an area that opens over a page (the side
// drawer, a sheet, a side panel): Tab and Shift+Tab go round the area's own
// stops, never to the page behind, in the order the stops are laid out (a
// part built again later keeps its place, where the window's focus chain
// would put it last), each brought into view in the scrolling areas it lies
// in (bringIntoView). An area's owner calls step() from its
// focusNextPrevChild() and focusFirst() when it opens.
//
// \code
//   bool MySheet::focusNextPrevChild(bool next) { return focus_ring::step(_panel, next); }
// \endcode

#include <QList>

class QWidget;

namespace focus_ring {

// The widgets inside area that Tab stops at (shown, enabled, taking Tab
// focus, no focus proxy), in layout order: each parent's layout items
// first (a grid by row, then column), then its children outside a layout.
QList<QWidget *> stops(const QWidget *area);

// The focus to the next stop after the one holding it (the previous one
// for next false), round from the last to the first; from outside the
// area, to the first (last). False when the area has no stop: the focus
// stays where it is.
bool step(QWidget *area, bool next);

// The focus to the area's first stop, with its mark shown. False when the
// area has none.
bool focusFirst(QWidget *area);

// Scrolls every scrolling area that widget lies in, the innermost first,
// until the widget is wholly in view (its start, where it is larger than
// the view), a few pixels clear of the edge where there is room. A scroll
// area without a widget of its own (a list that places its rows itself)
// moves its bar, which it reads in pixels.
void bringIntoView(QWidget *widget);

// A list that brings the focus Tab and Shift+Tab give it into view itself
// (a card list, which sends the focus that comes in from outside on to a
// card in view): whoever else brings a focus into view leaves that to it.
void keepsItsTabInView(QWidget *list, bool keeps = true);
// Whether widget lies in such a list.
bool inListKeepingItsTabInView(const QWidget *widget);

// Whether Tab stops at widget: enabled, taking Tab focus, no focus proxy.
bool takesTab(const QWidget *widget);

// Shows the focus mark in window at once, as after a Tab: Qt draws it only
// once the keyboard has moved the focus there (a click or a new show hides it).
void showMark(QWidget *window);

} // namespace focus_ring
