// The drawer controller against stored menus and the local server: what the
// tree holds, group titles with counts, favourites and their updates, the
// selection a navigation leaves, the page it opens, and the customer site.

#include "app/drawer/drawer_env.h"

#include "app/controller/location/annual_power_usage_controller.h"
#include "app/data/network/my_api_client.h"
#include "app/ui/pages/dashboard/on_demand_user_notification_list_page.h"
#include "app/ui/pages/location/annual_power_usage_page.h"
#include "app/ui/pages/standin/standin_page.h"
#include "app/ui/view/reports/user_report_notification_view.h"
#include "app/ui/view/under_development/under_development.h"
#include "support/test_case.h"

#include <QSignalSpy>
#include <algorithm>

using drawertest::DrawerEnv;

// Lets the enum travel through the test data tables, in addColumn() and QFETCH.
Q_DECLARE_METATYPE(FrequencySpecialType)

namespace {

// The titles a list page gets by its kind, as a caller of navigation() has to supply them. They
// are singular, unlike the group title "Dashboards", so a test can tell which of the two a page
// shows.
const drawer_page_table::ListTitles kTitles{QStringLiteral("Dashboard"), QStringLiteral("Frame"),
                                            QStringLiteral("Slide")};

QStringList titles(const std::vector<MyDrawerController::Group> &groups)
{
    // Keeps the order of the groups, so comparing the result checks the sorting as well as the
    // content.
    QStringList shown;
    for (const auto &group : groups)
        shown << group->title;
    return shown;
}

// Modules 1 and 12 with their containers and groups, for user 1.
void storeTwoModules(DrawerEnv &env)
{
    // Several tests address these groups by position. Sorted by title, 0 is group 546, 1 is 543, 2
    // is 573 and 3 is 553; a changed title or an added group shifts the positions those tests use.
    env.privileges().putData(apptest::privilege(1));
    env.privileges().putData(apptest::privilege(12));
    env.modules().putData(apptest::module(1, QStringLiteral("Dashboards")));
    env.modules().putData(apptest::module(12, QStringLiteral("Location")));
    env.containers().putData(apptest::container(142, 1));
    env.containers().putData(apptest::container(145, 1));
    env.containers().putData(apptest::container(140, 12));
    env.groups().putData(drawertest::group(543, 142, 1, QStringLiteral("Dashboards")));
    env.groups().putData(drawertest::group(553, 145, 1, QStringLiteral("Scheduled")));
    env.groups().putData(drawertest::group(546, 140, 12, QStringLiteral("Annual Power Usage")));
    env.groups().putData(drawertest::group(573, 140, 12, QStringLiteral("Monthly Power Usage")));
}

} // namespace

