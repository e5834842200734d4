/*
 * Answers the sign-in and menu requests for two users and drives the application through its
 * sign-in page. The "/login" handler picks the user by the name in the body and puts the user's
 * number in the token; the menu handlers read it back from the Authorization header, so no
 * variable here remembers who is signed in. A test calls serveMenus() before the sign-in, then
 * startOnServer() and signIn(); restart() begins again with the preferences and secrets kept.
 * Without serveMenus() the sign-in runs against the server's own answers.
 */
#pragma once

// Two users of the local operations server signing in through the sign-in
// page: the sign-in answer and the menu of each user (user 1 has modules 1
// and 12, user 2 module 9), told apart by the bearer token.

#include "app/root/app_env.h"

#include "app/controller/userauth/login_controller.h"
#include "app/data/shared/preference_keys.h"
#include "app/ui/pages/home_modules/modules_page.h"
#include "app/ui/pages/userauth/login_page.h"
#include "app/ui/view/userauth/login_view.h"
#include "support/ops_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <boost/json.hpp>

namespace menuserver {

using apptest::AppEnv;

// The page on screen if it is a Page, otherwise null, so tests can poll it while the application
// moves between pages.
template <class Page> Page *shown(AppEnv &env)
{
    QWidget *current = env.current();
    // After a sign-in the current widget can be the Navigation, which holds the real page; without
    // this step a ModulesPage inside it would not be found.
    if (auto *root = qobject_cast<Navigation *>(current))
        current = root->page();
    return qobject_cast<Page *>(current);
}

// "/login" without a second factor, for the user named in the body.
inline std::optional<ops::Reply> signInAnswer(const testsupport::OpsFixture &ops,
                                              const ops::RecordedRequest &request)
{
    const auto body = boost::json::parse(request.body.toStdString()).as_object();
    const std::string name(body.at("username").as_string());
    // The server's own fixture is the base, so fields not overwritten below keep their usual
    // values.
    boost::json::object answer =
        boost::json::parse(ops.server.fixture(QStringLiteral("/login"), "POST").toStdString()).as_object();
    // Any other name, a misspelt one too, signs in as user 1.
    const int user = name == "engineer@harbourview.example" ? 2 : 1;
    answer["is_two_factor_auth"] = false;
    answer["user_id"] = user;
    answer["user_login_id"] = 100 + user;
    // userOf() compares with this exact text: user 2 gets "token-user-2", which comes back as
    // "Bearer token-user-2".
    answer["access_token"] = "token-user-" + std::to_string(user);
    return ops::Reply::json(QByteArray::fromStdString(boost::json::serialize(answer)));
}

// A missing or unknown token counts as user 1, so a request sent without its header is not noticed
// here.
inline int userOf(const ops::RecordedRequest &request)
{
    return request.header("Authorization") == "Bearer token-user-2" ? 2 : 1;
}

// The menu of each user: user 1 has modules 1 and 12, user 2 module 9.
inline QByteArray menuAnswer(const QString &endpoint, int user)
{
    boost::json::array rows;
    if (endpoint == QLatin1String("/user-module-privilege")) {
        // The groups travel as a string that holds JSON text, such as ["543"], not as a nested
        // array.
        const auto privilege = [&](int module, const char *groups) {
            rows.push_back({{"user_module_privilege", module},
                            {"user_id", user},
                            {"module_id", module},
                            {"app_privileges", groups}});
        };
        if (user == 1) {
            privilege(1, "[\"543\"]");
            privilege(12, "[\"546\"]");
        } else {
            privilege(9, "[\"144\"]");
        }
    } else if (endpoint == QLatin1String("/home-modules")) {
        // Both users are offered all three modules under their own user id. Narrowing them to the
        // granted ones is left to the application: user 2 must end with module 9 alone.
        for (int id : {1, 9, 12})
            rows.push_back({{"id", id},
                            {"name", "Module " + std::to_string(id)},
                            {"user_id", user},
                            {"mobile_access", 1}});
    } else {
        // Groups and containers are built from the same triples, so the ids agree: group 546 names
        // container 140, and both belong to module 12. Every other endpoint is answered with
        // containers.
        const bool groups = endpoint == QLatin1String("/reservation-view-tab-group");
        // (group, container, module)
        for (const auto &[group, container, module] :
             {std::tuple{543, 142, 1}, {546, 140, 12}, {144, 44, 9}}) {
            boost::json::object row{{"show", 1},
                                    {"order", 1},
                                    {"module_id", module},
                                    {"web_access", 1},
                                    {"container_id", container},
                                    {"mobile_access", 1},
                                    {"tablet_access", 1},
                                    {"user_id", user}};
            if (groups) {
                row["group_id"] = group;
                row["title"] = "Group " + std::to_string(group);
            } else {
                row["title"] = "Container " + std::to_string(container);
            }
            rows.push_back(std::move(row));
        }
    }
    return QByteArray::fromStdString(boost::json::serialize(rows));
}

inline void serveMenus(testsupport::OpsFixture &ops)
{
    ops.server.setHandler("POST", QStringLiteral("/login"),
                          [&ops](const ops::RecordedRequest &request) { return signInAnswer(ops, request); });
    for (const QString endpoint : {"/user-module-privilege", "/home-modules", "/reservation-view-tab-group",
                                   "/reservation-view-tab-container"}) {
        // The endpoint is captured by value, because the loop variable is gone by the time a
        // request arrives.
        ops.server.setHandler("GET", endpoint, [endpoint](const ops::RecordedRequest &request) {
            return std::optional(ops::Reply::json(menuAnswer(endpoint, userOf(request))));
        });
    }
}

// Starts the application on the local server, set up before (code 12), nobody signed in.
inline App &startOnServer(AppEnv &env, const testsupport::OpsFixture &ops, QSize size = QSize(1024, 720))
{
    // These values are written before startApp(), so the application finds them when it starts.
    env.prefs->set(pref_keys::appVersionLast, QStringLiteral("2.6.0"));
    env.prefs->set(pref_keys::host, true);
    env.prefs->set(pref_keys::hostName, ops.host());
    env.prefs->set(pref_keys::code, 12);
    return env.startApp(size);
}

// A failed check returns from this helper only, not from the test; callers look at
// QTest::currentTestFailed() before they go on.
inline void signIn(AppEnv &env, const QString &name)
{
    auto *page = shown<LoginPage>(env);
    QVERIFY(page);
    page->view()->userField()->setText(name);
    page->view()->passwordField()->setText(QStringLiteral("harbour-demo"));
    QTest::mouseClick(page->view()->loginButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(shown<ModulesPage>(env), 20000);
    // The page can be on screen while the controller is still busy, so both are waited for.
    QTRY_VERIFY(!core::Registry::find<LoginController>().isBusy());
}

// Ends the application and starts it again from the same folder, as the next process would.
inline void restart(AppEnv &env, QSize size)
{
    // The application goes before the registries are emptied, and these are emptied before the new
    // start-up runs, so that nothing from the first run is found by the second.
    env.prefs->sync();
    env.app.reset();
    core::Registry::reset();
    core::Locator::reset();
    navigation::Routes::reset();
    BaseController::clearSessionControllers();
    apptest::RecordingStartUp again(env.prefs, env.secrets);
    // Blocks until the start-up has finished; only then is the window shown.
    QCoro::waitFor(again.run());
    env.showApp(size);
}

} // namespace menuserver
