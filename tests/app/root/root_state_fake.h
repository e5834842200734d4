/*
 * Public fields hold the session and menu state, and the overrides answer from them, so a test
 * describes a case by setting fields or by calling selection(). Names are built from ids, for
 * example "Group 555" for 555. The reads that pass through mark() leave a trace in touchedMenu,
 * which shows whether the menu was consulted.
 */
#pragma once

// A root state for the first-screen choice whose menu a test sets directly.

#include "app/first_screen_choice.h"

#include <QString>

#include <stdexcept>

namespace apptest {

// Menu names a test can recognise; asking for an id the choice should not
// need fails the test through an exception.
class FakeRootState : public RootState {
public:
    bool host = true;
    bool login = true;
    bool granted = true;
    bool moduleIsSelected = true;
    int module = 0;
    int container = 0;
    bool groupIsSelected = true;
    int group = 0;
    // Set by grantedPrivileges(), moduleSelected() and selectedModule(); reading a name, the
    // container or the group leaves it false.
    bool touchedMenu = false;

    bool hostSet() const override { return host; }
    bool signedIn() const override { return login; }
    bool grantedPrivileges() const override { return mark(granted); }
    bool moduleSelected() const override { return mark(moduleIsSelected); }
    int selectedModule() const override { return mark(module); }
    QString selectedModuleName() const override { return QStringLiteral("Module %1").arg(module); }
    int selectedContainer() const override { return container; }
    bool groupSelected() const override { return groupIsSelected; }
    // Gives 0 while no group is selected, yet groupTitle() compares with the raw field: with group
    // 555 unselected, groupTitle(0) throws.
    int selectedGroup() const override { return groupIsSelected ? group : 0; }
    QString containerName(int id) const override
    {
        if (id != container)
            throw std::logic_error("asked for another container");
        return QStringLiteral("Container %1").arg(id);
    }
    QString groupTitle(int id) const override
    {
        if (id != group)
            throw std::logic_error("asked for another group");
        return QStringLiteral("Group %1").arg(id);
    }

private:
    template <class T> T mark(T value) const
    {
        // The getters are const, so the cast is needed to write the flag; an instance must
        // therefore not be declared const.
        const_cast<FakeRootState *>(this)->touchedMenu = true;
        return value;
    }
};

inline FakeRootState selection(int module, int container, int group, bool groupSelected = true)
{
    FakeRootState state;
    state.module = module;
    state.container = container;
    state.group = group;
    state.groupIsSelected = groupSelected;
    return state;
}

} // namespace apptest
