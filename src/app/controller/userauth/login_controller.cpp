#include "app/controller/userauth/login_controller.h"

#include "app/constants/app_global.h"
#include "app/data/model/userauth/login_post_model.h"
#include "app/data/network/api_exceptions.h"
#include "app/data/repository/userauth/login_repository.h"
#include "app/data/service/userauth/login_service.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/helpers/static_storage_functions.h"
#include "app/l10n/app_localizations.h"
#include "app/navigation/navigator.h"
#include "app/navigation/routes.h"
#include "app/ui/theme/my_locale.h"
#include "platform/platform.h"
#include "platform/platform_services.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStackedWidget>

#include <array>
#include <utility>

Q_LOGGING_CATEGORY(lcLogin, "brevalo.login")

namespace {

const QString kInvalidEmail = QStringLiteral("Invalid email address.");
// Shown longer than other snackbars: it is long and tells what to do.
constexpr int kOtpTemporaryIssueMs = 5000;
const QString kOtpTemporaryIssue = QStringLiteral(
    "We're encountering a temporary issue while trying to send verification code. Please try again in a few "
    "minutes. If the problem persists, contact our administrator.");
const QString kUnreadableAnswer = QStringLiteral("The server's answer could not be read.");

// The localization table of the window, English when none is installed.
QString localized(QString (AppLocalizations::*text)() const)
{
    if (core::Registry::isRegistered<navigation::Navigator>()) {
        if (const AppLocalizations *table =
                AppLocalizations::of(core::Registry::find<navigation::Navigator>().stack()))
            return (table->*text)();
    }
    return (*lookupAppLocalizations(QLocale(QLocale::English)).*text)();
}

struct TicketRight {
    pref_keys::FlagKey key;
    bool MainScreen::*flag;
    bool *staticCopy;
};

const std::array<TicketRight, 10> &ticketRights()
{
    using namespace static_storage_functions;
    static const std::array<TicketRight, 10> rights{{
        {pref_keys::userAddNew, &MainScreen::addNew, &gUserAddNew},
        {pref_keys::userEdit, &MainScreen::edit, nullptr},
        {pref_keys::userAction, &MainScreen::action, nullptr},
        {pref_keys::userView, &MainScreen::view, nullptr},
        {pref_keys::userLocation, &MainScreen::location, nullptr},
        {pref_keys::userTicketGallery, &MainScreen::ticketGallery, &gUserTicketGallery},
        {pref_keys::userAddTicketImage, &MainScreen::addTicketImage, nullptr},
        {pref_keys::userCloseTicket, &MainScreen::closeTicket, nullptr},
        {pref_keys::userCancelTicket, &MainScreen::cancelTicket, nullptr},
        {pref_keys::userHistoryView, &MainScreen::historyView, &gUserHistoryView},
    }};
    return rights;
}

} // namespace

LoginController::LoginController(std::shared_ptr<LoginRepository> repository, QObject *parent)
    : BaseController(parent), _repository(std::move(repository))
{
}

LoginController::~LoginController()
{
    if (_repository)
        _repository->service().wipePendingToken();
}

