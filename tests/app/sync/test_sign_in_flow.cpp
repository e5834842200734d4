// The whole way in, against the local operations server: server set-up,
// sign-in, the synchronised modules page, a module's page, and the same page
// again after a restart; and two users signing in in turn, each seeing only
// their own menu.

#include "app/sync/menu_server.h"

#include "support/screenshot.h"

#include "app/controller/userauth/login_controller.h"
#include "app/data/box/on_demand_user_notification_list_model_box.h"
#include "app/ui/pages/home_modules/modules_page.h"
#include "app/ui/pages/location/annual_power_usage_page.h"
#include "app/ui/pages/server/server_page.h"
#include "app/ui/pages/standin/standin_page.h"
#include "app/ui/pages/userauth/login_page.h"
#include "app/ui/view/home_modules/module_tile.h"
#include "app/ui/view/home_modules/modules_view.h"
#include "app/ui/view/server/server_view.h"
#include "app/ui/view/userauth/login_view.h"
#include "support/ops_fixture.h"
#include "support/test_case.h"

#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <boost/json.hpp>

using apptest::AppEnv;
using namespace menuserver;
using testsupport::shoot;

namespace {

// Drives the app's own pages with simulated typing and clicks against a local server, then checks
// the pages shown, the requests the server recorded and the rows left in the definitions box. Each
// test builds its own server fixture and app environment, so neither passes from one test to the
// next. The menus are served before the app starts, and sign-in comes before any look at the
// tiles. This helper lists the tile ids in view order and needs the modules page to be showing,
// since it uses the page without checking for null.
QList<int> tiles(AppEnv &env)
{
    QList<int> ids;
    for (const ModuleTile *tile : shown<ModulesPage>(env)->view()->tiles())
        ids << tile->module().id;
    return ids;
}

} // namespace

