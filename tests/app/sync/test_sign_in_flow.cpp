// The whole way in, against the local operations server: server set-up,
// sign-in, the synchronised modules page, a module's page, and the same page
// again after a restart; and two users signing in in turn, each seeing only
// their own menu.

#include "app/sync/menu_server.h"

#include "app/screenshot.h"

#include "app/controller/userauth/login_controller.h"
#include "app/ui/pages/home_modules/modules_page.h"
#include "app/ui/pages/server/server_page.h"
#include "app/ui/pages/standin/standin_page.h"
#include "app/ui/pages/userauth/login_page.h"
#include "app/ui/view/home_modules/module_tile.h"
#include "app/ui/view/home_modules/modules_view.h"
#include "app/ui/view/server/server_view.h"
#include "app/ui/view/userauth/login_view.h"
#include "support/ops_fixture.h"

#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <boost/json.hpp>

using apptest::AppEnv;
using namespace menuserver;
using apptest::shoot;

namespace {

QList<int> tiles(AppEnv &env)
{
    QList<int> ids;
    for (const ModuleTile *tile : shown<ModulesPage>(env)->view()->tiles())
        ids << tile->module().id;
    return ids;
}

} // namespace

class TestSignInFlow : public QObject {
    Q_OBJECT

private slots:
    void fromServerSetUpToAModuleAndBackAfterARestart()
    {
        testsupport::OpsFixture ops;
        serveMenus(ops);
        QTemporaryDir keep;
        QString docs;
        {
            AppEnv env;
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
            QCOMPARE(tiles(env), (QList<int>{1, 12}));
            shoot(env.app->window(), QStringLiteral("flow_2_modules"));

            QTest::mouseClick(shown<ModulesPage>(env)->view()->tiles().at(1)->picture(), Qt::LeftButton);
            QTRY_VERIFY(shown<StandInPage>(env));
            QCOMPARE(shown<StandInPage>(env)->choice(), MenuPage::of(MenuPage::Kind::annualPowerUsage));
            shoot(env.app->window(), QStringLiteral("flow_3_module_page"));
            env.prefs->sync();

            // The next process starts from the same folder.
            restart(env, QSize(1000, 700));
            auto *page = shown<StandInPage>(env);
            QVERIFY(page);
            QCOMPARE(page->choice(), MenuPage::of(MenuPage::Kind::annualPowerUsage));
            shoot(env.app->window(), QStringLiteral("flow_4_after_restart"));
        }
    }

    void twoUsersInTurnSeeTheirOwnMenus()
    {
        testsupport::OpsFixture ops;
        serveMenus(ops);
        AppEnv env;
        env.prefs->set(pref_keys::appVersionLast, QStringLiteral("2.6.0"));
        env.prefs->set(pref_keys::host, true);
        env.prefs->set(pref_keys::hostName, ops.host());
        env.prefs->set(pref_keys::code, 12);
        env.startApp();

        signIn(env, QStringLiteral("operator@harbourview.example"));
        QCOMPARE(tiles(env), (QList<int>{1, 12}));
        QCoro::waitFor(core::Registry::find<LoginController>().makeLogout(false));

        signIn(env, QStringLiteral("engineer@harbourview.example"));
        QCOMPARE(tiles(env), QList<int>{9});
        QCoro::waitFor(core::Registry::find<LoginController>().makeLogout(false));

        signIn(env, QStringLiteral("operator@harbourview.example"));
        QCOMPARE(tiles(env), (QList<int>{1, 12}));
    }
};

QTEST_MAIN(TestSignInFlow)
#include "test_sign_in_flow.moc"
