/*
 * Checks which version texts parse, how versions compare, and what resetAfterUpdate() clears on
 * desktop and leaves alone on mobile. The desktop cases write a preferences file through one
 * MySharedPreferences, open it through a second, run the reset there and then reload it a third
 * time, so the result is checked both in memory and on disk. The last test puts a MySecureStorage
 * over the same preferences to follow a token and a password through the reset. Each run depends
 * on init() for a forced desktop platform and a file of its own.
 */
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/data/shared/secure_ledger.h"
#include "app/helpers/version_number.h"
#include "platform/platform.h"
#include "support/test_case.h"

#include <QCoroTask>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using functions::getExtendedVersionNumber;
using functions::VersionNumber;

class PreferencesResetTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void init()
    {
        platform::forceMobile(false);
        // Raised before every test function and every data row, so no run reads what another left:
        // the first gets prefs-1.ini, the next prefs-2.ini, all in one directory.
        _file = _dir.filePath(QStringLiteral("prefs-%1.ini").arg(++_n));
    }
    void cleanup()
    {
        // This slot hides the base class's cleanup(), which therefore has to be called by hand
        // below.
        platform::forceMobile(std::nullopt);
        TestCase::cleanup();
    }

    void versionNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("patch");
        QTest::newRow("plain") << "2.6.0" << true << 2 << 6 << 0;
        QTest::newRow("two-digit minor") << "2.10.0" << true << 2 << 10 << 0;
        QTest::newRow("fourth piece ignored") << "3.1.4.1" << true << 3 << 1 << 4;
        QTest::newRow("two pieces") << "2.6" << false << 0 << 0 << 0;
        QTest::newRow("letters") << "2.6.x" << false << 0 << 0 << 0;
        QTest::newRow("sign") << "2.-1.0" << false << 0 << 0 << 0;
        QTest::newRow("blank") << "2. 6.0" << false << 0 << 0 << 0;
        QTest::newRow("empty") << "" << false << 0 << 0 << 0;
        // 99999999999 does not fit a 32-bit int (at most 2147483647); such a text has to be
        // refused, not wrapped to some other number.
        QTest::newRow("overflow") << "2.99999999999.0" << false << 0 << 0 << 0;
    }

    void versionNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const auto version = getExtendedVersionNumber(text);
        QCOMPARE(version.has_value(), valid);
        if (valid) {
            QFETCH(int, major);
            QFETCH(int, minor);
            QFETCH(int, patch);
            // The outer parentheses keep the macro from taking the commas inside the braces as
            // separate arguments.
            QCOMPARE(*version, (VersionNumber{major, minor, patch}));
        }
    }

    // Parts never carry into the next one: 2.5.1000 stays older than 2.6.0.
    void comparisonDoesNotCarry()
    {
        QVERIFY(*getExtendedVersionNumber("2.5.1000") < *getExtendedVersionNumber("2.6.0"));
        // Packing the parts into one number with 100 per step would make these two equal: 2 *
        // 10000 + 100 * 100 is 30000, and so is 3 * 10000.
        QVERIFY(*getExtendedVersionNumber("2.100.0") < *getExtendedVersionNumber("3.0.0"));
        // Compared as text the order would turn round, since '1' sorts before '6'.
        QVERIFY(*getExtendedVersionNumber("2.10.0") > *getExtendedVersionNumber("2.6.0"));
    }

    void desktopReset_data()
    {
        QTest::addColumn<QString>("stored"); // null: absent
        QTest::addColumn<bool>("reset");
        QTest::newRow("absent") << QString() << true;
        QTest::newRow("2.5.9") << "2.5.9" << true;
        QTest::newRow("2.5.1000") << "2.5.1000" << true;
        // A text that does not parse is treated like an old version, not like a current one.
        QTest::newRow("not a version") << "garbage" << true;
        // The boundary itself: equal to 2.6.0 is not older, so everything stays.
        QTest::newRow("2.6.0") << "2.6.0" << false;
        QTest::newRow("2.10.0") << "2.10.0" << false;
        QTest::newRow("3.0.0") << "3.0.0" << false;
    }

    void desktopReset()
    {
        QFETCH(QString, stored);
        QFETCH(bool, reset);
        {
            // The scope ends the writing object before the next one opens the file, so the values
            // below come from disk.
            MySharedPreferences prefs(_file);
            if (!stored.isNull())
                prefs.set(pref_keys::appVersionLast, stored);
            prefs.set(pref_keys::host, true);
            prefs.set(pref_keys::hostName, QStringLiteral("example.com"));
            prefs.set(pref_keys::code, 7);
            prefs.set(pref_keys::login, true);
            prefs.sync();
        }
        MySharedPreferences prefs(_file);
        QCOMPARE(prefs.resetAfterUpdate(), reset);
        if (reset) {
            // Compared as sets because the order of the keys is not part of the rule.
            const QStringList left = prefs.keys();
            QCOMPARE(
                QSet<QString>(left.begin(), left.end()),
                (QSet<QString>{QStringLiteral("appVersionLast"), QStringLiteral("secure_store_ledger")}));
            // The session it ended gave its token up: the keyring is to remove it.
            QCOMPARE(secure_ledger::owed(prefs), QStringList{QStringLiteral("access_token")});
            // The reset leaves its own version mark, which is why a second start would find 2.6.0
            // and keep its values.
            QCOMPARE(prefs.get(pref_keys::appVersionLast), QStringLiteral("2.6.0"));
            QCOMPARE(prefs.get(pref_keys::code), 0);
        } else {
            QCOMPARE(prefs.get(pref_keys::appVersionLast), stored);
            QCOMPARE(prefs.get(pref_keys::code), 7);
            QCOMPARE(prefs.get(pref_keys::hostName), QStringLiteral("example.com"));
        }
        prefs.sync();
        MySharedPreferences reloaded(_file);
        QCOMPARE(reloaded.get(pref_keys::login), !reset);
    }

    void mobileNeverResets()
    {
        // Overrides the desktop setting of init(). Version 1.0.0 would be reset there; here even
        // the old version mark stays as it was.
        platform::forceMobile(true);
        MySharedPreferences prefs(_file);
        prefs.set(pref_keys::appVersionLast, QStringLiteral("1.0.0"));
        prefs.set(pref_keys::code, 7);
        QVERIFY(!prefs.resetAfterUpdate());
        QCOMPARE(prefs.get(pref_keys::code), 7);
        QCOMPARE(prefs.get(pref_keys::appVersionLast), QStringLiteral("1.0.0"));
    }

    // The reset leaves the secure store as it is, and what is known of the
    // store outlives it: the token of the session it ends is owed removal
    // (none stored for the app meanwhile), the remembered password stays;
    // the store's next answer has the owed token removed.
    void secureStoreUntouchedByReset()
    {
        // Kept apart from the MySecureStorage so that the test can look into the store directly,
        // past the ledger.
        auto memory = std::make_shared<MemorySecureStore>();
        auto prefs = std::make_shared<MySharedPreferences>(_file);
        MySecureStorage secure(memory, prefs);
        QCoro::waitFor(secure.write(secure_keys::accessToken, QStringLiteral("tok")));
        QCoro::waitFor(secure.write(secure_keys::loginPass, QStringLiteral("pw")));
        prefs->set(pref_keys::appVersionLast, QStringLiteral("2.5.9"));
        prefs->set(pref_keys::login, true);
        QVERIFY(prefs->resetAfterUpdate());
        QCOMPARE(memory->value(secure_keys::accessToken), std::optional<QString>("tok"));
        QCOMPARE(secure_ledger::state(*prefs, secure_keys::loginPass), secure_ledger::State::kept);
        QCOMPARE(secure.owedRemovals(), QStringList{QStringLiteral("access_token")});
        QCOMPARE(QCoro::waitFor(secure.read(secure_keys::accessToken)), SecureRead::absent());
        QCOMPARE(QCoro::waitFor(secure.read(secure_keys::loginPass)), SecureRead::found("pw"));
        // The reads do not wait for the owed removal, so its end has to be polled for.
        QTRY_VERIFY(secure.owedRemovals().isEmpty());
        QCOMPARE(memory->value(secure_keys::accessToken), std::nullopt);
        QCOMPARE(memory->value(secure_keys::loginPass), std::optional<QString>("pw"));
    }

private:
    QTemporaryDir _dir;
    QString _file;
    int _n = 0;
};

// No window is needed, but waitFor() and QTRY_VERIFY need the event loop of a core application.
QTEST_GUILESS_MAIN(PreferencesResetTest)
#include "test_preferences_reset.moc"
