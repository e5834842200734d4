/*
 * Pins down how MySharedPreferences behaves on a real INI file: who may read it, what a key gives
 * when it is absent or of a wrong type, what survives a reload, and when changes are written.
 * init() gives each test and data row a file name of its own in one temporary folder, so no stored
 * value passes between them. An object answers from its own memory, so a value is shown to be on
 * disk by a second object on the same file or by the file's bytes.
 */
#include "app/data/shared/my_shared_preferences.h"
#include "support/test_case.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The owner, group and other rights of a file (not the "current user" ones,
// which Qt adds for the owner).
inline QFile::Permissions modeOf(const QString &path)
{
    constexpr QFile::Permissions kMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // A file of mode 0600 gives ReadOwner | WriteOwner here; with the "current user" bits left in,
    // the exact comparisons in the tests would fail.
    return QFile::permissions(path) & kMode;
}
} // namespace

class MySharedPreferencesTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(_dir.isValid());
        // Only a name: the first is prefs-1.ini, and no file exists there until a test or the
        // preferences make it.
        _file = _dir.filePath(QStringLiteral("prefs-%1.ini").arg(++_n));
    }

    // The file holds session keys: the owner's only from the start, also an
    // earlier one that everybody could read, and after every write.
    void theFileIsTheOwnersOnly()
    {
        constexpr QFile::Permissions kOwner = QFile::ReadOwner | QFile::WriteOwner;
        // The folder does not exist yet either, so the constructor has to make both it and the
        // file.
        const QString nested = _dir.filePath(QStringLiteral("config-%1/Brevalo.ini").arg(_n));
        {
            MySharedPreferences prefs(nested);
            // Checked before any value is set: the file is there, with its rights, as soon as the
            // constructor returns.
            QCOMPARE(modeOf(nested), kOwner);
            QCOMPARE(modeOf(QFileInfo(nested).absolutePath()),
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            prefs.set(pref_keys::hostName, QStringLiteral("ops.example"));
            prefs.sync();
            QCOMPARE(modeOf(nested), kOwner);
        }
        // Loosened to mode 0644 once the first object has ended, so the constructor below is what
        // has to tighten it again, with the content kept.
        QVERIFY(QFile::setPermissions(nested, kOwner | QFile::ReadGroup | QFile::ReadOther));
        MySharedPreferences again(nested);
        QCOMPARE(modeOf(nested), kOwner);
        QCOMPARE(again.get(pref_keys::hostName), QStringLiteral("ops.example"));
    }

    void absentDefaults_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("absent");
        // One row for each key, named after it, so a failure names the key. The type travels as an
        // int and is cast back in the test.
        for (const auto &info : pref_keys::all())
            QTest::newRow(qPrintable(info.name)) << info.name << int(info.type) << info.absent;
    }

    // Every key of the table reads as its absent value from an empty store,
    // through the same descriptor the application code uses.
    void absentDefaults()
    {
        QFETCH(QString, key);
        QFETCH(int, type);
        QFETCH(QVariant, absent);
        MySharedPreferences prefs(_file);
        switch (pref_keys::Type(type)) {
        case pref_keys::Type::Flag:
            // The pointer from qPrintable is valid only until this expression ends, so the
            // descriptor is built and used in one go.
            QCOMPARE(prefs.get(pref_keys::FlagKey{qPrintable(key), absent.toBool()}), absent.toBool());
            // The raw getter is given no absent value: for a flag that is true when absent, get
            // gives true above while this must still test as false.
            QVERIFY(!prefs.getBool(key));
            break;
        case pref_keys::Type::Integer:
            QCOMPARE(prefs.get(pref_keys::IntKey{qPrintable(key), absent.toInt()}), absent.toInt());
            QVERIFY(!prefs.getInt(key));
            break;
        case pref_keys::Type::Text:
            // Only the raw getter is checked for texts; tableValues compares the absent texts of
            // the keys it names.
            QVERIFY(!prefs.getString(key));
            break;
        case pref_keys::Type::None:
            QVERIFY(!absent.isValid());
            break;
        }
        // Comes after the reads on purpose: reading an absent value must not store it.
        QVERIFY(!prefs.containsKey(key));
    }

    // The absent values the Part names, spelled out, so a slip in the table shows.
    void tableValues()
    {
        MySharedPreferences prefs(_file);
        QCOMPARE(prefs.get(pref_keys::appVersionLast), QStringLiteral("0.0.0"));
        QCOMPARE(prefs.get(pref_keys::host), false);
        QCOMPARE(prefs.get(pref_keys::hostName), QString(""));
        // QCOMPARE takes a null and an empty QString as equal, so the difference needs its own
        // check: hostName is empty when absent, while logo below is null.
        QVERIFY(!prefs.get(pref_keys::hostName).isNull());
        QCOMPARE(prefs.get(pref_keys::code), 0);
        QVERIFY(prefs.get(pref_keys::logo).isNull());
        QCOMPARE(prefs.get(pref_keys::logoUrl), QString(""));
        QCOMPARE(prefs.get(pref_keys::login), false);
        QCOMPARE(prefs.get(pref_keys::numberFormat), 1);
        QCOMPARE(prefs.get(pref_keys::userTimezone), 240);
        QCOMPARE(prefs.get(pref_keys::isNotificationEnabled), true);
        QCOMPARE(prefs.get(pref_keys::notificationMutedTimeStart), QStringLiteral("11:00 PM"));
        QCOMPARE(prefs.get(pref_keys::notificationMutedTimeEnd), QStringLiteral("8:00 AM"));
        QVERIFY(prefs.get(pref_keys::tokenExpireAt).isNull());
        // Adding a key to the table or taking one out means changing this count too.
        QCOMPARE(pref_keys::all().size(), 48);
    }

    void typedValuesSurviveReload()
    {
        // Holds characters that have a meaning in an INI file, such as the comma, semicolon,
        // quotes, equals sign and brackets, plus a non-ASCII letter and a line break; all must
        // come back unchanged.
        const QString tricky = QStringLiteral("a, b; \"c\" = @d [e] ü \n f");
        {
            MySharedPreferences prefs(_file);
            prefs.set(pref_keys::login, true);
            // The opposite of this key's absent value, so a lost write would show as true after
            // the reload.
            prefs.set(pref_keys::isNotificationEnabled, false);
            prefs.set(pref_keys::userTimezone, 180);
            prefs.set(pref_keys::code, -7);
            prefs.set(pref_keys::name, tricky);
            // A text that looks like a flag must come back as text.
            prefs.set(pref_keys::hostName, QStringLiteral("true"));
            prefs.set(pref_keys::loginName, QString(""));
            // The in-memory copy answers at once, before the file is written.
            QCOMPARE(prefs.get(pref_keys::userTimezone), 180);
            prefs.sync();
        }
        MySharedPreferences reloaded(_file);
        QCOMPARE(reloaded.get(pref_keys::login), true);
        QCOMPARE(reloaded.get(pref_keys::isNotificationEnabled), false);
        QCOMPARE(reloaded.get(pref_keys::userTimezone), 180);
        QCOMPARE(reloaded.get(pref_keys::code), -7);
        QCOMPARE(reloaded.get(pref_keys::name), tricky);
        QCOMPARE(reloaded.get(pref_keys::hostName), QStringLiteral("true"));
        // Read with the raw getter, which tells a stored empty text from a key that is not there.
        QCOMPARE(reloaded.getString(QStringLiteral("login_name")), std::optional<QString>(QString("")));
    }

    // A value of another type (for instance a hand-edited file) reads as
    // absent and is left in place.
    void wrongTypeReadsAsAbsent()
    {
        {
            // The inner block closes the file, and so flushes it, before the preferences open it.
            QFile file(_file);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[General]\nuser_timezone=abc\nlogin=yes\ncode=12\n");
        }
        MySharedPreferences prefs(_file);
        QCOMPARE(prefs.get(pref_keys::userTimezone), 240);
        // "yes" does not count as true. The valid code=12 beside the two bad entries still reads
        // as 12.
        QCOMPARE(prefs.get(pref_keys::login), false);
        QCOMPARE(prefs.get(pref_keys::code), 12);
        QVERIFY(prefs.containsKey(QStringLiteral("user_timezone")));
    }

    void removeAndClear()
    {
        {
            MySharedPreferences prefs(_file);
            prefs.set(pref_keys::login, true);
            prefs.set(pref_keys::userId, 5);
            prefs.set(pref_keys::hostName, QStringLiteral("example.com"));
            prefs.remove(QStringLiteral("user_id"));
            QVERIFY(!prefs.containsKey(QStringLiteral("user_id")));
            QCOMPARE(prefs.get(pref_keys::userId), 0);
            // Three keys were set and user_id removed, which leaves login and the host name.
            QCOMPARE(prefs.keys().size(), 2);
            prefs.clear();
            QVERIFY(prefs.keys().isEmpty());
            prefs.sync();
        }
        MySharedPreferences reloaded(_file);
        QVERIFY(reloaded.keys().isEmpty());
        QCOMPARE(reloaded.get(pref_keys::hostName), QString(""));
    }

    // Changes reach the file without a sync, together, a moment after the
    // first of them rather than at the event loop's next pass.
    void changesAreWrittenTogetherWithoutSync()
    {
        // Opens the file anew at each call; one that cannot be opened gives no bytes, which the
        // waiting check below takes as not yet written.
        const auto onDisk = [this] {
            QFile file(_file);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        MySharedPreferences prefs(_file);
        QElapsedTimer sinceChange;
        // Started before the first change, so the time measured is never shorter than the change's
        // real age.
        sinceChange.start();
        prefs.set(pref_keys::hostName, QStringLiteral("ops.example"));
        prefs.set(pref_keys::code, 12);
        QCoreApplication::processEvents();
        // On a slow machine the delayed write may rightly be done by now, so the check is left out
        // then instead of failing.
        if (sinceChange.elapsed() < 250)
            QVERIFY(!onDisk().contains("ops.example"));
        QTRY_VERIFY(onDisk().contains("ops.example"));
        // Not waited for: code was set after the host name and must have come with the same write.
        QVERIFY(onDisk().contains("code=12"));
        // The first object is still alive, so it is not its end that put the values on disk.
        MySharedPreferences reloaded(_file);
        QCOMPARE(reloaded.get(pref_keys::code), 12);
    }

private:
    QTemporaryDir _dir;
    QString _file;
    int _n = 0;
};

QTEST_GUILESS_MAIN(MySharedPreferencesTest)
#include "test_my_shared_preferences.moc"
