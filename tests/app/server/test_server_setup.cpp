/*
 * Runs the set-up of a server from the typed host, through the ping, to the stored preferences,
 * the opened boxes and the sign-in page. Each test builds its own ServerEnv, which holds the test
 * server, the preferences, the secrets, the navigator and the controller. Stored values and the
 * server's reply go in before the set-up starts. env.setUp comes back when the set-up has ended,
 * so the results are checked right after it; the keyring test starts getStatus itself to look in
 * while work is still pending. loginFlags gets an entry when the sign-in page is reached, and an
 * empty list means the set-up stopped before it.
 */
#include "server_env.h"

#include "app/data/box/home_modules_list_model_box.h"

#include "app/helpers/static_storage_functions.h"
#include "support/owner_checks.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QCoroSignal>
#include <QDialog>
#include <QLocale>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <optional>

namespace {

// A desktop keyring whose unlock prompt is out of sight: it answers a
// removal only when told to.
class SilentKeyring : public MemorySecureStore {
public:
    // One shot per answer(): it releases the removals that wait at that moment, and a later
    // removal waits for the next answer().
    SilentKeyring() { _answer.setSingleShot(true); }

    // Notes the key, then suspends until the timer fires, so the value stays readable in between.
    // The key is taken by value, which gives the coroutine its own copy to use after the
    // suspension.
    QCoro::Task<bool> remove(QString key) override
    {
        // Recorded before the wait, so removals can run ahead of answered: one entry here with
        // answered at 0 means one removal is still waiting.
        removals << key;
        co_await qCoro(&_answer, &QTimer::timeout);
        removeValue(key);
        ++answered;
        co_return true;
    }

    // The timer fires from the event loop and not inside this call, so the caller has to let
    // events run afterwards, as the QTRY checks do. With no removal waiting, the signal passes
    // without effect.
    void answer() { _answer.start(0); }

    QStringList removals;
    int answered = 0;

private:
    QTimer _answer;
};

} // namespace

class ServerSetupTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // The texts read here are the English ones, whatever language the machine runs in.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // A host made of blanks ends the set-up before the busy state is raised, so there is neither a
    // request nor a message to the user.
    void blankHostDoesNothing()
    {
        ServerEnv env;
        QSignalSpy busy(&env.controller(), &BaseController::busyChanged);
        env.setUp(QStringLiteral("   "));
        QVERIFY(env.ops.server.requests().isEmpty());
        QCOMPARE(busy.count(), 0);
        QVERIFY(env.navigator->snackbars().isEmpty());
        QVERIFY(env.loginFlags.isEmpty());
    }

    void pingsTheTrimmedHostWithoutCredentials()
    {
        ServerEnv env;
        // A token from an earlier sign-in is present, so the missing Authorization header below
        // shows that the ping leaves it out, not that there was none to send.
        env.secrets->setValue(QStringLiteral("access_token"), QStringLiteral("old-token"));
        env.setUp(QStringLiteral("  ") + env.ops.host() + QStringLiteral(" \t"));
        const auto pings = env.ops.server.requestsTo(QStringLiteral("/ping"));
        QCOMPARE(pings.size(), 1);
        QCOMPARE(pings[0].method, QByteArray("GET"));
        QCOMPARE(pings[0].path, QStringLiteral("/api/mobile-app/ping"));
        QCOMPARE(pings[0].query.queryItemValue(QStringLiteral("app_type")), QStringLiteral("1"));
        QCOMPARE(pings[0].query.queryItemValue(QStringLiteral("app_name")), QStringLiteral("brevalo"));
        QVERIFY(!pings[0].hasHeader("Authorization"));
        // The trimmed host is what gets stored: the two blanks in front and the blank and tab
        // behind are gone.
        QCOMPARE(env.prefs->get(pref_keys::hostName), env.ops.host());
    }

    void refusesTextThatIsNotAHost_data()
    {
        QTest::addColumn<QString>("typed"); // %1 stands for the server's host
        QTest::newRow("scheme") << QStringLiteral("https://%1");
        QTest::newRow("path") << QStringLiteral("%1/api");
        QTest::newRow("user part") << QStringLiteral("admin@%1");
        QTest::newRow("query") << QStringLiteral("%1?app_type=2");
        QTest::newRow("blank inside") << QStringLiteral("local host");
        // 70000 lies above 65535, the highest port number. This row and the one before it hold no
        // %1 and are used as they stand.
        QTest::newRow("port out of range") << QStringLiteral("localhost:70000");
    }
    void refusesTextThatIsNotAHost()
    {
        QFETCH(QString, typed);
        ServerEnv env;
        // replace() leaves a text without %1 alone, where arg() would log a warning about the
        // missing place marker.
        env.setUp(QString(typed).replace(QStringLiteral("%1"), env.ops.host()));
        QVERIFY(env.ops.server.requests().isEmpty());
        QCOMPARE(env.snackbarMessages(), QStringList{QStringLiteral("Failed!: Invalid host")});
        QCOMPARE(env.controller().answer()->message, QStringLiteral("Invalid host"));
        QVERIFY(!env.controller().isBusy());
        QVERIFY(!env.prefs->containsKey(QStringLiteral("host")));
        QVERIFY(env.loginFlags.isEmpty());
    }

    // The message column holds what follows "Failed!: " in the snackbar. It depends on the kind of
    // failure: the HTTP status, a body that is not JSON, a malformed or refused answer, or a
    // missing authorization.
    void refusedAnswersStoreNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // The server's own wording is not passed on: "Licence expired" is shown as "Internal
        // error!".
        QTest::newRow("status false, own message")
            << 200 << QByteArray(R"({"status":false,"message":"Licence expired"})")
            << QStringLiteral("Internal error!");
        // The same body is accepted with status 200, so the refusal here comes from the status
        // code alone.
        QTest::newRow("another 2xx") << 201 << kAccepted << QStringLiteral("Internal error!");
        // The model reads a missing auth as false, so this row ends in the same message as an
        // explicit false in the next one.
        QTest::newRow("auth absent")
            << 200
            << QByteArray(
                   R"({"status":true,"message":"ok","client_name":"C","logo":"l","logo_url":"u","code":3})")
            << QStringLiteral("You are not authorized to use this app.");
        // The search text has to match kAccepted exactly, blanks included. Otherwise replace()
        // changes nothing and the answer would be accepted.
        QTest::newRow("auth false") << 200 << QByteArray(kAccepted).replace("\"auth\":true", "\"auth\":false")
                                    << QStringLiteral("You are not authorized to use this app.");
        QTest::newRow("status 500") << 500 << kAccepted << QStringLiteral("Invalid host");
        QTest::newRow("status 404") << 404 << QByteArray(R"({"status":false})")
                                    << QStringLiteral("Invalid host");
        QTest::newRow("not JSON") << 200 << QByteArray("<html>gateway</html>")
                                  << ServerRepository::kNotAServer;
        // An HTML page as in the row before, but the failed status decides the message: with 200
        // the host is told not to be a server, with 502 it is an invalid host.
        QTest::newRow("a web page with a failed status")
            << 502 << QByteArray("<html>Bad gateway</html>") << QStringLiteral("Invalid host");
        QTest::newRow("accepted without logo")
            << 200
            << QByteArray(R"({"status":true,"message":"ok","client_name":"C","logo_url":"u","auth":true})")
            << QStringLiteral("Internal error!");
        QTest::newRow("status of the wrong type")
            << 200 << QByteArray(R"({"status":"true","message":"ok"})") << QStringLiteral("Internal error!");
    }
    void refusedAnswersStoreNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        ServerEnv env;
        env.prefs->set(pref_keys::loginName, QStringLiteral("kept@example.com"));
        env.ops.server.setReply("GET", QStringLiteral("/ping"), ops::Reply::json(body, status));
        const QString baseUrl = static_storage_functions::gBaseUrl();
        // The whole key list is compared later, so any key added or dropped by a refused set-up
        // shows, whatever its name.
        const QStringList keysBefore = env.prefs->keys();

        env.setUp(env.ops.host());

        QCOMPARE(env.snackbarMessages(), QStringList{QStringLiteral("Failed!: ") + message});
        QVERIFY(!env.controller().isBusy());
        QCOMPARE(env.prefs->keys(), keysBefore);
        QCOMPARE(env.prefs->get(pref_keys::loginName), QStringLiteral("kept@example.com"));
        QCOMPARE(static_storage_functions::gBaseUrl(), baseUrl);
        QVERIFY(env.loginFlags.isEmpty());
        // The code of the answer ends the box name. 3 is the code sent in the row "auth absent",
        // which is otherwise a complete answer, so its box must not be created before the
        // authorization is checked.
        QVERIFY(!env.boxFileExists(QStringLiteral("HomeModulesBoxV3_3")));
        QCOMPARE(env.controller().hostName(), env.ops.host()); // the field stays as typed
    }

    void unreachableServerIsAnInvalidHost()
    {
        ServerEnv env;
        // The address is read while the server still listens. After stop() the connection itself
        // fails, so this case has no HTTP status to go by.
        const QString host = env.ops.host();
        env.ops.server.stop();
        env.setUp(host);
        QCOMPARE(env.snackbarMessages(), QStringList{QStringLiteral("Failed!: Invalid host")});
        QVERIFY(!env.controller().isBusy());
        QVERIFY(!env.prefs->containsKey(QStringLiteral("host")));
    }

    void silentServerTimesOutAfterFiveSeconds()
    {
        ServerEnv env;
        ops::Reply stall;
        stall.stall = true;
        env.ops.server.setReply("GET", QStringLiteral("/ping"), stall);
        // The lower bound below is 5000 ms less 5 %, which is 4750, with 50 ms to spare. The upper
        // bound of 15000 ms leaves room for a busy machine while still proving that the wait ends.
        QElapsedTimer clock;
        clock.start();
        env.setUp(env.ops.host());
        // Qt's coarse timers may fire up to 5 % early.
        QVERIFY2(clock.elapsed() >= 4700 && clock.elapsed() < 15000,
                 qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(env.snackbarMessages(), QStringList{QStringLiteral("Failed!: Invalid host")});
        QVERIFY(!env.controller().isBusy());
    }

    void acceptedSetUpStoresOpensAndSignsIn()
    {
        ServerEnv env;
        env.ops.server.setReply("GET", QStringLiteral("/ping"), ops::Reply::json(kAccepted));
        // A list keeps the order as well as the number of changes: busy has to go up once and come
        // down once, with no repeated signal in between.
        QList<bool> busyStates;
        QObject::connect(&env.controller(), &BaseController::busyChanged,
                         [&busyStates](bool busy) { busyStates << busy; });

        env.setUp(env.ops.host());

        QVERIFY(env.navigator->snackbars().isEmpty());
        QCOMPARE(busyStates, (QList<bool>{true, false}));
        const MySharedPreferences &p = *env.prefs;
        QCOMPARE(p.get(pref_keys::host), true);
        QCOMPARE(p.get(pref_keys::hostName), env.ops.host());
        QCOMPARE(p.get(pref_keys::code), 12);
        QCOMPARE(p.get(pref_keys::logo), QStringLiteral("harbour_view.png"));
        QCOMPARE(p.get(pref_keys::logoUrl), QStringLiteral("/assets/logos/"));
        QCOMPARE(p.get(pref_keys::companyLogoUrl), QStringLiteral("https://ops.example.com/c.png"));
        QCOMPARE(p.get(pref_keys::homeBackgroundUrl), QStringLiteral("https://ops.example.com/bg.png"));
        QCOMPARE(p.get(pref_keys::clientName), QStringLiteral("Harbour View Towers"));
        QCOMPARE(p.get(pref_keys::clientSite), QStringLiteral("https://ops.example.com"));
        QCOMPARE(static_storage_functions::gBaseUrl(), env.ops.baseUrl());

        // The boxes of the new code are open before the sign-in page shows.
        QVERIFY(env.boxFileExists(QStringLiteral("HomeModulesBoxV3_12")));
        // 12 is the code from the answer and ends the names of both boxes, so a server with
        // another code gets other files.
        QVERIFY(env.boxFileExists(QStringLiteral("UserModulePrivilegeBoxV3_12")));
        // A file on disk does not prove that the box is in use, so the registered box itself is
        // asked whether it is open.
        QVERIFY(core::Registry::find<HomeModulesListModelBox>().isOpen());
        QCOMPARE(env.loginFlags, QList<bool>{true});
        QCOMPARE(env.navigator->depth(), 1);
        QCOMPARE(env.navigator->current()->objectName(), QStringLiteral("loginPage"));
        // Saved: no message about it.
        QVERIFY(env.navigator->openDialogs().isEmpty());
        // The values above were read from the preferences object in memory. Reading the file shows
        // that they were written out too.
        QFile written(env.prefs->fileName());
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().contains("host_name"));
    }

    // Preferences that cannot be written (a file where their folder belongs,
    // or a folder the user may not write to): the set-up serves this run and
    // signs in, and a message that stays until read names the file, instead
    // of a set-up that is silently gone at the next start.
    void aSetUpThatCannotBeSavedIsTold_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("a file where the folder belongs") << false;
        QTest::newRow("read-only folder") << true;
    }
    void aSetUpThatCannotBeSavedIsTold()
    {
        QFETCH(bool, readOnlyFolder);
        ServerEnv env;
        env.ops.server.setReply("GET", QStringLiteral("/ping"), ops::Reply::json(kAccepted));
        const QString folder = env.dir.filePath(QStringLiteral("config"));
        const QString iniFile = folder + QStringLiteral("/prefs.ini");
        std::optional<testsupport::ScopedOwnerChecks> checks;
        if (readOnlyFolder) {
            QVERIFY(QDir().mkpath(folder));
            // File modes do not hinder a user such as root, and the folder would then stay
            // writable. If the checks cannot be put in force the row is skipped, because the save
            // would succeed.
            checks.emplace();
            if (!checks->active())
                QSKIP("file modes cannot be made to count for this user");
        } else {
            // An ordinary file with the folder's name keeps the folder from being created, so
            // prefs.ini has no place to go.
            QFile blocker(folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        auto prefs = std::make_shared<MySharedPreferences>(iniFile);
        // The owner may still read and enter the folder, but without the write bit no new file can
        // be made in it. The mode changes after the preferences object is built and before the
        // set-up stores anything.
        if (readOnlyFolder)
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        // Gives the write bit back on every way out, a failed check included. Being declared after
        // env, the guard runs before env is torn down, so the folder can be cleaned up by then.
        auto restore = qScopeGuard([&] {
            if (readOnlyFolder)
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        // Has to come before setUp, so that the set-up stores into this object. env.prefs still
        // points at the former one, which is why the checks below read the local prefs.
        core::Registry::replace<MySharedPreferences>(prefs);

        env.setUp(env.ops.host());
        // This run goes on with the server it was given.
        QCOMPARE(env.loginFlags, QList<bool>{true});
        QCOMPARE(prefs->get(pref_keys::hostName), env.ops.host());
        QVERIFY(env.navigator->snackbars().isEmpty());
        const QList<QDialog *> dialogs = env.navigator->openDialogs();
        QCOMPARE(dialogs.size(), 1);
        auto *message = qobject_cast<QMessageBox *>(dialogs.first());
        // The cast gives null for a dialog of another type, so this check has to stand before the
        // message is used.
        QVERIFY(message);
        QCOMPARE(message->objectName(), QStringLiteral("setUpNotSaved"));
        QVERIFY2(message->text().contains(iniFile), qPrintable(message->text()));
        QVERIFY(message->text().contains(QStringLiteral("could not be saved")));
        testsupport::shoot(message, QStringLiteral("server_set_up_not_saved"));
        // Indeed nothing reached the file (read as bytes: QSettings would
        // answer from the values this process holds).
        checks.reset();
        QFile written(iniFile);
        // Either outcome proves the point: the file cannot be opened, or it opens and holds no
        // host name.
        QVERIFY(!written.open(QIODevice::ReadOnly) || !written.readAll().contains("host_name"));
    }

    void answerWithoutCodeOpensTheBoxesOfCodeZero()
    {
        ServerEnv env;
        QByteArray body = kAccepted;
        // The comma goes with the pair, or the body would no longer be valid JSON. The text must
        // match kAccepted to the byte; otherwise code 12 would stay in.
        body.replace("\"code\":12,", "");
        env.ops.server.setReply("GET", QStringLiteral("/ping"), ops::Reply::json(body));
        env.setUp(env.ops.host());
        // The optional tells a stored 0 from a key that was never written, which a plain read with
        // a default could not do.
        QCOMPARE(env.prefs->getInt(QStringLiteral("code")), std::optional<int>(0));
        QVERIFY(env.boxFileExists(QStringLiteral("HomeModulesBoxV3_0")));
        QCOMPARE(env.loginFlags, QList<bool>{true});
    }

    // The default comes from the model, not from the preferences: the missing key is filled in
    // while the answer is read and then stored like a site the server had sent.
    void answerWithoutClientSiteStoresTheMakersSite()
    {
        ServerEnv env;
        QByteArray body = kAccepted;
        body.replace("\"client_site\":\"https://ops.example.com\",", "");
        env.ops.server.setReply("GET", QStringLiteral("/ping"), ops::Reply::json(body));
        env.setUp(env.ops.host());
        QCOMPARE(env.prefs->get(pref_keys::clientSite), ServerModel::kDefaultClientSite);
    }

    void hostChangeResetsTheUsersSettings_data()
    {
        QTest::addColumn<bool>("sameHost");
        QTest::newRow("same host keeps them") << true;
        QTest::newRow("another host resets them") << false;
    }
    // The stored host is compared with the one being set up. If they are equal, the sign-in name,
    // both switches and the remembered password stay; if they differ, all four go back to their
    // defaults.
    void hostChangeResetsTheUsersSettings()
    {
        QFETCH(bool, sameHost);
        ServerEnv env;
        env.prefs->set(pref_keys::hostName, sameHost ? env.ops.host() : QStringLiteral("old.example.com"));
        env.prefs->set(pref_keys::loginName, QStringLiteral("ops@example.com"));
        env.prefs->set(pref_keys::isBiomatricEnabled, true);
        env.prefs->set(pref_keys::isNotificationEnabled, false);
        env.secrets->setValue(QStringLiteral("login_pass"), QStringLiteral("secret"));
        env.ops.server.setReply("GET", QStringLiteral("/ping"), ops::Reply::json(kAccepted));

        QCOMPARE(env.controller().existHostName(), env.prefs->get(pref_keys::hostName));
        env.setUp(env.ops.host());

        QCOMPARE(env.loginFlags, QList<bool>{true});
        QCOMPARE(env.prefs->get(pref_keys::loginName),
                 sameHost ? QStringLiteral("ops@example.com") : QString());
        // Each switch was stored as the opposite of its default, so a reset can be told from a
        // kept value. Biometric sign-in was true and reads false after a reset; notifications were
        // false and read true, hence the negation in the next check.
        QCOMPARE(env.prefs->get(pref_keys::isBiomatricEnabled), sameHost);
        QCOMPARE(env.prefs->get(pref_keys::isNotificationEnabled), !sameHost);
        QCOMPARE(env.secrets->value(QStringLiteral("login_pass")).has_value(), sameHost);
    }

    // Another server forgets the former one's remembered password, but the
    // set-up does not wait for a keyring that does not answer: the sign-in
    // page follows the ping at once, and the password goes when the keyring
    // answers.
    void anUnansweringKeyringDoesNotHoldTheSetUp()
    {
        ServerEnv env;
        auto keyring = std::make_shared<SilentKeyring>();
        keyring->setValue(QStringLiteral("login_pass"), QStringLiteral("secret"));
        // The replacement has to be registered before the set-up runs, so that the removal of the
        // password ends up at the silent keyring.
        core::Registry::replace<MySecureStorage>(std::make_shared<MySecureStorage>(keyring));
        env.prefs->set(pref_keys::hostName, QStringLiteral("old.example.com"));
        env.ops.server.setReply("GET", QStringLiteral("/ping"), ops::Reply::json(kAccepted));
        // Whatever the outcome, the keyring answers before the test ends.
        const auto answerAtTheEnd = qScopeGuard([&] {
            // Runs before keyring and env are destroyed, as the guard was declared after them, so
            // no coroutine is left waiting on a timer that goes away. At the normal end both
            // counts are 1; after an exit before any removal both are 0 and the check passes at
            // once.
            keyring->answer();
            QTRY_COMPARE(keyring->answered, int(keyring->removals.size()));
            QTRY_VERIFY(!env.controller().isBusy());
        });
        env.controller().setHostName(env.ops.host());
        // The task is started and left to run, so that the checks below can look on while the
        // removal still waits.
        QCoro::connect(env.controller().getStatus(), &env.controller(), [] {});

        QTRY_COMPARE(env.loginFlags, QList<bool>{true});
        QVERIFY(!env.controller().isBusy());
        QCOMPARE(env.navigator->current()->objectName(), QStringLiteral("loginPage"));
        QCOMPARE(env.prefs->get(pref_keys::hostName), env.ops.host());
        QCOMPARE(keyring->removals, QStringList{QStringLiteral("login_pass")});
        // The removal has been asked for but not carried out: the sign-in page is already up and
        // the password can still be read.
        QVERIFY(keyring->value(QStringLiteral("login_pass")));
        keyring->answer();
        QTRY_VERIFY(!keyring->value(QStringLiteral("login_pass")));
    }

    // After a successful set-up the new host has to become the one to compare with. If the
    // controller still held old.example.com, the second run would count as a change of host and
    // wipe the sign-in name.
    void settingUpTheNewHostAgainKeepsItsSignInName()
    {
        ServerEnv env;
        env.prefs->set(pref_keys::hostName, QStringLiteral("old.example.com"));
        env.ops.server.setReply("GET", QStringLiteral("/ping"), ops::Reply::json(kAccepted));
        env.setUp(env.ops.host());
        env.prefs->set(pref_keys::loginName, QStringLiteral("ops@example.com"));
        // Back from the sign-in page to the same controller, same host.
        env.setUp(env.ops.host());
        QCOMPARE(env.loginFlags, (QList<bool>{true, true}));
        QCOMPARE(env.prefs->get(pref_keys::loginName), QStringLiteral("ops@example.com"));
    }

    void boxesThatCannotOpenAreReported_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("told");
        QTest::newRow("English") << int(QLocale::English)
                                 << QStringLiteral("The record boxes of this server could not be opened.");
        QTest::newRow("German") << int(QLocale::German)
                                << QStringLiteral(
                                       "Die Datenspeicher dieses Servers konnten nicht geöffnet werden.");
    }
    void boxesThatCannotOpenAreReported()
    {
        QFETCH(int, language);
        QFETCH(QString, told);
        // The interface language, as a stored choice leaves the default locale.
        QLocale::setDefault(QLocale(QLocale::Language(language)));
        // The default locale belongs to the whole process, so English is put back even when a
        // check fails. The tests that follow compare English texts.
        auto restore = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English)); });
        ServerEnv env;
        // The accepted answer carries code 12, so the set-up will want the box blocked below. A
        // folder named for another code would not be in its way.
        env.ops.server.setReply("GET", QStringLiteral("/ping"), ops::Reply::json(kAccepted));
        // A folder where the first box file belongs: the box cannot open.
        QDir().mkpath(boxstore::boxFilePath(env.storeFolder(), QStringLiteral("homemodulesboxv3_12")));
        env.setUp(env.ops.host());
        QCOMPARE(env.navigator->snackbars().size(), 1);
        QCOMPARE(env.navigator->snackbars()[0].title, QStringLiteral("Failed!"));
        QCOMPARE(env.navigator->snackbars()[0].message, told);
        QVERIFY(env.loginFlags.isEmpty());
        QVERIFY(!env.controller().isBusy());
        // Nothing of the set-up is stored, so the next start is not locked out.
        QVERIFY(!env.prefs->containsKey(QStringLiteral("host")));
        QVERIFY(!env.prefs->containsKey(QStringLiteral("code")));
        QVERIFY(!env.prefs->containsKey(QStringLiteral("host_name")));
    }

    // A failed set-up over a working one keeps the working one.
    void boxesThatCannotOpenKeepThePreviousSetUp()
    {
        ServerEnv env;
        env.prefs->set(pref_keys::host, true);
        env.prefs->set(pref_keys::hostName, QStringLiteral("old.example"));
        // 5 differs from the 12 in the answer, so a code overwritten by the failed set-up would
        // show in the check below.
        env.prefs->set(pref_keys::code, 5);
        env.ops.server.setReply("GET", QStringLiteral("/ping"), ops::Reply::json(kAccepted));
        QDir().mkpath(boxstore::boxFilePath(env.storeFolder(), QStringLiteral("homemodulesboxv3_12")));
        env.setUp(env.ops.host());
        QCOMPARE(env.prefs->get(pref_keys::code), 5);
        QCOMPARE(env.prefs->get(pref_keys::hostName), QStringLiteral("old.example"));
        QVERIFY(env.loginFlags.isEmpty());
    }

    void startsWithTheStoredHost()
    {
        ServerEnv env;
        // One stored value feeds both names: hostName is the text offered for editing,
        // existHostName the host of the former set-up that a new one is compared with.
        env.prefs->set(pref_keys::hostName, QStringLiteral("ops.example.com"));
        QCOMPARE(env.controller().hostName(), QStringLiteral("ops.example.com"));
        QCOMPARE(env.controller().existHostName(), QStringLiteral("ops.example.com"));
    }
};

QTEST_MAIN(ServerSetupTest)
#include "test_server_setup.moc"
