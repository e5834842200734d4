/*
 * Drives the logout dialog with a navigator, a session and an HTTP client that talks to a local
 * server. The setup signs the session in, registers the controllers and shows a small window; the
 * sign-in callback counts its calls and swaps the page. open() then shows the dialog with an
 * action that signs out through the given controller. The tests cover the texts and a language
 * switch, a confirmed sign-out that reaches the server once, and a dismissal that changes nothing.
 * Teardown runs from the dialogs to the navigator to the window, as each relies on the next.
 */
#include "app/controller/base_controller.h"
#include "app/controller/userauth/logout_controller.h"
#include "app/data/repository/userauth/logout_repository.h"
#include "app/data/service/userauth/logout_service.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"
#include "app/navigation/navigator.h"
#include "app/ui/widget/logout_dialog.h"

#include "app/data/session_fixture.h"
#include "support/screenshot.h"
#include "support/test_case.h"
#include "support/waits.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

namespace {

// Needs a type of its own so that the registry can hold it and a test can check that the sign-out
// removed it.
class ProfileController : public BaseController {};

} // namespace

class LogoutDialogTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void init()
    {
        _session = std::make_unique<testsession::SessionFixture>();
        _session->pointAt(_ops);
        _session->prefs->set(pref_keys::login, true);
        _session->prefs->set(pref_keys::userLoginId, 12);
        _session->setToken(QStringLiteral("tok"));
        // The server lives as long as the test object, across all test functions, so requests left
        // by the previous one are cleared before any are counted.
        _ops.server.clearRequests();
        _ops.server.setReply("POST", "/logout", ops::Reply::json("{\"status\":true,\"message\":\"ok\"}"));
        _signIns = 0;

        _client = std::make_shared<MyApiClient>();
        auto repository =
            std::make_shared<LogoutRepository>(std::make_shared<LogoutService>(_client, _session->prefs));
        // The factory runs only when the controller is first looked up. It holds its own reference
        // to the repository, which therefore outlives this function.
        core::Registry::lazyPut<LogoutController>(
            [repository] { return core::makeShared<LogoutController>(repository); });
        LogoutController::registerServerSignOut();
        core::Registry::lazyPut<ProfileController>([] { return core::makeShared<ProfileController>(); });
        // Ties the controller to the session, which is why it is no longer prepared once the user
        // has signed out.
        BaseController::addSessionController<ProfileController>();

        _window = std::make_unique<QWidget>();
        _window->resize(420, 320);
        _stack = new QStackedWidget(_window.get());
        // No layout manages the stack, so it is sized by hand.
        _stack->resize(_window->size());
        _navigator = std::make_unique<navigation::Navigator>(_stack);
        _navigator->replaceAll(new QLabel(QStringLiteral("Drawer page")));
        BaseController::setSignInNavigation([this] {
            ++_signIns;
            _navigator->replaceAll(new QLabel(QStringLiteral("Sign-in page")));
        });
        _window->show();
    }

    void cleanup()
    {
        _navigator->closeDialogs();
        _navigator.reset();
        _window.reset();
        _client.reset();
        _session.reset();
        // Objects given to deleteLater() wait for an event loop. They are deleted here, so none
        // reaches the base cleanup or the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TestCase::cleanup();
    }

    void showsTitleTextAndOnlyYes()
    {
        LogoutDialog *dialog = open(core::Registry::find<ProfileController>());
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(_navigator->openDialogs().size(), 1);
        QCOMPARE(dialog->findChild<QLabel *>("logoutTitle")->text(), QStringLiteral("Logout!"));
        QCOMPARE(dialog->findChild<QLabel *>("logoutContent")->text(),
                 QStringLiteral("Are you sure you want to log out?"));
        const auto buttons = dialog->findChildren<QPushButton *>();
        // There is no button for backing out: that is done with Escape or a click outside, as
        // dismissChangesNothing() checks.
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons[0]->text(), QStringLiteral("Yes"));
        testsupport::shoot(dialog, QStringLiteral("logout_dialog_light"));
    }

    // Its question reads in the interface language, and follows a switch while open.
    void readsInTheInterfaceLanguage()
    {
        std::unique_ptr<l10n::LocalizationScope> scope(
            l10n::LocalizationScope::install(_window.get(), QLocale(QLocale::German)));
        LogoutDialog *dialog = open(core::Registry::find<ProfileController>());
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // The dialog opened in German, so the first round checks the language at opening and the
        // second a switch to Arabic while it is open.
        for (const QLocale::Language language : {QLocale::German, QLocale::Arabic}) {
            scope->setLocale(QLocale(language));
            const auto texts = lookupAppLocalizations(QLocale(language));
            // The title is polled, since the new text need not be there the moment setLocale()
            // returns. Once it has changed, the other texts are expected to have changed with it.
            QTRY_COMPARE(dialog->findChild<QLabel *>("logoutTitle")->text(), texts->logoutTitle());
            QCOMPARE(dialog->findChild<QLabel *>("logoutContent")->text(), texts->logoutQuestion());
            QCOMPARE(dialog->yesButton()->text(), texts->yes());
            QCOMPARE(dialog->windowTitle(), texts->logoutTitle());
        }
        testsupport::shoot(dialog, QStringLiteral("logout_dialog_arabic"));
    }

    void yesSignsOutThroughTheServer()
    {
        ProfileController &controller = core::Registry::find<ProfileController>();
        LogoutDialog *dialog = open(controller);
        // Becomes null when the dialog is deleted, so the check further down can accept a dialog
        // that is either gone or merely hidden.
        QPointer<LogoutDialog> guard(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
        // Read straight after the click, while the server's answer is still outstanding.
        QVERIFY(controller.isBusy());
        QTRY_COMPARE(_signIns, 1);
        QCOMPARE(_ops.server.requestsTo(QStringLiteral("/logout")).size(), 1);
        QVERIFY(!_session->prefs->containsKey(QStringLiteral("login")));
        QCOMPARE(_session->token(), std::nullopt);
        QCOMPARE(qobject_cast<QLabel *>(_navigator->current())->text(), QStringLiteral("Sign-in page"));
        QTRY_VERIFY(guard.isNull() || !guard->isVisible());
        QVERIFY(!core::Registry::isPrepared<ProfileController>());
    }

    // Escape or a click outside closes the dialog and nothing else happens.
    void dismissChangesNothing_data()
    {
        QTest::addColumn<bool>("clickOutside");
        QTest::newRow("escape") << false;
        QTest::newRow("click outside") << true;
    }

    void dismissChangesNothing()
    {
        QFETCH(bool, clickOutside);
        LogoutDialog *dialog = open(core::Registry::find<ProfileController>());
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QWidget *page = _navigator->current();
        const QPoint outside(2, 2);
        // If this point lay under the dialog, the click would land inside it and would not test a
        // click outside.
        QVERIFY(!dialog->frameGeometry().contains(page->mapToGlobal(outside)));
        bool closed = false;
        // What the closing leads to has run when the action ends: a sign-out
        // it started would have its request under way.
        const auto dismiss = [&] {
            // The click goes to the native window and not to the page widget, so it passes through
            // Qt's own handling of popups and modal dialogs as a user's click would.
            if (clickOutside)
                QTest::mouseClick(page->window()->windowHandle(), Qt::LeftButton, {},
                                  page->mapTo(page->window(), outside));
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
            // The result is kept in a variable because QVERIFY inside a lambda would return only
            // from the lambda. Queued calls are awaited only once the dialog has closed.
            closed = testsupport::waitFor([&] { return _navigator->openDialogs().isEmpty(); }) &&
                     testsupport::waitForQueuedCalls();
        };
        QVERIFY(testsupport::asksNothing(_ops.server, _client.get(), dismiss));
        QVERIFY(closed);
        QVERIFY(_ops.server.requests().isEmpty());
        QCOMPARE(_signIns, 0);
        QCOMPARE(_session->prefs->get(pref_keys::login), true);
        QCOMPARE(_session->token(), std::optional<QString>("tok"));
    }

    void screenshots()
    {
        // The palette and the layout direction apply to the whole application, so each is put back
        // after its picture for whatever runs next.
        const QPalette light = QApplication::palette();
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x20, 0x22, 0x26));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Base, QColor(0x2b, 0x2d, 0x31));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::Button, QColor(0x2b, 0x2d, 0x31));
        dark.setColor(QPalette::ButtonText, QColor(0x8a, 0xb4, 0xf8));
        QApplication::setPalette(dark);
        LogoutDialog *darkDialog = open(core::Registry::find<ProfileController>());
        QVERIFY(QTest::qWaitForWindowExposed(darkDialog));
        testsupport::shoot(darkDialog, QStringLiteral("logout_dialog_dark"));
        _navigator->closeDialogs();
        QApplication::setPalette(light);

        QApplication::setLayoutDirection(Qt::RightToLeft);
        LogoutDialog *rtl = open(core::Registry::find<ProfileController>());
        QVERIFY(QTest::qWaitForWindowExposed(rtl));
        QVERIFY(rtl->isRightToLeft());
        testsupport::shoot(rtl, QStringLiteral("logout_dialog_rtl"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

private:
    // What the profile and home controllers do on "Logout".
    LogoutDialog *open(BaseController &controller)
    {
        // The action runs when the user confirms and refers to the controller, which must
        // therefore still exist then. With true, the sign-out also asks the server, hence the
        // single /logout request in yesSignsOutThroughTheServer().
        return _navigator->showLogoutDialog(&controller,
                                            [&controller] { return controller.makeLogout(true); });
    }

    testsupport::OpsFixture _ops;
    std::unique_ptr<testsession::SessionFixture> _session;
    std::shared_ptr<MyApiClient> _client;
    std::unique_ptr<QWidget> _window;
    // Owned by _window, so it is valid only from init() until cleanup() drops the window.
    QStackedWidget *_stack = nullptr;
    std::unique_ptr<navigation::Navigator> _navigator;
    int _signIns = 0;
};

QTEST_MAIN(LogoutDialogTest)
#include "test_logout_dialog.moc"
