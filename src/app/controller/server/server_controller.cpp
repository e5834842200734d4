#include "app/controller/server/server_controller.h"

#include "app/data/repository/server/server_repository.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/data/shared/preference_keys.h"
#include "app/helpers/box_functions.h"
#include "app/helpers/get_functions.h"
#include "app/helpers/static_storage_functions.h"
#include "app/l10n/app_localizations.h"
#include "app/navigation/navigator.h"
#include "app/navigation/routes.h"

#include <QLoggingCategory>
#include <QPointer>

namespace {
Q_LOGGING_CATEGORY(lcServer, "brevalo.server")
}

ServerController::ServerController(std::shared_ptr<ServerRepository> repository, QObject *parent)
    : BaseController(parent), _repository(std::move(repository))
{
}

void ServerController::onInit()
{
    callAsyncFetch();
}

void ServerController::callAsyncFetch()
{
    _existHostName = preferences().get(pref_keys::hostName);
    setHostName(_existHostName);
}

void ServerController::setHostName(const QString &text)
{
    if (text == _hostName)
        return;
    _hostName = text;
    emit hostNameChanged(_hostName);
}

void ServerController::showFailure(const QString &message) const
{
    if (core::Registry::isRegistered<navigation::Navigator>())
        core::Registry::find<navigation::Navigator>().showSnackbar(kFailedTitle, message);
}

QCoro::Task<> ServerController::getStatus()
{
    const QString host = _hostName.trimmed();
    if (host.isEmpty() || isBusy())
        co_return;
    QPointer<ServerController> self(this);
    setBusy(true);

    std::optional<ServerModel> answer;
    try {
        answer = co_await _repository->getServer(host);
    } catch (const std::exception &error) {
        // An answer that cannot be read is the server's fault, not the host's.
        qCWarning(lcServer) << "Unreadable ping answer:" << error.what();
    }
    if (!self)
        co_return;
    _answer = answer;
    emit answerChanged();

    if (!answer) {
        showFailure(ServerRepository::kInternalError);
    } else if (!answer->status) {
        showFailure(answer->message);
    } else if (!answer->auth) {
        showFailure(kNotAuthorized);
    } else {
        // The sign-in page follows only once the new server's boxes are open:
        // signing in writes into them.
        bool kept = false;
        try {
            co_await _keepServer(*answer, host);
            kept = true;
        } catch (const std::exception &error) {
            qCWarning(lcServer) << "Server set-up incomplete:" << error.what();
            // The default locale is the interface language.
            showFailure(lookupAppLocalizations(QLocale())->serverBoxesNotOpened());
        }
        if (!self)
            co_return;
        if (kept) {
            _existHostName = host;
            const bool saved = preferences().save();
            if (QWidget *page = navigation::Routes::loginPage(true);
                page && core::Registry::isRegistered<navigation::Navigator>())
                core::Registry::find<navigation::Navigator>().replaceAll(page);
            // The set-up works for this run either way; when it could not be
            // written, the user learns it now and not at the next start.
            if (!saved && core::Registry::isRegistered<navigation::Navigator>()) {
                const QString file = preferences().fileName();
                core::Registry::find<navigation::Navigator>().showMessage(
                    QStringLiteral("setUpNotSaved"),
                    [file](const AppLocalizations &texts) { return texts.setUpNotSaved().arg(file); });
            }
        }
    }
    setBusy(false);
}

namespace {

// The removal runs on by itself, holding the store; its failure is only logged.
QCoro::Task<> forgetRememberedPassword(std::shared_ptr<MySecureStorage> store)
{
    try {
        co_await store->remove(QString::fromLatin1(secure_keys::loginPass));
    } catch (const std::exception &error) {
        qCWarning(lcServer) << "The former server's remembered password could not be removed:"
                            << error.what();
    }
}

} // namespace

QCoro::Task<> ServerController::_keepServer(ServerModel answer, QString host)
{
    MySharedPreferences &prefs = preferences();
    // The new server's boxes open first (their names end with its code); the
    // set-up is stored only once they are open, so a box that cannot be
    // opened leaves the previous set-up as it was.
    const std::optional<int> previousCode = prefs.getInt(QString::fromLatin1(pref_keys::code.name));
    prefs.set(pref_keys::code, answer.code);
    try {
        get_functions::registerGet();
        co_await box_functions::openBoxes();
    } catch (...) {
        if (previousCode)
            prefs.set(pref_keys::code, *previousCode);
        else
            prefs.remove(QString::fromLatin1(pref_keys::code.name));
        throw;
    }

    if (_existHostName != host) {
        // Another server: its users and settings are not this one's.
        prefs.set(pref_keys::loginName, QString());
        prefs.set(pref_keys::isBiomatricEnabled, false);
        prefs.set(pref_keys::isNotificationEnabled, true);
        // The remembered password belongs to the former server's account.
        // Not awaited: a desktop keyring that does not answer would hold the
        // set-up on its busy dots for the store's whole time limit, while
        // nothing needs the password gone first (only a biometric sign-in
        // reads it, and that was just switched off).
        forgetRememberedPassword(core::Registry::findShared<MySecureStorage>());
    }
    prefs.set(pref_keys::hostName, host);
    if (const auto url = static_storage_functions::baseUrlForHost(host))
        SessionValues::current().baseUrl = url->toString();
    prefs.set(pref_keys::host, true);
    prefs.set(pref_keys::logo, answer.logo);
    prefs.set(pref_keys::logoUrl, answer.logoUrl);
    prefs.set(pref_keys::companyLogoUrl, answer.companyLogoUrl);
    prefs.set(pref_keys::homeBackgroundUrl, answer.homeBackgroundUrl);
    prefs.set(pref_keys::clientName, answer.clientName);
    prefs.set(pref_keys::clientSite, answer.clientSite);

    static_storage_functions::staticStorage();
}
