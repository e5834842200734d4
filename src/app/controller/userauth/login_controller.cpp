/*
 * Drives a sign-in from the form to the stored session. getStatus wraps signIn, which posts the
 * name and password and then either has sendOTP request a code or goes straight to completeSignIn.
 * After an accepted code commanKeepLogin joins that same path, which ends in commonCode. The
 * answer in _loginModel links the stages, so it has to survive from the post until the session is
 * stored. The controller can be deleted during a wait, so a coroutine checks its QPointer before
 * it touches members again.
 */
#include "app/controller/userauth/login_controller.h"

#include "app/controller/step_runner.h"
#include "app/controller/userauth/login_session.h"
#include "app/data/model/userauth/login_post_model.h"
#include "app/data/network/api_exceptions.h"
#include "app/data/repository/userauth/login_repository.h"
#include "app/data/service/userauth/login_service.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/l10n/app_localizations.h"
#include "app/navigation/navigator.h"
#include "app/navigation/routes.h"
#include "platform/platform.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStackedWidget>

#include <chrono>
#include <utility>

Q_LOGGING_CATEGORY(lcLogin, "brevalo.login")

namespace {

// kOtpTemporaryIssue is shown longer than other snackbars: it is long and tells what to do.
constexpr int kOtpTemporaryIssueMs = 5000;

// The localization table of the window, English when none is installed.
QString localized(QString (AppLocalizations::*text)() const)
{
    // The table can be null even with a navigator registered; that case also falls through to
    // English.
    if (core::Registry::isRegistered<navigation::Navigator>()) {
        if (const AppLocalizations *table =
                AppLocalizations::of(core::Registry::find<navigation::Navigator>().stack()))
            return (table->*text)();
    }
    return (*lookupAppLocalizations(QLocale(QLocale::English)).*text)();
}

void wipe(QString &secret)
{
    secret.fill(QChar(u'\0'));
    secret.clear();
}

} // namespace

LoginController::LoginController(std::shared_ptr<LoginRepository> repository, QObject *parent)
    : BaseController(parent), _repository(std::move(repository)), _biometrics(new LoginBiometrics(this))
{
    connect(_biometrics, &LoginBiometrics::supportStateChanged, this, &LoginController::supportStateChanged);
}

LoginController::~LoginController()
{
    // The service holds its own pending token, set by sendOTP, so wiping the model's copy alone
    // would leave that one behind.
    _repository->service().wipePendingToken();
    if (_loginModel)
        _loginModel->wipeToken();
    wipe(_password);
}