void LoginController::onInit()
{
    if (platform::isMobile())
        QCoro::connect(checkSupport(), this, [](SupportState) {});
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

void LoginController::setSupportState(SupportState state)
{
    if (_supportState == state)
        return;
    _supportState = state;
    emit supportStateChanged(state);
}

QCoro::Task<LoginController::SupportState> LoginController::checkSupport()
{
    QPointer<LoginController> self(this);
    bool supported = false;
    try {
        supported = co_await platform::services().biometrics().isSupported();
    } catch (const std::exception &error) {
        qCWarning(lcLogin) << "Biometric support check failed:" << error.what();
    }
    if (!self)
        co_return SupportState::unknown;
    setSupportState(supported ? SupportState::supported : SupportState::unsupported);
    co_return _supportState;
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

QCoro::Task<bool> LoginController::getStatus(QWidget *context, bool isDirect)
{
    QPointer<LoginController> self(this);
    try {
        co_return co_await signIn(context, isDirect);
    } catch (const ApiExceptions &error) {
        if (self)
            showSnackbar(localized(&AppLocalizations::failed), error.message);
    } catch (const std::exception &error) {
        // An answer that cannot be read; its content is not logged, it may hold the token.
        qCWarning(lcLogin) << "Sign-in answer unreadable";
        if (self)
            showSnackbar(localized(&AppLocalizations::failed), kUnreadableAnswer);
    }
    if (self) {
        cancelSignIn();
        setBusy(false);
    }
    co_return false;
}

QCoro::Task<bool> LoginController::signIn(QWidget *context, bool isDirect)
{
    QPointer<LoginController> self(this);
    const bool firstSignIn = isFirstSignIn();
    if (isDirect) {
        const std::optional<QString> stored =
            co_await secureStorage().read(QString::fromLatin1(secure_keys::loginPass));
        if (!self)
            co_return false;
        setPassword(stored.value_or(QString()));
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

    auto body = std::make_shared<LoginPostModel>();
    body->username = name;
    body->password = _password;
    core::Registry::replace<LoginPostModel>(std::move(body));
    LoginModel answer = co_await _repository->postLogin();
    if (!self)
        co_return false;
    _loginModel = std::move(answer);
    emit loginModelChanged();

    if (_loginModel->status) {
        if (_loginModel->isTwoFactorAuth) {
            const bool sent = co_await sendOTP();
            if (self && !sent)
                cancelSignIn();
            co_return sent;
        }
        co_await keepLogin();
        if (!self)
            co_return false;
        co_await finishSignIn(context, firstSignIn);
        co_return false;
    }
    showSnackbar(localized(&AppLocalizations::failed), _loginModel->message);
    setBusy(false);
    co_return false;
}

QCoro::Task<> LoginController::finishSignIn(QWidget *context, bool firstSignIn)
{
    QPointer<LoginController> self(this);
    if (firstSignIn && platform::isMobile()) {
        const bool enable = co_await showConfirmationPopup(context);
        if (!self)
            co_return;
        preferences().set(pref_keys::isBiomatricEnabled, enable);
    }
    co_await rememberPassword();
    if (!self)
        co_return;
    _repository->service().wipePendingToken();
    co_await commonCode();
}

QCoro::Task<> LoginController::rememberPassword()
{
    QPointer<LoginController> self(this);
    const QString key = QString::fromLatin1(secure_keys::loginPass);
    bool eligible = platform::isMobile() && preferences().get(pref_keys::isBiomatricEnabled);
    if (eligible && _supportState == SupportState::unknown)
        co_await checkSupport();
    if (!self)
        co_return;
    eligible = eligible && _supportState == SupportState::supported;
    // Only a biometric sign-in reads the password back; without one it is not kept.
    if (eligible)
        co_await secureStorage().write(key, _password);
    else
        co_await secureStorage().remove(key);
}

QCoro::Task<> LoginController::keepLogin()
{
    QPointer<LoginController> self(this);
    if (!_loginModel)
        co_return;
    resetSessionState();
    const LoginModel model = *_loginModel;
    MySharedPreferences &prefs = preferences();
    prefs.set(pref_keys::login, true);
    prefs.set(pref_keys::loginName, _userName.trimmed().toLower());
    prefs.set(pref_keys::userId, model.userId);
    prefs.set(pref_keys::userLoginId, model.userLoginID);
    prefs.set(pref_keys::name, model.name);
    prefs.set(pref_keys::profileImage, model.profileImage);
    prefs.set(pref_keys::numberFormat, model.numberFormat);
    app_global::setUserNumberFormat(model.numberFormat);
    prefs.set(pref_keys::isTwoFactorAuth, model.isTwoFactorAuth);
    prefs.set(pref_keys::mfaStatus, model.mfaStatus);
    prefs.set(pref_keys::otpType, model.otpType);
    prefs.set(pref_keys::mfaMobileStatus, model.mfaMobileStatus);
    prefs.set(pref_keys::title, model.title);
    prefs.set(pref_keys::companyDetail, model.companyDetail);
    prefs.set(pref_keys::languageId, model.languageId);
    co_await secureStorage().write(QString::fromLatin1(secure_keys::accessToken), model.accessToken);
    if (!self)
        co_return;
    prefs.set(pref_keys::tokenExpireAt, model.tokenExpireAt);
    prefs.set(pref_keys::userTimezone, model.userTimezone);
    prefs.set(pref_keys::createTime, model.createTime);
    prefs.set(pref_keys::updateTime, model.updateTime);
    static_storage_functions::gUserTimezone = model.userTimezone;
    co_await updateLanguage();
    if (!self)
        co_return;
    applyTicketRights();
}

void LoginController::resetSessionState()
{
    // Nothing of an earlier user's menu or rights may carry over to this one.
    _moduleIds = {0};
    _containerIds = {0};
    _groupIds = {0};
    for (const TicketRight &right : ticketRights()) {
        preferences().set(right.key, false);
        if (right.staticCopy)
            *right.staticCopy = false;
    }
}

void LoginController::applyTicketRights()
{
    for (const UserPrivileges &privilege : _loginModel->userPrivileges) {
        if (privilege.id != 3 || privilege.name != QLatin1String("Tickets"))
            continue;
        for (const TicketRight &right : ticketRights()) {
            const bool granted = privilege.mainScreen.*right.flag;
            preferences().set(right.key, granted);
            if (right.staticCopy)
                *right.staticCopy = granted;
        }
    }
}

QCoro::Task<> LoginController::updateLanguage()
{
    const LanguageModel &language = LanguageModel::findLanguageModel(_loginModel->languageId);
    if (core::Locator::isRegistered<MyLocale>())
        core::Locator::get<MyLocale>().switchLocal(language.name);
    else
        qCWarning(lcLogin) << "No locale holder; the interface language stays";
    co_return;
}

QCoro::Task<bool> LoginController::showConfirmationPopup(QWidget *context)
{
    if (_supportState != SupportState::supported || !_optInPrompt)
        co_return false;
    co_return co_await _optInPrompt(context);
}

QCoro::Task<bool> LoginController::sendOTP()
{
    QPointer<LoginController> self(this);
    if (!_loginModel) {
        setBusy(false);
        co_return false;
    }
    _repository->service().setPendingToken(_loginModel->accessToken);
    auto body = std::make_shared<OTPLoginPostModel>();
    body->username = _userName.trimmed().toLower();
    body->userId = _loginModel->userId;
    body->userLoginId = _loginModel->userLoginID;
    core::Registry::replace<OTPLoginPostModel>(std::move(body));
    try {
        OTPLoginModel answer = co_await _repository->postOTPLogin();
        if (!self)
            co_return false;
        _otpLoginModel = answer;
        setBusy(false);
        if (answer.status) {
            core::Registry::replace<OTPLoginModel>(std::make_shared<OTPLoginModel>(answer));
            co_return true;
        }
        showSnackbar(localized(&AppLocalizations::failed), answer.message);
        co_return false;
    } catch (const std::exception &) {
        // The code's request failed or its answer could not be read.
    }
    if (!self)
        co_return false;
    setBusy(false);
    showSnackbar(localized(&AppLocalizations::failed), kOtpTemporaryIssue, kOtpTemporaryIssueMs);
    co_return false;
}

QCoro::Task<> LoginController::commanKeepLogin(QWidget *context)
{
    QPointer<LoginController> self(this);
    try {
        const bool firstSignIn = isFirstSignIn();
        co_await keepLogin();
        if (!self)
            co_return;
        co_await finishSignIn(context, firstSignIn);
    } catch (const std::exception &error) {
        qCWarning(lcLogin) << "Completing the sign-in failed:" << error.what();
        if (self) {
            cancelSignIn();
            setBusy(false);
            showSnackbar(localized(&AppLocalizations::failed), QString::fromUtf8(error.what()));
        }
    }
}

void LoginController::cancelSignIn()
{
    _repository->service().wipePendingToken();
    if (_loginModel && !preferences().get(pref_keys::login))
        _loginModel->wipeToken();
    _otpLoginModel.reset();
    core::Registry::delete_<OTPLoginModel>(true);
}

QCoro::Task<> LoginController::commonCode()
{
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
