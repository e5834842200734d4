// The menu tree services and repositories against the local operations
// server: the four list reads, their failures, the group update bodies, and
// the demo tree stored and read back after a restart.

#include "menu_store_fixture.h"

#include "../session_fixture.h"

#include "app/data/repository/home_modules/home_modules_repository.h"
#include "app/data/repository/home_modules/user_module_privilege_repository.h"
#include "app/data/repository/view_tab/tab_repository.h"
#include "app/data/repository/view_tab/view_tab_repository.h"
#include "app/data/service/home_modules/home_module_service.h"
#include "app/data/service/home_modules/user_module_privilege_service.h"
#include "app/data/service/view_tab/tab_service.h"
#include "app/data/service/view_tab/view_tab_service.h"
#include "support/test_case.h"

#include <QTest>

#include <boost/json/serialize.hpp>

using namespace testsession;
using namespace menutest;

namespace {

// Stored in the session by init and expected back in each checked request as the header value
// "Bearer token-1".
const QString kToken = QStringLiteral("token-1");

// The member pointer picks the field to collect, so one helper serves any record type. Row order
// and duplicates are kept, which lets a test compare order as well as content. The row pointers
// must not be null.
template <class T> QList<int> idsOf(const std::vector<std::shared_ptr<T>> &rows, int T::*field)
{
    QList<int> ids;
    for (const auto &row : rows)
        ids.append((*row).*field);
    return ids;
}

} // namespace

// Each test gets its own server, session and client from init, so replies set, requests counted
// and a sign-out in one test cannot reach the next. The repositories sit on services that share
// one client and the session's preferences, and the tests call only the repositories.
class TestMenuRepositories : public testsupport::TestCase {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::OpsFixture> _ops;
    std::unique_ptr<SessionFixture> _session;
    std::shared_ptr<MyApiClient> _client;
    std::shared_ptr<UserModulePrivilegeRepository> _privileges;
    std::shared_ptr<HomeModulesRepository> _modules;
    std::shared_ptr<ViewTabRepository> _viewTabs;
    std::shared_ptr<TabRepository> _tabs;

    // Valid only between init and cleanup, while the server fixture exists.
    ops::OpsServer &server() { return _ops->server; }
    // Reads the stored login flag, which init sets to true, so a false result means that something
    // during the test signed the user out.
    bool signedIn() const { return _session->prefs->get(pref_keys::login); }

    // Runs one list read by its endpoint and gives the number of records.
    Outcome<size_t> readList(const QString &endpoint)
    {
        if (endpoint == QStringLiteral("/user-module-privilege"))
            return count(_privileges->getUserModulePrivilegeList());
        if (endpoint == QStringLiteral("/home-modules"))
            return count(_modules->getHomeModulesList());
        if (endpoint == QStringLiteral("/reservation-view-tab-group"))
            return count(_viewTabs->getReservationViewTabGroupList());
        // Any endpoint not matched above runs the container read, so a new list needs its own
        // branch before this line.
        return count(_viewTabs->getReservationViewTabContainerList());
    }
    // Replaces the list by its length so that reads of four different record types share one
    // result type and one set of checks. The error fields are passed on unchanged.
    template <class T> static Outcome<size_t> count(QCoro::Task<std::vector<std::shared_ptr<T>>> task)
    {
        Outcome<std::vector<std::shared_ptr<T>>> outcome = run(std::move(task));
        Outcome<size_t> result;
        // The count is set only when there is a list, so a failed read stays distinct from a
        // successful read of 0 records.
        if (outcome.value)
            result.value = outcome.value->size();
        result.apiMessage = outcome.apiMessage;
        result.requestError = outcome.requestError;
        result.otherError = outcome.otherError;
        return result;
    }

    // Shared by the data slots of three tests. The row counts must match what the local server
    // sends when no reply has been set; tests that set their own reply leave that column unused.
    // The same four numbers are added up in demoTreeSurvivesARestart.
    void addListRows()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<int>("fixtureRows");
        QTest::newRow("privileges") << "/user-module-privilege" << 6;
        QTest::newRow("modules") << "/home-modules" << 6;
        QTest::newRow("groups") << "/reservation-view-tab-group" << 17;
        QTest::newRow("containers") << "/reservation-view-tab-container" << 10;
    }

