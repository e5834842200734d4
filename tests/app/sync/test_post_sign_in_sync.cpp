// The synchronisation after sign-in against the local operations server:
// which rows it stores, the skipped steps, the pruning of what the server no
// longer grants, the stop after a refused session, and the end on the root.

#include "app/sync/sync_env.h"

#include "app/ui/pages/home_modules/modules_page.h"
#include "app/ui/pages/userauth/login_page.h"
#include "app/ui/pages/userauth/sync_failure_page.h"
#include "app/ui/view/welcome/welcome_page.h"

#include "app/ui/theme/my_theme.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <QTest>

using synctest::SyncEnv;

namespace {

// The expected order of the menu steps. Whole lists are compared, so a repeated, missing or
// swapped request fails too.
const QStringList kMenuRequests{"/user-login", "/user-module-privilege", "/home-modules",
                                "/reservation-view-tab-group", "/reservation-view-tab-container"};
// The log of a run on a desktop where no dashboard has anything newer: no token entry and no
// reload.
const QStringList kNeighbours{"alerts", "sync 1 after 0", "sync 2 after 0"};

// The groups are JSON text inside a JSON string, so their quotes must be escaped: ["546"] is
// written as [\"546\"]. Without that the whole answer would be unreadable instead of one value in
// it. The row's own id is 100 plus the module, so 112 for module 12.
QByteArray privilegeRow(int userId, int moduleId, const char *groups)
{
    return QStringLiteral(R"({"user_module_privilege":%1,"user_id":%2,"module_id":%3,"app_privileges":"%4"})")
        .arg(100 + moduleId)
        .arg(userId)
        .arg(moduleId)
        .arg(QString::fromLatin1(groups).replace(QLatin1Char('"'), QStringLiteral("\\\"")))
        .toUtf8();
}

// One arg() call fills both places of %1: id 12 gives the name "Module 12".
QByteArray moduleRow(int id, int userId = 1)
{
    return QStringLiteral(R"({"id":%1,"name":"Module %1","user_id":%2,"mobile_access":1})")
        .arg(id)
        .arg(userId)
        .toUtf8();
}

// The numbers of the placeholders, not their order in the text, decide what goes where: %3 comes
// first but takes the last argument. The module is 12 for every group built here, whichever
// container it names; show 0 makes the group hidden.
QByteArray groupRow(int groupId, int containerId, int show = 1)
{
    return QStringLiteral(
               R"({"show":%3,"order":1,"title":"Group %1","group_id":%1,"module_id":12,"web_access":1,)"
               R"("container_id":%2,"mobile_access":1,"tablet_access":1,"user_id":1})")
        .arg(groupId)
        .arg(containerId)
        .arg(show)
        .toUtf8();
}

// Carries no group id: a container is tied to a group only by the container_id in the group's row.
QByteArray containerRow(int containerId, int show = 1)
{
    return QStringLiteral(R"({"show":%2,"order":1,"title":"Container %1","module_id":12,"web_access":1,)"
                          R"("container_id":%1,"mobile_access":1,"tablet_access":1,"user_id":1})")
        .arg(containerId)
        .arg(show)
        .toUtf8();
}

// Joins finished rows into a JSON array; no rows give "[]", which is a valid empty answer.
QByteArray list(std::initializer_list<QByteArray> rows)
{
    QByteArrayList all(rows);
    return '[' + all.join(',') + ']';
}

// Null when the current widget is not the Navigation, as with the failure page or the sign-in
// page, so a plain check of it tells a successful end from those.
Navigation *root(SyncEnv &env)
{
    return qobject_cast<Navigation *>(env.current());
}

} // namespace

