/*
 * Flattens the typed key descriptors into one list of name, type tag and absent value, so a caller
 * can walk the whole key table without knowing each descriptor's C++ type. Overload resolution on
 * the descriptor picks the tag, so tag and absent value cannot disagree. The list is built on the
 * first call to all(), and later calls get a reference to the same one.
 */
#include "app/data/shared/preference_keys.h"

namespace pref_keys {
namespace {

KeyInfo info(const FlagKey &key)
{
    return {QString::fromLatin1(key.name), Type::Flag, QVariant(key.absent)};
}
KeyInfo info(const IntKey &key)
{
    return {QString::fromLatin1(key.name), Type::Integer, QVariant(key.absent)};
}
KeyInfo info(const TextKey &key)
{
    // A null pointer gives an invalid QVariant, an empty literal a valid empty text: "logo" has no
    // absent value, "logo_url" has an empty one.
    return {QString::fromLatin1(key.name), Type::Text,
            key.absent ? QVariant(QString::fromUtf8(key.absent)) : QVariant()};
}

} // namespace

const QList<KeyInfo> &all()
{
    // Nothing ties this list to the header: a key declared there is missing here until it is added
    // by hand. moduleId is a bare name without a descriptor, so its entry is spelled out.
    static const QList<KeyInfo> keys{
        info(appVersionLast),
        info(host),
        info(hostName),
        info(code),
        info(logo),
        info(logoUrl),
        info(companyLogoUrl),
        info(homeBackgroundUrl),
        info(clientName),
        info(clientSite),
        info(login),
        info(loginName),
        info(userId),
        info(userLoginId),
        info(name),
        info(profileImage),
        info(title),
        info(companyDetail),
        info(languageId),
        info(numberFormat),
        info(tokenExpireAt),
        info(userTimezone),
        info(createTime),
        info(updateTime),
        info(fcmToken),
        {QString::fromLatin1(moduleId), Type::None, QVariant()},
        info(secureStoreLedger),
        info(isTwoFactorAuth),
        info(mfaStatus),
        info(mfaMobileStatus),
        info(otpType),
        info(isBiomatricEnabled),
        info(isNotificationEnabled),
        info(isNotificationMuted),
        info(isNotificationMutedTime),
        info(isNotificationVibrate),
        info(notificationMutedTimeStart),
        info(notificationMutedTimeEnd),
        info(userAddNew),
        info(userEdit),
        info(userAction),
        info(userView),
        info(userLocation),
        info(userTicketGallery),
        info(userAddTicketImage),
        info(userCloseTicket),
        info(userCancelTicket),
        info(userHistoryView),
    };
    return keys;
}

} // namespace pref_keys
