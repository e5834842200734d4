#include "app/data/shared/keychain_secure_store.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/data/shared/secure_ledger.h"
#include "support/test_case.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDirIterator>
#include <QEventLoop>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

namespace {

using namespace std::chrono_literals;

const QString kSecretService = QStringLiteral("org.freedesktop.secrets");
const QString kLeaveInterface = QStringLiteral("test.brevalo.Leave");

const QString kToken = QStringLiteral("tok-3f9a1c7e5b2d");
const QString kPassword = QStringLiteral("pw-Secret#42");

QStringList gMessages;

void capture(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    gMessages << QString::fromLatin1(context.category) + QLatin1Char(' ') + message;
}

bool childMode()
{
    return qEnvironmentVariableIsSet("BREVALO_KEYRING_CHILD");
}

// Files under dir whose bytes contain the text.
QStringList filesContaining(const QString &dir, const QString &text)
{
    QStringList found;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
            found << file.fileName();
    }
    return found;
}

// A credential store on the session bus that takes every request and
// answers none, as a keyring whose unlock prompt is out of reach; a call on
// its leave interface ends it (the bus then fails the requests it held).
class SilentSecretService : public QDBusVirtualObject {
public:
    explicit SilentSecretService(QEventLoop &loop) : _loop(loop) {}
    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() == kLeaveInterface) {
            connection.send(message.createReply());
            _loop.quit();
        }
        return true;
    }

private:
    QEventLoop &_loop;
};

// Runs `start` and the event loop until its task has ended or `ms` passed;
// true when it ended. `take` gets the task's result.
template <class Start, class Take> bool endsWithin(Start start, Take take, int ms)
{
    QObject context;
    bool ended = false;
    QCoro::connect(start(), &context, [&ended, take](auto result) {
        take(result);
        ended = true;
    });
    return QTest::qWaitFor([&ended] { return ended; }, ms);
}

// Runs the named test functions of this program in a private session bus,
// after `before` (a shell command), and returns their output.
QString runInPrivateSession(const QString &home, const QString &before, const QStringList &functions,
                            int *exitCode)
{
    // The session's sockets: a Unix socket's path holds at most 107 bytes,
    // too few for a folder under the test's home deep in the build folder.
    const QTemporaryDir runtime(QStringLiteral("/tmp/brevalo-rt-XXXXXX"));
    if (!runtime.isValid()) {
        *exitCode = -1;
        return QStringLiteral("no runtime folder under /tmp: ") + runtime.errorString();
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BREVALO_KEYRING_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + "/data");
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")),
                {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                 before + QStringLiteral("\nexec \"$0\" ") + functions.join(QLatin1Char(' ')),
                 QCoreApplication::applicationFilePath()});
    if (!child.waitForFinished(90000)) {
        child.kill();
        child.waitForFinished();
    }
    *exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    return QString::fromLocal8Bit(child.readAll());
}

} // namespace

class KeychainSecureStoreTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // No session bus: no credential store answers.
        QVERIFY(_home.isValid());
        qputenv("HOME", _home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (_home.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (_home.path() + "/data").toUtf8());
        qputenv("XDG_RUNTIME_DIR", _home.path().toUtf8());
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    }

    void init() { KeychainSecureStore::resetMemoryFallback(); }

    // Without a credential store the values live in memory, one line says so
    // without the secret, and nothing is written to disk.
    void withoutBackendKeepsValuesInMemory()
    {
        gMessages.clear();
        const auto previous = qInstallMessageHandler(capture);
        MySecureStorage secure;
        QCoro::waitFor(secure.write(secure_keys::accessToken, kToken));
        QCoro::waitFor(secure.write(secure_keys::loginPass, kPassword));
        MySecureStorage again; // rebuilt holder, same process
        const auto token = QCoro::waitFor(again.read(secure_keys::accessToken));
        // No keyring could confirm the removal: it stays owed.
        const bool confirmed = QCoro::waitFor(again.remove(secure_keys::accessToken));
        const auto removed = QCoro::waitFor(again.read(secure_keys::accessToken));
        const auto password = QCoro::waitFor(again.read(secure_keys::loginPass));
        qInstallMessageHandler(previous);

        QVERIFY(KeychainSecureStore::usingMemoryFallback());
        QCOMPARE(token, SecureRead::found(kToken));
        QVERIFY(!confirmed);
        QCOMPARE(again.owedRemovals(), QStringList{QString::fromLatin1(secure_keys::accessToken)});
        QCOMPARE(removed, SecureRead::absent());
        QCOMPARE(password, SecureRead::found(kPassword));
        const QStringList notes = gMessages.filter(QStringLiteral("brevalo.securestore"));
        QCOMPARE(notes.size(), 1);
        QVERIFY(notes.first().contains(QStringLiteral("will not outlive this process")));
        for (const QString &message : std::as_const(gMessages)) {
            QVERIFY(!message.contains(kToken));
            QVERIFY(!message.contains(kPassword));
        }
        QCOMPARE(filesContaining(_home.path(), kPassword), QStringList());
    }

    // Without a secret service nothing can be asked: a key no lasting store
    // is known to hold reads as none stored (an earlier run kept it in its
    // own memory), and one a keyring took brings no answer, the session's
    // token included: that keyring may answer again. Nothing is written.
    void anUnreachableStoreAnswersForWhatOnlyMemoryHeld_data()
    {
        QTest::addColumn<bool>("keyringTookIt");
        QTest::newRow("kept for a run only") << false;
        QTest::newRow("taken by a keyring") << true;
    }
    void anUnreachableStoreAnswersForWhatOnlyMemoryHeld()
    {
        QFETCH(bool, keyringTookIt);
        auto prefs = std::make_shared<MySharedPreferences>(_home.filePath(QStringLiteral("ledger.ini")));
        prefs->clear();
        if (keyringTookIt)
            secure_ledger::setState(*prefs, secure_keys::accessToken, secure_ledger::State::kept);
        MySecureStorage secure(std::make_shared<KeychainSecureStore>(), prefs);
        const SecureRead token = QCoro::waitFor(secure.read(secure_keys::accessToken));
        if (keyringTookIt) {
            QCOMPARE(token.kind(), SecureRead::Kind::unanswered);
            QVERIFY(!token.reason().isEmpty());
            QCOMPARE(secure_ledger::state(*prefs, secure_keys::accessToken), secure_ledger::State::kept);
        } else {
            QCOMPARE(token, SecureRead::absent());
        }
        QVERIFY(!KeychainSecureStore::usingMemoryFallback());
        QVERIFY(secure.owedRemovals().isEmpty());
    }

    // A signed-in session's preferences on disk hold neither secret.
    void preferencesFileHoldsNoSecret()
    {
        MySecureStorage secure;
        QCoro::waitFor(secure.write(secure_keys::accessToken, kToken));
        QCoro::waitFor(secure.write(secure_keys::loginPass, kPassword));
        MySharedPreferences prefs; // the application's own file, under the temporary HOME
        QVERIFY(prefs.fileName().startsWith(_home.path()));
        prefs.set(pref_keys::login, true);
        prefs.set(pref_keys::loginName, QStringLiteral("ops@example.com"));
        prefs.set(pref_keys::userLoginId, 77);
        prefs.set(pref_keys::tokenExpireAt, QStringLiteral("2030-01-01 00:00:00"));
        prefs.sync();
        QVERIFY(QFile::exists(prefs.fileName()));
        QCOMPARE(filesContaining(_home.path(), kToken), QStringList());
        QCOMPARE(filesContaining(_home.path(), kPassword), QStringList());
    }

    // The real Secret Service, started for this test in a private session.
    void realBackend()
    {
        const QString dbus = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
        const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (dbus.isEmpty() || keyring.isEmpty())
            QSKIP("dbus-run-session or gnome-keyring-daemon is not installed; no Secret Service can be "
                  "started");
        QTemporaryDir home;
        int exitCode = 0;
        const QString output = runInPrivateSession(
            home.path(),
            QStringLiteral("printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1"),
            {QStringLiteral("realBackendChild"), QStringLiteral("lateWriteIsTakenBackChild"),
             QStringLiteral("stoppedKeyringChild")},
            &exitCode);
        // Installed, it must start: a store that never answers here would
        // leave this test, and the encrypted storage it checks, unrun.
        QVERIFY2(
            !output.contains(QStringLiteral("no Secret Service answered")),
            qPrintable(QStringLiteral("the Secret Service did not start in a private session:\n") + output));
        QVERIFY2(exitCode == 0, qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("PASS   : KeychainSessionChildren::realBackendChild")),
                 qPrintable(output));
        QVERIFY2(
            output.contains(QStringLiteral("PASS   : KeychainSessionChildren::lateWriteIsTakenBackChild")),
            qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("PASS   : KeychainSessionChildren::stoppedKeyringChild")),
                 qPrintable(output));
        QVERIFY(!output.contains(kToken));
        QCOMPARE(filesContaining(home.path(), kToken), QStringList()); // stored encrypted
    }

    // A store that takes the requests and never answers (a keyring's prompt
    // behind the window): at the time limit the session goes on in memory,
    // with the one notice, and the held request ends once the store goes.
    void silentStoreFallsBackAtTheTimeLimit()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty())
            QSKIP("dbus-run-session is not installed; no private session bus can be started");
        QTemporaryDir home;
        int exitCode = 0;
        const QString output =
            runInPrivateSession(home.path(), QStringLiteral("\"$0\" silentSecretService >/dev/null 2>&1 &"),
                                {QStringLiteral("silentStoreChild")}, &exitCode);
        QVERIFY2(exitCode == 0, qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("PASS   : KeychainSessionChildren::silentStoreChild")),
                 qPrintable(output));
        QVERIFY(!output.contains(kToken));
    }

