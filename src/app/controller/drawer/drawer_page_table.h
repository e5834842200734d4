#pragma once

// The page the side drawer opens for a view-tab group. It is keyed by the
// group alone: the group's module and container do not matter (a user-report
// group names its module's report screen). Every feature
// page starts with fresh controllers, the list pages are
// titled with the localized name of their kind, and any other group opens the
// placeholder titled with the drawer's path title ("container / group").

#include "app/controller/home_modules/modules_page_table.h"

namespace drawer_page_table {

// The localized names of the three list kinds.
struct ListTitles {
    QString dashboard;
    QString frame;
    QString slide;
};

ModuleChoice choose(int groupId, const QString &pathTitle, const ListTitles &titles);

} // namespace drawer_page_table
