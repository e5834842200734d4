// The application's folders hold "Brevalo" once, and the files of earlier
// builds (kept under "Brevalo/Brevalo") move to the new places.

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

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class AppFoldersTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void init()
    {
        _home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", _home->filePath(QStringLiteral("data")).toUtf8());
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
        const QString oldPreferences = app_folders::preferencesFile(QStringLiteral("Brevalo"));
        const QString oldData = app_folders::dataFolder(QStringLiteral("Brevalo"));
        QCOMPARE(oldData, _home->filePath(QStringLiteral("data/Brevalo/Brevalo")));
        QVERIFY(writeFile(oldPreferences, "[General]\nhost=true\n"));
        QVERIFY(writeFile(oldData + QStringLiteral("/brevalo_boxes/settings.box"), "frames"));

        app_folders::setNames();

        const QString newData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QCOMPARE(readFile(newData + QStringLiteral("/brevalo_boxes/settings.box")), QByteArray("frames"));
        QCOMPARE(readFile(app_folders::preferencesFile(app_folders::kOrganisation)),
                 QByteArray("[General]\nhost=true\n"));
        QVERIFY(!QFile::exists(oldPreferences));
        QVERIFY(!QFile::exists(oldData));
    }

    // Files at the new places are never replaced by earlier ones.
    void newerFilesStay()
    {
        const QString oldData = app_folders::dataFolder(QStringLiteral("Brevalo"));
        const QString newData = app_folders::dataFolder(app_folders::kOrganisation);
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
        QVERIFY(writeFile(oldData + QStringLiteral("/brevalo_boxes/homemodulesboxv3_7.box"), "modules"));
        QVERIFY(writeFile(oldData + QStringLiteral("/brevalo_boxes/homemodulesboxv3_7.compact"), "half"));
        QVERIFY(writeFile(oldData + QStringLiteral("/brevalo_boxes/settings.box"), "old settings"));
        QVERIFY(writeFile(oldData + QStringLiteral("/brevalo_boxes/settings.compact"), "old half"));
        QVERIFY(writeFile(oldData + QStringLiteral("/images/logo.png"), "logo"));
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
        QVERIFY(!QFileInfo::exists(oldData + QStringLiteral("/images")));
    }

    void earlierFolderGoesOnceEverythingMoved()
    {
        const QString oldData = app_folders::dataFolder(QStringLiteral("Brevalo"));
        const QString newData = app_folders::dataFolder(app_folders::kOrganisation);
        QVERIFY(writeFile(oldData + QStringLiteral("/brevalo_boxes/settings.box"), "settings"));
        QVERIFY(QDir().mkpath(newData + QStringLiteral("/brevalo_boxes")));

        app_folders::setNames();

        QCOMPARE(readFile(newData + QStringLiteral("/brevalo_boxes/settings.box")), QByteArray("settings"));
        QVERIFY(!QFileInfo::exists(oldData));
    }

private:
    std::unique_ptr<QTemporaryDir> _home;
};

QTEST_GUILESS_MAIN(AppFoldersTest)
#include "test_app_folders.moc"