// Qt Test runs each private slot as a test of its own, in the order declared. A failed QVERIFY or
// QCOMPARE returns from the slot at once, so the later steps can rely on what was checked before
// them.
class TestSignInFlow : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void fromServerSetUpToAModuleAndBackAfterARestart()
    {
        // Declared before the app environment, so it is destroyed after it and the server outlives
        // the app that talks to it.
        testsupport::OpsFixture ops;
        serveMenus(ops);
        QTemporaryDir keep;
        QString docs;
        {
            AppEnv env;
            // Set before startApp, so the value is already there when the app starts.
            env.prefs->set(pref_keys::appVersionLast, QStringLiteral("2.6.0"));
            env.startApp(QSize(1000, 700));
            auto *setUp = shown<ServerPage>(env);
            QVERIFY(setUp);
            QTest::keyClicks(setUp->view()->hostField(), ops.host());
            shoot(env.app->window(), QStringLiteral("flow_1_server"));
            QTest::mouseClick(setUp->view()->registerButton(), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(shown<LoginPage>(env), 20000);
            QVERIFY(env.modules().isOpen());

            signIn(env, QStringLiteral("operator@harbourview.example"));
            // The comparison covers order as well as content: {12, 1} would fail, and the click
            // below relies on that order.
            QCOMPARE(tiles(env), (QList<int>{1, 12}));
            shoot(env.app->window(), QStringLiteral("flow_2_modules"));

            // Index 1 is the second tile, module 12 by the check above.
            QTest::mouseClick(shown<ModulesPage>(env)->view()->tiles().at(1)->picture(), Qt::LeftButton);
            QTRY_VERIFY(shown<AnnualPowerUsagePage>(env));
            shoot(env.app->window(), QStringLiteral("flow_3_module_page"));
            env.prefs->sync();

            // The next process starts from the same folder.
            restart(env, QSize(1000, 700));
            // Nobody signs in between the restart and this check, so both the session and the page
            // last open have to survive it.
            QVERIFY(shown<AnnualPowerUsagePage>(env));
            shoot(env.app->window(), QStringLiteral("flow_4_after_restart"));
        }
    }

    // The sign-in ends by loading the dashboards and frames the server says
    // are new; slides wait for their page. They stay listed without the server.
    void signInStoresTheDashboardsAndFramesForUseWithoutTheServer()
    {
        testsupport::OpsFixture ops;
        serveMenus(ops);
        AppEnv env;
        startOnServer(env, ops);

        signIn(env, QStringLiteral("operator@harbourview.example"));
        QStringList calls;
        for (const auto &request : ops.server.requestsTo(QStringLiteral("/on-demand-user-notification")))
            calls << QString::fromUtf8(request.rawQuery);
        // Each kind takes two requests: a check that sends 0, as nothing is stored yet, then the
        // load. Kind 1 finishes before kind 2 starts, and a request for kind 3 would make the list
        // longer and fail. The raw query is compared, so the order of the parameters counts too.
        QCOMPARE(calls, (QStringList{"type_id=1&sync_notification_id=0", "type_id=1&per_page=1000",
                                     "type_id=2&sync_notification_id=0", "type_id=2&per_page=1000"}));
        auto &definitions = core::Registry::find<OnDemandUserNotificationListModelBox>();
        QCOMPARE(definitions.getCounts(1), 8);
        QCOMPARE(definitions.getCounts(2), 6);
        QCOMPARE(definitions.getCounts(3), 0);

        // Stopped before the restart, so the counts below can come only from what was stored.
        ops.server.stop();
        restart(env, QSize(1000, 700));
        // Fetched from the registry again, so the counts are read from the restarted app's box and
        // not through the earlier reference.
        auto &afterRestart = core::Registry::find<OnDemandUserNotificationListModelBox>();
        QCOMPARE(afterRestart.getCounts(1), 8);
        QCOMPARE(afterRestart.getLastNotificationId(2), 206);
    }

    // Without a credential store that outlives the process, the user is told
    // so in a message that is still there when the modules page shows after
    // the synchronisation, and goes only when OK is pressed.
    void theUnrememberedSessionNoticeStaysUntilRead()
    {
        testsupport::OpsFixture ops;
        serveMenus(ops);
        AppEnv env;
        // Has to be set before the app starts and signs in, as the notice depends on it.
        env.secrets->setKeepsAcrossRestarts(false);
        startOnServer(env, ops);
        signIn(env, QStringLiteral("operator@harbourview.example"));
        auto &navigator = core::Registry::find<navigation::Navigator>();
        QMessageBox *notice = nullptr;
        for (QDialog *open : navigator.openDialogs())
            if (open->objectName() == QLatin1String("sessionNotRemembered"))
                notice = qobject_cast<QMessageBox *>(open);
        // Null if no open dialog has that name, or if the one that has it is not a QMessageBox.
        QVERIFY(notice);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), lookupAppLocalizations(QLocale(QLocale::English))->sessionNotRemembered());
        shoot(env.app->window(), QStringLiteral("flow_session_not_remembered"));
        shoot(notice, QStringLiteral("flow_session_not_remembered_notice"));
        QTest::mouseClick(notice->button(QMessageBox::Ok), Qt::LeftButton);
        // Retried while events are processed, and it passes only once no dialog at all is open.
        QTRY_VERIFY(navigator.openDialogs().isEmpty());
    }

    // A failed check of one kind does not keep the other from loading.
    void aFailedDashboardSyncLeavesTheFramesToLoad()
    {
        testsupport::OpsFixture ops;
        serveMenus(ops);
        ops.server.setHandler("GET", QStringLiteral("/on-demand-user-notification"),
                              [](const ops::RecordedRequest &request) -> std::optional<ops::Reply> {
                                  // Fails every request for kind 1, the check and any load alike.
                                  // For other kinds the empty optional leaves the answer to the
                                  // replies set up by serveMenus.
                                  if (request.query.queryItemValue(QStringLiteral("type_id")) ==
                                      QLatin1String("1"))
                                      return ops::Reply::json("{}", 500);
                                  return std::nullopt;
                              });
        AppEnv env;
        startOnServer(env, ops);
        signIn(env, QStringLiteral("operator@harbourview.example"));
        auto &definitions = core::Registry::find<OnDemandUserNotificationListModelBox>();
        QCOMPARE(definitions.getCounts(1), 0);
        // The same 6 as after a sign-in where nothing fails.
        QCOMPARE(definitions.getCounts(2), 6);
    }

    void twoUsersInTurnSeeTheirOwnMenus()
    {
        testsupport::OpsFixture ops;
        serveMenus(ops);
        AppEnv env;
        startOnServer(env, ops);

        signIn(env, QStringLiteral("operator@harbourview.example"));
        QCOMPARE(tiles(env), (QList<int>{1, 12}));
        // Waits for the logout to finish, so the next sign-in does not overlap it.
        QCoro::waitFor(core::Registry::find<LoginController>().makeLogout(false));

        signIn(env, QStringLiteral("engineer@harbourview.example"));
        QCOMPARE(tiles(env), QList<int>{9});
        QCoro::waitFor(core::Registry::find<LoginController>().makeLogout(false));

        // A third sign-in shows that the first user's menu comes back whole, with the second
        // user's module 9 not left among its tiles.
        signIn(env, QStringLiteral("operator@harbourview.example"));
        QCOMPARE(tiles(env), (QList<int>{1, 12}));
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestSignInFlow)
#include "test_sign_in_flow.moc"
