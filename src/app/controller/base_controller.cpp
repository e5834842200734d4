/*
 * Implements the flags and validators that controllers inherit, and the sign-out they share. A
 * user's request and a refused token both end in signOut, which clears the stored session, deletes
 * the session's controllers and then shows the sign-in page. The running flag, the sign-out count,
 * the deleters and the navigation callback are plain process-wide variables without a lock, so
 * these calls belong on one thread.
 */
#include "app/controller/base_controller.h"

#include "app/controller/server_sign_out.h"
#include "app/data/network/api_exceptions.h"
#include "app/data/repository/base_repository.h"
#include "app/data/service/base_service.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/helpers/static_storage_functions.h"
#include "app/l10n/app_localizations.h"
#include "app/navigation/navigator.h"
#include "app/navigation/snackbar.h"
#include "platform/share_service.h"

#include <QLoggingCategory>
#include <QPointer>

#include <vector>

Q_LOGGING_CATEGORY(lcSession, "brevalo.session")

namespace {

struct SessionController {
    std::type_index type;
    std::function<void()> deleter;
};

std::vector<SessionController> &sessionControllers()
{
    static std::vector<SessionController> controllers;
    return controllers;
}

std::function<void()> &signInNavigation()
{
    static std::function<void()> navigate;
    return navigate;
}

bool gSigningOut = false;
quint64 gSignOutCount = 0;

const QString kFieldRequired = QStringLiteral("Please this field must be filled");

} // namespace

BaseController::BaseController(QObject *parent)
    : QObject(parent), _preferences(core::Registry::findShared<MySharedPreferences>()),
      _secureStorage(core::Registry::findShared<MySecureStorage>())
{
}

BaseController::~BaseController() = default;

std::function<bool()> BaseController::stillHere() const
{
    // The function owns nothing: QPointer turns null when the object is destroyed, so a stored
    // copy neither keeps the controller alive nor dangles.
    return [self = QPointer<const BaseController>(this)] { return !self.isNull(); };
}

void BaseController::setBusy(bool busy)
{
    if (_busy == busy)
        return;
    // Stored before the signal, so a slot that calls isBusy() reads the new value. The flag does
    // not count: after two setBusy(true) calls one setBusy(false) clears it.
    _busy = busy;
    emit busyChanged(busy);
}

void BaseController::setSyncing(bool syncing)
{
    if (_syncing == syncing)
        return;
    _syncing = syncing;
    emit syncingChanged(syncing);
}

std::optional<QString> BaseController::emptyValidate(const QString &text)
{
    // Nothing is trimmed: a single space passes, an empty or null text does not.
    if (text.isEmpty())
        return kFieldRequired;
    return std::nullopt;
}

std::optional<QString> BaseController::emptyValidateObject(const QVariant &value)
{
    // Only a QVariant without a value fails; one that holds 0 or an empty text passes.
    if (!value.isValid())
        return kFieldRequired;
    return std::nullopt;
}

void BaseController::addSessionControllerDeleter(std::type_index type, std::function<void()> deleter)
{
    auto &controllers = sessionControllers();
    // The first entry for a type wins: added with force false and then with force true, it keeps
    // the unforced deleter.
    for (const auto &controller : controllers)
        if (controller.type == type)
            return;
    controllers.push_back({type, std::move(deleter)});
}

void BaseController::clearSessionControllers()
{
    // Forgets the deleters without running them, so the controllers themselves stay registered.
    sessionControllers().clear();
}

void BaseController::setSignInNavigation(std::function<void()> navigate)
{
    signInNavigation() = std::move(navigate);
}

bool BaseController::isSigningOut()
{
    return gSigningOut;
}

quint64 BaseController::signOutCount()
{
    return gSignOutCount;
}

QCoro::Task<> BaseController::makeLogout(bool isAuthorized)
{
    // The owner goes along as a QPointer because the local steps may delete this very controller
    // before the task ends.
    return signOut(QPointer<BaseController>(this), isAuthorized);
}

void BaseController::signOutRefused(std::optional<QByteArray> authorization)
{
    // Not awaited: the refused request's caller gets its "Unauthorized" at
    // once; the task runs on by itself.
    if (!authorization)
        signOut(nullptr, false);
    else if (authorization->isEmpty())
        qCInfo(lcSession) << "The server refused a request that carried no token: nobody is signed out";
    else
        signOutIfStillTheSession(*authorization);
}

