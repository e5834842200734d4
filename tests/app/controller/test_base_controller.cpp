/*
 * Exercises a controller's sign-out, field checks, shared holders and busy and syncing flags
 * against a local server and a fixture session. init() fills the preferences, stores a token and
 * registers small controllers, so that a test starts signed in; the sign-out tests then try to end
 * that session through makeLogout(), a 401 to a probe request, or signOutRefused(). The effects
 * are read from counters, the registry, the preferences, the secret store and the recorded
 * requests. Static counts outlive a single test, so they are either reset in init() or compared by
 * difference.
 */
#include "app/controller/base_controller.h"
#include "app/controller/userauth/logout_controller.h"
#include "app/data/repository/base_repository.h"
#include "app/data/repository/userauth/logout_repository.h"
#include "app/data/service/base_service.h"
#include "app/data/service/userauth/logout_service.h"
#include "app/navigation/navigator.h"
#include "support/waits.h"

#include "app/data/box/home_modules_list_model_box.h"
#include "app/data/box/operator_report_model_box.h"
#include "app/data/box/user_module_privilege_model_box.h"
#include "app/data/session_fixture.h"
#include "app/data/shared/secure_ledger.h"
#include "app/helpers/get_functions.h"
#include "app/l10n/app_localizations.h"
#include "support/held_secure_store.h"
#include "support/test_case.h"

#include <QSignalSpy>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTest>

#include <boost/json/parse.hpp>

using namespace std::chrono_literals;

namespace {

// Stand-ins for feature controllers of the session.
class FirstSessionController : public BaseController {
public:
    // Static, so the counts survive the deletion of an instance; init() sets them back to zero
    // before a test.
    static inline int built = 0;
    static inline int closed = 0;
    FirstSessionController() { ++built; }
    void onClose() override { ++closed; }
    // Marks one instance: localSignOut() sets it to 5 and expects 0 after the sign-out, which
    // proves a new object and not the old one reused.
    int loaded = 0;
};

// Registered with the permanent flag in init(), so it goes at sign-out only because it is also
// added there with true.
class PermanentSessionController : public BaseController {
public:
    static inline int built = 0;
    PermanentSessionController() { ++built; }
};

// No test looks it up, so its factory never runs; it covers a sign-out that meets a registered
// controller without an instance.
class UnbuiltSessionController : public BaseController {};

// Not added as a session controller, so it outlives a sign-out. That lets the tests start a
// sign-out from it and still read its flags afterwards.
class KeptController : public BaseController {};

// A feature road in small: the service sends the session's bearer header, the
// repository handles a refusal as every repository does.
class ProbeService : public BaseService {
public:
    using BaseService::BaseService;
    QCoro::Task<ApiResponse> probe() { return getData(QStringLiteral("/probe")); }
    // The same request without an Authorization header.
    QCoro::Task<ApiResponse> probeWithoutToken() { return client().get(QStringLiteral("/probe")); }
};

class ProbeRepository : public BaseRepository {
public:
    explicit ProbeRepository(std::shared_ptr<ProbeService> service) : _service(std::move(service)) {}
    // The service's task passes through handled(), which is the step that has to turn a 401 into a
    // sign-out or decide against one.
    QCoro::Task<ApiResponse> probe() { return handled(_service->probe()); }
    QCoro::Task<ApiResponse> probeWithoutToken() { return handled(_service->probeWithoutToken()); }

private:
    std::shared_ptr<ProbeService> _service;
};

// Globals, because a Qt message handler is a plain function pointer and cannot carry an object
// with it.
QStringList gSessionMessages;
QtMessageHandler gPreviousHandler = nullptr;

// Keeps the messages of one category and passes each message on, so the normal test output stays
// complete while a SessionLog lives.
void recordSessionMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // A null category becomes an empty QByteArray here, which simply does not match.
    if (QByteArray(context.category) == "brevalo.session")
        gSessionMessages << message;
    if (gPreviousHandler)
        gPreviousHandler(type, context, message);
}

