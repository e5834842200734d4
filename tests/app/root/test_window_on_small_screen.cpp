// The application's own window on a small screen at a scale factor of 2: a
// 1366x768 screen leaves the application 683x384. A new user's road against
// the local operations server, typed without a click: server set-up, sign-in,
// the code dialog, the modules page, the logout question and the sign-in page
// after it. On each, the window and every dialog lie inside the screen's
// available area, frame included, the window keeps the size it opened at,
// holds still and shows every control whole; in the light and the dark theme
// and in Arabic.

#include "app/root/app_env.h"
#include "app/root/offscreen_screen.h"
#include "app/root/window_checks.h"
#include "app/sync/menu_server.h"

#include "app/constants/app_global.h"
#include "app/navigation/screen_fit.h"
#include "app/ui/pages/server/server_page.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/home_modules/modules_view.h"
#include "app/ui/view/server/server_view.h"
#include "app/ui/view/userauth/otp_dialog.h"
#include "app/ui/view/userauth/otp_widget.h"
#include "app/ui/widget/logout_dialog.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QScreen>
#include <QToolButton>

using namespace menuserver;
using windowcheck::describe;

namespace {

constexpr QSize kScreen(1366, 768);
constexpr qreal kScale = 2;

QRect availableArea(const QWidget *window)
{
    return window->screen() ? window->screen()->availableGeometry() : QRect();
}

// Types into whatever has the keyboard focus, as a user does.
void typeInto(const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(QGuiApplication::focusWindow(), c.toLatin1());
}

void press(Qt::Key key)
{
    QTest::keyClick(QGuiApplication::focusWindow(), key);
}

OtpDialog *codeDialog(AppEnv &env)
{
    for (QDialog *dialog : env.navigator().openDialogs())
        if (auto *code = qobject_cast<OtpDialog *>(dialog))
            return code;
    return nullptr;
}

class Road {
public:
    // sentSignIns counts the sign-ins the server has received.
    Road(AppEnv &env, QString name, std::function<qsizetype()> sentSignIns)
        : _env(env), _name(std::move(name)), _sentSignIns(std::move(sentSignIns))
    {
    }

    // The window and its open dialogs on the screen: inside its available
    // area with their frames, the window at the size it opened at, holding
    // still, every control whole.
    void check(const QString &where)
    {
        QMainWindow *window = _env.app->window();
        const QRect area = availableArea(window);
        const QString at = _name + QLatin1Char('_') + where;
        QVERIFY2(area.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("%1: the window's frame %2 is not inside %3")
                                .arg(at, describe(window->frameGeometry()), describe(area))));
        if (!_opened.isValid())
            _opened = window->size();
        QVERIFY2(window->size() == _opened,
                 qPrintable(QStringLiteral("%1: the window went from %2 to %3")
                                .arg(at, describe(_opened), describe(window->size()))));
        windowcheck::holdsStill(window, at, screen_fit::room(window));
        if (QTest::currentTestFailed())
            return;
        for (QDialog *dialog : _env.navigator().openDialogs()) {
            QVERIFY2(area.contains(dialog->frameGeometry()),
                     qPrintable(QStringLiteral("%1: the dialog %2 (%3) is not inside %4")
                                    .arg(at, dialog->objectName(), describe(dialog->frameGeometry()),
                                         describe(area))));
            const QStringList out = windowcheck::faults(dialog);
            QVERIFY2(out.isEmpty(), qPrintable(at + QStringLiteral(": not shown whole in the dialog: ") +
                                               out.join(QStringLiteral("; "))));
            testsupport::shoot(dialog, QStringLiteral("small_screen_%1_dialog").arg(at));
        }
    }

