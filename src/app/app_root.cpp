#include "app/app_root.h"

#include "app/constants/app_global.h"
#include "app/controller/base_controller.h"
#include "app/core/registry.h"
#include "app/data/network/network_module.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/first_screen_choice.h"
#include "app/helpers/off_ui_thread.h"
#include "app/helpers/string_functions.h"
#include "app/l10n/language_follower.h"
#include "app/l10n/localization_scope.h"
#include "app/menu_pages.h"
#include "app/navigation/navigator.h"
#include "app/navigation/routes.h"
#include "app/navigation/screen_fit.h"
#include "app/notification/notification_nav.h"
#include "app/notification/push_receiver.h"
#include "app/report_drill_downs.h"
#include "app/ui/pages/server/server_page.h"
#include "app/ui/pages/userauth/login_page.h"
#include "app/ui/pages/userauth/session_check_page.h"
#include "app/ui/pages/userauth/sync_failure_page.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/box_settings_store.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/alert/user_alert_card.h"
#include "app/ui/view/drawer/side_drawer.h"
#include "app/ui/view/location/monthly_power_usage/daily_comparision_chart.h"
#include "app/ui/widget/localized_texts.h"
#include "platform/platform.h"
#include "platform/platform_services.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The language of a start-up message: the stored one where the settings box
// could be read. Without it (the box failed, or another running copy holds
// it) nothing says which language the user chose, and the system's language
// is the best guess of what the user reads.
QLocale startUpMessageLocale()
{
    if (core::Locator::isRegistered<MyLocale>()) {
        const MyLocale &locale = core::Locator::get<MyLocale>();
        if (dynamic_cast<const BoxSettingsStore *>(locale.store().get()))
            return locale.currentLocale();
    }
    return l10n::systemLocale();
}

Q_LOGGING_CATEGORY(lcRoot, "brevalo.root")

// What the secure store said of a stored session's token at start-up.
enum class StoredSession {
    none,       // nobody signed in: nothing was asked
    kept,       // the token is there
    dropped,    // the store answered that it holds none: the session is gone
    unanswered, // the store gave no answer: nothing was decided
};

// "login" with no access token stored (the store answers that it holds none,
// or an empty one) is no session: its values are removed. A store that
// fails or does not answer decides nothing: the session and every stored
// value stay. Signed out, there is nothing to check: the credential store
// (and the platform libraries behind it) is first asked for when it is
// needed. Nothing is decided once the window is gone.
QCoro::Task<> checkStoredSession(QPointer<QObject> window, std::shared_ptr<StoredSession> outcome)
{
    *outcome = StoredSession::none;
    if (!core::Registry::find<MySharedPreferences>().get(pref_keys::login))
        co_return;
    const SecureRead token = co_await core::Registry::findShared<MySecureStorage>()->read(
        QString::fromLatin1(secure_keys::accessToken));
    if (!window) {
        *outcome = StoredSession::unanswered;
        co_return;
    }
    if (!token.isAnswer()) {
        qCWarning(lcRoot) << "The access token could not be read:" << token.reason()
                          << "- the session is kept";
        *outcome = StoredSession::unanswered;
        co_return;
    }
    if (token.isFound() && !token.value().isEmpty()) {
        *outcome = StoredSession::kept;
        co_return;
    }
    qCInfo(lcRoot) << "Signed in without an access token: the session is dropped";
    BaseController::clearSession();
    *outcome = StoredSession::dropped;
}

} // namespace

Navigation::Navigation(QWidget *parent)
    : QWidget(parent), _choice(firstScreenChoice(StoredRootState())), _page(menu_pages::build(_choice))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_page);
}