// Records what the session's sign-out logs while it lives.
struct SessionLog {
    // Empties the list first, so counts cover this object's lifetime only. Just one may live at a
    // time: a second would save recordSessionMessages itself as the previous handler, which would
    // then call itself without end.
    SessionLog()
    {
        gSessionMessages.clear();
        gPreviousHandler = qInstallMessageHandler(recordSessionMessages);
    }
    ~SessionLog() { qInstallMessageHandler(gPreviousHandler); }
};

// Every preference key with a value that is not its absent value.
void fillEveryKey(MySharedPreferences &prefs)
{
    // The stored value must differ from the absent one, or a removed key could not be told from a
    // kept one by its value. A flag is inverted, an integer absent value of 240 is stored as 251,
    // and the text key login_name gets "login_name-value".
    for (const auto &key : pref_keys::all()) {
        switch (key.type) {
        case pref_keys::Type::Flag:
            prefs.setBool(key.name, !key.absent.toBool());
            break;
        case pref_keys::Type::Integer:
            prefs.setInt(key.name, key.absent.toInt() + 11);
            break;
        case pref_keys::Type::Text:
            prefs.setString(key.name, key.name + QStringLiteral("-value"));
            break;
        case pref_keys::Type::None:
            // A key without a type still gets a value, so it too is present before the sign-out
            // and would be noticed if it were removed.
            prefs.setString(key.name, QStringLiteral("stray"));
            break;
        }
    }
}

// The exact set, not a minimum: localSignOut() compares it with the keys that really went, so one
// key too many fails as well as one left behind. The order does not matter.
const QStringList kRemovedAtLogout{"login",       "module_id",       "user_id",      "user_login_id",
                                   "name",        "profile_image",   "title",        "company_detail",
                                   "language_id", "token_expire_at", "user_timezone"};

} // namespace

class BaseControllerTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void init()
    {
        _session = std::make_unique<testsession::SessionFixture>();
        _session->pointAt(_ops);
        _ops.server.clearOverrides();
        _ops.server.clearRequests();
        // Has to come before the next line, which replaces the filled login id with the 77 that
        // userLogout() expects in the request body.
        fillEveryKey(*_session->prefs);
        _session->prefs->set(pref_keys::userLoginId, 77);
        _session->setToken(QStringLiteral("tok-1"));
        // A second secret beside the token, there to show that a sign-out removes the token and
        // leaves this one.
        _session->secrets->setValue(QString::fromLatin1(secure_keys::loginPass), QStringLiteral("pw"));

        _signIns = 0;
        // Counts the moves to the sign-in page in place of making them, so a test can tell one
        // sign-out from none or two.
        BaseController::setSignInNavigation([this] { ++_signIns; });
        FirstSessionController::built = FirstSessionController::closed = 0;
        PermanentSessionController::built = 0;

        auto client = std::make_shared<MyApiClient>();
        auto repository =
            std::make_shared<LogoutRepository>(std::make_shared<LogoutService>(client, _session->prefs));
        // The factory holds the repository by shared pointer, which keeps it and its service alive
        // after init() returns, until the registration goes.
        core::Registry::lazyPut<LogoutController>(
            [repository] { return core::makeShared<LogoutController>(repository); });
        LogoutController::registerServerSignOut();
        core::Registry::lazyPut<FirstSessionController>(
            [] { return core::makeShared<FirstSessionController>(); });
        core::Registry::lazyPut<UnbuiltSessionController>(
            [] { return core::makeShared<UnbuiltSessionController>(); });
        // Built at once, unlike the lazy ones around it.
        core::Registry::put<PermanentSessionController>(core::makeShared<PermanentSessionController>(), true);
        core::Registry::lazyPut<KeptController>([] { return core::makeShared<KeptController>(); });
        // Only the classes added here belong to the session and are deleted with it;
        // KeptController is left out and has to survive.
        BaseController::addSessionController<FirstSessionController>();
        BaseController::addSessionController<UnbuiltSessionController>();
        BaseController::addSessionController<PermanentSessionController>(true);

        _stack = std::make_unique<QStackedWidget>();
        // The navigator gets a bare pointer to the stack, so the stack has to live longer;
        // cleanup() keeps to that order.
        _navigator = core::makeShared<navigation::Navigator>(_stack.get());
        core::Registry::put<navigation::Navigator>(_navigator);
    }

    void cleanup()
    {
        _session.reset();
        _navigator.reset();
        // Objects released through deleteLater() wait for an event loop, and none runs between
        // tests. Sending the deferred deletes by hand finishes them while the stack still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        _stack.reset();
        // Qt Test calls this slot and not the base's, so the base's part must be run from here.
        TestCase::cleanup();
    }

    // Null and empty text count as unfilled, but a single blank passes: the check does not trim.
    void emptyValidate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("message");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("null") << QString() << true;
        QTest::newRow("one blank") << " " << false;
        QTest::newRow("text") << "a" << false;
    }

    void emptyValidate()
    {
        QFETCH(QString, text);
        QFETCH(bool, message);
        const auto result = BaseController::emptyValidate(text);
        QCOMPARE(result.has_value(), message);
        if (message)
            QCOMPARE(*result, QStringLiteral("Please this field must be filled"));
    }

    // Only an invalid QVariant counts as unfilled. Zero is a value, and so is a QVariant that
    // holds a null QString, although the same text fails emptyValidate().
    void emptyValidateObject()
    {
        QCOMPARE(BaseController::emptyValidateObject(QVariant()),
                 std::optional<QString>("Please this field must be filled"));
        QCOMPARE(BaseController::emptyValidateObject(QVariant(0)), std::nullopt);
        QCOMPARE(BaseController::emptyValidateObject(QVariant(QString())), std::nullopt);
    }

    void holdersAreTheSharedRegisteredOnes()
    {
        KeptController &controller = core::Registry::find<KeptController>();
        // Before registerGet() nothing is registered to hold, and the lookup throws where it might
        // have made a private holder. The comparisons after it are by address, so they prove one
        // shared object, and looking a holder up does not open it.
        QVERIFY_THROWS_EXCEPTION(core::RegistryError, controller.holder<HomeModulesListModelBox>());
        get_functions::registerGet();
        QCOMPARE(&controller.holder<HomeModulesListModelBox>(),
                 &core::Registry::find<HomeModulesListModelBox>());
        QCOMPARE(&controller.holder<UserModulePrivilegeModelBox>(),
                 &core::Registry::find<UserModulePrivilegeModelBox>());
        QCOMPARE(&controller.holder<OperatorReportModelBox>(),
                 &core::Registry::find<OperatorReportModelBox>());
        QVERIFY(!controller.holder<HomeModulesListModelBox>().isOpen());
    }

    void flagsNotify()
    {
        KeptController &controller = core::Registry::find<KeptController>();
        QVERIFY(!controller.isBusy());
        QVERIFY(!controller.isSyncing());
        QSignalSpy busy(&controller, &BaseController::busyChanged);
        QSignalSpy syncing(&controller, &BaseController::syncingChanged);
        controller.setBusy(true);
        // The same value again must send no signal, so the two calls together count as one change.
        controller.setBusy(true);
        controller.setSyncing(true);
        QCOMPARE(busy.size(), 1);
        QCOMPARE(syncing.size(), 1);
        QCOMPARE(&controller.preferences(), _session->prefs.get());
    }

    // Without authorization: no request, exactly the session keys and the
    // token go, the controllers of the session are deleted, sign-in shows once.
    void localSignOut()
    {
        // Taken before the sign-out, so the removed keys can be worked out as those listed here
        // that the preferences no longer contain.
        const QStringList before = _session->prefs->keys();
        KeptController &owner = core::Registry::find<KeptController>();
        FirstSessionController *first = &core::Registry::find<FirstSessionController>();
        first->loaded = 5;
        QSignalSpy busy(&owner, &BaseController::busyChanged);
        // 180 differs both from the stored 251 and from the absent value 240, so reading 240
        // afterwards shows that this value was replaced too and not left over.
        SessionValues::current().userTimezone = 180;
        // The count runs on through the whole process and init() does not reset it, so only the
        // difference means anything.
        const quint64 signOutsBefore = BaseController::signOutCount();

        QCoro::waitFor(owner.makeLogout(false));
        QCOMPARE(BaseController::signOutCount(), signOutsBefore + 1);
        // The session values follow the preferences: the time zone is gone,
        // the rights stay.
        QCOMPARE(static_storage_functions::gUserTimezone(), 240);
        QVERIFY(static_storage_functions::gUserAddNew());

        QVERIFY(_ops.server.requests().isEmpty());
        QStringList removed;
        for (const QString &key : before)
            if (!_session->prefs->containsKey(key))
                removed << key;
        QCOMPARE(QSet<QString>(removed.begin(), removed.end()),
                 QSet<QString>(kRemovedAtLogout.begin(), kRemovedAtLogout.end()));
        // With the key gone, get() falls back to the absent value; the filled one was 251.
        QCOMPARE(_session->prefs->get(pref_keys::userTimezone), 240);
        QCOMPARE(_session->prefs->get(pref_keys::loginName), QStringLiteral("login_name-value"));
        QCOMPARE(_session->token(), std::nullopt);
        QCOMPARE(_session->secrets->value(QString::fromLatin1(secure_keys::loginPass)),
                 std::optional<QString>("pw"));

        QCOMPARE(FirstSessionController::closed, 1);
        // The instance is gone but its lazy factory is not: find() below still works and builds a
        // new one. The permanent controller had no factory, so its whole registration disappears.
        QVERIFY(!core::Registry::isPrepared<FirstSessionController>());
        QVERIFY(!core::Registry::isPrepared<UnbuiltSessionController>());
        QVERIFY(!core::Registry::isRegistered<PermanentSessionController>()); // forced
        QVERIFY(core::Registry::isPrepared<KeptController>());
        FirstSessionController &fresh = core::Registry::find<FirstSessionController>();
        // One from the lookup before the sign-out and one from the lookup just above.
        QCOMPARE(FirstSessionController::built, 2);
        QCOMPARE(fresh.loaded, 0);

        QCOMPARE(_signIns, 1);
        // One signal when the sign-out begins and one when it ends. Both can be seen because the
        // owner is not a session controller.
        QCOMPARE(busy.size(), 2);
        QVERIFY(!owner.isBusy());
        QVERIFY(!BaseController::isSigningOut());
        // The server ended the session: the sign-in page says so, nothing else.
        QCOMPARE(_navigator->snackbars().size(), 1);
        QCOMPARE(_navigator->lastSnackbarMessage(), QStringLiteral("Your session has ended. Please sign in again."));
    }

    // A refused request after the session is gone has nothing to sign out.
    void unauthorizedWithoutSessionDoesNothing()
    {
        KeptController &owner = core::Registry::find<KeptController>();
        QCoro::waitFor(owner.makeLogout(false));
        QCOMPARE(_signIns, 1);
        // Built after the first sign-out, as a witness: if the second call did any of the local
        // steps, this instance would be closed and gone. The first sign-out found none to close,
        // so the closed count stays 0 throughout.
        core::Registry::find<FirstSessionController>();
        QCoro::waitFor(owner.makeLogout(false));
        QCOMPARE(_signIns, 1);
        QVERIFY(core::Registry::isPrepared<FirstSessionController>());
        QCOMPARE(FirstSessionController::closed, 0);
    }

    void userLogout_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("snackbar"); // empty: none
        // An answer with status 200 stays silent when its status is false and even when it is not
        // JSON. A status of the wrong type, text where a bool belongs, is reported, as are the
        // error codes 500 and 401.
        QTest::newRow("status true") << 200 << QByteArray("{\"status\":true,\"message\":\"Logged out\"}")
                                     << "";
        QTest::newRow("status false") << 200 << QByteArray("{\"status\":false}") << "";
        QTest::newRow("not json") << 200 << QByteArray("<html>") << "";
        QTest::newRow("wrong types") << 200 << QByteArray("{\"status\":\"yes\"}")
                                     << "Something went wrong : unknown";
        QTest::newRow("server error") << 500 << QByteArray("{}") << "Internal server error";
        QTest::newRow("refused session") << 401 << QByteArray("{}") << "Unauthorized";
    }

    // The user's logout: POST "/logout", then the local steps whatever came back.
    void userLogout()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, snackbar);
        _ops.server.setReply("POST", "/logout", ops::Reply::json(body, status));
        KeptController &owner = core::Registry::find<KeptController>();
        bool busyWhileSending = false;
        QObject context; // ends the connection with this test
        // Samples the flags at the moment the request reaches the server. After waitFor() returns
        // they are false again, so they could not be checked there.
        connect(&_ops.server, &ops::OpsServer::requestReceived, &context,
                [&] { busyWhileSending = owner.isBusy() && BaseController::isSigningOut(); });

        QCoro::waitFor(owner.makeLogout());

        const auto requests = _ops.server.requestsTo(QStringLiteral("/logout"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("POST"));
        // The token and the login id are still there when the request is made, so the local steps
        // that remove them have to come after it.
        QCOMPARE(requests[0].header("Authorization"), QByteArray("Bearer tok-1"));
        // Parsed before comparing, so spacing and the order of the members do not matter.
        QCOMPARE(boost::json::parse(requests[0].body.toStdString()),
                 boost::json::parse("{\"user_login_id\":77,\"login_token\":\"tok-1\"}"));
        QVERIFY(busyWhileSending);
        assertSignedOut();
        if (snackbar.isEmpty()) {
            QVERIFY(_navigator->snackbars().isEmpty());
        } else {
            QCOMPARE(_navigator->snackbars().size(), 1);
            QCOMPARE(_navigator->snackbars()[0].title, QStringLiteral("Failed!"));
            QCOMPARE(_navigator->snackbars()[0].message, snackbar);
        }
    }

    // No connection at all: the user is still signed out here.
    void userLogoutOffline()
    {
        // Listening gives a port that was free a moment ago; closing it again leaves nobody there,
        // so the connection is refused at once and no timeout has to run out.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        SessionValues::current().baseUrl = QStringLiteral("https://localhost:%1/api/mobile-app").arg(port);
        QCoro::waitFor(core::Registry::find<KeptController>().makeLogout(true));
        assertSignedOut();
        QCOMPARE(_navigator->lastSnackbarMessage(),
                 QStringLiteral("Something went wrong : Connection Error"));
    }

    // Missing values do not stop the request: the login id is sent as 0, the token as empty text,
    // and the header as "Bearer" with nothing after it.
    void logoutWithoutLoginIdOrToken()
    {
        _session->prefs->remove(QStringLiteral("user_login_id"));
        _session->secrets->removeValue(QString::fromLatin1(secure_keys::accessToken));
        _ops.server.setReply("POST", "/logout", ops::Reply::json("{\"status\":true}"));
        QCoro::waitFor(core::Registry::find<KeptController>().makeLogout());
        const auto request = _ops.server.requestsTo(QStringLiteral("/logout")).value(0);
        QCOMPARE(boost::json::parse(request.body.toStdString()),
                 boost::json::parse("{\"user_login_id\":0,\"login_token\":\"\"}"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer"));
        QCOMPARE(_signIns, 1);
    }

    // A second request to sign out while one runs changes nothing.
    void secondSignOutWhileRunningIsIgnored()
    {
        ops::Reply slow = ops::Reply::json("{\"status\":true}");
        // Keeps the first sign-out waiting for its answer long enough for the second call to come
        // and go.
        slow.delayMs = 200;
        _ops.server.setReply("POST", "/logout", slow);
        KeptController &owner = core::Registry::find<KeptController>();
        // A QCoro task starts running when it is called, so the sign-out is already under way on
        // the next line without being awaited.
        auto first = owner.makeLogout();
        QVERIFY(BaseController::isSigningOut());
        QCoro::waitFor(owner.makeLogout(false));
        // The second call has returned, yet no sign-in was shown: it neither did the local steps
        // itself nor waited for the first one to do them.
        QCOMPARE(_signIns, 0);
        QCoro::waitFor(first);
        QCOMPARE(_signIns, 1);
        QCOMPARE(_ops.server.requestsTo(QStringLiteral("/logout")).size(), 1);
    }

    // The controller that started the sign-out is among those it deletes.
    void ownerDeletedBySignOut()
    {
        // A QPointer turns null when its object is destroyed, so it can be asked about the owner
        // after the sign-out without touching a dead object.
        QPointer<FirstSessionController> owner(&core::Registry::find<FirstSessionController>());
        _ops.server.setReply("POST", "/logout", ops::Reply::json("{\"status\":true}"));
        QCoro::waitFor(owner->makeLogout());
        assertSignedOut();
        // The deletion is deferred, which lets the owner's own coroutine finish first; the event
        // is sent by hand because no event loop is running here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(owner.isNull());
    }

    void refusalSignsOutOnlyTheSessionItRefused_data()
    {
        QTest::addColumn<bool>("sentSignedIn");    // the request carries user A's token; else none
        QTest::addColumn<bool>("nextUserSignsIn"); // user B signs in before the refusal arrives
        QTest::addColumn<bool>("carriesHeader");   // the request has an Authorization header at all
        QTest::addColumn<bool>("signedOut");
        // The only row that ends in a sign-out: the header's token is still the session's when the
        // 401 arrives. Either a change of session or a missing header is enough to prevent it.
        QTest::newRow("the session's own request") << true << false << true << true;
        QTest::newRow("the previous user's request, refused after the next sign-in")
            << true << true << true << false;
        QTest::newRow("a request sent signed out, refused after a sign-in") << false << true << true << false;
        QTest::newRow("a request without an Authorization header, refused after the next sign-in")
            << true << true << false << false;
        QTest::newRow("a request without an Authorization header, refused in the session")
            << true << false << false << false;
    }

    // A 401 signs out the session whose token the refused request carried,
    // never a session that began after the request was sent; a request that
    // carried no token refused nobody's.
    void refusalSignsOutOnlyTheSessionItRefused()
    {
        QFETCH(bool, sentSignedIn);
        QFETCH(bool, nextUserSignsIn);
        QFETCH(bool, carriesHeader);
        QFETCH(bool, signedOut);
        KeptController &owner = core::Registry::find<KeptController>();
        if (!sentSignedIn) {
            // Takes tok-1 away, so the probe goes out with a bare "Bearer". This sign-out also
            // raised the sign-in count, which is why it is set back to zero.
            QCoro::waitFor(owner.makeLogout(false));
            _signIns = 0;
            _session->pointAt(_ops); // the sign-out took the stored server name back
        }
        // When user B signs in, the instance is built in the server callback instead, because user
        // A's sign-out would delete one made here.
        if (!nextUserSignsIn)
            core::Registry::find<FirstSessionController>(); // a controller of the session that may end
        auto client = std::make_shared<MyApiClient>();
        ProbeRepository repository(std::make_shared<ProbeService>(client, _session->prefs));
        _ops.server.setReply("GET", "/probe", ops::Reply::json("{\"message\":\"Unauthenticated.\"}", 401));
        // The switch of users happens while the server holds the request,
        // before it answers: user A (when signed in) signs out, user B signs in.
        QObject context;
        connect(&_ops.server, &ops::OpsServer::requestReceived, &context,
                [&](const ops::RecordedRequest &request) {
                    if (request.endpoint != QStringLiteral("/probe") || !nextUserSignsIn)
                        return;
                    if (sentSignedIn)
                        owner.makeLogout(false); // runs to its end at once: nothing to send
                    _session->prefs->set(pref_keys::login, true);
                    _session->prefs->set(pref_keys::userId, 2);
                    _session->setToken(QStringLiteral("tok-2"));
                    core::Registry::find<FirstSessionController>();
                });
        // Includes the sign-out that user A makes inside the callback. In the row for the previous
        // user's request that is one more than now, and the refusal itself must add nothing to it.
        const quint64 signOutsBefore =
            BaseController::signOutCount() + (nextUserSignsIn && sentSignedIn ? 1 : 0);
        const int signInsBefore = _signIns + (nextUserSignsIn && sentSignedIn ? 1 : 0);
        // Created after the early sign-out above, so what that one logged is not counted.
        SessionLog log;
        const auto outcome =
            testsession::run(carriesHeader ? repository.probe() : repository.probeWithoutToken());
        QVERIFY(outcome.apiMessage.has_value());
        const ops::RecordedRequest refused =
            testsupport::lastOf(_ops.server.requestsTo(QStringLiteral("/probe")));
        QCOMPARE(refused.hasHeader("Authorization"), carriesHeader);
        if (carriesHeader)
            QCOMPARE(refused.header("Authorization"),
                     sentSignedIn ? QByteArray("Bearer tok-1") : QByteArray("Bearer"));
        if (signedOut) {
            // Polled, because the sign-out need not be over when the probe's own outcome is in.
            QTRY_COMPARE(_signIns, signInsBefore + 1);
            QCOMPARE(BaseController::signOutCount(), signOutsBefore + 1);
            QVERIFY(!_session->prefs->containsKey(QStringLiteral("login")));
            QCOMPARE(_session->token(), std::nullopt);
            QVERIFY(!core::Registry::isPrepared<FirstSessionController>());
            return;
        }
        // The refusal was looked at and found to be for another token, or none.
        QTRY_VERIFY(gSessionMessages
                        .filter(carriesHeader ? QStringLiteral("no longer the session's")
                                              : QStringLiteral("carried no token"))
                        .size() == 1);
        // One more round of events, so that a sign-out wrongly queued behind the log message would
        // show before the checks that nothing happened.
        QCoreApplication::processEvents();
        QCOMPARE(BaseController::signOutCount(), signOutsBefore);
        QCOMPARE(_signIns, signInsBefore);
        QVERIFY(_session->prefs->get(pref_keys::login));
        if (nextUserSignsIn) {
            QCOMPARE(_session->prefs->get(pref_keys::userId), 2);
            QCOMPARE(_session->token(), std::optional<QString>(QStringLiteral("tok-2")));
        } else {
            QCOMPARE(_session->token(), std::optional<QString>(QStringLiteral("tok-1")));
        }
        // Built for whichever user is signed in now; a sign-out would have deleted it.
        QVERIFY(core::Registry::isPrepared<FirstSessionController>());
        QVERIFY(!BaseController::isSigningOut());
    }

    // A keyring that gives no answer (none within its time limit, or a
    // failure at once) ends no session and sends nothing without the token:
    // a request fails, saying in the interface language that the keyring
    // did not answer, and is not sent; a refusal of the session's token signs
    // nobody out, since whose token it refused cannot be told.
    void aKeyringWithoutAnswerEndsNoSession_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("no answer") << false;
        QTest::newRow("fails") << true;
    }
    void aKeyringWithoutAnswerEndsNoSession()
    {
        QFETCH(bool, fails);
        const QString token = QString::fromLatin1(secure_keys::accessToken);
        secure_ledger::setState(*_session->prefs, token, secure_ledger::State::kept);
        // Wraps the fixture's secrets and holds back the token's entry. The app reads through the
        // wrapper, while _session->token() still sees what is really stored.
        auto held = std::make_shared<testsupport::HeldSecureStore>(token, 1200ms, _session->secrets);
        held->holdReadsToo();
        if (fails)
            held->failInstead();
        core::Registry::replace<MySecureStorage>(std::make_shared<MySecureStorage>(held, _session->prefs));
        core::Registry::find<FirstSessionController>();
        const quint64 signOutsBefore = BaseController::signOutCount();

        auto client = std::make_shared<MyApiClient>();
        ProbeRepository repository(std::make_shared<ProbeService>(client, _session->prefs));
        const auto outcome = testsession::run(repository.probe());
        const QString noAnswer = lookupAppLocalizations(QLocale(QLocale::English))->keyringNoAnswer();
        QCOMPARE(outcome.apiMessage, std::optional<QString>(noAnswer));
        // Without this wait the list could be empty merely because a request was still on its way.
        QVERIFY(testsupport::waitForAllAnswers(_ops.server, client.get()));
        QVERIFY(_ops.server.requestsTo(QStringLiteral("/probe")).isEmpty());

        SessionLog log;
        // Called directly, since the probe was never sent and so no 401 can come back. The header
        // names the very token in the store, which makes this the case where a readable keyring
        // would lead to a sign-out.
        BaseController::signOutRefused(QByteArray("Bearer tok-1"));
        QTRY_COMPARE(gSessionMessages.filter(QStringLiteral("the refusal signs nobody out")).size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(BaseController::signOutCount(), signOutsBefore);
        QCOMPARE(_signIns, 0);
        QVERIFY(_session->prefs->get(pref_keys::login));
        QCOMPARE(_session->token(), std::optional<QString>(QStringLiteral("tok-1")));
        QCOMPARE(secure_ledger::state(*_session->prefs, token), secure_ledger::State::kept);
        QVERIFY(core::Registry::isPrepared<FirstSessionController>());
    }

    // A sign-out whose token the keyring does not take away (no answer
    // within its time limit, or a failure at once) signs out all the same,
    // and owes the removal: the token reads as none stored for the app, and
    // leaves the keyring once it answers a later request; not a moment before.
    void aSignOutOwesWhatTheKeyringDidNotRemove_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("no answer") << false;
        QTest::newRow("fails") << true;
    }
    void aSignOutOwesWhatTheKeyringDidNotRemove()
    {
        QFETCH(bool, fails);
        const QString token = QString::fromLatin1(secure_keys::accessToken);
        auto held = std::make_shared<testsupport::HeldSecureStore>(token, 1200ms, _session->secrets);
        held->holdRemovalsToo();
        if (fails)
            held->failInstead();
        auto storage = std::make_shared<MySecureStorage>(held, _session->prefs);
        core::Registry::replace<MySecureStorage>(storage);
        KeptController &owner = core::Registry::find<KeptController>();
        // Returns although the removal has not happened: the sign-out does not depend on the
        // keyring's success.
        QCoro::waitFor(owner.makeLogout(false));
        QCOMPARE(_signIns, 1);
        QVERIFY(!_session->prefs->containsKey(QStringLiteral("login")));
        // Still in the keyring, and owed.
        QCOMPARE(_session->token(), std::optional<QString>(QStringLiteral("tok-1")));
        QCOMPARE(secure_ledger::owed(*_session->prefs), QStringList{token});
        // The same token that the line above the owed list finds in the store reads as absent
        // here, because an owed key is hidden from the app.
        QCOMPARE(QCoro::waitFor(storage->read(token)), SecureRead::absent());
        // Not given up on while the keyring keeps silent: the wait runs out.
        QTRY_COMPARE_WITH_TIMEOUT(held->waiting(), 0, 5000);
        QCOMPARE(held->removalsDone(), 0);
        QCOMPARE(_session->token(), std::optional<QString>(QStringLiteral("tok-1")));

        // The keyring answers again: its next answer has the token removed.
        held->release();
        // A read of a different key is enough to set off the owed removal, and it still gets its
        // own value.
        QCOMPARE(QCoro::waitFor(storage->read(QString::fromLatin1(secure_keys::loginPass))),
                 SecureRead::found(QStringLiteral("pw")));
        // Polled, since the removal may follow the answer to the read. It must happen exactly once
        // and then clear the debt.
        QTRY_COMPARE(_session->token(), std::nullopt);
        QCOMPARE(held->removalsDone(), 1);
        QVERIFY(secure_ledger::owed(*_session->prefs).isEmpty());
    }

private:
    // The end state shared by the tests that sign out. It expects exactly one move to sign-in
    // since init(), so it does not suit a test with two sign-outs. By default a failed check
    // returns from this helper only, and the calling test runs on.
    void assertSignedOut()
    {
        QVERIFY(!_session->prefs->containsKey(QStringLiteral("login")));
        QVERIFY(!_session->prefs->containsKey(QStringLiteral("user_login_id")));
        QVERIFY(_session->prefs->containsKey(QStringLiteral("host_name")));
        QCOMPARE(_session->token(), std::nullopt);
        QVERIFY(!core::Registry::isPrepared<FirstSessionController>());
        QCOMPARE(_signIns, 1);
        QVERIFY(!BaseController::isSigningOut());
        QVERIFY(!core::Registry::find<KeptController>().isBusy());
    }

    // Shared by all tests of the class, unlike the members below that init() builds anew, so
    // init() has to clear its replies and recorded requests.
    testsupport::OpsFixture _ops;
    std::unique_ptr<testsession::SessionFixture> _session;
    std::unique_ptr<QStackedWidget> _stack;
    std::shared_ptr<navigation::Navigator> _navigator;
    int _signIns = 0;
};

// The tests create a QStackedWidget, which needs a full QApplication and not just a core one.
QTEST_MAIN(BaseControllerTest)
#include "test_base_controller.moc"
