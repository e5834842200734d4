// The files of an earlier build (kept under "Brevalo/Brevalo") move to the
// current places when the real start-up runs, in this program's sealed home:
// the server, the per-server boxes and the theme and language come along,
// also when the new data folder exists already; what the new place has of
// its own wins, and nothing of the earlier files is lost: the moved box keeps
// its rows, and the moved files and the folders made for them are the user's
// only, though the earlier build left them readable to others.

#include "app/controller/base_controller.h"
#include "app/core/registry.h"
#include "app/data/model/home_modules/home_modules_list_model.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/helpers/app_folders.h"
#include "app/helpers/box_functions.h"
#include "app/navigation/routes.h"
#include "app/start_up.h"
#include "app/ui/theme/box_settings_store.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "boxstore/box_paths.h"
#include "boxstore/box_store.h"
#include "boxstore/typed_box.h"
#include "support/app_globals.h"
#include "support/test_case.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString kModules = QStringLiteral("homemodulesboxv3_7");
constexpr QFile::Permissions kReadableToAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                              QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions kOwnersFile =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
constexpr QFile::Permissions kOwnersFolder = kOwnersFile | QFile::ExeOwner | QFile::ExeUser;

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

// Preferences of a set-up server, as a build of either name writes them.
void writePreferences(const QString &organisation, const QString &hostName)
{
    QDir().mkpath(QFileInfo(app_folders::preferencesFile(organisation)).absolutePath());
    MySharedPreferences preferences(app_folders::preferencesFile(organisation));
    preferences.set(pref_keys::appVersionLast, StartUp::kCurrentVersion);
    preferences.set(pref_keys::host, true);
    preferences.set(pref_keys::hostName, hostName);
    preferences.set(pref_keys::code, 7);
    preferences.sync();
    QFile::setPermissions(preferences.fileName(), kReadableToAll);
}

QStringList moduleNames(const std::shared_ptr<boxstore::Box> &box)
{
    QStringList names;
    for (const auto &row : boxstore::TypedBox<HomeModulesListModel>(box).values())
        names << (row ? row->name : QStringLiteral("(unreadable)"));
    names.sort();
    return names;
}

// A settings box with a theme and a language, and a per-server box with two
// modules, as an earlier build left them: readable to others.
void writeBoxes(const QString &dataFolder, bool dark, const QString &language)
{
    const QString storeFolder = dataFolder + QLatin1Char('/') + boxstore::kStoreFolderName;
    QDir().mkpath(storeFolder);
    {
        boxstore::BoxStore boxes(storeFolder);
        for (auto &adapter : box_functions::recordAdapters())
            boxes.registerAdapter(std::move(adapter));
        auto store = std::make_shared<BoxSettingsStore>(boxes.openBox(QStringLiteral("settings")));
        MyTheme(store).switchTheme(dark);
        MyLocale(store).switchLocal(language);
        boxstore::TypedBox<HomeModulesListModel> modules(boxes.openBox(kModules));
        for (const auto &[id, name] :
             {std::pair{1, QStringLiteral("Alarms")}, std::pair{2, QStringLiteral("Reports")}}) {
            auto row = std::make_shared<HomeModulesListModel>();
            row->id = id;
            row->name = name;
            modules.put(id, row);
        }
    }
    for (const QString &folder : {dataFolder, storeFolder})
        QFile::setPermissions(folder, kReadableToAll | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup |
                                          QFile::ExeOther);
    for (const QString &name : {QStringLiteral("settings"), kModules})
        QFile::setPermissions(boxstore::boxFilePath(storeFolder, name), kReadableToAll);
}

} // namespace

class TestFolderMigration : public testsupport::TestCase {
    Q_OBJECT

    QString _home;

private slots:
    void initTestCase()
    {
        _home = qEnvironmentVariable("BREVALO_SEALED_HOME");
        // The real start-up moves and writes files: never outside a sealed home.
        QVERIFY2(!_home.isEmpty() && QDir::homePath() == _home,
                 "test programs run through tests/support/sealed_home.sh (as CTest runs them)");
    }

    void init()
    {
        testsupport::resetAppGlobals();
        for (const QString &folder : {QStringLiteral(".config"), QStringLiteral(".local/share")}) {
            QDir dir(_home + QLatin1Char('/') + folder);
            QVERIFY(dir.removeRecursively());
            QVERIFY(QDir().mkpath(dir.path()));
        }
    }

    void cleanup()
    {
        testsupport::resetAppGlobals();
        TestCase::cleanup();
    }