private slots:
    void init()
    {
        _ops = std::make_unique<testsupport::OpsFixture>();
        _session = std::make_unique<SessionFixture>();
        _session->pointAt(*_ops);
        _session->setToken(kToken);
        // Starts each test signed in with a user id, so the 401 tests can see both being cleared
        // or left alone.
        _session->prefs->set(pref_keys::login, true);
        _session->prefs->set(pref_keys::userId, 1);
        _client = std::make_shared<MyApiClient>();
        _privileges = std::make_shared<UserModulePrivilegeRepository>(
            std::make_shared<UserModulePrivilegeService>(_client, _session->prefs));
        _modules = std::make_shared<HomeModulesRepository>(
            std::make_shared<HomeModuleService>(_client, _session->prefs));
        _viewTabs =
            std::make_shared<ViewTabRepository>(std::make_shared<ViewTabService>(_client, _session->prefs));
        _tabs = std::make_shared<TabRepository>(std::make_shared<TabService>(_client, _session->prefs));
    }
    // Releases in the reverse direction of init: repositories first, then the client, the session
    // and last the server, so nothing is left using a server that is gone. The base class cleanup
    // has to be called by name because this slot takes its place.
    void cleanup()
    {
        _privileges.reset();
        _modules.reset();
        _viewTabs.reset();
        _tabs.reset();
        _client.reset();
        _session.reset();
        _ops.reset();
        TestCase::cleanup();
    }

    void listReadsSendAnAuthorisedGet_data() { addListRows(); }
    void listReadsSendAnAuthorisedGet()
    {
        QFETCH(QString, endpoint);
        QFETCH(int, fixtureRows);
        const Outcome<size_t> outcome = readList(endpoint);
        // On failure the message shows the other error if there is one, or else the API message,
        // so the log tells why no list came back.
        QVERIFY2(outcome.value, qPrintable(outcome.otherError.value_or(outcome.apiMessage.value_or(""))));
        QCOMPARE(*outcome.value, size_t(fixtureRows));
        const auto requests = server().requestsTo(endpoint);
        // Exactly one request: a repeated or doubled read would fail here even if the list itself
        // were right.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("GET"));
        QVERIFY(requests[0].rawQuery.isEmpty());
        QCOMPARE(requests[0].header("Authorization"), "Bearer " + kToken.toUtf8());
    }

    void recordsKeepTheAnswersOrder()
    {
        server().setReply("GET", "/home-modules",
                          ops::Reply::json(R"([{"id":18,"mobile_access":1},{"id":1},{"id":12,"name":"L"}])"));
        // The ids 18, 1, 12 are in neither rising nor falling order, so sorting by id anywhere on
        // the way would be noticed. The second record has only an id and so also shows the default
        // name.
        const auto outcome = run(_modules->getHomeModulesList());
        QVERIFY(outcome.value);
        QCOMPARE(idsOf(*outcome.value, &HomeModulesListModel::id), (QList<int>{18, 1, 12}));
        QCOMPARE(outcome.value->at(0)->mobileAccess, 1);
        QCOMPARE(outcome.value->at(1)->name, QStringLiteral("Unknown"));
        QCOMPARE(outcome.value->at(2)->name, QStringLiteral("L"));
    }

    void emptyListIsEmpty_data() { addListRows(); }
    void emptyListIsEmpty()
    {
        QFETCH(QString, endpoint);
        // A reply set here takes the place of the server's own rows for this test. An empty list
        // must come back as a value of 0 and not as a failure.
        server().setReply("GET", endpoint, ops::Reply::json("[]"));
        const Outcome<size_t> outcome = readList(endpoint);
        QVERIFY(outcome.value);
        QCOMPARE(*outcome.value, size_t(0));
    }

    // Not turned into a message: the conversion error comes through as it is.
    void answerThatIsNotAListFails_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QByteArray>("body");
        // Two rows for each of the four endpoints: an object where a list belongs, and a list
        // whose element is a number. Neither may be read as an empty or shortened list.
        for (const char *endpoint : {"/user-module-privilege", "/home-modules", "/reservation-view-tab-group",
                                     "/reservation-view-tab-container"}) {
            QTest::addRow("%s error object", endpoint)
                << endpoint << QByteArray(R"({"status":false,"message":"No data"})");
            QTest::addRow("%s element not an object", endpoint) << endpoint << QByteArray("[1]");
        }
        // This row and the next send the same body. It fails as a group because group_id is absent
        // and as a container because title is absent; the other required keys of both types are
        // there.
        QTest::newRow("group missing group_id")
            << "/reservation-view-tab-group"
            << QByteArray(
                   R"([{"show":1,"order":1,"module_id":1,"web_access":1,"container_id":1,"tablet_access":1}])");
        QTest::newRow("container missing title")
            << "/reservation-view-tab-container"
            << QByteArray(
                   R"([{"show":1,"order":1,"module_id":1,"web_access":1,"container_id":1,"tablet_access":1}])");
        // The key module_id is optional in a privilege, so the record fails only for want of
        // user_module_privilege.
        QTest::newRow("privilege missing key")
            << "/user-module-privilege" << QByteArray(R"([{"module_id":1}])");
    }
    void answerThatIsNotAListFails()
    {
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, body);
        server().setReply("GET", endpoint, ops::Reply::json(body));
        const Outcome<size_t> outcome = readList(endpoint);
        // One bad element fails the whole read; no partial list is handed over.
        QVERIFY(!outcome.value);
        QVERIFY(!outcome.apiMessage);
        QVERIFY(outcome.otherError);
        // A body that cannot be converted says nothing about the session, so the user stays signed
        // in.
        QVERIFY(signedIn());
    }

    void unauthorisedListReadSignsOut_data() { addListRows(); }
    void unauthorisedListReadSignsOut()
    {
        QFETCH(QString, endpoint);
        server().setReply("GET", endpoint,
                          ops::Reply::json(R"({"status":false,"message":"Token expired"})", 401));
        const Outcome<size_t> outcome = readList(endpoint);
        // The caller gets a fixed message for a 401 and not the text the server sent, which here
        // is "Token expired".
        QCOMPARE(outcome.apiMessage, std::optional<QString>(QStringLiteral("Unauthorized")));
        QVERIFY(!signedIn());
        // Signing out also removes the stored user id, not just the login flag.
        QVERIFY(!_session->prefs->containsKey(QStringLiteral("user_id")));
    }

    void serverErrorGivesItsMessage()
    {
        server().setReply("GET", "/home-modules", ops::Reply::json(R"({"message":"boom"})", 500));
        const Outcome<size_t> outcome = readList(QStringLiteral("/home-modules"));
        // A 500 likewise gives a fixed message in place of "boom" but, unlike a 401, leaves the
        // user signed in.
        QCOMPARE(outcome.apiMessage, std::optional<QString>(QStringLiteral("Internal server error")));
        QVERIFY(signedIn());
    }

    void updateBodies_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("groupId");
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("value");
        QTest::addColumn<QByteArray>("body");
        // The expected bodies are compared byte for byte, so key order and spacing count. A
        // selection sends is_selected and a favourite sends is_favourite, never both, while
        // favourite_order is sent in each case, here as 0.
        QTest::newRow("selection") << int(TabUpdateType::selected) << 542 << 0 << true
                                   << QByteArray(
                                          R"({"group_id":542,"is_selected":true,"favourite_order":0})");
        QTest::newRow("third favourite")
            << int(TabUpdateType::favorite) << 543 << 3 << true
            << QByteArray(R"({"group_id":543,"is_favourite":true,"favourite_order":3})");
        // Removing a favourite still sends the order it was given, 4, next to the false flag.
        QTest::newRow("favourite removed")
            << int(TabUpdateType::favorite) << 544 << 4 << false
            << QByteArray(R"({"group_id":544,"is_favourite":false,"favourite_order":4})");
    }
    void updateBodies()
    {
        QFETCH(int, type);
        QFETCH(int, groupId);
        QFETCH(int, order);
        QFETCH(bool, value);
        QFETCH(QByteArray, body);
        // The enum travels through the data table as an int and is cast back here.
        const auto outcome = run(_tabs->updateReservationViewTab(TabUpdateType(type), groupId, order, value));
        QVERIFY(outcome.value);
        QVERIFY(outcome.value->status);
        QCOMPARE(outcome.value->message, QStringLiteral("View tab updated successfully"));
        // The update posts to the same path that the group list is read from, so the method check
        // below is what tells the two apart.
        const auto requests = server().requestsTo(QStringLiteral("/reservation-view-tab-group"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("POST"));
        QCOMPARE(requests[0].body, body);
        QCOMPARE(requests[0].header("Authorization"), "Bearer " + kToken.toUtf8());
        // Only the start is compared, which leaves room for parameters such as a charset.
        QVERIFY(requests[0].header("Content-Type").startsWith("application/json"));
    }

    void updateAnswerWithoutMessage()
    {
        server().setReply("POST", "/reservation-view-tab-group", ops::Reply::json("{}"));
        // An empty object is a valid answer, so the call itself succeeds. The caller has to look
        // at status to learn that the update was not confirmed.
        const auto outcome = run(_tabs->updateReservationViewTab(TabUpdateType::selected, 542, 0, true));
        QVERIFY(outcome.value);
        QVERIFY(!outcome.value->status);
        QCOMPARE(outcome.value->message, QStringLiteral("Internal Error!"));
    }

    // The update has no failure handler: the failure reaches the caller as it
    // came and a 401 signs nobody out.
    void failedUpdateReachesTheCaller()
    {
        server().setReply("POST", "/reservation-view-tab-group",
                          ops::Reply::json(R"({"status":false})", 401));
        const auto unauthorised = run(_tabs->updateReservationViewTab(TabUpdateType::favorite, 543, 1, true));
        QVERIFY(unauthorised.requestError);
        // The error keeps the response with its status code, so the caller can decide what to do
        // about a 401. The list reads turn the same code into a message and a sign-out.
        QCOMPARE(unauthorised.requestError->response->statusCode, 401);
        QVERIFY(signedIn());

        // An array with no error status passes as a response and fails only on conversion, so it
        // arrives as another kind of error than the 401 above.
        server().setReply("POST", "/reservation-view-tab-group", ops::Reply::json("[]"));
        const auto notAnObject = run(_tabs->updateReservationViewTab(TabUpdateType::favorite, 543, 1, true));
        QVERIFY(notAnObject.otherError);
    }

    // The demo tree: fetched, stored, the store closed and reopened.
    void demoTreeSurvivesARestart()
    {
        // Declared before the stores so that the directory outlives them and keeps the box files
        // through the restart.
        QTemporaryDir boxes;
        auto stores = std::make_unique<MenuStores>(_session->prefs, boxes.path());
        stores->openAll();

        const auto privileges = run(_privileges->getUserModulePrivilegeList());
        const auto modules = run(_modules->getHomeModulesList());
        const auto groups = run(_viewTabs->getReservationViewTabGroupList());
        const auto containers = run(_viewTabs->getReservationViewTabContainerList());
        QVERIFY(privileges.value && modules.value && groups.value && containers.value);
        QList<int> grantedGroups;
        for (const auto &row : *privileges.value) {
            grantedGroups += row->appPrivilegeGroupIds();
            stores->privileges->putData(row);
        }
        for (const auto &row : *modules.value)
            stores->modules->putData(row);
        for (const auto &row : *groups.value)
            stores->groups->putData(row);
        for (const auto &row : *containers.value)
            stores->containers->putData(row);
        // Every group the fixture sends is granted by a privilege.
        QCOMPARE(grantedGroups.size(), int(groups.value->size()));
        for (const auto &row : *groups.value)
            QVERIFY(grantedGroups.contains(row->groupId));

        // Selection runs down the tree: the third stored module is selected, then its id 12 picks
        // container 140, and that id picks group 534. It happens before the snapshot so that the
        // selected state is part of what must survive.
        stores->modules->selectModule(stores->modules->getIterable().at(2));
        const int container = stores->containers->selectModuleWithId(12);
        const int group = stores->groups->selectModuleWithId(container);
        QCOMPARE(container, 140);
        QCOMPARE(group, 534);

        // Captures the pointer variable by reference, so the same lambda reads the reopened stores
        // after the restart. Each row becomes its JSON text, so a change in any key that toJson
        // writes shows up as a difference.
        const auto snapshot = [&stores] {
            QStringList rows;
            for (const auto &row : stores->privileges->getIterable())
                rows << QString::fromStdString(boost::json::serialize(row->toJson()));
            for (const auto &row : stores->modules->getIterable())
                rows << QString::fromStdString(boost::json::serialize(row->toJson()));
            for (const auto &row : stores->containers->getIterable())
                rows << QString::fromStdString(boost::json::serialize(row->toJson()));
            for (const auto &row : stores->groups->getIterable())
                rows << QString::fromStdString(boost::json::serialize(row->toJson()));
            return rows;
        };
        const QStringList before = snapshot();
        // The sum is 39 rows. It guards the comparison after the restart, which two empty
        // snapshots would also pass.
        QCOMPARE(before.size(), 6 + 6 + 10 + 17);

        // The old stores must close before new ones open on the same path. Assigning directly
        // would build the second set while the first was still open.
        stores.reset();
        stores = std::make_unique<MenuStores>(_session->prefs, boxes.path());
        stores->openAll();
        QCOMPARE(snapshot(), before);
        // No list is fetched again after the reopening, so this and the values below can only come
        // from what was stored on disk or in the preferences.
        QVERIFY(stores->modules->isUserGrantedPrivileges());
        QCOMPARE(stores->modules->getSelectedModule(), 12);
        QCOMPARE(stores->modules->getSelectedModuleName(), QStringLiteral("Location Reporting"));
        QCOMPARE(stores->containers->getSelectedModule(), 140);
        QCOMPARE(stores->groups->getSelectedModule(), 534);
        QCOMPARE(stores->groups->getGroupTitle(534), QStringLiteral("Building Map"));
        // Closes the box files before the temporary directory is deleted.
        stores.reset();
    }
};

QTEST_GUILESS_MAIN(TestMenuRepositories)
#include "test_menu_repositories.moc"