    // The sign-in page shows with the user name in focus; the name, Tab, the
    // password and Enter reach the server, then the code dialog opens with
    // its first box in focus.
    void signIn(const QString &where)
    {
        QTRY_VERIFY_WITH_TIMEOUT(shown<LoginPage>(_env), 20000);
        LoginView *view = shown<LoginPage>(_env)->view();
        QTRY_COMPARE(QApplication::focusWidget(), view->userField());
        check(where);
        if (QTest::currentTestFailed())
            return;
        const qsizetype before = _sentSignIns();
        typeInto(QStringLiteral("operator@harbourview.example"));
        press(Qt::Key_Tab);
        typeInto(QStringLiteral("harbour-demo"));
        press(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(codeDialog(_env) && codeDialog(_env)->isVisible(), 20000);
        QCOMPARE(_sentSignIns(), before + 1);
        QTRY_COMPARE(QApplication::focusWidget(), codeDialog(_env)->otpWidget()->codeField());
        check(where + QStringLiteral("_code"));
        if (QTest::currentTestFailed())
            return;
        typeInto(QStringLiteral("042517"));
        QTRY_VERIFY_WITH_TIMEOUT(shown<ModulesPage>(_env), 20000);
        QTRY_VERIFY(!shown<ModulesPage>(_env)->view()->tiles().isEmpty());
    }

private:
    AppEnv &_env;
    QString _name;
    std::function<qsizetype()> _sentSignIns;
    QSize _opened;
};

} // namespace

class TestWindowOnSmallScreen : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        QCOMPARE(screen->geometry().size(), kScreen / kScale);
    }

    void theRoad_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("light") << false << false;
        QTest::newRow("dark") << true << false;
        QTest::newRow("arabic") << false << true;
    }

    void theRoad()
    {
        QFETCH(bool, dark);
        QFETCH(bool, arabic);
        testsupport::OpsFixture ops;
        AppEnv env;
        env.startAppAtItsOwnSize();
        QMainWindow *window = env.app->window();
        QVERIFY(QTest::qWaitForWindowActive(window));
        core::Locator::get<MyTheme>().switchTheme(dark);
        const auto toArabic = [arabic] {
            if (arabic)
                core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        };
        toArabic();
        Road road(env, QString::fromLatin1(QTest::currentDataTag()),
                  [&ops] { return ops.server.requestsTo(QStringLiteral("/login")).size(); });

        // Server set-up, typed into the host field.
        auto *setUp = shown<ServerPage>(env);
        QVERIFY(setUp);
        QTRY_COMPARE(QApplication::focusWidget(), setUp->view()->hostField());
        road.check(QStringLiteral("setup"));
        if (QTest::currentTestFailed())
            return;
        setUp->view()->hostField()->selectAll();
        typeInto(ops.host());
        press(Qt::Key_Return);

        // Sign-in and the code, typed; the modules page.
        road.signIn(QStringLiteral("signin"));
        if (QTest::currentTestFailed())
            return;
        toArabic(); // the sign-in applies the user's language
        road.check(QStringLiteral("modules"));
        if (QTest::currentTestFailed())
            return;

        // The logout question, and the sign-in page after it.
        QTest::mouseClick(shown<ModulesPage>(env)->view()->logoutButton(), Qt::LeftButton);
        QTRY_VERIFY(!env.navigator().openDialogs().isEmpty());
        auto *logout = qobject_cast<LogoutDialog *>(env.navigator().openDialogs().constFirst());
        QVERIFY(logout);
        QTRY_VERIFY(logout->isVisible());
        road.check(QStringLiteral("logout"));
        if (QTest::currentTestFailed())
            return;
        QTest::mouseClick(logout->yesButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(shown<LoginPage>(env) && env.navigator().openDialogs().isEmpty(), 20000);
        road.signIn(QStringLiteral("signin_again"));
        if (QTest::currentTestFailed())
            return;
        toArabic();
        road.check(QStringLiteral("modules_again"));
    }
};

SCREEN_TEST_MAIN(TestWindowOnSmallScreen, kScreen, kScale)
#include "test_window_on_small_screen.moc"