qint64 LoginController::nowMs() const
{
    if (_clock)
        return _clock();
    // Steady clock values count from an arbitrary start, so only the difference between two calls
    // means anything.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void LoginController::onInit()
{
    // Not awaited, so the form fills in without waiting for the platform. The result arrives
    // through supportStateChanged, which is why the callback is empty.
    if (platform::isMobile())
        QCoro::connect(_biometrics->checkSupport(), this, [](SupportState) {});
    _logoUrl = preferences().get(pref_keys::logoUrl);
    emit logoUrlChanged(_logoUrl);
    setUserName(preferences().get(pref_keys::loginName));
    setPassword(QString());
}

void LoginController::setUserName(const QString &text)
{
    if (_userName == text)
        return;
    _userName = text;
    emit userNameChanged(text);
}

void LoginController::setPassword(const QString &text)
{
    if (_password == text)
        return;
    _password = text;
    emit passwordChanged(text);
}

bool LoginController::isEmail(const QString &text)
{
    static const QRegularExpression rule(
        QStringLiteral(
            R"(^(([^<>()\[\]\\.,;:\s@"]+(\.[^<>()\[\]\\.,;:\s@"]+)*)|(".+"))@)"
            R"(((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)"),
        QRegularExpression::UseUnicodePropertiesOption);
    return rule.match(text).hasMatch();
}

bool LoginController::isFirstSignIn() const
{
    // login_session::keepLogin stores this name, so the result turns false during the storing
    // steps and has to be taken before them.
    return preferences().get(pref_keys::loginName).isEmpty();
}

void LoginController::showSnackbar(const QString &title, const QString &message) const
{
    showSnackbar(title, message, navigation::Navigator::kSnackbarMs);
}

void LoginController::showSnackbar(const QString &title, const QString &message, int durationMs) const
{
    if (core::Registry::isRegistered<navigation::Navigator>())
        core::Registry::find<navigation::Navigator>().showSnackbar(title, message, durationMs);
    else
        qCWarning(lcLogin) << "No navigator to show:" << title;
}

core::Observable<std::optional<qint64>> &LoginController::keyringWaitingUntil() const
{
    return secureStorage().waitingUntil();
}

QCoro::Task<bool> LoginController::getStatus(QWidget *context, bool isDirect)
{
    QPointer<LoginController> self(this);
    try {
        co_return co_await signIn(context, isDirect);
    } catch (const std::exception &error) {
        // An answer that cannot be read is logged by kind only: it may hold the token.
        if (!dynamic_cast<const ApiExceptions *>(&error))
            qCWarning(lcLogin) << "Sign-in answer unreadable";
        if (self)
            showSnackbar(localized(&AppLocalizations::failed), StepRunner::messageOf(error));
    }
    // Reached only after an exception, since the try block returns otherwise. cancelSignIn spares
    // the model's token while the login preference is set, so forgetToken follows to drop it in
    // that case too.
    if (self) {
        cancelSignIn();
        forgetToken();
        setBusy(false);
    }
    co_return false;
}

QCoro::Task<bool> LoginController::signIn(QWidget *context, bool isDirect)
{
    QPointer<LoginController> self(this);
    const bool firstSignIn = isFirstSignIn();
    if (isDirect) {
        // Busy meanwhile: a keyring that takes long is waited for on the busy screen.
        setBusy(true);
        const SecureRead stored = co_await secureStorage().read(QString::fromLatin1(secure_keys::loginPass));
        if (!self)
            co_return false;
        // Cleared before the checks below, whose early returns would otherwise leave the form
        // busy.
        setBusy(false);
        if (!stored.isAnswer()) {
            // The form comes back: the user is told why, and may type the password.
            qCWarning(lcLogin) << "The remembered password could not be read:" << stored.reason();
            if (core::Registry::isRegistered<navigation::Navigator>())
                core::Registry::find<navigation::Navigator>().showMessage(
                    QStringLiteral("keyringPasswordNoAnswer"),
                    [](const AppLocalizations &texts) { return texts.keyringPasswordNoAnswer(); });
            co_return false;
        }
        setPassword(stored.value());
    }
    const QString name = _userName.trimmed();
    if (name.isEmpty() || _password.isEmpty())
        co_return false;
    if (!isEmail(name)) {
        showSnackbar(localized(&AppLocalizations::failed), kInvalidEmail);
        co_return false;
    }
    setBusy(true);
    cancelSignIn();

    LoginPostModel body;
    body.username = name;
    body.password = _password;
    LoginModel answer = co_await _repository->postLogin(std::move(body));
    if (!self)
        co_return false;
    _loginModel = std::move(answer);
    emit loginModelChanged();

    // A false status is a readable refusal, not an exception: the server's message is shown and
    // the password stays for another try.
    if (!_loginModel->status) {
        showSnackbar(localized(&AppLocalizations::failed), _loginModel->message);
        forgetToken();
        setBusy(false);
        co_return false;
    }
    // With a second factor nothing is stored yet. Once a code is sent, _loginModel and the pending
    // token stay in place for the dialog, and commanKeepLogin finishes later. Otherwise sendOTP
    // has already shown the message and cleared the busy flag.
    if (_loginModel->isTwoFactorAuth) {
        const bool sent = co_await sendOTP();
        if (self && !sent) {
            cancelSignIn();
            forgetToken();
        }
        co_return sent;
    }
    co_await completeSignIn(context, firstSignIn);
    // False even after a complete sign-in, because true would make the caller open the code
    // dialog.
    co_return false;
}

QCoro::Task<> LoginController::completeSignIn(QWidget *context, bool firstSignIn)
{
    QPointer<LoginController> self(this);
    if (!_loginModel)
        co_return;
    _repository->service().wipePendingToken();
    // Nothing of an earlier sign-in's menu carries over to this one.
    resetIdLists();

    StepRunner steps(this, "brevalo.login");
    steps.add(QStringLiteral("storing the session"),
              [answer = *_loginModel, name = _userName] { return login_session::keepLogin(answer, name); });
    if (firstSignIn && platform::isMobile()) {
        steps.fetch<bool>(
            QStringLiteral("the biometric offer"),
            [biometrics = QPointer(_biometrics), context]() -> QCoro::Task<bool> {
                co_return biometrics &&co_await biometrics->showConfirmationPopup(context);
            },
            [this](bool enable) { preferences().set(pref_keys::isBiomatricEnabled, enable); });
    }
    // Has to come after the offer: enabled() reads the preference when this step runs, by which
    // time the offer has stored the user's choice. On mobile, a yes keeps the password if support
    // is confirmed. After a no, or on a desktop, remember is false and a stored password is
    // removed.
    steps.add(QStringLiteral("the remembered password"),
              [biometrics = QPointer(_biometrics), password = _password, enabled = [this] {
                  return preferences().get(pref_keys::isBiomatricEnabled);
              }]() -> QCoro::Task<> {
                  const bool remember = biometrics && co_await biometrics->canRememberPassword(enabled());
                  co_await login_session::rememberPassword(password, remember);
              });
    const StepRunner::Result stored = co_await steps.run();
    if (!self || stored.stopped())
        co_return;
    if (stored.failed()) {
        // The form comes back with what was typed.
        forgetToken();
        cancelSignIn();
        setBusy(false);
        // About this device's stored data, not the server's answer: it stays until read.
        if (stored.diskFull && core::Registry::isRegistered<navigation::Navigator>())
            core::Registry::find<navigation::Navigator>().showMessage(
                QStringLiteral("signInDiskFull"),
                [](const AppLocalizations &texts) { return texts.signInDiskFull(); });
        else
            showSnackbar(localized(&AppLocalizations::failed), stored.message);
        co_return;
    }
    // The sign-in is complete: its secrets go now.
    forgetSecrets();
    // The secrets are gone by now, so an installed step cannot take the token or the password from
    // this controller.
    co_await commonCode();
}

void LoginController::resetIdLists()
{
    _moduleIds = {0};
    _containerIds = {0};
    _groupIds = {0};
}

QCoro::Task<> LoginController::keepLogin()
{
    if (!_loginModel)
        co_return;
    resetIdLists();
    co_await login_session::keepLogin(*_loginModel, _userName);
}

QCoro::Task<bool> LoginController::showConfirmationPopup(QWidget *context)
{
    return _biometrics->showConfirmationPopup(context);
}

QCoro::Task<bool> LoginController::sendOTP()
{
    QPointer<LoginController> self(this);
    if (!_loginModel) {
        setBusy(false);
        co_return false;
    }
    // The pending token stays set whether or not the request succeeds, so the dialog can ask for a
    // resend. Clearing it is left to signIn, cancelSignIn and completeSignIn.
    _repository->service().setPendingToken(_loginModel->accessToken);
    OTPLoginPostModel body;
    body.username = _userName.trimmed().toLower();
    body.userId = _loginModel->userId;
    body.userLoginId = _loginModel->userLoginID;
    try {
        OTPLoginModel answer = co_await _repository->postOTPLogin(std::move(body));
        if (!self)
            co_return false;
        setBusy(false);
        if (answer.status) {
            _otpLoginModel = std::move(answer);
            co_return true;
        }
        showSnackbar(localized(&AppLocalizations::failed), answer.message);
        co_return false;
    } catch (const std::exception &) {
        // The code's request failed or its answer could not be read.
    }
    // Only an exception leads here; a refusal has returned above with the server's own message.
    // Neither touches _otpLoginModel, so a failed resend keeps the answer of the last code sent.
    if (!self)
        co_return false;
    setBusy(false);
    showSnackbar(localized(&AppLocalizations::failed), kOtpTemporaryIssue, kOtpTemporaryIssueMs);
    co_return false;
}

QCoro::Task<> LoginController::commanKeepLogin(QWidget *context)
{
    // isFirstSignIn is evaluated before the storing steps begin, so it still describes the device
    // as it was before this sign-in.
    co_await completeSignIn(context, isFirstSignIn());
}

void LoginController::forgetToken()
{
    _repository->service().wipePendingToken();
    if (_loginModel)
        _loginModel->wipeToken();
    _otpLoginModel.reset();
}

void LoginController::forgetSecrets()
{
    forgetToken();
    // Cleared directly instead of through setPassword, so the signal that empties the bound field
    // is sent by hand.
    wipe(_password);
    emit passwordChanged(QString());
}

void LoginController::cancelSignIn()
{
    _repository->service().wipePendingToken();
    // With the login preference set, the model's token is left alone; forgetToken has no such
    // condition.
    if (_loginModel && !preferences().get(pref_keys::login))
        _loginModel->wipeToken();
    _otpLoginModel.reset();
}

QCoro::Task<> LoginController::commonCode()
{
    // An installed step replaces the default as a whole: neither the page change nor
    // setBusy(false) below runs then.
    if (_commonCode) {
        co_await _commonCode(*this);
        co_return;
    }
    if (core::Registry::isRegistered<navigation::Navigator>()) {
        if (QWidget *root = navigation::Routes::rootPage())
            core::Registry::find<navigation::Navigator>().replaceAll(root);
    }
    setBusy(false);
}
