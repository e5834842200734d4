#pragma once

// The names under which the platform keeps the application's files, and
// where those files are. The organisation has a name of its own, so every
// folder holds "Brevalo" once:
//   preferences  <config>/Quenlith/Brevalo.ini         (~/.config on Linux)
//   box store    <data>/Quenlith/Brevalo/brevalo_boxes  (~/.local/share on Linux)

#include <QString>

namespace app_folders {

inline const QString kOrganisation = QStringLiteral("Quenlith");
inline const QString kOrganisationDomain = QStringLiteral("quenlith.com");
inline const QString kApplication = QStringLiteral("Brevalo");
// Earlier builds used the application's name for the organisation too.
inline const QString kEarlierOrganisation = QStringLiteral("Brevalo");

// Sets the organisation and application names, then moves the preferences
// file and the data folder of earlier builds to their places. Where the new
// data folder exists already, the earlier folder's entries that it lacks
// move into it (a box's files go together, by name) and nothing there is
// replaced; what stays at the earlier place is logged. A preferences file at
// the new place is kept. Never throws; a move that fails leaves the earlier
// files where they were.
void setNames();

// Makes every file and folder the process creates from now on its user's
// only (the process's file mode mask), then repairs what earlier runs left
// readable to others: the organisation's folders under the data, cache and
// preferences locations, and everything below the application's folders
// there, lose the rights of group and others. Only the user's own regular
// files of one name and the user's own folders change, each through a
// descriptor opened without following a link: nothing linked into the
// folders from elsewhere does. Called by setNames. Never throws; what
// cannot be changed is logged.
void restrictToOwner();

// The preferences file of an organisation and the application.
QString preferencesFile(const QString &organisation);
// The per-user data folder of an organisation and the application.
QString dataFolder(const QString &organisation);

} // namespace app_folders
