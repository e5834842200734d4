// Every test program runs in a home folder of its own (tests/support/sealed_home.sh,
// which CTest puts in front of each program). The real start-up moves the
// folders of earlier builds and writes preferences, boxes and caches: run
// under a stand-in for someone's real home, it leaves that home byte for byte
// as it was, and the sealed home it used is gone afterwards.

#include "app/app_root.h"
#include "app/controller/base_controller.h"
#include "app/core/registry.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/helpers/app_folders.h"
#include "app/navigation/routes.h"
#include "app/start_up.h"
#include "boxstore/box_store.h"
#include "support/app_globals.h"
#include "support/test_case.h"

#include <QCoroTask>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

namespace {

const char *const kScript = BREVALO_SEALED_HOME_SCRIPT;

// What a home folder holds: every entry with its kind, size, permissions,
// modification time and, for files, a digest of the bytes.
QStringList snapshot(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QString line = QDir(root).relativeFilePath(info.filePath()) + QLatin1Char(' ') +
                       (info.isSymLink() ? QStringLiteral("link ") + info.symLinkTarget()
                        : info.isDir()   ? QStringLiteral("dir")
                                         : QStringLiteral("file %1").arg(info.size())) +
                       QStringLiteral(" perm %1 mtime %2")
                           .arg(int(info.permissions()), 0, 16)
                           .arg(info.lastModified().toMSecsSinceEpoch());
        if (info.isFile() && !info.isSymLink()) {
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly))
                line += QLatin1Char(' ') +
                        QString::fromLatin1(
                            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
        }
        entries << line;
    }
    entries.sort();
    return entries;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class TestSealedHome : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // HOME, every per-user folder the application asks for and the temporary
    // folder lie inside a fresh folder of this program, never in the home of
    // whoever runs it nor in the shared /tmp.
    void thisProgramRunsInASealedHome()
    {
        const QString home = qEnvironmentVariable("BREVALO_SEALED_HOME");
        QVERIFY2(!home.isEmpty(),
                 "test programs run through tests/support/sealed_home.sh (as CTest runs them)");
        QCOMPARE(QDir::homePath(), home);
        const passwd *user = getpwuid(getuid());
        QVERIFY(user);
        QVERIFY(QDir(home).canonicalPath() != QDir(QString::fromLocal8Bit(user->pw_dir)).canonicalPath());
        QVERIFY(!QDir(home).canonicalPath().startsWith(
            QDir(QString::fromLocal8Bit(user->pw_dir)).canonicalPath() + QStringLiteral("/.")));
        for (const auto location : {QStandardPaths::ConfigLocation, QStandardPaths::AppConfigLocation,
                                    QStandardPaths::AppDataLocation, QStandardPaths::GenericDataLocation,
                                    QStandardPaths::CacheLocation, QStandardPaths::GenericCacheLocation,
                                    QStandardPaths::RuntimeLocation, QStandardPaths::TempLocation}) {
            const QString path = QStandardPaths::writableLocation(location);
            QVERIFY2(path.startsWith(home + QLatin1Char('/')), qPrintable(path));
        }
        QVERIFY2(app_folders::preferencesFile(app_folders::kOrganisation).startsWith(home + QLatin1Char('/')),
                 qPrintable(app_folders::preferencesFile(app_folders::kOrganisation)));
    }

    // The real start-up, twice (a first run, then one with a server set up),
    // and the application root: everything they write lands in this program's
    // home.
    void realStartUpWritesIntoTheSealedHome()
    {
        const QString home = qEnvironmentVariable("BREVALO_SEALED_HOME");
        // Never run the real start-up outside a sealed home: it would move and
        // write the files of whoever runs the test.
        QVERIFY2(!home.isEmpty() && QDir::homePath() == home,
                 "test programs run through tests/support/sealed_home.sh (as CTest runs them)");
        testsupport::resetAppGlobals();
        {
            StartUp first;
            QCOMPARE(QCoro::waitFor(first.run()).kind, StartUp::Result::Kind::ready);
            auto &preferences = core::Registry::find<MySharedPreferences>();
            preferences.set(pref_keys::host, true);
            preferences.set(pref_keys::hostName, QStringLiteral("localhost:1"));
            preferences.set(pref_keys::code, 7);
            preferences.sync();
        }
        testsupport::resetAppGlobals();
        StartUp second;
        QCOMPARE(QCoro::waitFor(second.run()).kind, StartUp::Result::Kind::ready);
        auto app = std::make_unique<App>();
        app->show();
        QCoreApplication::processEvents();

        const QString preferences = core::Registry::find<MySharedPreferences>().fileName();
        core::Registry::find<MySharedPreferences>().sync();
        QVERIFY2(preferences.startsWith(home + QLatin1Char('/')), qPrintable(preferences));
        QVERIFY(QFile::exists(preferences));
        const QString boxes = core::Registry::find<boxstore::BoxStore>().folder();
        QVERIFY2(boxes.startsWith(home + QLatin1Char('/')), qPrintable(boxes));
        QVERIFY(core::Registry::find<boxstore::BoxStore>().isBoxOpen(QStringLiteral("homemodulesboxv3_7")));
        QVERIFY(!QDir(boxes).isEmpty());
        app.reset();
        testsupport::resetAppGlobals();
    }

    // The program above, run under a stand-in for someone's real home that
    // holds the files of an earlier build (which start-up would move), sees
    // none of it; its own sealed home is removed when it ends.
    void aRunLeavesTheRealHomeUntouched()
    {
        QTemporaryDir realHome;
        QTemporaryDir homes;
        QVERIFY(realHome.isValid() && homes.isValid());
        const QString root = realHome.path();
        QVERIFY(writeFile(root + QStringLiteral("/.config/Brevalo/Brevalo.ini"),
                          "[General]\nhost=true\ncode=3\n"));
        QVERIFY(writeFile(root + QStringLiteral("/.local/share/Brevalo/Brevalo/brevalo_boxes/settings.box"),
                          "earlier frames"));
        QVERIFY(writeFile(root + QStringLiteral("/.cache/Quenlith/Brevalo/kept"), "cache"));
        QVERIFY(writeFile(root + QStringLiteral("/notes.txt"), "the user's own file"));
        const QStringList before = snapshot(root);
        QCOMPARE(before.size(), 14); // 4 files and 10 folders, or the snapshot reads nothing

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), root);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/.cache"));
        environment.remove(QStringLiteral("BREVALO_SEALED_HOME"));
        environment.insert(QStringLiteral("BREVALO_TEST_HOMES"), homes.path());
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QStringLiteral("sh"),
                    {QString::fromLocal8Bit(kScript), QCoreApplication::applicationFilePath(),
                     QStringLiteral("realStartUpWritesIntoTheSealedHome")});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("PASS   : TestSealedHome::realStartUpWritesIntoTheSealedHome()"),
                 output.constData());

        QCOMPARE(snapshot(root), before);
        QCOMPARE(QDir(homes.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

QTEST_MAIN(TestSealedHome)
#include "test_sealed_home.moc"
