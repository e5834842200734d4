/*
 * Works the server page through its widgets in a shown window: it types, clicks and presses
 * Return, then checks the form, the navigator and the requests that reached the test server.
 * showPage puts the page into the navigator's stack, and the tests reach the field and the button
 * through the page's view. The ping is answered while the event loop runs, so its results are
 * awaited with QTRY checks. Replies, stored host, theme and language are set before the page is
 * shown. The last test saves pictures of the page in light, dark and Arabic form.
 */
#include "server_env.h"
#include "support/screenshot.h"
#include "support/waits.h"

#include "app/l10n/localization_scope.h"
#include "app/ui/pages/server/server_page.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/server/server_view.h"
#include "app/ui/widget/three_dot_animation.h"
#include "support/test_case.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

class ServerViewTest : public testsupport::TestCase {
    Q_OBJECT

    // The page as the navigator shows it, in a window of phone-like size.
    static ServerPage *showPage(ServerEnv &env)
    {
        auto *page = new ServerPage;
        env.navigator->replaceAll(page);
        // The width matters to the tests: the form check expects a button 400 wide, which is this
        // 420 less 20 for the insets.
        env.stack.resize(420, 800);
        env.stack.show();
        // A missed exposure is logged and not failed, because QVERIFY returns without a value and
        // so cannot be used in a function that returns the page.
        if (!QTest::qWaitForWindowExposed(&env.stack))
            qWarning("The page's window was not exposed");
        return page;
    }

private slots:
    // The texts read here are the English ones, whatever language the machine runs in.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void showsTheFormWithTheStoredHost()
    {
        ServerEnv env;
        env.prefs->set(pref_keys::hostName, QStringLiteral("ops.example.com"));
        ServerPage *page = showPage(env);
        ServerView *view = page->view();
        QCOMPARE(view->hostField()->text(), QStringLiteral("ops.example.com"));
        QCOMPARE(view->hostField()->placeholderText(), QStringLiteral("Host Name"));
        QCOMPARE(view->registerButton()->text(), QStringLiteral("Register"));
        QVERIFY(view->findChild<QLabel *>() != nullptr);
        QVERIFY(!view->isShowingBusy());
        QVERIFY(view->isFooterShown());
        QCOMPARE(view->registerButton()->width(), 400); // the screen less the insets
        // Focus arrives with window events after the page is shown, so it is waited for and not
        // read once.
        QTRY_VERIFY(view->hostField()->hasFocus());
    }

    // The maker's logo comes right after the first frame, fitted into the
    // footer, and follows the page's size.
    void logoFitsTheFooterAfterTheFirstFrame()
    {
        ServerEnv env;
        ServerView *view = showPage(env)->view();
        QTRY_VERIFY(!view->logo().isNull());
        // For a view of 420 by 800 the box is 168 by 32. The logo may touch one of these limits
        // but exceed neither.
        const QSize box(qRound(view->width() * 0.4), qRound(view->height() * 0.04));
        // On a screen with a pixel ratio of 2 the pixmap holds twice as many pixels each way, so
        // the size is taken in the same units as the widget's.
        const QSize shown = view->logo().deviceIndependentSize().toSize();
        QVERIFY2(shown.width() <= box.width() && shown.height() <= box.height(),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(box.width())
                                .arg(box.height())));
        // Kept in proportion: one side fills its box.
        QVERIFY(shown.width() == box.width() || shown.height() == box.height());

