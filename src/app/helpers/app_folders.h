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

// The preferences file of an organisation and the application.
QString preferencesFile(const QString &organisation);
// The per-user data folder of an organisation and the application.
QString dataFolder(const QString &organisation);

} // namespace app_folders
