// Start-up over damaged boxes: a per-server box and the settings box with a
// torn tail or a leftover compaction file, a settings box that cannot be
// opened at all, and boxes holding data of a newer version. Start-up ends on a working
// page, the rows stored before the damage show, the theme and language are
// the stored ones when they survive and the defaults when they do not, and
// the next writes land and survive a restart where they have a box to go to.

#include "app/root/app_env.h"
#include "support/app_globals.h"
#include "support/box_frames.h"
#include "support/screenshot.h"

#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box.h"
#include "boxstore/box_paths.h"
#include "boxstore/box_store.h"
#include "boxstore/frame.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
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

class TestDamagedBoxes : public QObject {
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
    // is cut off, and a message that stays until read names the box and says why.
    void newerDataIsLeftWholeAndNamed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::newRow("a server's box") << kModules << int(StartUp::Result::Kind::boxesFailed);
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
        QVERIFY(QDir().mkpath(folder));
        for (const QString &written : {kModules, kSettings})
            QVERIFY(writeFile(boxstore::boxFilePath(folder, written), files.value(written)));
        const QByteArray newer = files.value(name) + testsupport::newerFrame() + tornFrame();
        QVERIFY(writeFile(boxstore::boxFilePath(folder, name), newer));

        for (int start = 0; start < 2; ++start) {
            const StartUp::Result result = env.runStartUp();
            QCOMPARE(int(result.kind), kind);
            const QString reason = result.text(apptest::english());
            QVERIFY2(reason.startsWith(StartUp::newerDataAdvice(apptest::english(), name)),
                     qPrintable(reason));
            QCOMPARE(readFile(boxstore::boxFilePath(folder, name)), newer);
            QVERIFY(QDir(folder).entryList({QStringLiteral("*.cut-*")}, QDir::Files).isEmpty());
            QVERIFY(!core::Registry::find<boxstore::BoxStore>().isBoxOpen(name));
            // The other box opened with what it holds.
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
};

QTEST_MAIN(TestDamagedBoxes)
#include "test_damaged_boxes.moc"
