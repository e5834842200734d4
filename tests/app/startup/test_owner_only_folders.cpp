// The folders the application makes are its user's only: the real start-up,
// in this program's sealed home, repairs the folders an earlier run left
// readable to others (the organisation's folders, the box store, the picture
// cache), and every folder made after it (the cache's own sub-folders, the
// share folder) is made the owner's only.

#include "app/controller/base_controller.h"
#include "app/core/registry.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/helpers/app_folders.h"
#include "app/navigation/routes.h"
#include "app/start_up.h"
#include "platform/share_service.h"
#include "support/app_globals.h"
#include "support/test_case.h"

#include <QCoroTask>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTest>

namespace {

constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
constexpr QFile::Permissions kOpen = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                     QFile::ReadUser | QFile::WriteUser | QFile::ExeUser | QFile::ReadGroup |
                                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// A folder as an earlier run, under a usual file mode mask, left it.
bool makeOpenFolder(const QString &path)
{
    if (!QDir().mkpath(path))
        return false;
    for (QString folder = path; folder.length() > QDir::homePath().length();
         folder = QFileInfo(folder).absolutePath())
        if (!QFile::setPermissions(folder, kOpen))
            return false;
    return true;
}

// The organisation's folders under the three locations.
QStringList organisationFolders()
{
    const QString organisation = app_folders::kOrganisation;
    return {
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') +
            organisation,
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QLatin1Char('/') +
            organisation,
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
            organisation,
    };
}

} // namespace

class TestOwnerOnlyFolders : public testsupport::TestCase {
    Q_OBJECT

    QString _home;

private slots:
    void initTestCase()
    {
        _home = qEnvironmentVariable("BREVALO_SEALED_HOME");
        // The real start-up changes modes: never outside a sealed home.
        QVERIFY2(!_home.isEmpty() && QDir::homePath() == _home,
                 "test programs run through tests/support/sealed_home.sh (as CTest runs them)");
        testsupport::resetAppGlobals();
    }

    void cleanupTestCase() { testsupport::resetAppGlobals(); }

    void everyFolderIsTheOwnersOnly()
    {
        const QStringList organisation = organisationFolders();
        for (const QString &folder : organisation)
            QVERIFY(folder.startsWith(_home));
        const QString data = app_folders::dataFolder(app_folders::kOrganisation);
        const QString cache = organisation.at(1) + QLatin1Char('/') + app_folders::kApplication;
        QVERIFY(makeOpenFolder(data + QStringLiteral("/brevalo_boxes")));
        QVERIFY(makeOpenFolder(cache + QStringLiteral("/images/data8/3")));
        QVERIFY(makeOpenFolder(organisation.at(2)));
        {
            MySharedPreferences preferences(app_folders::preferencesFile(app_folders::kOrganisation));
            preferences.set(pref_keys::appVersionLast, StartUp::kCurrentVersion);
            preferences.sync();
        }

        StartUp startUp;
        QCoro::waitFor(startUp.run());
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::CacheLocation), cache);
        // Made after start-up: a sub-folder of the picture cache, the share folder.
        QVERIFY(QDir().mkpath(cache + QStringLiteral("/images/data8/f")));
        platform::DesktopShareService share;
        QVERIFY(!share.folder().isEmpty());

        int checked = 0;
        for (const QString &root : organisation) {
            QVERIFY2(QFileInfo(root).isDir(), qPrintable(root));
            QDirIterator below(root, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                               QDirIterator::Subdirectories);
            QStringList folders{root};
            while (below.hasNext())
                folders << below.next();
            for (const QString &folder : folders) {
                QVERIFY2(!(QFile::permissions(folder) & kOthers), qPrintable(folder));
                ++checked;
            }
        }
        // The three organisation folders, the application's two, the box
        // store, the cache's three levels, its new one and the share folder.
        QVERIFY2(checked >= 11, qPrintable(QString::number(checked)));
        testsupport::resetAppGlobals();
    }
};

QTEST_MAIN(TestOwnerOnlyFolders)
#include "test_owner_only_folders.moc"
