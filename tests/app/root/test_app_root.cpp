// The application root over the real start-up: the page each stored state
// leads to, the placeholder page, fresh list pages, the user number format
// and the sign-in page after a sign-out.

#include "app/root/app_env.h"

#include "app/constants/app_global.h"
#include "app/controller/userauth/user_controller.h"
#include "app/helpers/functions.h"
#include "app/l10n/app_localizations.h"
#include "app/ui/pages/dashboard/on_demand_user_notification_list_page.h"
#include "app/ui/pages/home_modules/modules_page.h"
#include "app/ui/pages/server/server_page.h"
#include "app/ui/pages/standin/standin_page.h"
#include "app/ui/pages/userauth/login_page.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/reports/user_report_notification_view.h"
#include "app/ui/view/under_development/under_development.h"
#include "app/ui/view/welcome/welcome_page.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QTest>

using apptest::AppEnv;

namespace {

// A signed-in user 1 with privileges on module 18 and its menu stored.
void storeModule18(AppEnv &env)
{
    // The rows are linked by id: group 555 belongs to container 146, which belongs to module 18.
    // Nothing is selected yet, and the callers run storeSession() and runStartUp() first.
    env.privileges().putData(apptest::privilege(18));
    env.modules().putData(apptest::module(18, QStringLiteral("Water")));
    env.containers().putData(apptest::container(146, 18));
    env.groups().putData(apptest::group(555, 146));
}

// Selects the stored row with the given id in each of the three boxes. An id without a row is
// passed over silently, so 0 serves as "none" for a level the test leaves unselected.
void select(AppEnv &env, int module, int container, int group)
{
    for (const auto &row : env.modules().getIterable())
        if (row->id == module)
            env.modules().selectModule(row);
    for (const auto &row : env.containers().getIterable())
        if (row->containerId == container)
            env.containers().selectModule(row);
    for (const auto &row : env.groups().getIterable())
        if (row->groupId == group)
            env.groups().selectModule(row);
}

// Null when the current page is not a Navigation, as after a sign-out, where the sign-in page
// itself is current.
Navigation *root(AppEnv &env)
{
    return qobject_cast<Navigation *>(env.current());
}

} // namespace