App::App() : _window(std::make_unique<QMainWindow>())
{
    // What start-up prepared, first: a missing piece fails here, before
    // anything is registered. The language's store is the "settings" box, or
    // memory for this run when the box could not be opened.
    MyTheme &theme = core::Locator::get<MyTheme>();
    _settings = core::Locator::get<MyLocale>().store();
    _window->setWindowTitle(kTitle);
    auto *stack = new navigation::PageStack;
    _window->setCentralWidget(stack);
    // The size for a desktop screen, at most what the screen can show: a
    // small screen or a large scale factor leaves less.
    _window->resize(1024, 720);
    screen_fit::keepFitted(_window.get());
    _navigator = std::make_shared<navigation::Navigator>(stack);
    core::Registry::replace<navigation::Navigator>(_navigator);

    apptheme::followTheme(theme);
    // Windows outside the root's scope (an alert's detail, dialogs) read the default
    // locale: after a restart it must already be the stored language.
    core::Locator::get<MyLocale>().applyToApplication();
    l10n::LocalizationScope::install(_window.get(), core::Locator::get<MyLocale>().currentLocale());
    // A theme change rebuilds the shell, which reads the stored language again.
    QObject::connect(&theme, &MyTheme::changed, _window.get(), [this] { applyLocale(); });

    _binding.dependencies();
    // Preferences written at sign-in, in the settings or anywhere else: where
    // the file cannot be written, the user learns it once, in a message that
    // stays until read (server set-up tells it in words of its own).
    if (core::Registry::isRegistered<MySharedPreferences>())
        core::Registry::find<MySharedPreferences>().setWriteFailureHandler([](const QString &file) {
            if (core::Registry::isRegistered<navigation::Navigator>())
                core::Registry::find<navigation::Navigator>().showMessage(
                    QStringLiteral("preferencesNotSaved"),
                    [file = string_functions::leftToRight(file)](const AppLocalizations &texts) {
                        return texts.preferencesNotSaved().arg(file);
                    });
        });

    navigation::Routes::setLoginPage([](bool isLoggedOut) { return new LoginPage(isLoggedOut); });
    navigation::Routes::setRootPage([] { return new Navigation; });
    navigation::Routes::setServerPage([] { return new ServerPage; });
    navigation::Routes::setSyncFailurePage(
        [](const QString &message) { return new SyncFailurePage(message); });
    navigation::Routes::setDrawer([] { return new SideDrawer; });
    navigation::Routes::setAlertCard(
        [](auto alert, bool isWideLayout) { return new UserAlertCard(std::move(alert), isWideLayout); });
    report_drill_downs::install();
    DailyComparisionChart::registerDrillDown();
    BaseController::setSignInNavigation([navigator = std::weak_ptr(_navigator)] {
        if (auto shown = navigator.lock())
            shown->replaceAll(new LoginPage(true));
    });

    if (platform::isMobile())
        _pushReceiver = new PushReceiver(platform::services().documents().path(),
                                         NotificationNav::registeredAlertSync(), _window.get());
    showFirstPage();
}

App::~App()
{
    BaseController::setSignInNavigation({});
    navigation::Routes::reset();
    // The pages go with the window; nothing may find the navigator afterwards.
    core::Registry::unregister<navigation::Navigator>();
}

void App::showFirstPage()
{
    checkSession(nullptr);
    // What the keyring still owes from an earlier run (a sign-out it did not
    // answer) is asked of it in the background, after the session's token.
    if (core::Registry::isRegistered<MySecureStorage>()) {
        MySecureStorage &storage = core::Registry::find<MySecureStorage>();
        if (!storage.owedRemovals().isEmpty())
            storage.retryOwedRemovals();
    }
}

void App::checkSession(SessionCheckPage *shown)
{
    auto outcome = std::make_shared<StoredSession>(StoredSession::none);
    QCoro::Task<> check = checkStoredSession(_window.get(), outcome);
    if (check.isReady()) {
        showSessionOutcome(*outcome != StoredSession::unanswered, shown);
        return;
    }
    // The store has not answered yet (a keyring may take long, or never
    // answer until its time limit): the window is up meanwhile and says so.
    QPointer<SessionCheckPage> page = shown ? shown : sessionCheckPage();
    page->showChecking();
    QCoro::connect(std::move(check), _window.get(), [this, outcome, page] {
        // A page replaced meanwhile (nothing else replaces it) decides nothing.
        if (page)
            showSessionOutcome(*outcome != StoredSession::unanswered, page);
    });
}

void App::showSessionOutcome(bool answered, SessionCheckPage *shown)
{
    if (answered) {
        _navigator->replaceAll(homePage());
        return;
    }
    // The session stays; the user learns why it did not open, and may ask again.
    SessionCheckPage *page = shown ? shown : sessionCheckPage();
    page->showUnanswered();
}

SessionCheckPage *App::sessionCheckPage()
{
    auto *page = new SessionCheckPage(core::Registry::findShared<MySecureStorage>());
    QObject::connect(page, &SessionCheckPage::tryAgainRequested, page, [this, page] { checkSession(page); });
    _navigator->replaceAll(page);
    return page;
}

