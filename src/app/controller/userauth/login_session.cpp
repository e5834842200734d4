/*
 * Turns a sign-in answer into the state the rest of the program reads: preferences, secure store,
 * session values, language and ticket rights. keepLogin does this in a fixed order: it clears the
 * old rights, stores the user's data, awaits the token write, and only then applies the language
 * and the new rights. The shared objects come from the registry, so they have to be registered
 * before a sign-in runs.
 */
#include "app/controller/userauth/login_session.h"

#include "app/constants/app_global.h"
#include "app/core/registry.h"
#include "app/data/box/shared_report_caches.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/helpers/session_values.h"
#include "app/l10n/app_localizations.h"
#include "app/navigation/navigator.h"

#include <QLocale>
#include <QLoggingCategory>

#include <array>

namespace {

Q_LOGGING_CATEGORY(lcSession, "brevalo.login.session")

struct TicketRight {
    pref_keys::FlagKey key;
    bool MainScreen::*flag;
    // Null where the session values keep no copy of the right; setRight then writes the preference
    // only.
    bool SessionValues::*sessionCopy;
};

const std::array<TicketRight, 10> &ticketRights()
{
    // Reset and apply both walk this one table, so a right added here is both cleared and granted;
    // one handled elsewhere could carry over to the next user.
    static const std::array<TicketRight, 10> rights{{
        {pref_keys::userAddNew, &MainScreen::addNew, &SessionValues::userAddNew},
        {pref_keys::userEdit, &MainScreen::edit, nullptr},
        {pref_keys::userAction, &MainScreen::action, nullptr},
        {pref_keys::userView, &MainScreen::view, nullptr},
        {pref_keys::userLocation, &MainScreen::location, nullptr},
        {pref_keys::userTicketGallery, &MainScreen::ticketGallery, &SessionValues::userTicketGallery},
        {pref_keys::userAddTicketImage, &MainScreen::addTicketImage, &SessionValues::userAddTicketImage},
        {pref_keys::userCloseTicket, &MainScreen::closeTicket, nullptr},
        {pref_keys::userCancelTicket, &MainScreen::cancelTicket, nullptr},
        {pref_keys::userHistoryView, &MainScreen::historyView, &SessionValues::userHistoryView},
    }};
    return rights;
}

void setRight(const TicketRight &right, bool value)
{
    core::Registry::find<MySharedPreferences>().set(right.key, value);
    if (right.sessionCopy)
        SessionValues::current().*right.sessionCopy = value;
}

} // namespace

namespace login_session {

QCoro::Task<> keepLogin(LoginModel model, QString userName)
{
    // Shared holders, not a controller: they outlive any owner of the sign-in.
    const std::shared_ptr<MySharedPreferences> prefs = core::Registry::findShared<MySharedPreferences>();
    const std::shared_ptr<MySecureStorage> secure = core::Registry::findShared<MySecureStorage>();
    // Done ahead of the token write, so an earlier user's rights are gone even when that write
    // throws.
    resetTicketRights();
    prefs->set(pref_keys::login, true);
    // Typed as " ABC ", the name is stored as "abc".
    prefs->set(pref_keys::loginName, userName.trimmed().toLower());
    // At this call the preferences still hold the earlier userId; the new one is stored on the
    // next line.
    shared_report_caches::keepForUser(*prefs, model.userId);
    prefs->set(pref_keys::userId, model.userId);
    prefs->set(pref_keys::userLoginId, model.userLoginID);
    prefs->set(pref_keys::name, model.name);
    prefs->set(pref_keys::profileImage, model.profileImage);
    prefs->set(pref_keys::numberFormat, model.numberFormat);
    app_global::setUserNumberFormat(model.numberFormat);
    prefs->set(pref_keys::isTwoFactorAuth, model.isTwoFactorAuth);
    prefs->set(pref_keys::mfaStatus, model.mfaStatus);
    prefs->set(pref_keys::otpType, model.otpType);
    prefs->set(pref_keys::mfaMobileStatus, model.mfaMobileStatus);
    prefs->set(pref_keys::title, model.title);
    prefs->set(pref_keys::companyDetail, model.companyDetail);
    prefs->set(pref_keys::languageId, model.languageId);
    // A throw here leaves the function, so the language and the new rights are applied only once
    // the token is stored.
    const SecureKept kept =
        co_await secure->write(QString::fromLatin1(secure_keys::accessToken), model.accessToken);
    model.wipeToken();
    prefs->set(pref_keys::tokenExpireAt, model.tokenExpireAt);
    prefs->set(pref_keys::userTimezone, model.userTimezone);
    prefs->set(pref_keys::createTime, model.createTime);
    prefs->set(pref_keys::updateTime, model.updateTime);
    SessionValues::current().userTimezone = model.userTimezone;
    updateLanguage(model.languageId);
    applyTicketRights(model.userPrivileges);
    // Without a platform credential store the session just stored lives in
    // memory only: the user is told so once, in the language just chosen, in
    // a message that outlasts the synchronisation and stays until read.
    if (secure->takeUnrememberedNotice(kept) && core::Registry::isRegistered<navigation::Navigator>())
        core::Registry::find<navigation::Navigator>().showMessage(
            QStringLiteral("sessionNotRemembered"),
            [](const AppLocalizations &texts) { return texts.sessionNotRemembered(); });
}

// Without remember the entry is removed, not just left unwritten; otherwise a password kept by an
// earlier sign-in would stay in the store.
QCoro::Task<> rememberPassword(QString password, bool remember)
{
    const std::shared_ptr<MySecureStorage> secure = core::Registry::findShared<MySecureStorage>();
    const QString key = QString::fromLatin1(secure_keys::loginPass);
    // Only a biometric sign-in reads the password back; without one it is not kept.
    if (remember)
        co_await secure->write(key, password);
    else
        co_await secure->remove(key);
    password.fill(QChar(u'\0'));
}

void resetTicketRights()
{
    for (const TicketRight &right : ticketRights())
        setRight(right, false);
}

void applyTicketRights(const QList<UserPrivileges> &privileges)
{
    for (const UserPrivileges &privilege : privileges) {
        // Both id and name have to match. An entry with addNew true and edit false sets userAddNew
        // to true in the preferences and the session values, and userEdit to false in the
        // preferences alone. With no match, the reset in keepLogin stands and the user has no
        // ticket rights.
        if (privilege.id != 3 || privilege.name != QLatin1String("Tickets"))
            continue;
        for (const TicketRight &right : ticketRights())
            setRight(right, privilege.mainScreen.*right.flag);
    }
}

void updateLanguage(int languageId)
{
    const LanguageModel &language = LanguageModel::findLanguageModel(languageId);
    // Only the navigator can switch the language; without one the sign-in goes on in the current
    // language.
    if (core::Registry::isRegistered<navigation::Navigator>())
        core::Registry::find<navigation::Navigator>().switchLanguage(language.name);
    else
        qCWarning(lcSession) << "No navigator; the interface language stays";
}

} // namespace login_session