// Each test has its own AppEnv and follows one of two orders. Where the preferences alone decide,
// startApp() does the whole start. Where the stored menu decides, runStartUp() comes first, then
// the rows and the selection, and the App is made last, because the page is picked from what is
// stored when the Navigation is built.
class TestAppRoot : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void shellTitle()
    {
        AppEnv env;
        App &app = env.startApp();
        QCOMPARE(app.window()->windowTitle(), QStringLiteral("BREVALO"));
    }

    void noServerShowsSetUp()
    {
        AppEnv env;
        env.prefs->set(pref_keys::appVersionLast, QStringLiteral("2.6.0"));
        // Signed in, but storeSession() is not called, so it is the missing server that has to
        // lead to the set-up page, ahead of any sign-in check.
        env.prefs->set(pref_keys::login, true);
        env.startApp();
        QVERIFY(root(env));
        QVERIFY(qobject_cast<ServerPage *>(root(env)->page()));
    }

    void signedOutShowsSignInForAStart()
    {
        AppEnv env;
        env.storeSession();
        // Overrides the flag after storeSession(), so the case differs from a normal signed-in
        // start by this preference alone.
        env.prefs->set(pref_keys::login, false);
        env.startApp();
        auto *login = qobject_cast<LoginPage *>(root(env)->page());
        QVERIFY(login);
        // Tells a plain start from the page shown by a sign-out, where
        // signOutShowsSignInAfterASignOut expects true.
        QVERIFY(!login->isLoggedOut());
    }

    void noPrivilegesShowsWelcomeEvenWithASelection()
    {
        AppEnv env;
        env.storeSession();
        env.runStartUp();
        env.modules().putData(apptest::module(12, QStringLiteral("Location")));
        // Module 12 is stored and selected but no privilege row exists, so the missing privileges
        // must outweigh the selection.
        select(env, 12, 0, 0);
        env.app = std::make_unique<App>();
        QVERIFY(qobject_cast<WelcomePage *>(root(env)->page()));
    }

    void grantedWithoutSelectionShowsModules()
    {
        AppEnv env;
        env.storeSession();
        env.runStartUp();
        // select() is deliberately not called: privileges with nothing selected must open the
        // module list.
        storeModule18(env);
        env.app = std::make_unique<App>();
        QVERIFY(qobject_cast<ModulesPage *>(root(env)->page()));
    }

    void selectedReportView()
    {
        AppEnv env;
        env.storeSession();
        env.runStartUp();
        storeModule18(env);
        select(env, 18, 146, 555);
        env.app = std::make_unique<App>();
        auto *page = qobject_cast<UserReportNotificationView *>(root(env)->page());
        QVERIFY(page);
        // The expected title comes from the same function with module 18 and the scheduled kind,
        // so a change of its wording does not break the test.
        QCOMPARE(page->title(), functions::getPageTitle(18, int(FrequencySpecialType::scheduled)));
        QCOMPARE(page->moduleId(), 18);
        QCOMPARE(page->mode(), 2);
        QCOMPARE(page->kind(), FrequencySpecialType::scheduled);
    }

    void unlistedGroupShowsTheContainerPlaceholder()
    {
        AppEnv env;
        env.storeSession();
        env.runStartUp();
        env.privileges().putData(apptest::privilege(9));
        env.modules().putData(apptest::module(9, QStringLiteral("Maintenance")));
        env.containers().putData(apptest::container(44, 9));
        env.groups().putData(apptest::group(145, 44));
        // Module, container and group are all selected, yet this combination leads to no page of
        // its own. The title expected below is therefore the container's name, not the group's.
        select(env, 9, 44, 145);
        env.showApp(QSize(900, 640));
        auto *page = qobject_cast<UnderDevelopment *>(root(env)->page());
        QVERIFY(page);
        QCOMPARE(page->title(), QStringLiteral("Container 44"));
        QCOMPARE(page->message(), QStringLiteral("No Privileges"));
        testsupport::shoot(env.app->window(), QStringLiteral("under_development_dark"));
        core::Locator::get<MyTheme>().switchTheme(false);
        testsupport::shoot(env.app->window(), QStringLiteral("under_development_light"));

        // The page stays open while the language changes, so it has to update its own direction
        // and text.
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QCOMPARE(page->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(page->message(), AppLocalizations::of(page)->noPrivileges());
        // The comparison above would also pass if the lookup still gave the English text on both
        // sides; this one proves that the message changed.
        QVERIFY(page->message() != QStringLiteral("No Privileges"));
        testsupport::shoot(env.app->window(), QStringLiteral("under_development_arabic"));
    }

    void everyListOpeningIsAFreshPage()
    {
        AppEnv env;
        env.storeSession();
        env.startApp(); // the application's bindings register the list controllers
        env.privileges().putData(apptest::privilege(1));
        env.modules().putData(apptest::module(1, QStringLiteral("Dashboards")));
        env.containers().putData(apptest::container(142, 1));
        env.groups().putData(apptest::group(542, 142));
        env.groups().putData(apptest::group(543, 142));
        select(env, 1, 142, 542);
        // Built directly, without a new App: each Navigation takes its page from the selection at
        // that moment, and first must keep its own when the selection moves on.
        Navigation first;
        // Clears group 542, so that 543 is the only selected group when second is built.
        env.groups().unselectAllModule();
        select(env, 1, 142, 543);
        Navigation second;
        auto *slides = qobject_cast<OnDemandUserNotificationListPage *>(first.page());
        auto *dashboards = qobject_cast<OnDemandUserNotificationListPage *>(second.page());
        // Both pages are checked only after both exist. A page shared between the two openings
        // would show the same title and type twice, instead of type 3 for group 542 and type 1 for
        // 543.
        QVERIFY(slides && dashboards);
        QCOMPARE(slides->title(), QStringLiteral("Group 542"));
        QCOMPARE(slides->typeId(), 3);
        QCOMPARE(dashboards->title(), QStringLiteral("Group 543"));
        QCOMPARE(dashboards->typeId(), 1);
    }

    void numberFormatAfterTheFirstFrame_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("format");
        QTest::newRow("2: de_DE") << 2 << 2;
        QTest::newRow("3: en_US") << 3 << 1;
        // A stored value of 0 means that the test writes no preference at all, so this row covers
        // the default.
        QTest::newRow("absent: en_US") << 0 << 1;
    }
    void numberFormatAfterTheFirstFrame()
    {
        QFETCH(int, stored);
        QFETCH(int, format);
        AppEnv env;
        env.storeSession();
        if (stored)
            env.prefs->set(pref_keys::numberFormat, stored);
        // Starts from the other format, 2 when 1 is expected and 1 when 2 is, so that a value left
        // by an earlier row cannot pass for the result.
        app_global::setUserNumberFormat(format == 1 ? 2 : 1);
        env.startApp();
        // Polled, because the format is set only after the first frame and may not be there when
        // startApp() returns.
        QTRY_COMPARE(app_global::gUserNumberFormat().id, format);
    }

    void signOutShowsSignInAfterASignOut()
    {
        AppEnv env;
        env.storeSession();
        env.startApp();
        // Runs the event loop until the sign-out coroutine has finished; the checks below rely on
        // its page change and its cleared preference.
        QCoro::waitFor(core::Registry::find<UserController>().makeLogout(false));
        auto *login = qobject_cast<LoginPage *>(env.current());
        QVERIFY(login);
        QVERIFY(login->isLoggedOut());
        // The key must be gone, not merely set to false.
        QVERIFY(!env.prefs->containsKey(QStringLiteral("login")));
    }
};

QTEST_MAIN(TestAppRoot)
#include "test_app_root.moc"
