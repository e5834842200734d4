#pragma once

// Every preference key with its one type and the value readers use when the
// key is absent. Readers and writers go through these descriptors so a key is
// never written with one type and read with another.

#include <QList>
#include <QString>
#include <QVariant>

namespace pref_keys {

struct FlagKey {
    const char *name;
    bool absent;
};

struct IntKey {
    const char *name;
    int absent;
};

// absent == nullptr: the key has no value when absent (a null QString).
struct TextKey {
    const char *name;
    const char *absent;
};

// Application version
inline constexpr TextKey appVersionLast{"appVersionLast", "0.0.0"};

// Server set-up
inline constexpr FlagKey host{"host", false};
inline constexpr TextKey hostName{"host_name", ""};
inline constexpr IntKey code{"code", 0};
inline constexpr TextKey logo{"logo", nullptr};
inline constexpr TextKey logoUrl{"logo_url", ""};
inline constexpr TextKey companyLogoUrl{"company_logo_url", nullptr};
inline constexpr TextKey homeBackgroundUrl{"home_background_url", nullptr};
inline constexpr TextKey clientName{"client_name", nullptr};
inline constexpr TextKey clientSite{"client_site", nullptr};

// The sign-in session
inline constexpr FlagKey login{"login", false};
inline constexpr TextKey loginName{"login_name", ""};
inline constexpr IntKey userId{"user_id", 0};
inline constexpr IntKey userLoginId{"user_login_id", 0};
inline constexpr TextKey name{"name", ""};
inline constexpr TextKey profileImage{"profile_image", nullptr};
inline constexpr TextKey title{"title", nullptr};
inline constexpr TextKey companyDetail{"company_detail", nullptr};
inline constexpr IntKey languageId{"language_id", 0};
inline constexpr IntKey numberFormat{"number_format", 1};
inline constexpr TextKey tokenExpireAt{"token_expire_at", nullptr};
inline constexpr IntKey userTimezone{"user_timezone", 240};
inline constexpr TextKey createTime{"create_time", nullptr};
inline constexpr TextKey updateTime{"update_time", nullptr};
inline constexpr TextKey fcmToken{"fcm_token", ""};
// Never written; only removed at logout.
inline constexpr const char *moduleId = "module_id";

// What the app knows of the secure store's keys (secure_ledger.h): names and
// states only, never a value.
inline constexpr TextKey secureStoreLedger{"secure_store_ledger", ""};

// Second factor and user settings
inline constexpr FlagKey isTwoFactorAuth{"is_two_factor_auth", false};
inline constexpr IntKey mfaStatus{"mfa_status", 0};
inline constexpr FlagKey mfaMobileStatus{"mfa_mobile_status", false};
inline constexpr IntKey otpType{"otp_type", 0};
inline constexpr FlagKey isBiomatricEnabled{"isBiomatricEnabled", false};
inline constexpr FlagKey isNotificationEnabled{"isNotificationEnabled", true};
inline constexpr FlagKey isNotificationMuted{"isNotificationMuted", false};
inline constexpr FlagKey isNotificationMutedTime{"isNotificationMutedTime", false};
inline constexpr FlagKey isNotificationVibrate{"isNotificationVibrate", false};
inline constexpr TextKey notificationMutedTimeStart{"NotificationMutedTimeStart", "11:00 PM"};
inline constexpr TextKey notificationMutedTimeEnd{"NotificationMutedTimeEnd", "8:00 AM"};

// Ticket rights
inline constexpr FlagKey userAddNew{"userAddNew", false};
inline constexpr FlagKey userEdit{"userEdit", false};
inline constexpr FlagKey userAction{"userAction", false};
inline constexpr FlagKey userView{"userView", false};
inline constexpr FlagKey userLocation{"userLocation", false};
inline constexpr FlagKey userTicketGallery{"userTicketGallery", false};
inline constexpr FlagKey userAddTicketImage{"userAddTicketImage", false};
inline constexpr FlagKey userCloseTicket{"userCloseTicket", false};
inline constexpr FlagKey userCancelTicket{"userCancelTicket", false};
inline constexpr FlagKey userHistoryView{"userHistoryView", false};

enum class Type { Flag, Integer, Text, None };

struct KeyInfo {
    QString name;
    Type type;
    // The value when absent; an invalid QVariant when the key has none.
    QVariant absent;
};

// The whole table, in the order above.
const QList<KeyInfo> &all();

} // namespace pref_keys

namespace secure_keys {
inline constexpr const char *accessToken = "access_token";
inline constexpr const char *loginPass = "login_pass";
} // namespace secure_keys
