#pragma once

// A page of a feature that is not in this build yet: the menu's frame with
// the page's title and name, so every menu entry opens something. It looks
// up its feature's controller when built, as the real page will.

#include "app/menu_page.h"
#include "app/ui/view/under_development/menu_page_scaffold.h"

#include <QUuid>

#include <memory>

class BaseController;

class StandInPage : public MenuPageScaffold {
    Q_OBJECT
public:
    StandInPage(const QString &pageName, const QString &title, const MenuPage &choice,
                QWidget *parent = nullptr);

    QString pageName() const { return _pageName; }
    const MenuPage &choice() const { return _choice; }
    // A new key at every opening, so a list page is always built afresh.
    QUuid key() const { return _key; }
    // The feature's controller, for the features that have one here.
    std::shared_ptr<BaseController> controller() const { return _controller; }

private:
    QString _pageName;
    MenuPage _choice;
    QUuid _key = QUuid::createUuid();
    std::shared_ptr<BaseController> _controller;
};
