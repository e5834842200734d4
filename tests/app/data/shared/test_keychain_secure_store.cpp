#include "app/data/shared/keychain_secure_store.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "support/test_case.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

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

} // namespace

class KeychainSecureStoreTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (childMode())
            return;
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
        if (childMode())
            QSKIP("runs without a credential store only");
        gMessages.clear();
        const auto previous = qInstallMessageHandler(capture);
        MySecureStorage secure;
        QCoro::waitFor(secure.write(secure_keys::accessToken, kToken));
        QCoro::waitFor(secure.write(secure_keys::loginPass, kPassword));
        MySecureStorage again; // rebuilt holder, same process
        const auto token = QCoro::waitFor(again.read(secure_keys::accessToken));
        QCoro::waitFor(again.remove(secure_keys::accessToken));
        const auto removed = QCoro::waitFor(again.read(secure_keys::accessToken));
        const auto password = QCoro::waitFor(again.read(secure_keys::loginPass));
        qInstallMessageHandler(previous);

        QVERIFY(KeychainSecureStore::usingMemoryFallback());
        QCOMPARE(token, std::optional<QString>(kToken));
        QCOMPARE(removed, std::nullopt);
        QCOMPARE(password, std::optional<QString>(kPassword));
        const QStringList notes = gMessages.filter(QStringLiteral("brevalo.securestore"));
        QCOMPARE(notes.size(), 1);
        QVERIFY(notes.first().contains(QStringLiteral("will not outlive this process")));
        for (const QString &message : std::as_const(gMessages)) {
            QVERIFY(!message.contains(kToken));
            QVERIFY(!message.contains(kPassword));
        }
        QCOMPARE(filesContaining(_home.path(), kPassword), QStringList());
    }

    // A signed-in session's preferences on disk hold neither secret.
    void preferencesFileHoldsNoSecret()
    {
        if (childMode())
            QSKIP("runs without a credential store only");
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
        if (childMode())
            QSKIP("the child runs realBackendChild");
        const QString dbus = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
        const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (dbus.isEmpty() || keyring.isEmpty())
            QSKIP("dbus-run-session or gnome-keyring-daemon is not installed; no Secret Service can be "
                  "started");
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BREVALO_KEYRING_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + "/data");
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(dbus, {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                           QStringLiteral("printf pw | gnome-keyring-daemon --unlock --components=secrets "
                                          ">/dev/null 2>&1; exec \"$0\" realBackendChild"),
                           QCoreApplication::applicationFilePath()});
        QVERIFY(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        if (output.contains(QStringLiteral("SKIP")) && output.contains(QStringLiteral("no Secret Service")))
            QSKIP("the Secret Service did not start in a private session here");
        QVERIFY2(child.exitCode() == 0, qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("PASS   : KeychainSecureStoreTest::realBackendChild")),
                 qPrintable(output));
        QVERIFY(!output.contains(kToken));
        QCOMPARE(filesContaining(home.path(), kToken), QStringList()); // stored encrypted
    }

    void realBackendChild()
    {
        if (!childMode())
            QSKIP("runs inside the private session started by realBackend");
        KeychainSecureStore store(QStringLiteral("BrevaloTest"));
        QCoro::waitFor(store.write(secure_keys::accessToken, kToken));
        if (KeychainSecureStore::usingMemoryFallback())
            QSKIP("no Secret Service answered in the private session");
        QCOMPARE(QCoro::waitFor(store.read(secure_keys::accessToken)), std::optional<QString>(kToken));
        KeychainSecureStore other(QStringLiteral("BrevaloTest"));
        QCOMPARE(QCoro::waitFor(other.read(secure_keys::accessToken)), std::optional<QString>(kToken));
        QCoro::waitFor(store.remove(secure_keys::accessToken));
        QCOMPARE(QCoro::waitFor(store.read(secure_keys::accessToken)), std::nullopt);
        QVERIFY(!KeychainSecureStore::usingMemoryFallback());
    }

private:
    QTemporaryDir _home;
};

QTEST_GUILESS_MAIN(KeychainSecureStoreTest)
#include "test_keychain_secure_store.moc"
