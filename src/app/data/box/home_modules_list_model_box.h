#pragma once

// The modules of the menu tree for the current server, keyed by module id,
// with the current module selection.

#include "app/data/model/home_modules/home_modules_list_model.h"
#include "app/data/model/home_modules/menu_tree_box.h"

class HomeModulesListModelBox : public MenuTreeBox<HomeModulesListModel> {
public:
    static inline const QString kBoxPrefix = QStringLiteral("HomeModulesBoxV3_");

    explicit HomeModulesListModelBox(std::shared_ptr<MySharedPreferences> preferences);

    // The name of the selected visible module; "" when none.
    QString getSelectedModuleName() const;

    // Whether a visible module is granted by a visible privilege row (the
    // privilege holder is found in the registry). Module number 0 always
    // counts as granted.
    bool isUserGrantedPrivileges() const;
};
