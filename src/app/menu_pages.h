#pragma once

// The page of every screen choice: the one place that knows every feature's
// pages. Installed as the navigation's menu page builder.

#include "app/navigation/menu_page.h"

class QWidget;

namespace menu_pages {

// A new page for the choice.
QWidget *build(const MenuPage &page);

// Makes openMenuPage and pushMenuPage build their pages here.
void install();

} // namespace menu_pages
