#pragma once

// What a screen reader reads of the widgets that Qt's own classes read
// wrongly or not at all:
// - a widget that draws a control of its own (a tile that acts as a button,
//   a drawer row that is a tree item, a row that is a switch, a tab) is read
//   as a plain pane; `set` gives it its role, `setChecked`, `setExpanded` and
//   `setSelected` its state (and tell a running screen reader when the state changes);
// - a drop-down is read on Linux by its current value alone, whatever name
//   it was given; `install` makes it read its name (its accessible name, or
//   the text of the label whose buddy it is) with the value as its value,
//   and names the list it opens after it, each time it opens.
//
//   accessible_role::install();                      // once, after QApplication
//   auto *tile = new ModuleTile(module);
//   tile->setAccessibleName(module.name);
//   accessible_role::set(tile, QAccessible::Button);
//   accessible_role::set(row, QAccessible::TreeItem);
//   accessible_role::setExpanded(row, false);        // expandable, collapsed
//   accessible_role::set(darkRow, QAccessible::CheckBox);
//   accessible_role::setChecked(darkRow, isDark);    // checkable, checked or not
//   accessible_role::set(tab, QAccessible::PageTab);
//   accessible_role::setSelected(tab, isCurrent);    // selectable, selected or not
//
// A widget given a role presses, toggles or expands by the screen reader's
// default action as by a tap of the pointer in its middle, whether it has the
// focus or not. Never throws.

#include <QAccessible>

class QWidget;

namespace accessible_role {

// Installs the interfaces above for every widget of the process; a second
// call does nothing. The application, the gallery and the test base call it.
void install();

// The role a screen reader reads for the widget. Call it once the widget is
// made, before it is shown.
void set(QWidget *widget, QAccessible::Role role);

// The widget can be checked (a switch, a check box), and is or is not.
void setChecked(QWidget *widget, bool checked);

// The widget can be opened and closed (a branch of a tree), and is open or not.
void setExpanded(QWidget *widget, bool expanded);

// The widget can be chosen among others (a tab), and is the chosen one or not.
void setSelected(QWidget *widget, bool selected);

} // namespace accessible_role