// Takes the header by value: the task can suspend at the read, and a reference to the caller's
// bytes could dangle afterwards.
QCoro::Task<> BaseController::signOutIfStillTheSession(QByteArray authorization)
{
    const SecureRead token =
        co_await core::Registry::find<MySecureStorage>().read(QString::fromLatin1(secure_keys::accessToken));
    if (!token.isAnswer()) {
        // Unknown whether the refused token is still the session's: a keyring
        // that does not answer ends no session. The next refusal asks again.
        qCWarning(lcSession) << "The access token could not be read:" << token.reason()
                             << "- the refusal signs nobody out";
        co_return;
    }
    // The stored token is brought into header form first, since the refused request reports its
    // whole header value.
    if (BaseService::authorization(token.answer()) != authorization) {
        qCInfo(lcSession)
            << "The server refused a token that is no longer the session's: nobody is signed out";
        co_return;
    }
    co_await signOut(nullptr, false);
}

void BaseController::registerSignOutCallback()
{
    core::Registry::replace<SignOutCallback>(std::make_shared<SignOutCallback>(
        SignOutCallback{[](const QByteArray &authorization) { signOutRefused(authorization); }}));
}

QCoro::Task<> BaseController::signOut(QPointer<BaseController> owner, bool isAuthorized)
{
    // A second call while the first waits for the server ends here. Later refusals of the same
    // burst end at the login test below, once the stored value is gone.
    if (gSigningOut)
        co_return;
    if (!isAuthorized && !core::Registry::find<MySharedPreferences>().get(pref_keys::login))
        co_return;
    // Set before the first co_await, so no other call can slip in between the test and the flag.
    gSigningOut = true;
    if (owner)
        owner->setBusy(true);

    std::optional<QString> serverFailure;
    if (isAuthorized) {
        // The user asked to leave: the local sign-out follows whatever the
        // server answers, and also when it cannot be reached.
        try {
            co_await core::Registry::find<ServerSignOut>().send();
        } catch (const ApiExceptions &error) {
            serverFailure = error.message;
        } catch (const std::exception &error) {
            qCWarning(lcSession) << "Server sign-out failed:" << error.what();
            serverFailure = QStringLiteral("Something went wrong : unknown");
        }
    }

    // A throw must not skip the rest: with gSigningOut left true, each later sign-out would return
    // at once.
    try {
        signOutLocally();
    } catch (const std::exception &error) {
        qCWarning(lcSession) << "Local sign-out incomplete:" << error.what();
    }
    // Tested again, as the deleters may have removed the owner.
    if (owner)
        owner->setBusy(false);
    gSigningOut = false;
    // A sequence that noted 0 at its start reads 1 from here on and can tell that its session
    // ended.
    ++gSignOutCount;

    if (signInNavigation())
        signInNavigation()();
    else
        qCWarning(lcSession) << "Signed out, but no sign-in page is set up to show";
    if (serverFailure && core::Registry::isRegistered<navigation::Navigator>())
        core::Registry::find<navigation::Navigator>().showSnackbar(QStringLiteral("Failed!"), *serverFailure);
    // The server ended the session: the sign-in page alone would not say why
    // the user is back on it. Shown after the page change, so it is not hidden.
    if (!isAuthorized && core::Registry::isRegistered<navigation::Navigator>()) {
        auto &navigator = core::Registry::find<navigation::Navigator>();
        const AppLocalizations *texts = AppLocalizations::of(navigator.stack());
        navigator.showSnackbar(QString(),
                               texts ? texts->sessionEnded()
                                     : QStringLiteral("Your session has ended. Please sign in again."),
                               navigation::SnackbarKind::plain, kSessionEndedMs);
    }
}

void BaseController::signOutLocally()
{
    clearSession();
    platform::clearShareFolder();
    // The entries stay for the next sign-out. A deleter must not add or clear entries, because the
    // loop walks the vector itself.
    for (const auto &controller : sessionControllers())
        controller.deleter();
}

void BaseController::clearSession()
{
    MySharedPreferences &prefs = core::Registry::find<MySharedPreferences>();
    // Only the keys named in this method go; others, such as logoUrl, outlive the session.
    for (const char *key : {pref_keys::login.name, pref_keys::moduleId, pref_keys::userId.name,
                            pref_keys::userLoginId.name, pref_keys::name.name, pref_keys::profileImage.name,
                            pref_keys::title.name, pref_keys::companyDetail.name, pref_keys::languageId.name})
        prefs.remove(QString::fromLatin1(key));
    // Not awaited: the removal completes in the background; until the store
    // confirms it, it stays owed and is asked again (MySecureStorage::remove).
    core::Registry::find<MySecureStorage>().remove(QString::fromLatin1(secure_keys::accessToken));
    prefs.remove(QString::fromLatin1(pref_keys::tokenExpireAt.name));
    prefs.remove(QString::fromLatin1(pref_keys::userTimezone.name));
    // The session values follow: the time zone falls back to its default.
    static_storage_functions::staticStorage();
}
