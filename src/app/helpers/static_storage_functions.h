#pragma once

// Session values that hot paths read without going to the preferences.

#include <QString>
#include <QUrl>

#include <optional>

namespace static_storage_functions {

// "https://" + host + "/api/mobile-app"; no host part until a server is set up.
inline QString gBaseUrl = QStringLiteral("https:///api/mobile-app");
inline const QString gApiPath = QStringLiteral("/api/mobile-app");
// The server's time-zone offset in minutes.
inline int gUserTimezone = 240;
// Ticket rights.
inline bool gUserAddNew = false;
inline bool gUserTicketGallery = false;
inline bool gUserHistoryView = false;

// The base URL of the server a user typed ("example.com", "localhost:8443",
// "[::1]:8443"): scheme "https", that host and port, path "/api/mobile-app".
// No value for a text that is not a bare host with an optional port (a path,
// query, user name, blank or bad port), so typed text never becomes part of a
// URL's path or query.
std::optional<QUrl> baseUrlForHost(const QString &hostName);

// Loads the statics from the preferences (MySharedPreferences, found by type).
void staticStorage();

} // namespace static_storage_functions