QWidget *App::homePage()
{
    if (platform::isMobile())
        return new NotificationNav;
    return new Navigation;
}

void App::applyLocale()
{
    if (auto *scope = l10n::LocalizationScope::on(_window.get()))
        scope->setLocale(MyLocale(_settings).currentLocale());
}

QMessageBox *App::startUpMessage(QMessageBox::Icon icon, const StartUp::Message &message, QWidget *parent)
{
    auto *box = new QMessageBox(icon, kTitle, QString(), QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    const auto retranslate = [box, message] {
        const AppLocalizations &texts = localizedTexts(box);
        box->setText(message(texts));
        box->button(QMessageBox::Ok)->setText(texts.ok());
    };
    // A scope of its own unless the window's speaks its language: the message
    // may come before the window (another running copy, a root that cannot
    // be built) or over a window whose language is only the default. Every
    // scope follows a language switch.
    const QLocale locale = startUpMessageLocale();
    const l10n::LocalizationScope *above = nullptr;
    for (const QWidget *widget = parent; widget && !above; widget = widget->parentWidget())
        above = l10n::LocalizationScope::on(widget);
    if (!above || above->locale().language() != locale.language())
        l10n::LocalizationScope::install(box, locale);
    retranslate();
    l10n::followLanguage(box, retranslate);
    screen_fit::keepFitted(box);
    return box;
}

void App::showStartUpProblem(const StartUp::Result &result)
{
    switch (result.kind) {
    case StartUp::Result::Kind::ready:
    case StartUp::Result::Kind::anotherCopy:
        return;
    case StartUp::Result::Kind::boxesFailed: // the root shows server set-up: the boxes are not open
    case StartUp::Result::Kind::boxesLimited:
    case StartUp::Result::Kind::storeFailed: {
        // The user has to act outside the application: a message that stays
        // until it is read, not a snackbar that goes away on its own.
        QMessageBox *box = startUpMessage(QMessageBox::Warning, result.message, _window.get());
        box->setObjectName(QStringLiteral("startUpProblem"));
        _navigator->showDialog(box);
        return;
    }
    }
}

std::unique_ptr<App> launchApp(const StartUp::Result &result)
{
    try {
        auto app = std::make_unique<App>();
        app->show();
        app->showStartUpProblem(result);
        return app;
    } catch (const std::exception &error) {
        qCCritical(lcRoot) << "The application could not start:" << error.what();
        // Its window is gone: nothing may find the navigator any more.
        if (core::Registry::isRegistered<navigation::Navigator>())
            core::Registry::unregister<navigation::Navigator>();
        // What failed is in the log; the user learns what to do.
        QMessageBox *box =
            App::startUpMessage(QMessageBox::Critical, [result](const AppLocalizations &texts) {
                return texts.startUpCouldNotStart() + QStringLiteral("\n\n") +
                       (result.message ? result.text(texts) : StartUp::storeAdvice(texts));
            });
        box->setObjectName(QStringLiteral("startUpFailure"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        // Closing the message ends the process: without a window nothing else could.
        QObject::connect(box, &QDialog::finished, QCoreApplication::instance(),
                         [] { QCoreApplication::exit(1); });
        box->open();
        return nullptr;
    }
}

bool endApplication(std::unique_ptr<App> app, bool endNetwork)
{
    // First, so that the worker stops the read it is on while the rest ends.
    off_ui_thread::abandonAll();
    if (app) {
        app->window()->hide();
        // Off the screen now, not when the process ends: the display hears of
        // it here (what Qt has to deliver meanwhile, it delivers).
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::sync();
        app.reset();
    }
    // A request nobody waits for holds its client past the registry: the
    // network work ends here, while the application's objects are whole.
    if (endNetwork)
        network_module::endAll();
    if (core::Registry::isPrepared<MySharedPreferences>())
        core::Registry::find<MySharedPreferences>().sync();
    core::Registry::reset();
    core::Locator::reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return off_ui_thread::endAbandoning(kEndWaitMs);
}

void App::show()
{
    _window->show();
    QTimer::singleShot(0, _window.get(), [] {
        const int format = core::Registry::find<MySharedPreferences>().get(pref_keys::numberFormat);
        app_global::setUserNumberFormat(format);
    });
}