        // Doubling the window doubles the box, from 168 by 32 to 336 by 64, so a logo fitted anew
        // has to grow in height.
        env.stack.resize(840, 1600);
        QTRY_VERIFY(view->logo().deviceIndependentSize().toSize().height() > shown.height());
    }

    void typingAndRegisteringReachesTheSignInPage()
    {
        ServerEnv env;
        ops::Reply slow = ops::Reply::json(env.ops.server.fixture(QStringLiteral("/ping")));
        // The delay keeps the ping open long enough for the busy state to be checked and pictured
        // before the answer arrives.
        slow.delayMs = 400;
        env.ops.server.setReply("GET", QStringLiteral("/ping"), slow);
        ServerView *view = showPage(env)->view();

        QTest::keyClicks(view->hostField(), QStringLiteral(" ") + env.ops.host());
        // The controller keeps the text as typed, leading blank included. The trimming happens
        // when the set-up starts.
        QCOMPARE(env.controller().hostName(), QStringLiteral(" ") + env.ops.host());
        QTest::mouseClick(view->registerButton(), Qt::LeftButton);

        // While the ping runs the busy indicator replaces the form.
        QVERIFY(view->isShowingBusy());
        QVERIFY(!view->registerButton()->isEnabled());
        QVERIFY(view->findChild<ThreeDotAnimation *>()->isVisible());
        QVERIFY(testsupport::shoot(view, QStringLiteral("server_view_busy")));

        // Waits up to 10 seconds, twice the usual 5 of QTRY_COMPARE, as the delayed ping, the
        // opening of the boxes and the page change all have to fit in.
        QTRY_COMPARE_WITH_TIMEOUT(env.loginFlags, QList<bool>{true}, 10000);
        QCOMPARE(env.navigator->current()->objectName(), QStringLiteral("loginPage"));
        QCOMPARE(env.ops.server.requestsTo(QStringLiteral("/ping")).size(), 1);
        QVERIFY(env.boxFileExists(QStringLiteral("HomeModulesBoxV3_12")));
    }

    void blankHostSendsNothing()
    {
        ServerEnv env;
        ServerView *view = showPage(env)->view();
        QTest::keyClicks(view->hostField(), QStringLiteral("   "));
        QTest::mouseClick(view->registerButton(), Qt::LeftButton);
        // Lets calls that the click may have queued run first; checked straight away, a late start
        // of the busy state would go unseen.
        QVERIFY(testsupport::waitForQueuedCalls());
        QVERIFY(!view->isShowingBusy());
        QVERIFY(env.navigator->snackbars().isEmpty());
        // The host typed after it sends the only ping, and its answer is all
        // the page shows.
        view->hostField()->clear();
        QTest::keyClicks(view->hostField(), env.ops.host());
        QTest::mouseClick(view->registerButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(env.loginFlags, QList<bool>{true}, 10000);
        QVERIFY(testsupport::waitForAnswers(env.ops.server, QStringLiteral("/ping"), nullptr));
        // A ping sent for the blank host would make this 2.
        QCOMPARE(env.ops.server.requests().size(), 1);
        QVERIFY(env.navigator->snackbars().isEmpty());
    }

    void refusalLeavesTheFormAsItWas()
    {
        ServerEnv env;
        env.ops.server.setReply("GET", QStringLiteral("/ping"),
                                ops::Reply::json(R"({"status":false,"message":"Licence expired"})"));
        ServerView *view = showPage(env)->view();
        QTest::keyClicks(view->hostField(), env.ops.host());
        // Return in the field has to start the set-up just as a click on the button does.
        QTest::keyClick(view->hostField(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(env.navigator->snackbars().size(), 1, 10000);
        QCOMPARE(env.navigator->lastSnackbarMessage(), QStringLiteral("Internal error!"));
        QVERIFY(!view->isShowingBusy());
        QVERIFY(view->registerButton()->isEnabled());
        QCOMPARE(view->hostField()->text(), env.ops.host());
        QVERIFY(env.loginFlags.isEmpty());
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("language");
        QTest::newRow("light") << false << QStringLiteral("en");
        QTest::newRow("dark") << true << QStringLiteral("en");
        QTest::newRow("arabic") << false << QStringLiteral("ar");
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(QString, language);
        ServerEnv env;
        auto settings = std::make_shared<MemorySettingsStore>();
        // The choice has to be in the settings before the theme is built from them and applied.
        settings->put(settings_keys::darkMode, dark);
        MyTheme theme(settings);
        apptheme::applyTheme(theme);
        // Installed on the stack before the page is put into it, so that the page comes up with
        // its texts and direction in the chosen language.
        l10n::LocalizationScope::install(&env.stack, QLocale(language));
        ServerView *view = showPage(env)->view();
        if (language == QLatin1String("ar")) {
            QCOMPARE(view->layoutDirection(), Qt::RightToLeft);
            QCOMPARE(view->registerButton()->text(), QStringLiteral("التسجيل"));
        }
        // The row name becomes part of the picture's name, as in server_view_dark, so the rows do
        // not overwrite each other.
        QVERIFY(testsupport::shoot(
            &env.stack, QStringLiteral("server_view_%1").arg(QString::fromLatin1(QTest::currentDataTag()))));
    }
};

QTEST_MAIN(ServerViewTest)
#include "test_server_view.moc"
