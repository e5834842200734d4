// Start-up over damaged boxes: a per-server box and the settings box with a
// torn tail or a leftover compaction file, a settings box that cannot be
// opened at all, and boxes holding data of a newer version. Start-up ends on a working
// page, the rows stored before the damage show, the theme and language are
// the stored ones when they survive and the defaults when they do not, and
// the next writes land and survive a restart where they have a box to go to.

#include "app/root/app_env.h"
#include "support/app_globals.h"
#include "support/box_frames.h"
#include "support/owner_checks.h"
#include "support/screenshot.h"

#include "app/data/box/user_alert_notification_model_box.h"
#include "app/data/repository/base_repository.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box.h"
#include "boxstore/box_paths.h"
#include "boxstore/box_store.h"
#include "boxstore/frame.h"
#include "support/test_case.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>

using apptest::AppEnv;

namespace {

const QString kModules = QStringLiteral("homemodulesboxv3_7");
const QString kSettings = QStringLiteral("settings");

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Half of a frame, as a write cut short by a crash leaves it.
QByteArray tornFrame()
{
    boxstore::BinaryWriter writer;
    writer.writeFrame(
        boxstore::Frame{boxstore::Key("lost"), boxstore::Value(QStringLiteral("a value cut short"))});
    const QByteArray whole = writer.toByteArray();
    return whole.left(whole.size() / 2);
}

QStringList moduleNames(AppEnv &env)
{
    QStringList names;
    for (const auto &row : env.modules().getIterable())
        names << row->name;
    names.sort();
    return names;
}

} // namespace

class TestDamagedBoxes : public testsupport::TestCase {
    Q_OBJECT

    // The box files of a signed-in session with two modules, a light theme
    // and Arabic, as a clean shutdown leaves them.
    QHash<QString, QByteArray> storedSession()
    {
        AppEnv env;
        env.storeSession(1, 7);
        if (env.runStartUp().kind != StartUp::Result::Kind::ready)
            return {};
        env.modules().putData(apptest::module(1, QStringLiteral("Alarms")));
        env.modules().putData(apptest::module(2, QStringLiteral("Reports")));
        core::Locator::get<MyTheme>().switchTheme(false);
        core::Locator::get<MyLocale>().switchLocal(QStringLiteral("Arabic"));
        const QString folder = core::Registry::find<boxstore::BoxStore>().folder();
        testsupport::resetAppGlobals(); // closes the boxes
        QHash<QString, QByteArray> files;
        for (const QString &name : {kModules, kSettings})
            files.insert(name, readFile(boxstore::boxFilePath(folder, name)));
        return files;
    }