private:
    QTemporaryDir _home;
};

// What the tests above run inside their private session: the program started
// again there, with BREVALO_KEYRING_CHILD set, runs these instead of them.
class KeychainSessionChildren : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void init() { KeychainSecureStore::resetMemoryFallback(); }

    void realBackendChild()
    {
        KeychainSecureStore store(QStringLiteral("BrevaloTest"));
        QCoro::waitFor(store.write(secure_keys::accessToken, kToken));
        if (KeychainSecureStore::usingMemoryFallback())
            QSKIP("no Secret Service answered in the private session");
        QCOMPARE(QCoro::waitFor(store.read(secure_keys::accessToken)), SecureRead::found(kToken));
        KeychainSecureStore other(QStringLiteral("BrevaloTest"));
        QCOMPARE(QCoro::waitFor(other.read(secure_keys::accessToken)), SecureRead::found(kToken));
        QVERIFY(QCoro::waitFor(store.remove(secure_keys::accessToken)));
        QCOMPARE(QCoro::waitFor(store.read(secure_keys::accessToken)), SecureRead::absent());
        // Removing what is not there is an answer too.
        QVERIFY(QCoro::waitFor(store.remove(secure_keys::accessToken)));
        QVERIFY(!KeychainSecureStore::usingMemoryFallback());
    }

    // A write that the store answers only after the time limit: the session
    // went on in memory, so the value is taken back out of the store.
    void lateWriteIsTakenBackChild()
    {
        KeychainSecureStore patient(QStringLiteral("BrevaloTest"));
        QCoro::waitFor(patient.read(secure_keys::loginPass));
        if (KeychainSecureStore::usingMemoryFallback())
            QSKIP("no Secret Service answered in the private session");
        // No time at all: the store cannot answer before the limit.
        KeychainSecureStore hasty(QStringLiteral("BrevaloTest"), 0ms);
        QCOMPARE(QCoro::waitFor(hasty.write(secure_keys::loginPass, kPassword)), SecureKept::thisRunOnly);
        QVERIFY(KeychainSecureStore::usingMemoryFallback());
        QCOMPARE(QCoro::waitFor(hasty.read(secure_keys::loginPass)), SecureRead::found(kPassword));
        QTRY_COMPARE_WITH_TIMEOUT(KeychainSecureStore::lateRequests(), 0, 30000);
        KeychainSecureStore::resetMemoryFallback();
        QCOMPARE(QCoro::waitFor(patient.read(secure_keys::loginPass)), SecureRead::absent());
        QVERIFY(!KeychainSecureStore::usingMemoryFallback());
    }

    // The keyring's daemon stopped (SIGSTOP) after it took the token, as a
    // keyring that hangs: a read brings no answer, never "none stored"; a
    // removal is not confirmed and stays owed, the given-up token reading as
    // none stored meanwhile. Once the daemon goes on, the removal it queued
    // is done, and the store's next answer settles what was owed.
    void stoppedKeyringChild()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.isConnected());
        const uint daemon = bus.interface()->servicePid(kSecretService);
        QVERIFY(daemon > 0);
        MySecureStorage secure(std::make_shared<KeychainSecureStore>(QStringLiteral("BrevaloTest"), 1500ms));
        QCOMPARE(QCoro::waitFor(secure.write(secure_keys::accessToken, kToken)), SecureKept::lasting);

        QCOMPARE(::kill(pid_t(daemon), SIGSTOP), 0);
        auto resume = qScopeGuard([daemon] { ::kill(pid_t(daemon), SIGCONT); });
        const SecureRead stopped = QCoro::waitFor(secure.read(secure_keys::accessToken));
        QCOMPARE(stopped.kind(), SecureRead::Kind::unanswered);
        QVERIFY(stopped.reason().contains(QStringLiteral("no answer within")));
        QVERIFY(!QCoro::waitFor(secure.remove(secure_keys::accessToken)));
        QCOMPARE(secure.owedRemovals(), QStringList{QString::fromLatin1(secure_keys::accessToken)});
        QCOMPARE(QCoro::waitFor(secure.read(secure_keys::accessToken)), SecureRead::absent());

        resume.dismiss();
        QCOMPARE(::kill(pid_t(daemon), SIGCONT), 0);
        QTRY_COMPARE_WITH_TIMEOUT(KeychainSecureStore::lateRequests(), 0, 30000);
        KeychainSecureStore plain(QStringLiteral("BrevaloTest"));
        QCOMPARE(QCoro::waitFor(plain.read(secure_keys::accessToken)), SecureRead::absent());
        QCOMPARE(secure.owedRemovals(), QStringList{QString::fromLatin1(secure_keys::accessToken)});
        QCOMPARE(QCoro::waitFor(secure.read(secure_keys::loginPass)), SecureRead::absent());
        QTRY_VERIFY(secure.owedRemovals().isEmpty());
    }

    void silentStoreChild()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.isConnected());
        QTRY_VERIFY_WITH_TIMEOUT(bus.interface()->isServiceRegistered(kSecretService), 20000);
        gMessages.clear();
        const auto previous = qInstallMessageHandler(capture);
        const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        KeychainSecureStore store(QStringLiteral("BrevaloTest"), 500ms);
        std::optional<SecureKept> kept;
        const bool ended = endsWithin([&store] { return store.write(secure_keys::accessToken, kToken); },
                                      [&kept](SecureKept where) { kept = where; }, 10000);
        qInstallMessageHandler(previous);
        QVERIFY2(ended, "the write still waits for the silent store");
        QCOMPARE(kept, std::optional(SecureKept::thisRunOnly));
        QVERIFY(KeychainSecureStore::usingMemoryFallback());
        QCOMPARE(KeychainSecureStore::lateRequests(), 1);
        QCOMPARE(QCoro::waitFor(store.read(secure_keys::accessToken)), SecureRead::found(kToken));
        const QStringList notes = gMessages.filter(QStringLiteral("brevalo.securestore"));
        QCOMPARE(notes.size(), 1);
        QVERIFY(notes.first().contains(QStringLiteral("will not outlive this process")));
        QVERIFY(!notes.first().contains(kToken));

        const QDBusMessage leave = bus.call(QDBusMessage::createMethodCall(
            kSecretService, QStringLiteral("/"), kLeaveInterface, QStringLiteral("Leave")));
        QCOMPARE(leave.type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE_WITH_TIMEOUT(KeychainSecureStore::lateRequests(), 0, 30000);
        QVERIFY(KeychainSecureStore::usingMemoryFallback());
    }

    // The silent store of silentStoreChild, in a process of its own.
    void silentSecretService()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.isConnected());
        QEventLoop loop;
        SilentSecretService service(loop);
        QVERIFY(bus.registerVirtualObject(QStringLiteral("/"), &service, QDBusConnection::SubPath));
        QVERIFY(bus.registerService(kSecretService));
        QTimer::singleShot(60s, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    if (childMode()) {
        KeychainSessionChildren children;
        return QTest::qExec(&children, argc, argv);
    }
    KeychainSecureStoreTest tests;
    return QTest::qExec(&tests, argc, argv);
}
#include "test_keychain_secure_store.moc"
