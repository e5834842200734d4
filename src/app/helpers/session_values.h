#pragma once

// The values of the signed-in session that hot paths read without going to
// the preferences: the base URL of every request, the server's time-zone
// offset and four ticket rights. One object owns them, registered by type:
// start-up and server set-up load it from the preferences
// (static_storage_functions::staticStorage), sign-in sets the time zone and
// the rights, and sign-out loads it again, so the time zone falls back to its
// default while the rights and the server stay.
//
// Read the values through their names in static_storage_functions; write
// them on the object:
//
// \code
//   const QUrl base(static_storage_functions::gBaseUrl());
//   if (static_storage_functions::gUserAddNew())
//       showAddButton();
//   SessionValues::current().userTimezone = answer.userTimezone; // sign-in
// \endcode
//
// Tests get a fresh object per case: core::Registry::reset() drops it, and
// the next read registers a new one holding the defaults.

#include <QString>

class SessionValues {
public:
    static inline const QString kApiPath = QStringLiteral("/api/mobile-app");
    // The base URL before any server is set up: no host part, so no request leaves.
    static inline const QString kNoHostBaseUrl = QStringLiteral("https:///api/mobile-app");
    static constexpr int kDefaultTimezone = 240;

    // "https://" + host + "/api/mobile-app".
    QString baseUrl = kNoHostBaseUrl;
    // The server's time-zone offset in minutes.
    int userTimezone = kDefaultTimezone;
    // Ticket rights.
    bool userAddNew = false;
    bool userTicketGallery = false;
    bool userHistoryView = false;
    bool userAddTicketImage = false;

    // The object registered by type; registered with the defaults at the first
    // use when start-up has not done it (tests of a single class). Never throws.
    static SessionValues &current();
};
