#pragma once

// A page of a feature that is not in this build yet: the menu's frame with
// the page's title and name, so every menu entry opens something.

#include "app/navigation/menu_page.h"
#include "app/ui/widget/menu_page_scaffold.h"

#include <QUuid>

class StandInPage : public MenuPageScaffold {
    Q_OBJECT
public:
    StandInPage(const QString &pageName, const QString &title, const MenuPage &choice,
                QWidget *parent = nullptr);

    QString pageName() const { return _pageName; }
    const MenuPage &choice() const { return _choice; }
    // A new key at every opening, so a list page is always built afresh.
    QUuid key() const { return _key; }

private:
    QString _pageName;
    MenuPage _choice;
    QUuid _key = QUuid::createUuid();
};
