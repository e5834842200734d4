// The application's folders hold "Brevalo" once, and the files of earlier
// builds (kept under "Brevalo/Brevalo") move to the new places. The sweep
// that keeps the folders to their owner changes only the user's own files
// and folders in them, whatever is linked or planted there.

#include "app/helpers/app_folders.h"
#include "support/test_case.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Missing parent folders are made first, so a test can plant a file at any depth in one call. A
// failed open or a short write gives false, which is why callers wrap this in QVERIFY. The file is
// closed, and its bytes flushed, when the local QFile goes out of scope.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A file that is missing or can't be opened reads as empty, the same as an empty one. Comparing
// with non-empty content therefore also proves that the file exists.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The entry's mode bits, a link not followed; -1 where there is none.
int modeOf(const QString &path)
{
    struct stat status {};
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits: a
    // regular file with st_mode 0100644 gives 0644.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

// Unlike modeOf(), chmod follows a link, so this is called on real files and folders only. The
// mode it sets isn't filtered by the process's umask, which gives the tests exact starting modes.
bool setMode(const QString &path, int mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

} // namespace

// Each test plants files under a temporary home, calls app_folders::setNames() once and then looks
// at the disk. That single call sets the application's names, moves earlier files and sweeps the
// modes, so the planting has to come before it.
class AppFoldersTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and before each data row, so no row sees files
    // left by another.
    void init()
    {
        // Assigning the new directory destroys the previous QTemporaryDir, which removes its tree.
        _home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", _home->filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CACHE_HOME", _home->filePath(QStringLiteral("cache")).toUtf8());
        // QSettings gets its own redirection, so that the .ini files also land in the temporary
        // home rather than in the real user's configuration.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           _home->filePath(QStringLiteral("config")));
    }

    void foldersNameTheApplicationOnce()
    {
        app_folders::setNames();
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Quenlith"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Brevalo"));
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                 _home->filePath(QStringLiteral("data/Quenlith/Brevalo")));
        QCOMPARE(app_folders::preferencesFile(app_folders::kOrganisation),
                 _home->filePath(QStringLiteral("config/Quenlith/Brevalo.ini")));
    }

    void earlierFilesMove()
    {
        // Both helpers take the organisation's name as the part that varies. Passing "Brevalo"
        // gives the earlier places, and passing kOrganisation gives the new ones.
        const QString oldPreferences = app_folders::preferencesFile(QStringLiteral("Brevalo"));
        const QString oldData = app_folders::dataFolder(QStringLiteral("Brevalo"));
        QCOMPARE(oldData, _home->filePath(QStringLiteral("data/Brevalo/Brevalo")));
        QVERIFY(writeFile(oldPreferences, "[General]\nhost=true\n"));
        QVERIFY(writeFile(oldData + QStringLiteral("/brevalo_boxes/settings.box"), "frames"));

        app_folders::setNames();

        // Asked for after setNames(), because Qt builds AppDataLocation from the organisation and
        // application names.
        const QString newData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QCOMPARE(readFile(newData + QStringLiteral("/brevalo_boxes/settings.box")), QByteArray("frames"));
        QCOMPARE(readFile(app_folders::preferencesFile(app_folders::kOrganisation)),
                 QByteArray("[General]\nhost=true\n"));
        // The earlier places must be gone as well: a copy that left its source behind would pass
        // the content checks above but fail here.
        QVERIFY(!QFile::exists(oldPreferences));
        QVERIFY(!QFile::exists(oldData));
    }

    // Files at the new places are never replaced by earlier ones.
    void newerFilesStay()
    {
        const QString oldData = app_folders::dataFolder(QStringLiteral("Brevalo"));
        const QString newData = app_folders::dataFolder(app_folders::kOrganisation);
        // The two places hold different bytes, so the checks below can tell which file survived.
        QVERIFY(writeFile(oldData + QStringLiteral("/brevalo_boxes/settings.box"), "old"));
        QVERIFY(writeFile(newData + QStringLiteral("/brevalo_boxes/settings.box"), "new"));
        QVERIFY(writeFile(app_folders::preferencesFile(QStringLiteral("Brevalo")), "old"));
        QVERIFY(writeFile(app_folders::preferencesFile(app_folders::kOrganisation), "new"));

        app_folders::setNames();

        QCOMPARE(readFile(newData + QStringLiteral("/brevalo_boxes/settings.box")), QByteArray("new"));
        QCOMPARE(readFile(app_folders::preferencesFile(app_folders::kOrganisation)), QByteArray("new"));
        QCOMPARE(readFile(oldData + QStringLiteral("/brevalo_boxes/settings.box")), QByteArray("old"));
    }

    // A data folder at the new place (a newer build ran first) no longer
    // leaves the earlier data behind: what the new place lacks moves in, a
    // box's files together; what it has stays, and so does the earlier copy.
    void earlierEntriesJoinAnExistingFolder()
    {
        const QString oldData = app_folders::dataFolder(QStringLiteral("Brevalo"));
        const QString newData = app_folders::dataFolder(app_folders::kOrganisation);
        // The .box and .compact files that share a base name form one box. The new place has no
        // homemodulesboxv3_7 file, so both of its files should move. It does have settings.box, so
        // neither of the earlier settings files may move, although settings.compact alone is
        // lacking there.
        QVERIFY(writeFile(oldData + QStringLiteral("/brevalo_boxes/homemodulesboxv3_7.box"), "modules"));
        QVERIFY(writeFile(oldData + QStringLiteral("/brevalo_boxes/homemodulesboxv3_7.compact"), "half"));
        QVERIFY(writeFile(oldData + QStringLiteral("/brevalo_boxes/settings.box"), "old settings"));
        QVERIFY(writeFile(oldData + QStringLiteral("/brevalo_boxes/settings.compact"), "old half"));
        QVERIFY(writeFile(oldData + QStringLiteral("/images/logo.png"), "logo"));
        // This also makes brevalo_boxes exist at the new place, so the move has to decide box by
        // box inside it and can't take the whole folder.
        QVERIFY(writeFile(newData + QStringLiteral("/brevalo_boxes/settings.box"), "new settings"));

        app_folders::setNames();

        QCOMPARE(readFile(newData + QStringLiteral("/brevalo_boxes/homemodulesboxv3_7.box")),
                 QByteArray("modules"));
        QCOMPARE(readFile(newData + QStringLiteral("/brevalo_boxes/homemodulesboxv3_7.compact")),
                 QByteArray("half"));
        QCOMPARE(readFile(newData + QStringLiteral("/images/logo.png")), QByteArray("logo"));
        QCOMPARE(readFile(newData + QStringLiteral("/brevalo_boxes/settings.box")),
                 QByteArray("new settings"));
        // A compaction file never joins a box of another build.
        QVERIFY(!QFile::exists(newData + QStringLiteral("/brevalo_boxes/settings.compact")));
        QCOMPARE(readFile(oldData + QStringLiteral("/brevalo_boxes/settings.box")),
                 QByteArray("old settings"));
        QCOMPARE(readFile(oldData + QStringLiteral("/brevalo_boxes/settings.compact")),
                 QByteArray("old half"));
        QVERIFY(!QFile::exists(oldData + QStringLiteral("/brevalo_boxes/homemodulesboxv3_7.box")));
        // The new place had no images folder, so nothing of it may remain at the earlier one.
        QVERIFY(!QFileInfo::exists(oldData + QStringLiteral("/images")));
    }

    void earlierFolderGoesOnceEverythingMoved()
    {
        const QString oldData = app_folders::dataFolder(QStringLiteral("Brevalo"));
        const QString newData = app_folders::dataFolder(app_folders::kOrganisation);
        QVERIFY(writeFile(oldData + QStringLiteral("/brevalo_boxes/settings.box"), "settings"));
        // The new box folder exists but is empty. The earlier folder therefore can't simply be
        // renamed into place: its entries have to join, and the emptied folders have to be removed
        // afterwards.
        QVERIFY(QDir().mkpath(newData + QStringLiteral("/brevalo_boxes")));

        app_folders::setNames();

        QCOMPARE(readFile(newData + QStringLiteral("/brevalo_boxes/settings.box")), QByteArray("settings"));
        QVERIFY(!QFileInfo::exists(oldData));
    }

    // Whatever stands in the data or cache folder, only the user's own
    // regular files of one name and the user's own folders lose the rights
    // of group and others: a file or folder outside that is linked there
    // keeps its mode and bytes, another user's file keeps its mode, and a
    // FIFO without a writer holds nothing up.
    void theSweepChangesOnlyTheUsersOwnEntries_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("inCache");
        // Each kind gives two rows, one per place: 12 rows for an ordinary user and 14 for root.
        QStringList kinds = {"own file", "own folder", "hard link", "link", "link to a folder", "fifo"};
        if (::geteuid() == 0) // only root can give a file away
            kinds << "another user's file";
        for (const QString &kind : kinds) {
            QTest::addRow("%s in the box folder", qPrintable(kind)) << kind << false;
            QTest::addRow("%s in the cache", qPrintable(kind)) << kind << true;
        }
    }
    void theSweepChangesOnlyTheUsersOwnEntries()
    {
        QFETCH(QString, planted);
        QFETCH(bool, inCache);
        // These stand beside the data and cache folders, not in them, so the sweep could reach
        // them only through a planted link.
        const QString outsideFile = _home->filePath(QStringLiteral("outside/other"));
        const QString outsideFolder = _home->filePath(QStringLiteral("outside/folder"));
        QVERIFY(writeFile(outsideFile, "outside"));
        QVERIFY(writeFile(outsideFolder + QStringLiteral("/inner"), "inner"));
        QVERIFY(setMode(outsideFile, 0644) && setMode(outsideFolder, 0755) &&
                setMode(outsideFolder + QStringLiteral("/inner"), 0644));
        const QString folder =
            inCache ? _home->filePath(QStringLiteral("cache/Quenlith/Brevalo/images/data8"))
                    : app_folders::dataFolder(app_folders::kOrganisation) + QStringLiteral("/brevalo_boxes");
        QVERIFY(QDir().mkpath(folder));
        // Starting at 0755 makes the 0700 expected below proof that the sweep changed the folder
        // itself.
        QVERIFY(setMode(folder, 0755));
        const QString entry = folder + QStringLiteral("/history.box");
        const QByteArray name = QFile::encodeName(entry);
        // The mode expected afterwards for entries the sweep must leave alone. The user's own file
        // and folder are judged by fixed values instead.
        int plantedMode = 0644;
        if (planted == QLatin1String("own file") || planted == QLatin1String("another user's file")) {
            QVERIFY(writeFile(entry, "own") && setMode(entry, 0644));
            if (planted == QLatin1String("another user's file"))
                QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
        } else if (planted == QLatin1String("own folder")) {
            // Writing the inner file creates the entry itself as a folder, since writeFile() makes
            // the parents.
            QVERIFY(writeFile(entry + QStringLiteral("/inner"), "own"));
            QVERIFY(setMode(entry, 0755) && setMode(entry + QStringLiteral("/inner"), 0644));
        } else if (planted == QLatin1String("hard link")) {
            // A hard link is the same inode as the outside file: regular and owned by the user.
            // Owner and type alone can't tell it from an own file; its link count of 2 can.
            // Changing its mode would change the outside file's too.
            QCOMPARE(::link(QFile::encodeName(outsideFile).constData(), name.constData()), 0);
        } else if (planted == QLatin1String("link")) {
            QCOMPARE(::symlink(QFile::encodeName(outsideFile).constData(), name.constData()), 0);
            // On Linux a symbolic link itself reports 0777, and modeOf() looks at the link, not at
            // its target.
            plantedMode = 0777;
        } else if (planted == QLatin1String("link to a folder")) {
            QCOMPARE(::symlink(QFile::encodeName(outsideFolder).constData(), name.constData()), 0);
            plantedMode = 0777;
        } else {
            // Opening a FIFO for reading normally blocks until a writer appears, so a sweep that
            // opened it that way would hang this row instead of failing a comparison.
            QCOMPARE(::mkfifo(name.constData(), 0644), 0);
            QVERIFY(setMode(entry, 0644)); // whatever the process's mask
        }

        app_folders::setNames();

        QCOMPARE(modeOf(folder), 0700);
        // Matches "own file" and "own folder" only; "another user's file" starts differently and
        // so counts as not own.
        const bool own = planted.startsWith(QLatin1String("own"));
        // An own folder goes from 0755 to 0700, keeping the owner's right to enter it, and an own
        // file from 0644 to 0600. Every other kind keeps plantedMode.
        QCOMPARE(modeOf(entry), own ? (planted == QLatin1String("own folder") ? 0700 : 0600) : plantedMode);
        if (planted == QLatin1String("own folder"))
            QCOMPARE(modeOf(entry + QStringLiteral("/inner")), 0600);
        // Checked for every kind, so a change that leaks outside shows up whichever entry was
        // planted.
        QCOMPARE(modeOf(outsideFile), 0644);
        QCOMPARE(readFile(outsideFile), QByteArray("outside"));
        QCOMPARE(modeOf(outsideFolder), 0755);
        QCOMPARE(modeOf(outsideFolder + QStringLiteral("/inner")), 0644);
        QCOMPARE(readFile(outsideFolder + QStringLiteral("/inner")), QByteArray("inner"));
    }

    // A data folder the user has put elsewhere through a link is swept below
    // the link; the folder it names keeps its own mode.
    void aLinkedDataFolderIsSweptBelow()
    {
        const QString elsewhere = _home->filePath(QStringLiteral("elsewhere"));
        QVERIFY(writeFile(elsewhere + QStringLiteral("/brevalo_boxes/settings.box"), "frames"));
        QVERIFY(setMode(elsewhere, 0755) && setMode(elsewhere + QStringLiteral("/brevalo_boxes"), 0755) &&
                setMode(elsewhere + QStringLiteral("/brevalo_boxes/settings.box"), 0644));
        const QString data = app_folders::dataFolder(app_folders::kOrganisation);
        // Only the parent is created, because symlink() fails if something already stands at the
        // link's own path.
        QVERIFY(QDir().mkpath(QFileInfo(data).absolutePath()));
        QCOMPARE(::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(data).constData()), 0);

        app_folders::setNames();

        // The link's target keeps 0755, while the folder and file below it are tightened to 0700
        // and 0600.
        QCOMPARE(modeOf(elsewhere), 0755);
        QCOMPARE(modeOf(elsewhere + QStringLiteral("/brevalo_boxes")), 0700);
        QCOMPARE(modeOf(elsewhere + QStringLiteral("/brevalo_boxes/settings.box")), 0600);
        // Reading through the data path shows that the link still stands and leads to the same
        // bytes.
        QCOMPARE(readFile(data + QStringLiteral("/brevalo_boxes/settings.box")), QByteArray("frames"));
    }

private:
    // Owns the current test's temporary home. The last one is removed when the test object is
    // destroyed.
    std::unique_ptr<QTemporaryDir> _home;
};

// Supplies a main() with a QCoreApplication and no GUI. The .moc include below is needed because
// the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(AppFoldersTest)
#include "test_app_folders.moc"