// The tests that synchronise build their own SyncEnv, so neither rows nor changed answers are
// meant to carry over. Most of them compare four results: the requests made, the rows stored, the
// log of the neighbouring features and the page shown at the end.
class TestPostSignInSync : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // The name carries spaces around it and capitals within, so it matches the server's user only
    // if both are ignored.
    void storesTheMenuOfTheUserMatchedIgnoringCase()
    {
        SyncEnv env;
        env.controller().setUserName(QStringLiteral("  OPERATOR@harbourview.Example "));
        env.runSync();

        QCOMPARE(env.endpoints(), kMenuRequests);
        // Each request must carry the token that SyncEnv stored before the start.
        for (const auto &request : env.ops.server.requests())
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer token-user-1"));
        QCOMPARE(env.storedKeys(env.privileges()), (QList<int>{1, 9, 12, 15, 17, 18}));
        QCOMPARE(env.storedKeys(env.modules()), (QList<int>{1, 9, 12, 15, 17, 18}));
        // Only one known group and one known container are looked for, so other rows in the
        // server's fixture do not matter here.
        QVERIFY(env.storedKeys(env.groups()).contains(546));
        QVERIFY(env.storedKeys(env.containers()).contains(140));
        QCOMPARE(*env.log, kNeighbours);
        QVERIFY(!env.controller().isBusy());
        QVERIFY(root(env));
        QVERIFY(qobject_cast<ModulesPage *>(root(env)->page()));
    }

    // The list was read but names nobody of that name. That is not a failure: the menu requests
    // are left out, the alerts and dashboards still run, and the end is the welcome page inside
    // the Navigation.
    void anUnknownUserStoresNothing()
    {
        SyncEnv env;
        env.controller().setUserName(QStringLiteral("someone@harbourview.example"));
        env.runSync();
        QCOMPARE(env.endpoints(), QStringList{"/user-login"});
        QVERIFY(env.storedKeys(env.modules()).isEmpty());
        QCOMPARE(*env.log, kNeighbours);
        QVERIFY(qobject_cast<WelcomePage *>(root(env)->page()));
        QVERIFY(!env.controller().isBusy());
    }

    // Module 9, group 144 and container 44 are all offered by the server, but the privilege for
    // them belongs to user 2. Only the chain from user 1's row may be stored: module 12, group
    // 546, container 140.
    void anotherUsersPrivilegesAreIgnored()
    {
        SyncEnv env;
        env.answer("/user-module-privilege",
                   list({privilegeRow(2, 9, R"(["144"])"), privilegeRow(1, 12, R"(["546"])")}));
        env.answer("/home-modules", list({moduleRow(9), moduleRow(12)}));
        env.answer("/reservation-view-tab-group", list({groupRow(144, 44), groupRow(546, 140)}));
        env.answer("/reservation-view-tab-container", list({containerRow(44), containerRow(140)}));
        env.runSync();
        QCOMPARE(env.storedKeys(env.privileges()), QList<int>{12});
        QCOMPARE(env.storedKeys(env.modules()), QList<int>{12});
        QCOMPARE(env.storedKeys(env.groups()), QList<int>{546});
        QCOMPARE(env.storedKeys(env.containers()), QList<int>{140});
    }

    // Follows the ids from step to step: the granted groups decide which group rows are kept, and
    // the kept groups decide which containers are.
    void groupsAndContainersAreFiltered()
    {
        SyncEnv env;
        env.answer("/user-module-privilege", list({privilegeRow(1, 12, R"(["546","573","534"])")}));
        env.answer("/home-modules", list({moduleRow(12), moduleRow(0)}));
        // 573 is hidden, so its container 141 is not stored; 534 names 140 as 546 does;
        // group 999 is not granted; container 0 passes because every id list starts with 0.
        env.answer("/reservation-view-tab-group",
                   list({groupRow(546, 140), groupRow(573, 141, 0), groupRow(534, 140), groupRow(999, 142)}));
        env.answer("/reservation-view-tab-container",
                   list({containerRow(140), containerRow(141), containerRow(142), containerRow(0),
                         containerRow(147, 0)}));
        env.runSync();
        QCOMPARE(env.storedKeys(env.modules()), (QList<int>{0, 12}));
        QCOMPARE(env.storedKeys(env.groups()), (QList<int>{534, 546}));
        // Container 140 is named by two kept groups and is stored once. 142 is named only by the
        // group that was not granted, and 147 is itself hidden.
        QCOMPARE(env.storedKeys(env.containers()), (QList<int>{0, 140}));
    }

    // A failed user list skips the menu, runs the rest, and ends on the
    // failure page rather than on the welcome page.
    // A long explanation is shown whole, top to bottom, scrolling when the
    // window is too small for it; the buttons stay below it.
    void aLongExplanationIsNotCut_data()
    {
        // The sentence counts differ from row to row because they also name the screenshots; equal
        // counts would give two rows the same name.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("sentences");
        QTest::newRow("short, small window") << QSize(420, 500) << 1;
        QTest::newRow("long, large window") << QSize(1024, 720) << 12;
        QTest::newRow("long, small window") << QSize(420, 500) << 40;
    }
    void aLongExplanationIsNotCut()
    {
        QFETCH(QSize, size);
        QFETCH(int, sentences);
        QStringList parts;
        for (int i = 0; i < sentences; ++i)
            parts << QStringLiteral("Sentence %1 of the explanation that the server sent back.").arg(i + 1);
        // The page is built on its own: its layout needs neither a server nor a session.
        SyncFailurePage page(parts.join(QLatin1Char(' ')));
        page.resize(size);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *message = page.findChild<QLabel *>(QStringLiteral("syncFailureMessage"));
        QVERIFY(message);
        // Lets layout work still waiting in the event queue finish, so that the heights measured
        // below are the final ones.
        QCoreApplication::processEvents();
        // The label has the height its text needs at its width: nothing is cut.
        QVERIFY2(message->height() >= message->heightForWidth(message->width()),
                 qPrintable(QStringLiteral("%1 px of %2")
                                .arg(message->height())
                                .arg(message->heightForWidth(message->width()))));
        const QWidget *content = page.findChild<QWidget *>(QStringLiteral("syncFailureContent"));
        QVERIFY(content);
        // Positions are taken relative to the content, not the window, so they hold even when the
        // page has to scroll.
        QVERIFY(message->mapTo(content, QPoint(0, 0)).y() >= 0);
        // For whole pixels, "greater than the bottom minus one" means at or below the bottom: with
        // the message ending at 300, a button at 300 passes and one at 299 fails.
        QVERIFY(page.retryButton()->mapTo(content, QPoint(0, 0)).y() >
                message->mapTo(content, QPoint(0, message->height())).y() - 1);
        testsupport::shoot(&page, QStringLiteral("sync_failure_long_%1").arg(sentences));
    }

    // A 500 ends the menu steps, since without the user list nobody can be matched, but the alerts
    // and dashboards still run.
    void aFailedUserListSkipsTheMenuOnly()
    {
        SyncEnv env;
        env.answer("/user-login", R"({"status":false,"message":"down"})", 500);
        env.runSync();
        QCOMPARE(env.endpoints(), QStringList{"/user-login"});
        QCOMPARE(*env.log, kNeighbours);
        auto *failed = qobject_cast<SyncFailurePage *>(env.current());
        QVERIFY(failed);
        // The text is the client's own for this status; the "down" in the answer's body is not
        // shown.
        QCOMPARE(failed->message(), QStringLiteral("Internal server error"));
        QVERIFY(failed->retryButton()->isVisible());
        QVERIFY(failed->logoutButton()->isVisible());
        QVERIFY(!env.controller().isBusy());
        auto *title = failed->findChild<QLabel *>(QStringLiteral("syncFailureTitle"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("Failed!"));
        QCOMPARE(failed->retryButton()->text(), QStringLiteral("Sync with server"));
        QCOMPARE(failed->logoutButton()->text(), QStringLiteral("Logout"));
        testsupport::shoot(env.app->window(), QStringLiteral("sync_failure_dark"));
        core::Locator::get<MyTheme>().switchTheme(false);
        testsupport::shoot(env.app->window(), QStringLiteral("sync_failure_light"));
        // The page on screen reads the new language at once.
        env.navigator().switchLanguage(QStringLiteral("Arabic"));
        // The same page object is read after the switch, so its texts must change in place rather
        // than through a new page.
        QCOMPARE(failed->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(title->text(), QStringLiteral("فشل!"));
        QCOMPARE(failed->retryButton()->text(), QStringLiteral("المزامنة مع الخادم"));
        QCOMPARE(failed->logoutButton()->text(), QStringLiteral("تسجيل الخروج"));
        // The client's own failure text reads in the new language too.
        QCOMPARE(failed->message(), lookupAppLocalizations(QLocale(QLocale::Arabic))->internalServerError());
        testsupport::shoot(env.app->window(), QStringLiteral("sync_failure_arabic"));
    }

    // Hostile answers where lists belong: each is a failed synchronisation.
    void unreadableMenuAnswersShowTheFailure_data()
    {
        // These answers arrive with status 200, so the failure has to come from reading the body.
        // They cover valid JSON of the wrong shape, a field of the wrong type, and text that is
        // not JSON at all.
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("object for the user list") << "/user-login" << QByteArray(R"({"data":{"id":1}})");
        QTest::newRow("module id as text")
            << "/home-modules" << QByteArray(R"([{"id":"12","name":"Energy","user_id":1}])");
        QTest::newRow("HTML for the privileges") << "/user-module-privilege" << QByteArray("<h1>Oops</h1>");
    }
    void unreadableMenuAnswersShowTheFailure()
    {
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, body);
        SyncEnv env;
        env.ops.server.setReply("GET", endpoint, ops::Reply::json(body));
        env.runSync();
        auto *failed = qobject_cast<SyncFailurePage *>(env.current());
        QVERIFY(failed);
        // Not the text of a 500: the user is told that an answer came but made no sense.
        QCOMPARE(failed->message(), QStringLiteral("The server's answer could not be read."));
        QVERIFY(!env.controller().isBusy());
    }

    // The retry goes through the button on the page, not through runSync().
    void retryRunsTheSynchronisationAgain()
    {
        SyncEnv env;
        env.answer("/user-login", R"({"status":false})", 500);
        env.runSync();
        auto *failed = qobject_cast<SyncFailurePage *>(env.current());
        QVERIFY(failed);
        // Brings back the server's own answers, so the second run can succeed; the requests
        // recorded so far stay and are counted below.
        env.ops.server.clearOverrides();
        QTest::mouseClick(failed->retryButton(), Qt::LeftButton);
        // The click returns before the synchronisation has finished, so the root is waited for.
        QTRY_VERIFY(root(env));
        QVERIFY(!env.controller().isBusy());
        // One request from the failed run and one from the retry.
        QCOMPARE(env.ops.server.requestsTo(QStringLiteral("/user-login")).size(), 2);
    }

    // Leaving must do both halves: tell the server once, and remove the stored login on this side.
    void logoutLeavesTheFailure()
    {
        SyncEnv env;
        env.answer("/user-login", R"({"status":false})", 500);
        env.runSync();
        auto *failed = qobject_cast<SyncFailurePage *>(env.current());
        QVERIFY(failed);
        QTest::mouseClick(failed->logoutButton(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<LoginPage *>(env.current()));
        QCOMPARE(env.ops.server.requestsTo(QStringLiteral("/logout")).size(), 1);
        QVERIFY(!env.prefs->containsKey(QStringLiteral("login")));
    }

    // The second row's group is "x", which is not a number. The step stops there, so the good row
    // for module 15 after it is not read either.
    void aBadPrivilegeRowEndsItsStepOnly()
    {
        SyncEnv env;
        env.answer("/user-module-privilege",
                   list({privilegeRow(1, 9, R"(["144"])"), privilegeRow(1, 12, R"(["x"])"),
                         privilegeRow(1, 15, R"(["589"])")}));
        env.runSync();
        // Rows before the bad one stay stored; the later steps run with the ids collected so far.
        QCOMPARE(env.storedKeys(env.privileges()), QList<int>{9});
        // Module 12 was already collected when its groups turned out unreadable, so it is stored
        // although its privilege is not. Module 15 is missing because its row was never reached.
        QCOMPARE(env.storedKeys(env.modules()), (QList<int>{9, 12}));
        // Group 144 comes from the one privilege row that was read whole.
        QCOMPARE(env.storedKeys(env.groups()), QList<int>{144});
        QCOMPARE(env.endpoints(), kMenuRequests);
    }

    // Seeds a privilege, a module, a group and a container that the server's answers do not
    // contain; after a full run they must be gone.
    void rowsNoLongerGrantedAreRemovedAfterASuccessfulFetch()
    {
        SyncEnv env;
        env.privileges().putData(apptest::privilege(5));
        env.modules().putData(apptest::module(5, QStringLiteral("Old")));
        env.groups().putData(apptest::group(777, 70));
        env.containers().putData(apptest::container(70, 5));
        // Another user's rows are not this sign-in's to remove.
        env.modules().putData(apptest::module(6, QStringLiteral("Theirs"), 2));
        env.runSync();
        QVERIFY(!env.storedKeys(env.privileges()).contains(5));
        QVERIFY(!env.storedKeys(env.modules()).contains(5));
        QVERIFY(!env.storedKeys(env.groups()).contains(777));
        QVERIFY(!env.storedKeys(env.containers()).contains(70));
        // The boxes list rows of the user in the preferences, so user 2 has to be set to see that
        // module 6 survived.
        env.prefs->set(pref_keys::userId, 2);
        QCOMPARE(env.storedKeys(env.modules()), QList<int>{6});
    }

    // Each row fails one fetch and says which of the seeded rows must survive it.
    void aFailedFetchRemovesNothing_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("moduleKept");
        QTest::addColumn<bool>("groupKept");
        // Without the privileges nothing is known to be withdrawn.
        QTest::newRow("privileges") << QStringLiteral("/user-module-privilege") << true << true;
        // The modules stay untouched, but the groups were fetched, so the old group 777 is
        // removed.
        QTest::newRow("modules") << QStringLiteral("/home-modules") << true << false;
        // The modules were fetched, so the old module 5 goes. The containers stay along with the
        // groups, even though their own answer is a good one.
        QTest::newRow("groups") << QStringLiteral("/reservation-view-tab-group") << false << true;
    }
    void aFailedFetchRemovesNothing()
    {
        QFETCH(QString, failing);
        QFETCH(bool, moduleKept);
        QFETCH(bool, groupKept);
        SyncEnv env;
        env.modules().putData(apptest::module(5, QStringLiteral("Old")));
        env.groups().putData(apptest::group(777, 70));
        env.containers().putData(apptest::container(70, 5));
        env.answer(failing, R"({"status":false})", 500);
        env.runSync();
        QCOMPARE(env.storedKeys(env.modules()).contains(5), moduleKept);
        QCOMPARE(env.storedKeys(env.groups()).contains(777), groupKept);
        // Container 70 shares the group's flag: which containers are still wanted is known only
        // from the groups.
        QCOMPARE(env.storedKeys(env.containers()).contains(70), groupKept);
        QVERIFY(!env.controller().isBusy());
        // The menu is not known to be complete: the failure, not the root page.
        QVERIFY(qobject_cast<SyncFailurePage *>(env.current()));
    }

    // Unlike a 500, a 401 ends everything: no further menu request is made and the alerts and
    // dashboards do not run, which the empty log shows. The stored login is dropped and the
    // sign-in page says that the user was logged out.
    void aRefusedSessionStopsTheSequence()
    {
        SyncEnv env;
        env.answer("/user-module-privilege", R"({"message":"Unauthenticated."})", 401);
        env.runSync();
        QCOMPARE(env.endpoints(), (QStringList{"/user-login", "/user-module-privilege"}));
        QVERIFY(env.log->isEmpty());
        QVERIFY(!env.prefs->containsKey(QStringLiteral("login")));
        auto *login = qobject_cast<LoginPage *>(env.current());
        QVERIFY(login);
        QVERIFY(login->isLoggedOut());
        QVERIFY(!env.controller().isBusy());
    }

    // Both kinds are asked first, and the reload follows for kind 2 alone. It is a reload from the
    // server, not from the box.
    void dashboardsReloadOnlyWhenTheServerHasNewer()
    {
        SyncEnv env;
        env.dashboards->syncTypes = {2};
        env.runSync();
        QCOMPARE(*env.log, (QStringList{"alerts", "sync 1 after 0", "sync 2 after 0", "reload 2 server"}));
    }

    void pushTokenOnlyOnMobile_data()
    {
        QTest::addColumn<bool>("mobile");
        QTest::newRow("desktop") << false;
        QTest::newRow("mobile") << true;
    }
    // On a desktop neither the permission nor the token may be asked for, and none is stored.
    void pushTokenOnlyOnMobile()
    {
        QFETCH(bool, mobile);
        SyncEnv env;
        platform::forceMobile(mobile);
        // Drops calls recorded while the environment started, so that only those of the
        // synchronisation are compared.
        env.fakes.push->calls.clear();
        env.runSync();
        if (mobile) {
            QCOMPARE(env.fakes.push->calls, (QStringList{"requestPermission", "token"}));
            QVERIFY(env.log->contains(QStringLiteral("token fake-push-token")));
            // Index 1 places the token right after the alerts and before the dashboards.
            QCOMPARE(env.log->indexOf(QStringLiteral("token fake-push-token")), 1);
            QCOMPARE(env.prefs->get(pref_keys::fcmToken), QStringLiteral("fake-push-token"));
        } else {
            QVERIFY(env.fakes.push->calls.isEmpty());
            QCOMPARE(*env.log, kNeighbours);
            QVERIFY(!env.prefs->containsKey(QStringLiteral("fcm_token")));
        }
    }
};

// The generated moc code is included below because the Q_OBJECT class is defined in this source
// file, not in a header.
QTEST_MAIN(TestPostSignInSync)
#include "test_post_sign_in_sync.moc"