    // The stored session's box files put back into a new run's box folder.
    static bool restoreSession(const QString &folder, const QHash<QString, QByteArray> &files)
    {
        if (!QDir().mkpath(folder))
            return false;
        for (const QString &written : {kModules, kSettings})
            if (!writeFile(boxstore::boxFilePath(folder, written), files.value(written)))
                return false;
        return true;
    }

private slots:
    void damagedBoxesStillStart_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("settingsSurvive");
        QTest::newRow("torn tail") << "torn" << true;
        QTest::newRow("leftover compaction file") << "compaction" << true;
        QTest::newRow("settings box cannot be opened") << "unopenable" << false;
    }
    void damagedBoxesStillStart()
    {
        QFETCH(QString, damage);
        QFETCH(bool, settingsSurvive);
        const QHash<QString, QByteArray> files = storedSession();
        QCOMPARE(files.size(), 2);
        QVERIFY(!files.value(kModules).isEmpty() && !files.value(kSettings).isEmpty());

        AppEnv env;
        env.storeSession(1, 7);
        const QString folder = env.dir.filePath(QStringLiteral("docs/") + boxstore::kStoreFolderName);
        QVERIFY(QDir().mkpath(folder));
        for (const QString &name : {kModules, kSettings}) {
            QByteArray bytes = files.value(name);
            if (damage == QStringLiteral("torn"))
                bytes += tornFrame();
            else if (damage == QStringLiteral("compaction"))
                QVERIFY(writeFile(boxstore::compactionFilePath(folder, name), bytes.left(bytes.size() / 2)));
            if (damage == QStringLiteral("unopenable") && name == kSettings)
                QVERIFY(QDir().mkpath(boxstore::boxFilePath(folder, name)));
            else
                QVERIFY(writeFile(boxstore::boxFilePath(folder, name), bytes));
        }

        const StartUp::Result result = env.runStartUp();
        QCOMPARE(result.kind,
                 settingsSurvive ? StartUp::Result::Kind::ready : StartUp::Result::Kind::storeFailed);
        QVERIFY(!QFile::exists(boxstore::compactionFilePath(folder, kModules)));
        // The rows stored before the damage show.
        QCOMPARE(moduleNames(env), (QStringList{"Alarms", "Reports"}));
        // The stored theme and language, or the defaults without their box.
        QCOMPARE(core::Locator::get<MyTheme>().isDark(), !settingsSurvive);
        QCOMPARE(core::Locator::get<MyLocale>().currentLocale().language(),
                 settingsSurvive ? QLocale::Arabic : QLocale::English);

        // A working page, with a message naming the file when the settings box is missing.
        env.showApp();
        env.app->showStartUpProblem(result);
        QVERIFY(qobject_cast<Navigation *>(env.current()));
        QCOMPARE(env.navigator().snackbars().size(), 0);
        auto *problem = env.app->window()->findChild<QMessageBox *>(QStringLiteral("startUpProblem"));
        QCOMPARE(problem != nullptr, !settingsSurvive);
        if (problem) {
            QTRY_VERIFY(problem->isVisible());
            QVERIFY(problem->text().contains(QStringLiteral("settings.box")));
            problem->accept();
        }

        // The next writes land and survive a restart: the row always; the
        // theme and the language (German: neither the stored one nor the
        // default) where the settings box opened. Without it they take
        // effect for the run and the restart finds the defaults again.
        env.modules().putData(apptest::module(3, QStringLiteral("Tickets")));
        const bool dark = settingsSurvive; // the other theme than the one showing
        core::Locator::get<MyTheme>().switchTheme(dark);
        core::Locator::get<MyLocale>().switchLocal(QStringLiteral("Deutsche"));
        QCOMPARE(core::Locator::get<MyTheme>().isDark(), dark);
        QCOMPARE(core::Locator::get<MyLocale>().currentLocale().language(), QLocale::German);
        env.app.reset();
        testsupport::resetAppGlobals();
        QCOMPARE(env.runStartUp().kind, result.kind);
        QCOMPARE(moduleNames(env), (QStringList{"Alarms", "Reports", "Tickets"}));
        QCOMPARE(core::Locator::get<MyTheme>().isDark(), true);
        QCOMPARE(core::Locator::get<MyLocale>().currentLocale().language(),
                 settingsSurvive ? QLocale::German : QLocale::English);
    }

    // A box holding a frame of a newer version (a good checksum, content this
    // version cannot read): start-up still ends on a window, that box is not
    // opened, its file stays byte for byte as it was after two starts, nothing
    // is cut off, and a message that stays until read names the box by what
    // it holds and says why. The other boxes open.
    void newerDataIsLeftWholeAndNamed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::newRow("a server's box") << kModules << int(StartUp::Result::Kind::boxesLimited);
        QTest::newRow("the settings box") << kSettings << int(StartUp::Result::Kind::storeFailed);
    }
    void newerDataIsLeftWholeAndNamed()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        const QHash<QString, QByteArray> files = storedSession();
        QCOMPARE(files.size(), 2);

        AppEnv env;
        env.storeSession(1, 7);
        const QString folder = env.dir.filePath(QStringLiteral("docs/") + boxstore::kStoreFolderName);
        QVERIFY(restoreSession(folder, files));
        const QByteArray newer = files.value(name) + testsupport::newerFrame() + tornFrame();
        QVERIFY(writeFile(boxstore::boxFilePath(folder, name), newer));

        for (int start = 0; start < 2; ++start) {
            const StartUp::Result result = env.runStartUp();
            QCOMPARE(int(result.kind), kind);
            const QString reason = result.text(apptest::english());
            const QString content = name == kSettings ? QStringLiteral("settings") : QStringLiteral("modules");
            QVERIFY2(reason.startsWith(StartUp::newerDataAdvice(apptest::english(), content)), qPrintable(reason));
            QVERIFY2(!reason.contains(name, Qt::CaseInsensitive) || name == kSettings, qPrintable(reason));
            QCOMPARE(readFile(boxstore::boxFilePath(folder, name)), newer);
            QVERIFY(QDir(folder).entryList({QStringLiteral("*.cut-*")}, QDir::Files).isEmpty());
            QVERIFY(!core::Registry::find<boxstore::BoxStore>().isBoxOpen(name));
            // The other boxes opened, with what they hold.
            if (name != kSettings)
                QVERIFY(core::Registry::find<boxstore::BoxStore>().isBoxOpen(QStringLiteral("useralertnotificationmodelboxv3_7")));
            if (name == kSettings)
                QCOMPARE(moduleNames(env), (QStringList{"Alarms", "Reports"}));
            else
                QCOMPARE(core::Locator::get<MyLocale>().currentLocale().language(), QLocale::Arabic);

            env.showApp();
            env.app->showStartUpProblem(result);
            QCOMPARE(env.navigator().snackbars().size(), 0);
            auto *problem = env.app->window()->findChild<QMessageBox *>(QStringLiteral("startUpProblem"));
            QVERIFY(problem);
            QTRY_VERIFY(problem->isVisible());
            // In the stored language (Arabic) where the settings box opened.
            const std::unique_ptr<AppLocalizations> shown =
                lookupAppLocalizations(QLocale(name == kSettings ? QLocale::English : QLocale::Arabic));
            QCOMPARE(problem->text(), result.text(*shown));
            if (start == 0)
                testsupport::shoot(problem, QStringLiteral("newer_data_") + name);
            problem->accept();
            env.app.reset();
            testsupport::resetAppGlobals();
        }
    }

    // Newer data in the alert box: only that box stays closed. The message
    // names it as the user knows it ("alerts", in the stored language), the
    // boxes of sign-in and of the other screens are open, and a use of the
    // alert box says why it has nothing.
    void newerAlertsLeaveTheOtherBoxesOpen()
    {
        const QHash<QString, QByteArray> files = storedSession();
        QCOMPARE(files.size(), 2);
        AppEnv env;
        env.storeSession(1, 7);
        const QString folder = env.dir.filePath(QStringLiteral("docs/") + boxstore::kStoreFolderName);
        QVERIFY(restoreSession(folder, files));
        const QString alerts = QStringLiteral("useralertnotificationmodelboxv3_7");
        QVERIFY(writeFile(boxstore::boxFilePath(folder, alerts), testsupport::newerFrame()));

        const StartUp::Result result = env.runStartUp();
        QCOMPARE(result.kind, StartUp::Result::Kind::boxesLimited);
        QCOMPARE(result.text(apptest::english()), StartUp::newerDataAdvice(apptest::english(), "alerts"));
        const std::unique_ptr<AppLocalizations> arabic = lookupAppLocalizations(QLocale(QLocale::Arabic));
        QVERIFY(result.text(*arabic).contains(arabic->storedAlerts()));
        QCOMPARE(readFile(boxstore::boxFilePath(folder, alerts)), testsupport::newerFrame());
        auto &store = core::Registry::find<boxstore::BoxStore>();
        QVERIFY(!store.isBoxOpen(alerts));
        for (const char *open : {"usermoduleprivilegeboxv3_7", "appremotemessagemodelboxv4_7", "settingsmodelboxv1",
                                 "reportdrilldownmodelboxv3_7", kModules.toLatin1().constData()})
            QVERIFY2(store.isBoxOpen(QString::fromLatin1(open)), open);
        QCOMPARE(moduleNames(env), (QStringList{"Alarms", "Reports"}));
        // The screens of the alert box learn why it has nothing.
        try {
            core::Registry::find<UserAlertNotificationModelBox>().getList();
            QFAIL("the closed alert box gave rows");
        } catch (const std::exception &error) {
            QCOMPARE(BaseRepository::messageOf(error), apptest::english().storedDataNotOpened());
        }
        env.showApp();
        env.app->showStartUpProblem(result);
        auto *problem = env.app->window()->findChild<QMessageBox *>(QStringLiteral("startUpProblem"));
        QVERIFY(problem);
        QTRY_VERIFY(problem->isVisible());
        QCOMPARE(problem->text(), result.text(*arabic));
        testsupport::shoot(problem, QStringLiteral("newer_alerts_arabic"));
    }

    // A box folder that takes no new file, with the boxes' lock files left
    // from before (so the boxes open): start-up says so, naming the folder;
    // a damaged box in it is not cut (its cut bytes could not be kept), its
    // file stays byte for byte, and the message names it and the reason.
    void aReadOnlyBoxFolderIsToldAndNothingIsCut_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("no damage") << false;
        QTest::newRow("a damaged box") << true;
    }
    void aReadOnlyBoxFolderIsToldAndNothingIsCut()
    {
        QFETCH(bool, damaged);
        const QHash<QString, QByteArray> files = storedSession();
        QCOMPARE(files.size(), 2);
        AppEnv env;
        env.storeSession(1, 7);
        QCOMPARE(env.runStartUp().kind, StartUp::Result::Kind::ready);
        const QString folder = core::Registry::find<boxstore::BoxStore>().folder();
        testsupport::resetAppGlobals();
        QVERIFY(writeFile(boxstore::boxFilePath(folder, kModules), files.value(kModules)));
        QByteArray modules = files.value(kModules);
        if (damaged) {
            const qsizetype at = modules.size() - 6; // in the last frame
            modules[at] = char(modules[at] ^ 0x20);
            QVERIFY(writeFile(boxstore::boxFilePath(folder, kModules), modules));
        }
        for (const QString &box : QDir(folder).entryList({QStringLiteral("*.box")}, QDir::Files)) {
            QFile lock(boxstore::lockFilePath(folder, QFileInfo(box).completeBaseName()));
            QVERIFY(lock.open(QIODevice::WriteOnly));
        }
        const QStringList before = QDir(folder).entryList(QDir::Files);
        const QFile::Permissions mode = QFile::permissions(folder);
        auto restore = qScopeGuard([&] { QFile::setPermissions(folder, mode); });
        StartUp::Result result;
        {
            testsupport::ScopedOwnerChecks checks;
            if (!checks.active())
                QSKIP("file modes cannot be made to count for this user");
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            result = env.runStartUp();
            testsupport::resetAppGlobals(); // closes the boxes while the folder is still locked
        }
        QCOMPARE(result.kind, StartUp::Result::Kind::boxesLimited);
        const QString text = result.text(apptest::english());
        QVERIFY2(text.contains(apptest::english().startUpFolderReadOnly().section(QLatin1Char('%'), 0, 0)),
                 qPrintable(text));
        QVERIFY2(text.contains(folder), qPrintable(text));
        QCOMPARE(text.contains(QStringLiteral("The stored data \"modules\" is damaged")), damaged);
        QCOMPARE(readFile(boxstore::boxFilePath(folder, kModules)), modules);
        QCOMPARE(QDir(folder).entryList(QDir::Files), before);
    }
};

QTEST_MAIN(TestDamagedBoxes)
#include "test_damaged_boxes.moc"
