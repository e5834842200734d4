#pragma once

// The root's choice of the first screen: server set-up, sign-in, welcome,
// the modules page, or the page of the selected module, view-tab container
// and group, with a placeholder for any other combination.

#include "app/navigation/menu_page.h"

// What the choice reads. Each value is read only when the choice needs it:
// the menu boxes are not open before a server is set up.
class RootState {
public:
    virtual ~RootState() = default;
    virtual bool hostSet() const = 0;
    virtual bool signedIn() const = 0;
    virtual bool grantedPrivileges() const = 0;
    virtual bool moduleSelected() const = 0;
    virtual int selectedModule() const = 0;
    virtual QString selectedModuleName() const = 0;
    virtual int selectedContainer() const = 0;
    virtual bool groupSelected() const = 0;
    virtual int selectedGroup() const = 0;
    virtual QString containerName(int containerId) const = 0;
    virtual QString groupTitle(int groupId) const = 0;
};

// The stored state: the "host" and "login" preferences and the three menu
// holders, found by type.
class StoredRootState final : public RootState {
public:
    bool hostSet() const override;
    bool signedIn() const override;
    bool grantedPrivileges() const override;
    bool moduleSelected() const override;
    int selectedModule() const override;
    QString selectedModuleName() const override;
    int selectedContainer() const override;
    bool groupSelected() const override;
    int selectedGroup() const override;
    QString containerName(int containerId) const override;
    QString groupTitle(int groupId) const override;
};

MenuPage firstScreenChoice(const RootState &state);
