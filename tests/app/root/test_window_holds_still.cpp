// The first road of a new user in the application's own window, from start-up
// against the local operations server: server set-up, sign-in, the code
// dialog, the modules page, the drawer, the settings page and the welcome
// page. On each, once it shows, two seconds of events must leave the window's
// size and minimum size as they were, the minimum must fit the smallest screen
// the application is made for, and every button, field and link on show must
// be shown whole: neither cut off by what it sits in nor squashed.

#include "app/root/app_env.h"
#include "app/root/offscreen_screen.h"
#include "app/root/window_checks.h"
#include "app/sync/menu_server.h"

#include "app/ui/pages/server/server_page.h"
#include "app/ui/view/drawer/side_drawer.h"
#include "app/ui/view/home_modules/module_tile.h"
#include "app/ui/view/home_modules/modules_view.h"
#include "app/ui/view/server/server_view.h"
#include "app/ui/view/settings/settings_page.h"
#include "app/ui/view/userauth/otp_code_field.h"
#include "app/ui/view/userauth/otp_dialog.h"
#include "app/ui/view/userauth/otp_widget.h"
#include "app/ui/view/welcome/welcome_page.h"
#include "app/ui/widget/drawer_row.h"
#include "app/ui/widget/logout_dialog.h"
#include "app/ui/widget/menu_page_scaffold.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QMainWindow>
#include <QToolButton>

using namespace menuserver;

namespace {

// The smallest window the application is made for.
constexpr QSize kSmallestScreen(1024, 720);

using windowcheck::describe;

OtpDialog *codeDialog(AppEnv &env)
{
    for (QDialog *dialog : env.navigator().openDialogs())
        if (auto *code = qobject_cast<OtpDialog *>(dialog))
            return code;
    return nullptr;
}

// Signs in through the form and the code dialog; the demo server asks every
// user but the engineer for a second factor.
void signInWithCode(AppEnv &env, const QString &name, const QString &where)
{
    auto *page = shown<LoginPage>(env);
    QVERIFY(page);
    page->view()->userField()->setText(name);
    page->view()->passwordField()->setText(QStringLiteral("harbour-demo"));
    QTest::mouseClick(page->view()->loginButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(codeDialog(env), 20000);
    OtpDialog *dialog = codeDialog(env);
    QTRY_VERIFY(dialog->isVisible());
    HOLDS_STILL(env.app->window(), where + QStringLiteral("_under_code"), kSmallestScreen);
    // The dialog itself holds still and stays inside the window.
    const QSize size = dialog->size();
    QTest::qWait(500);
    QCOMPARE(dialog->size(), size);
    QVERIFY2(dialog->frameGeometry().width() <= env.app->window()->width() &&
                 dialog->frameGeometry().height() <= env.app->window()->height(),
             qPrintable(describe(dialog->frameGeometry().size())));
    const QStringList out = windowcheck::faults(dialog);
    QVERIFY2(out.isEmpty(), qPrintable(out.join(QStringLiteral("; "))));
    testsupport::shoot(dialog,
                       QStringLiteral("holds_still_code_%1").arg(describe(env.app->window()->size())));
    QTest::keyClicks(dialog->otpWidget()->codeField(), QStringLiteral("042517"));
}

} // namespace

class TestWindowHoldsStill : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void theFirstRoad_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024x720") << QSize(1024, 720);
        QTest::newRow("2560x1440") << QSize(2560, 1440);
    }

    void theFirstRoad()
    {
        QFETCH(QSize, size);
        testsupport::OpsFixture ops;
        AppEnv env;
        env.startApp(size);
        QMainWindow *window = env.app->window();
        QTRY_VERIFY(window->isVisible());

        // Server set-up.
        auto *setUp = shown<ServerPage>(env);
        QVERIFY(setUp);
        HOLDS_STILL(window, QStringLiteral("setup"), kSmallestScreen);
        setUp->view()->hostField()->selectAll();
        QTest::keyClicks(setUp->view()->hostField(), ops.host());
        QTest::mouseClick(setUp->view()->registerButton(), Qt::LeftButton);

        // Sign-in, then the code dialog over it.
        QTRY_VERIFY_WITH_TIMEOUT(shown<LoginPage>(env), 20000);
        HOLDS_STILL(window, QStringLiteral("signin"), kSmallestScreen);
        signInWithCode(env, QStringLiteral("operator@harbourview.example"), QStringLiteral("signin"));
        if (QTest::currentTestFailed())
            return;

        // The modules page, a module's page with its drawer open, the settings.
        QTRY_VERIFY_WITH_TIMEOUT(shown<ModulesPage>(env), 20000);
        QTRY_VERIFY(!shown<ModulesPage>(env)->view()->tiles().isEmpty());
        HOLDS_STILL(window, QStringLiteral("modules"), kSmallestScreen);
        QTest::mouseClick(shown<ModulesPage>(env)->view()->tiles().first()->picture(), Qt::LeftButton);
        QTRY_VERIFY(shown<MenuPageScaffold>(env));
        QTest::mouseClick(shown<MenuPageScaffold>(env)->leadingButton(), Qt::LeftButton);
        auto *drawer = qobject_cast<SideDrawer *>(shown<MenuPageScaffold>(env)->drawer());
        QVERIFY(drawer);
        QTRY_VERIFY(drawer->isVisible());
        HOLDS_STILL(window, QStringLiteral("drawer"), kSmallestScreen);
        QTest::mouseClick(drawer->row(QStringLiteral("settingsEntry")), Qt::LeftButton);
        QTRY_VERIFY(shown<SettingPage>(env));
        HOLDS_STILL(window, QStringLiteral("settings"), kSmallestScreen);

        // Signed out through the drawer of the module's page: the sign-in page
        // again, and the next sign-in's code dialog.
        QVERIFY(env.navigator().goBack());
        QTRY_VERIFY(!shown<SettingPage>(env) && shown<MenuPageScaffold>(env));
        QTest::mouseClick(shown<MenuPageScaffold>(env)->leadingButton(), Qt::LeftButton);
        drawer = qobject_cast<SideDrawer *>(shown<MenuPageScaffold>(env)->drawer());
        QVERIFY(drawer);
        QTest::mouseClick(drawer->row(QStringLiteral("logoutEntry")), Qt::LeftButton);
        QTRY_VERIFY(!env.navigator().openDialogs().isEmpty());
        auto *logout = qobject_cast<LogoutDialog *>(env.navigator().openDialogs().constFirst());
        QVERIFY(logout);
        QTest::mouseClick(logout->yesButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(shown<LoginPage>(env), 20000);
        HOLDS_STILL(window, QStringLiteral("signin_again"), kSmallestScreen);
        signInWithCode(env, QStringLiteral("operator@harbourview.example"), QStringLiteral("signin_again"));
        // The code typed after a sign-out is taken: the module's page again.
        QTRY_VERIFY_WITH_TIMEOUT(!shown<LoginPage>(env) && env.navigator().openDialogs().isEmpty(), 20000);
    }

    void theWelcomePage_data() { theFirstRoad_data(); }

    // A signed-in user whom the server grants no module.
    void theWelcomePage()
    {
        QFETCH(QSize, size);
        AppEnv env;
        env.storeSession();
        env.startApp(size);
        QTRY_VERIFY(shown<WelcomePage>(env));
        HOLDS_STILL(env.app->window(), QStringLiteral("welcome"), kSmallestScreen);
    }
};

// A screen as large as the largest window of the test.
SCREEN_TEST_MAIN(TestWindowHoldsStill, QSize(2560, 1440), 1)
#include "test_window_holds_still.moc"
