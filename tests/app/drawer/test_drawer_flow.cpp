// The drawer the whole way through against the local operations server: a
// user signs in, opens a module, moves to a group of another module through
// the drawer, stars it (it survives a restart), signs out from the drawer;
// the next user sees only their own favourites and tree.

#include "app/sync/menu_server.h"

#include "app/ui/pages/dashboard/on_demand_user_notification_list_page.h"
#include "app/ui/pages/location/annual_power_usage_page.h"
#include "app/ui/pages/standin/standin_page.h"
#include "app/ui/pages/tickets/ticket_list_page.h"
#include "app/ui/view/drawer/side_drawer.h"
#include "app/ui/view/home_modules/module_tile.h"
#include "app/ui/view/home_modules/modules_view.h"
#include "app/ui/widget/drawer_row.h"
#include "app/ui/widget/logout_dialog.h"
#include "app/ui/widget/menu_page_scaffold.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QMainWindow>
#include <QToolButton>

using namespace menuserver;

namespace {

MenuPageScaffold *menuPage(AppEnv &env)
{
    return shown<MenuPageScaffold>(env);
}

SideDrawer *openDrawer(AppEnv &env)
{
    MenuPageScaffold *page = menuPage(env);
    if (!page)
        return nullptr;
    QTest::mouseClick(page->leadingButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    return qobject_cast<SideDrawer *>(page->drawer());
}

bool tap(SideDrawer *drawer, const QString &name)
{
    DrawerRow *row = drawer ? drawer->row(name) : nullptr;
    if (!row)
        return false;
    QTest::mouseClick(row, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return true;
}

void tapTile(AppEnv &env, int moduleId)
{
    for (ModuleTile *tile : shown<ModulesPage>(env)->view()->tiles())
        if (tile->module().id == moduleId)
            QTest::mouseClick(tile->picture(), Qt::LeftButton);
    QCoreApplication::processEvents();
}

// Signs out through the drawer's logout entry and its dialog.
bool signOut(AppEnv &env)
{
    // The drawer as it is when it is open already (its button would close it).
    MenuPageScaffold *page = menuPage(env);
    auto *shownDrawer = page ? qobject_cast<SideDrawer *>(page->drawer()) : nullptr;
    SideDrawer *drawer = shownDrawer && shownDrawer->isVisible() ? shownDrawer : openDrawer(env);
    if (!tap(drawer, QStringLiteral("logoutEntry")))
        return false;
    auto *dialog = qobject_cast<LogoutDialog *>(env.navigator().openDialogs().value(0));
    if (!dialog)
        return false;
    QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
    return QTest::qWaitFor([&env] { return shown<LoginPage>(env) != nullptr; }, 10000);
}

} // namespace

class TestDrawerFlow : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void betweenModulesFavouritesAndToTheNextUser()
    {
        testsupport::OpsFixture ops;
        serveMenus(ops);
        AppEnv env;
        startOnServer(env, ops, QSize(1000, 700));

        signIn(env, QStringLiteral("operator@harbourview.example"));
        tapTile(env, 12);
        QTRY_VERIFY(shown<AnnualPowerUsagePage>(env));

        // To a group of module 1 through the drawer.
        SideDrawer *drawer = openDrawer(env);
        QVERIFY(drawer);
        QVERIFY(tap(drawer, QStringLiteral("modulesHeader")));
        QVERIFY(tap(drawer, QStringLiteral("module_1")));
        QVERIFY(tap(drawer, QStringLiteral("container_142")));
        // The sign-in stored the demo server's eight dashboards.
        QCOMPARE(drawer->row(QStringLiteral("group_543"))->text(), QStringLiteral("Group 543 ( 8 )"));
        QTest::mouseClick(drawer->starButton(543), Qt::LeftButton);
        QVERIFY(tap(drawer, QStringLiteral("group_543")));
        QTRY_VERIFY(shown<OnDemandUserNotificationListPage>(env));
        QCOMPARE(shown<OnDemandUserNotificationListPage>(env)->title(), QStringLiteral("Dashboard"));
        QCOMPARE(shown<OnDemandUserNotificationListPage>(env)->typeId(), 1);
        drawer = openDrawer(env);
        QVERIFY(drawer->row(QStringLiteral("favourite_543")));
        testsupport::shoot(env.app->window(), QStringLiteral("drawer_flow_user1"));
        // The star sent one favourite update (the same path also carries the
        // sign-in's list read and the group's selection, in any order).
        const auto favouriteUpdates = [&ops] {
            int posts = 0;
            for (const auto &request : ops.server.requestsTo(QStringLiteral("/reservation-view-tab-group")))
                posts += request.method == "POST" && request.body.contains("\"is_favourite\"") ? 1 : 0;
            return posts;
        };
        QTRY_COMPARE(favouriteUpdates(), 1);

        // The next start opens the same group, and the favourite is still there.
        restart(env, QSize(1000, 700));
        QVERIFY(shown<OnDemandUserNotificationListPage>(env));
        drawer = openDrawer(env);
        QVERIFY(drawer);
        QCOMPARE(drawer->row(QStringLiteral("favouritesHeader"))->text(),
                 QStringLiteral("Your Favorites (1)"));
        QVERIFY(drawer->row(QStringLiteral("favourite_543")));

        // Sign out from the drawer.
        QVERIFY(tap(drawer, QStringLiteral("logoutEntry")));
        auto *dialog = qobject_cast<LogoutDialog *>(env.navigator().openDialogs().value(0));
        QVERIFY(dialog);
        QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(shown<LoginPage>(env), 10000);

        // The other user: only module 9, no favourite of user 1.
        signIn(env, QStringLiteral("engineer@harbourview.example"));
        tapTile(env, 9);
        QTRY_VERIFY(shown<TicketListPage>(env));
        drawer = openDrawer(env);
        QVERIFY(drawer);
        QCOMPARE(drawer->row(QStringLiteral("favouritesHeader"))->text(),
                 QStringLiteral("Your Favorites (0)"));
        QVERIFY(tap(drawer, QStringLiteral("modulesHeader")));
        QVERIFY(drawer->row(QStringLiteral("module_9")));
        QVERIFY(!drawer->row(QStringLiteral("module_1")));
        QVERIFY(!drawer->row(QStringLiteral("module_12")));
        // Collapsed again: the branches of the earlier sign-in are gone.
        QVERIFY(!drawer->row(QStringLiteral("container_44")));
        testsupport::shoot(env.app->window(), QStringLiteral("drawer_flow_user2"));
    }

    // Two users of one device who both may open group 543: user 1 stars it
    // and signs out, user 2 signs in (and sees no star) and out, and user 1
    // finds the star again at the next sign-in.
    void aStarOutlivesAnotherUsersSignIn()
    {
        testsupport::OpsFixture ops;
        serveMenus(ops);
        // Both users are granted module 1 with group 543.
        ops.server.setHandler(
            "GET", QStringLiteral("/user-module-privilege"), [](const ops::RecordedRequest &request) {
                const int user = userOf(request);
                boost::json::array rows{{{"user_module_privilege", 1},
                                         {"user_id", user},
                                         {"module_id", 1},
                                         {"app_privileges", "[\"543\"]"}},
                                        {{"user_module_privilege", 12},
                                         {"user_id", user},
                                         {"module_id", 12},
                                         {"app_privileges", "[\"546\"]"}}};
                return std::optional(
                    ops::Reply::json(QByteArray::fromStdString(boost::json::serialize(rows))));
            });
        AppEnv env;
        startOnServer(env, ops, QSize(1000, 700));
        // Signs the user in and opens the drawer over module 12's page.
        const auto drawerOf = [&env](const QString &user) -> SideDrawer * {
            signIn(env, user);
            tapTile(env, 12);
            if (!QTest::qWaitFor([&env] { return menuPage(env) != nullptr; }, 10000))
                return nullptr;
            return openDrawer(env);
        };

        SideDrawer *drawer = drawerOf(QStringLiteral("operator@harbourview.example"));
        QVERIFY(drawer);
        QVERIFY(tap(drawer, QStringLiteral("modulesHeader")));
        QVERIFY(tap(drawer, QStringLiteral("module_1")));
        QVERIFY(tap(drawer, QStringLiteral("container_142")));
        QTest::mouseClick(drawer->starButton(543), Qt::LeftButton);
        QTRY_VERIFY(drawer->row(QStringLiteral("favourite_543")));
        QVERIFY(signOut(env));

        // The other user sees no star; the first finds it again.
        const struct {
            const char *user;
            int stars;
        } next[] = {{"engineer@harbourview.example", 0}, {"operator@harbourview.example", 1}};
        for (const auto &[user, stars] : next) {
            drawer = drawerOf(QString::fromLatin1(user));
            QVERIFY(drawer);
            QCOMPARE(drawer->row(QStringLiteral("favouritesHeader"))->text(),
                     QStringLiteral("Your Favorites (%1)").arg(stars));
            QCOMPARE(drawer->row(QStringLiteral("favourite_543")) != nullptr, stars == 1);
            testsupport::shoot(env.app->window(), QStringLiteral("drawer_flow_star_%1").arg(stars));
            QVERIFY(signOut(env));
        }
    }
};

QTEST_MAIN(TestDrawerFlow)
#include "test_drawer_flow.moc"