// Every test run builds its own DrawerEnv, which starts the application with user 1 signed in and
// clears the server's recorded requests. The test then fills the boxes and works through
// env.drawer(), and checks the boxes, the current page or the updates the server recorded.
class TestDrawerController : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void treeHoldsGrantedAvailableModules()
    {
        DrawerEnv env;
        env.privileges().putData(apptest::privilege(1));
        env.privileges().putData(apptest::privilege(12));
        env.privileges().putData(apptest::privilege(15));
        env.modules().putData(apptest::module(15, QStringLiteral("Access")));
        env.modules().putData(apptest::module(12, QStringLiteral("Location"), 1, /*status=*/1));
        env.modules().putData(apptest::module(9, QStringLiteral("Maintenance")));
        env.modules().putData(apptest::module(1, QStringLiteral("Dashboards")));
        env.modules().putData(apptest::module(3, QStringLiteral("Another user's"), 2));
        env.containers().putData(apptest::container(147, 12));
        env.containers().putData(apptest::container(140, 12));

        MyDrawerController &drawer = env.drawer();
        QList<int> modules;
        for (const auto &module : drawer.modules())
            modules << module->id;
        // 12 is granted but not available, 9 available but not granted.
        QCOMPARE(modules, (QList<int>{1, 15}));
        // Both containers belong to module 12, which the module list leaves out, and they are
        // listed all the same. 147 was stored first, yet 140 comes first.
        QCOMPARE(drawer.containers().size(), 2u);
        QCOMPARE(drawer.containers().front()->containerId, 140);
        // Every branch starts collapsed.
        QVERIFY(drawer.modules().front()->isHide);
        // The argument is a position, not a module id: 1 is the second entry, module 15. In spite
        // of the name the call opens a branch that was collapsed.
        drawer.makeModuleHide(1);
        QVERIFY(!drawer.modules().back()->isHide);
        drawer.makeContainerHide(0);
        QVERIFY(!drawer.containers().front()->isHide);
        drawer.makeContainerHide(5); // outside the list: nothing
    }

    void groupsSortByCharacterCode()
    {
        DrawerEnv env;
        // Stored in an order that is neither the expected one nor its reverse, so the result can
        // only come from sorting.
        env.groups().putData(drawertest::group(600, 1, 1, QStringLiteral("alpha")));
        env.groups().putData(drawertest::group(601, 1, 1, QStringLiteral("Zeta")));
        env.groups().putData(drawertest::group(602, 1, 1, QStringLiteral("Beta")));
        // By code 'B' is 66, 'Z' is 90 and 'a' is 97, so capitals come before small letters. A
        // sort that ignores case would put "alpha" first.
        QCOMPARE(titles(env.drawer().groups()),
                 (QStringList{QStringLiteral("Beta"), QStringLiteral("Zeta"), QStringLiteral("alpha")}));
    }

    void groupTitleCarriesTheCount_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("serverCount");
        QTest::addColumn<QString>("shown");
        // Definitions stored locally win over the server's number: 3 is shown, not 7.
        QTest::newRow("stored dashboards") << 543 << 1 << 3 << 7 << QStringLiteral("Items ( 3 )");
        // Only when nothing of the group's kind is stored does the count the server sent with the
        // row show.
        QTest::newRow("none stored: the server's") << 543 << 1 << 0 << 7 << QStringLiteral("Items ( 7 )");
        QTest::newRow("frames") << 544 << 2 << 2 << 9 << QStringLiteral("Items ( 2 )");
        QTest::newRow("slides") << 542 << 3 << 4 << 0 << QStringLiteral("Items ( 4 )");
        // The group decides which kind is counted: 542 counts kind 3, so five definitions of kind
        // 1 add nothing and the server's 0 is what remains.
        QTest::newRow("slides, other kinds only") << 542 << 1 << 5 << 0 << QStringLiteral("Items ( 0 )");
        // Group 546 does not list definitions, so neither the 5 stored nor the server's 7 may
        // appear.
        QTest::newRow("other group: title alone") << 546 << 1 << 5 << 7 << QStringLiteral("Items");
    }
    void groupTitleCarriesTheCount()
    {
        QFETCH(int, group);
        QFETCH(int, kind);
        QFETCH(int, stored);
        QFETCH(int, serverCount);
        QFETCH(QString, shown);
        DrawerEnv env;
        env.storeDefinitions(kind, stored);
        // Were these two counted, the first row would show 5 instead of 3, and the second would
        // show 2 instead of falling back to the server's 7.
        env.storeDefinitions(kind, 2, /*userId=*/2); // another user's never count
        auto row = drawertest::group(group, 142, 1, QStringLiteral("Items"));
        row->count = serverCount;
        QCOMPARE(env.drawer().getGroupTitle(*row), shown);
    }

    void favouritesFollowTheGroupOrderAndReachTheServer()
    {
        DrawerEnv env;
        storeTwoModules(env);
        MyDrawerController &drawer = env.drawer();
        // Sorted: Annual Power Usage, Dashboards, Monthly Power Usage, Scheduled.
        const auto star = [&](int position) {
            // The second argument is the number of favourites before the change, and the update
            // carries that number plus one. The four calls below pass 0, 1, 2 and 3, so the server
            // gets the orders 1, 2, 3 and 4.
            drawer.makeFavourite(position, static_cast<int>(drawer.favourites().size()));
        };
        star(2);
        star(0);
        star(3);
        // Starred in the order Monthly, Annual, Scheduled, but listed in the order of the groups.
        QCOMPARE(titles(drawer.favourites()),
                 (QStringList{"Annual Power Usage", "Monthly Power Usage", "Scheduled"}));
        star(2); // removes one of three
        QCOMPARE(titles(drawer.favourites()), (QStringList{"Annual Power Usage", "Scheduled"}));
        // Stored at once.
        for (const auto &row : env.groups().getIterable())
            QCOMPARE(row->isFavourite, row->groupId == 546 || row->groupId == 553);

        // Three stars set and one taken away: a removal is reported too, so four updates are due.
        QTRY_COMPARE(env.updates().size(), 4);
        // The updates are sent without waiting for each other, so they may reach the server in any
        // order; each carries its own position.
        QList<boost::json::object> bodies = env.updates();
        // The orders 1 to 4 are all different, so sorting by them gives back the order of the
        // calls.
        std::sort(bodies.begin(), bodies.end(), [](const auto &a, const auto &b) {
            return a.at("favourite_order").as_int64() < b.at("favourite_order").as_int64();
        });
        // Comparing the serialized text also pins the names of the fields, their order and the
        // absence of others. Position 2 was group 573.
        QCOMPARE(boost::json::serialize(bodies[0]),
                 std::string(R"({"group_id":573,"is_favourite":true,"favourite_order":1})"));
        QCOMPARE(bodies[1].at("group_id").as_int64(), 546);
        QCOMPARE(bodies[1].at("favourite_order").as_int64(), 2);
        QCOMPARE(bodies[2].at("favourite_order").as_int64(), 3);
        // The same group again, now taken off. Its order is 4 because three favourites were still
        // there when the call was made.
        QCOMPARE(boost::json::serialize(bodies[3]),
                 std::string(R"({"group_id":573,"is_favourite":false,"favourite_order":4})"));
        for (const auto &request : env.ops.server.requestsTo(QStringLiteral("/reservation-view-tab-group")))
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer token-user-1"));
    }

    void failedUpdateKeepsTheLocalFavourite()
    {
        DrawerEnv env;
        storeTwoModules(env);
        // Has to come after the DrawerEnv is built, since its constructor clears the server's
        // overrides, and before makeFavourite() sends the update.
        env.ops.server.setReply("POST", QStringLiteral("/reservation-view-tab-group"),
                                ops::Reply::json(R"({"status":false,"message":"Unauthorised"})", 401));
        env.drawer().makeFavourite(0, 0);
        QTRY_COMPARE(env.updates().size(), 1);
        // The server having the request is not enough. The checks below concern what the
        // application does with the 401, so the answer has to be in first.
        QVERIFY(testsupport::waitForAnswers(env.ops.server, QStringLiteral("/reservation-view-tab-group"),
                                            env.app->binding().client().get()));
        // The star was stored before the server was asked, and the refusal does not take it back.
        QCOMPARE(env.drawer().favourites().size(), 1u);
        // The update signs nobody out.
        QVERIFY(env.prefs->get(pref_keys::login));
    }

    void navigationLeavesOneSelectedRowPerLevel()
    {
        DrawerEnv env;
        storeTwoModules(env);
        // Earlier choices, two containers among them.
        for (const auto &row : env.modules().getIterable())
            if (row->id == 1)
                env.modules().selectModule(row);
        for (const auto &row : env.containers().getIterable())
            env.containers().selectModule(row);
        for (const auto &row : env.groups().getIterable())
            if (row->groupId == 543)
                env.groups().selectModule(row);
        // Held across the navigation so that the controller found afterwards can be told from this
        // one.
        auto before = core::Registry::findShared<AnnualPowerUsageController>();

        env.drawer().navigation(12, 140, 546, QStringLiteral("Container 140 / Annual Power Usage"), kTitles);
        // At each level the earlier choice has to give way: module 1 to 12, group 543 to 546, and
        // the containers to 140 alone.
        QCOMPARE(env.selected(env.modules()), QList<int>{12});
        QCOMPARE(env.selected(env.containers()), QList<int>{140});
        QCOMPARE(env.selected(env.groups()), QList<int>{546});

        QVERIFY(qobject_cast<AnnualPowerUsagePage *>(env.current()));
        QCOMPARE(env.navigator().depth(), 1);
        // Opening the page replaces its controller, so the page does not start from what an
        // earlier visit left.
        QVERIFY(core::Registry::findShared<AnnualPowerUsageController>() != before);

        QTRY_COMPARE(env.updates().size(), 1);
        // The update for a selection names is_selected in the place of is_favourite, and its
        // favourite_order is 0.
        QCOMPARE(boost::json::serialize(env.updates().first()),
                 std::string(R"({"group_id":546,"is_selected":true,"favourite_order":0})"));
    }

    void listGroupsAreTitledWithTheirKind()
    {
        DrawerEnv env;
        storeTwoModules(env);
        env.drawer().navigation(1, 142, 543, QStringLiteral("Container 142 / Dashboards"), kTitles);
        auto *page = qobject_cast<OnDemandUserNotificationListPage *>(env.current());
        QVERIFY(page);
        // The title comes from kTitles by the kind of the list, not from the group's own
        // "Dashboards" or the path passed in.
        QCOMPARE(page->title(), QStringLiteral("Dashboard"));
        QCOMPARE(page->typeId(), 1);
    }

    // A user-report group opens its module's reports, as the modules page does (not the
    // "No Privileges" placeholder); a group without a page of its own opens the
    // placeholder titled with its path.
    void favouriteOpensItsReportsOrItsPathTitle()
    {
        DrawerEnv env;
        storeTwoModules(env);
        MyDrawerController &drawer = env.drawer();
        // "Scheduled" sorts last of the four; the check below stops the test early if the stored
        // groups ever change.
        const auto scheduled = drawer.groups().back();
        QCOMPARE(scheduled->groupId, 553);
        // Only the group row is given here. Its module and container are taken from the ids the
        // row carries, which is why the reports are those of module 1.
        drawer.navigationSelected(*scheduled, kTitles);
        auto *reports = qobject_cast<UserReportNotificationView *>(env.current());
        QVERIFY(reports);
        QCOMPARE(reports->moduleId(), 1);
        QCOMPARE(reports->kind(), FrequencySpecialType::scheduled);
        QCOMPARE(env.selected(env.groups()), QList<int>{553});

        // This group is never stored, only handed over; its container 145 is stored, and that is
        // enough to make the path.
        const auto archive = drawertest::group(600, 145, 1, QStringLiteral("Archive"));
        drawer.navigationSelected(*archive, kTitles);
        auto *page = qobject_cast<UnderDevelopment *>(env.current());
        QVERIFY(page);
        QCOMPARE(page->title(), QStringLiteral("Container 145 / Archive"));
    }

    void reportGroupsOpenTheirModulesReports_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("container");
        QTest::addColumn<int>("group");
        QTest::addColumn<FrequencySpecialType>("kind");
        QTest::newRow("Dashboards on demand") << 1 << 145 << 552 << FrequencySpecialType::onDemand;
        QTest::newRow("Dashboards scheduled") << 1 << 145 << 553 << FrequencySpecialType::scheduled;
        // Module 18 and container 146 are not stored by storeTwoModules(), nor is container 147
        // used further down. navigation() is given its ids and path directly and opens the reports
        // without them.
        QTest::newRow("Advanced on demand") << 18 << 146 << 554 << FrequencySpecialType::onDemand;
        QTest::newRow("Advanced scheduled") << 18 << 146 << 555 << FrequencySpecialType::scheduled;
        QTest::newRow("Location on demand") << 12 << 147 << 556 << FrequencySpecialType::onDemand;
        QTest::newRow("Location scheduled") << 12 << 147 << 557 << FrequencySpecialType::scheduled;
    }
    void reportGroupsOpenTheirModulesReports()
    {
        QFETCH(int, module);
        QFETCH(int, container);
        QFETCH(int, group);
        QFETCH(FrequencySpecialType, kind);
        DrawerEnv env;
        storeTwoModules(env);
        // The pairs run on demand, then scheduled: 552 and 553, 554 and 555, 556 and 557. The
        // group sets the kind, and the module passed in is the one the page has to report on.
        env.drawer().navigation(module, container, group, QStringLiteral("Reports / Kind"), kTitles);
        auto *reports = qobject_cast<UserReportNotificationView *>(env.current());
        QVERIFY(reports);
        QCOMPARE(reports->moduleId(), module);
        QCOMPARE(reports->kind(), kind);
    }

    void favouriteWithoutItsContainerOpensNothing()
    {
        DrawerEnv env;
        storeTwoModules(env);
        QWidget *before = env.current();
        auto orphan = drawertest::group(700, 999, 1, QStringLiteral("Orphan"));
        // Container 999 is not stored, so there is no path to open. The call has to stop before it
        // changes anything: the page stays and no group becomes selected.
        env.drawer().navigationSelected(*orphan, kTitles);
        QCOMPARE(env.current(), before);
        QVERIFY(env.selected(env.groups()).isEmpty());
    }

    void customerSiteOpensOnlyHttpAddresses_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("opened");
        QTest::newRow("https") << QStringLiteral("https://harbourview.example/about")
                               << QStringLiteral("https://harbourview.example/about");
        QTest::newRow("http") << QStringLiteral("http://harbourview.example")
                              << QStringLiteral("http://harbourview.example");
        // Blanks at either end are cut off before the address is judged, and the opened address is
        // the trimmed one.
        QTest::newRow("blanks around") << QStringLiteral("  https://harbourview.example  ")
                                       << QStringLiteral("https://harbourview.example");
        QTest::newRow("ftp") << QStringLiteral("ftp://harbourview.example") << QStringLiteral("");
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << QStringLiteral("");
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << QStringLiteral("");
        QTest::newRow("relative") << QStringLiteral("harbourview.example") << QStringLiteral("");
        // The scheme alone would pass; it is the lack of a host that has it refused.
        QTest::newRow("no host") << QStringLiteral("https://") << QStringLiteral("");
        QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("");
    }
    void customerSiteOpensOnlyHttpAddresses()
    {
        QFETCH(QString, site);
        QFETCH(QString, opened);
        DrawerEnv env;
        env.prefs->set(pref_keys::clientSite, site);
        QCOMPARE(env.drawer().openCustomerSite(), !opened.isEmpty());
        // The fake records what it was asked to open, so the list shows that a refused site was
        // never passed on and that an accepted one was passed on once.
        QCOMPARE(env.fakes.urls->opened, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opened)});
    }

    void unviewedCountIsTheUsersUnopenedMessages()
    {
        DrawerEnv env;
        // Of these three only "a" counts: "b" has been viewed and "c" belongs to user 2.
        env.storeMessage(QStringLiteral("a"), 1, false);
        env.storeMessage(QStringLiteral("b"), 1, true);
        env.storeMessage(QStringLiteral("c"), 2, false);
        MyDrawerController &drawer = env.drawer();
        QCOMPARE(drawer.unViewedCount(), 1);
        env.storeMessage(QStringLiteral("d"), 1, false);
        // Set up after the first count and after "d" is stored, so the one signal it sees is that
        // of the recount.
        QSignalSpy changed(&drawer, &MyDrawerController::unViewedCountChanged);
        drawer.setUnViewedCount();
        QCOMPARE(drawer.unViewedCount(), 2);
        QCOMPARE(changed.size(), 1);
    }

    void logoAddressComesFromThePreferences()
    {
        DrawerEnv env;
        env.prefs->set(pref_keys::logoUrl, QStringLiteral("https://harbourview.example/logo.png"));
        QCOMPARE(env.drawer().logoUrl(), QStringLiteral("https://harbourview.example/logo.png"));
    }

    void signOutDeletesItAndTheNextSignInFindsAFreshOne()
    {
        DrawerEnv env;
        // A QPointer turns null when its object is deleted, so the test can watch the controller
        // go without keeping it alive.
        QPointer<MyDrawerController> first = &env.drawer();
        first->makeModuleHide(0);
        QCoro::waitFor(first->makeLogout(false));
        // The controller has left the registry by the time the sign-out ends, before the object
        // itself is deleted.
        QVERIFY(!core::Registry::isPrepared<MyDrawerController>());
        // Stands in for a sign-in: only the flag is set, no request is made.
        env.prefs->set(pref_keys::login, true);
        QVERIFY(first); // deleted later: still here to be told apart
        MyDrawerController &fresh = env.drawer();
        QVERIFY(&fresh != first.data());
        QVERIFY(core::Registry::isPrepared<MyDrawerController>());
        // Waiting here runs the event loop, which is what carries out the pending deletion.
        QTRY_VERIFY(!first);
        // Asked again once the old controller is gone: its late deletion must not take the fresh
        // one out of the registry.
        QCOMPARE(&env.drawer(), &fresh);
    }
};

// The tests open real pages, which are widgets, so a full widget application is needed here.
QTEST_MAIN(TestDrawerController)
#include "test_drawer_controller.moc"
