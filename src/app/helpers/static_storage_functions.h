#pragma once

// The session values that hot paths read, by their names; the values live in
// the one SessionValues object (see session_values.h for who writes them).

#include "app/helpers/session_values.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace static_storage_functions {

// "https://" + host + "/api/mobile-app"; no host part until a server is set up.
inline QString gBaseUrl()
{
    return SessionValues::current().baseUrl;
}
inline const QString gApiPath = SessionValues::kApiPath;
// The server's time-zone offset in minutes.
inline int gUserTimezone()
{
    return SessionValues::current().userTimezone;
}
// Ticket rights.
inline bool gUserAddNew()
{
    return SessionValues::current().userAddNew;
}
inline bool gUserTicketGallery()
{
    return SessionValues::current().userTicketGallery;
}
inline bool gUserHistoryView()
{
    return SessionValues::current().userHistoryView;
}
inline bool gUserAddTicketImage()
{
    return SessionValues::current().userAddTicketImage;
}

// The base URL of the server a user typed ("example.com", "localhost:8443",
// "[::1]:8443"): scheme "https", that host and port, path "/api/mobile-app".
// No value for a text that is not a bare host with an optional port (a path,
// query, user name, blank or bad port), so typed text never becomes part of a
// URL's path or query.
std::optional<QUrl> baseUrlForHost(const QString &hostName);

// Loads the session values from the preferences (MySharedPreferences, found
// by type): at start-up, at server set-up and after a sign-out.
void staticStorage();

} // namespace static_storage_functions