    void earlierFilesMoveAtStartUp_data()
    {
        QTest::addColumn<QString>("newPlace");
        QTest::newRow("nothing at the new place") << "none";
        QTest::newRow("new data folder with other files") << "other files";
        QTest::newRow("new data folder with its own settings box") << "own settings";
        QTest::newRow("new preferences file") << "own preferences";
    }
    void earlierFilesMoveAtStartUp()
    {
        QFETCH(QString, newPlace);
        const QString oldData = app_folders::dataFolder(app_folders::kEarlierOrganisation);
        const QString newData = app_folders::dataFolder(app_folders::kOrganisation);
        const QString oldPreferences = app_folders::preferencesFile(app_folders::kEarlierOrganisation);
        QVERIFY(oldData.startsWith(_home) && newData.startsWith(_home) && oldData != newData);
        writePreferences(app_folders::kEarlierOrganisation, QStringLiteral("old.example"));
        writeBoxes(oldData, false, QStringLiteral("Arabic"));
        QVERIFY(QFile::exists(boxstore::boxFilePath(oldData + QStringLiteral("/brevalo_boxes"), kModules)));
        if (newPlace == QStringLiteral("other files"))
            QVERIFY(writeFile(newData + QStringLiteral("/share/picture.png"), "picture"));
        if (newPlace == QStringLiteral("own settings")) {
            QVERIFY(QDir().mkpath(newData + QStringLiteral("/brevalo_boxes")));
            boxstore::BoxStore boxes(newData + QStringLiteral("/brevalo_boxes"));
            auto store = std::make_shared<BoxSettingsStore>(boxes.openBox(QStringLiteral("settings")));
            MyTheme(store).switchTheme(true);
            MyLocale(store).switchLocal(QStringLiteral("Deutsche"));
        }
        if (newPlace == QStringLiteral("own preferences"))
            writePreferences(app_folders::kOrganisation, QStringLiteral("new.example"));

        StartUp startUp;
        QCOMPARE(QCoro::waitFor(startUp.run()).kind, StartUp::Result::Kind::ready);

        // The server of the new preferences when there are any, else the earlier one's.
        const bool ownPreferences = newPlace == QStringLiteral("own preferences");
        QCOMPARE(core::Registry::find<MySharedPreferences>().get(pref_keys::hostName),
                 ownPreferences ? QStringLiteral("new.example") : QStringLiteral("old.example"));
        QCOMPARE(core::Registry::find<MySharedPreferences>().fileName(),
                 app_folders::preferencesFile(app_folders::kOrganisation));
        QCOMPARE(QFile::exists(oldPreferences), ownPreferences); // kept, never overwritten

        // The per-server box moved and is open at the new place.
        auto &boxes = core::Registry::find<boxstore::BoxStore>();
        QCOMPARE(boxes.folder(), newData + QStringLiteral("/brevalo_boxes"));
        QVERIFY(boxes.isBoxOpen(kModules));
        QCOMPARE(moduleNames(boxes.openBox(kModules)), (QStringList{"Alarms", "Reports"}));
        QVERIFY(!QFile::exists(boxstore::boxFilePath(oldData + QStringLiteral("/brevalo_boxes"), kModules)));

        // The moved files and the folders made for them are the user's only.
        const QString newStore = newData + QStringLiteral("/brevalo_boxes");
        const QString preferencesFile = app_folders::preferencesFile(app_folders::kOrganisation);
        core::Registry::find<MySharedPreferences>().sync();
        for (const QString &file :
             {boxstore::boxFilePath(newStore, kModules),
              boxstore::boxFilePath(newStore, QStringLiteral("settings")), preferencesFile})
            QVERIFY2(QFile::permissions(file) == kOwnersFile,
                     qPrintable(file + QStringLiteral(" %1").arg(int(QFile::permissions(file)), 0, 16)));
        QStringList folders{newStore};
        if (newPlace == QStringLiteral("none") || ownPreferences) // the data folder moved whole
            folders << newData << QFileInfo(newData).absolutePath();
        if (!ownPreferences) // the preferences file moved
            folders << QFileInfo(preferencesFile).absolutePath();
        for (const QString &folder : folders)
            QVERIFY2(QFile::permissions(folder) == kOwnersFolder,
                     qPrintable(folder + QStringLiteral(" %1").arg(int(QFile::permissions(folder)), 0, 16)));

        // The settings box of the new place wins; otherwise the earlier one came along.
        const bool ownSettings = newPlace == QStringLiteral("own settings");
        QCOMPARE(core::Locator::get<MyTheme>().isDark(), ownSettings);
        QCOMPARE(core::Locator::get<MyLocale>().currentLocale().language(),
                 ownSettings ? QLocale::German : QLocale::Arabic);
        if (newPlace == QStringLiteral("other files"))
            QCOMPARE(readFile(newData + QStringLiteral("/share/picture.png")), QByteArray("picture"));
        // Nothing is lost: what could not move stays at the earlier place;
        // an earlier folder with nothing left is gone.
        const QString oldSettings =
            boxstore::boxFilePath(oldData + QStringLiteral("/brevalo_boxes"), QStringLiteral("settings"));
        QCOMPARE(QFile::exists(oldSettings), ownSettings);
        QCOMPARE(QFileInfo::exists(oldData), ownSettings);
    }
};

QTEST_MAIN(TestFolderMigration)
#include "test_folder_migration.moc"
