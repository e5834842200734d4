#pragma once

// Every page the application's three page tables open (the root's first
// screen, the modules page's and the side drawer's), each once, then the
// pages opened on top of another: for tests that go round all of them.

#include "app/controller/drawer/drawer_page_table.h"
#include "app/controller/home_modules/modules_page_table.h"
#include "app/first_screen_choice.h"
#include "app/navigation/menu_page.h"

#include <QList>
#include <QSet>

namespace everypage {

struct Triple {
    int module;
    int container;
    int group;
};

// Every module, container and group the tables know, and one they do not.
inline const QList<Triple> kTriples = {
    {1, 142, 542},  {1, 142, 543},  {1, 142, 544},  {1, 145, 552},  {1, 145, 553},
    {1, 153, 574},  {9, 44, 144},   {12, 140, 546}, {12, 140, 573}, {12, 140, 574},
    {12, 140, 534}, {12, 147, 556}, {12, 147, 557}, {15, 97, 589},  {17, 117, 445},
    {18, 146, 554}, {18, 146, 555}, {18, 141, 560}, {99, 98, 97},
};

inline QString nameOf(int id)
{
    return QStringLiteral("Name %1").arg(id);
}

// The stored state of a signed-in user who selected one menu entry.
class ChosenState final : public RootState {
public:
    explicit ChosenState(Triple chosen) : _chosen(chosen) {}
    bool hostSet() const override { return true; }
    bool signedIn() const override { return true; }
    bool grantedPrivileges() const override { return true; }
    bool moduleSelected() const override { return true; }
    int selectedModule() const override { return _chosen.module; }
    QString selectedModuleName() const override { return nameOf(_chosen.module); }
    int selectedContainer() const override { return _chosen.container; }
    bool groupSelected() const override { return true; }
    int selectedGroup() const override { return _chosen.group; }
    QString containerName(int id) const override { return nameOf(id); }
    QString groupTitle(int id) const override { return nameOf(id); }

private:
    Triple _chosen;
};

// The distinct pages of the three tables, then the pages opened on top.
inline QList<MenuPage> everyTablePage()
{
    QList<MenuPage> pages;
    QSet<QString> seen;
    auto add = [&](const MenuPage &page) {
        if (!seen.contains(describe(page))) {
            seen.insert(describe(page));
            pages << page;
        }
    };
    const drawer_page_table::ListTitles titles{QStringLiteral("Dashboard"), QStringLiteral("Frame"),
                                               QStringLiteral("Slide")};
    for (const Triple &row : kTriples) {
        add(firstScreenChoice(ChosenState(row)));
        add(modules_page_table::choose(row.module, nameOf(row.module), row.container, row.group, nameOf,
                                       nameOf)
                .page);
        add(drawer_page_table::choose(row.group, QStringLiteral("Path / Title"), titles).page);
    }
    using Kind = MenuPage::Kind;
    for (Kind kind : {Kind::modules, Kind::settings, Kind::features, Kind::notifications})
        add(MenuPage::of(kind));
    add(MenuPage::passwordChange(1));
    return pages;
}

// Opens the page as the user reaches it: a page of the menu in place of the
// pages shown, one opened on top of another over a first page.
inline void openAsReached(const MenuPage &page)
{
    using Kind = MenuPage::Kind;
    if (page.kind == Kind::settings || page.kind == Kind::features || page.kind == Kind::passwordChange ||
        page.kind == Kind::notifications) {
        openMenuPage(MenuPage::placeholder(QStringLiteral("Start")));
        pushMenuPage(page);
    } else {
        openMenuPage(page);
    }
}

} // namespace everypage
