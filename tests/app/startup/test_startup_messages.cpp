// The messages start-up leaves for the user read in the user's language: the
// stored one where the settings box could be read, the system's where it
// could not (another running copy holds it, it failed itself, the folder is
// blocked). Each case runs with German or Arabic chosen and English as the
// fallback, so a message made in English shows as such.

#include "app/root/app_env.h"
#include "support/app_globals.h"
#include "support/box_frames.h"
#include "support/owner_checks.h"
#include "support/screenshot.h"

#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box_paths.h"
#include "boxstore/box_store.h"
#include "support/test_case.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

using apptest::AppEnv;

namespace {

const QString kModules = QStringLiteral("homemodulesboxv3_7");
const QString kSettings = QStringLiteral("settings");

QString languageName(QLocale::Language language)
{
    return language == QLocale::Arabic ? QStringLiteral("Arabic") : QStringLiteral("Deutsche");
}

} // namespace

class TestStartUpMessages : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void cleanup()
    {
        l10n::setSystemLocale(std::nullopt);
        TestCase::cleanup();
    }

    void messagesReadInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("damage");
        // Where the language comes from: the settings box ("stored") or the system.
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("dark");
        QTest::newRow("a server box that cannot be opened")
            << "server box" << true << int(QLocale::German) << true;
        QTest::newRow("newer data in a server box") << "newer data" << true << int(QLocale::Arabic) << false;
        QTest::newRow("box folder blocked: the lock file")
            << "blocked folder" << false << int(QLocale::German) << false;
        QTest::newRow("settings box that cannot be opened")
            << "settings box" << false << int(QLocale::Arabic) << false;
        // The boxes open, but their folder takes no new file; a damaged box
        // in it is left uncut; a newer version's alerts: each in light, dark
        // and Arabic.
        for (const char *damage : {"read-only folder", "damage not kept", "newer alerts"}) {
            QTest::addRow("%s: light", damage)
                << QString::fromLatin1(damage) << true << int(QLocale::German) << false;
            QTest::addRow("%s: dark", damage)
                << QString::fromLatin1(damage) << true << int(QLocale::German) << true;
            QTest::addRow("%s: Arabic", damage)
                << QString::fromLatin1(damage) << true << int(QLocale::Arabic) << false;
        }
        QTest::newRow("another running copy") << "another copy" << false << int(QLocale::German) << false;
        QTest::newRow("the root cannot be built") << "root" << false << int(QLocale::Arabic) << false;
    }
    void messagesReadInTheUsersLanguage()
    {
        QFETCH(QString, damage);
        QFETCH(bool, stored);
        QFETCH(int, language);
        QFETCH(bool, dark);
        const auto chosen = QLocale::Language(language);

        AppEnv env;
        env.storeSession(1, 7);
        // A first run stores the theme, and the language where the settings
        // box holds it; the system speaks English then, so a message that
        // ignores the stored language reads English.
        QCOMPARE(env.runStartUp().kind, StartUp::Result::Kind::ready);
        core::Locator::get<MyTheme>().switchTheme(dark);
        if (damage == QStringLiteral("damage not kept"))
            env.modules().putData(apptest::module(1, QStringLiteral("Alarms")));
        if (stored)
            core::Locator::get<MyLocale>().switchLocal(languageName(chosen));
        testsupport::resetAppGlobals();
        if (!stored)
            l10n::setSystemLocale(QLocale(chosen));

        const QString folder = env.dir.filePath(QStringLiteral("docs/") + boxstore::kStoreFolderName);
        const QString modules = boxstore::boxFilePath(folder, kModules);
        std::unique_ptr<boxstore::BoxStore> other;
        std::optional<testsupport::ScopedOwnerChecks> checks;
        const QFile::Permissions folderMode = QFile::permissions(folder);
        auto restore = qScopeGuard([&] { QFile::setPermissions(folder, folderMode); });
        if (damage == QStringLiteral("server box")) {
            QVERIFY(QFile::remove(modules));
            QVERIFY(QDir().mkpath(modules));
        } else if (damage == QStringLiteral("newer data")) {
            QFile file(modules);
            QVERIFY(file.open(QIODevice::Append));
            QCOMPARE(file.write(testsupport::newerFrame()), qint64(testsupport::newerFrame().size()));
        } else if (damage == QStringLiteral("blocked folder")) {
            checks.emplace();
            if (!checks->active())
                QSKIP("file modes cannot be made to count for this user");
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        } else if (damage == QStringLiteral("read-only folder") ||
                   damage == QStringLiteral("damage not kept")) {
            if (damage == QStringLiteral("damage not kept")) {
                QFile file(modules);
                QVERIFY(file.open(QIODevice::ReadWrite));
                QByteArray bytes = file.readAll();
                QVERIFY(bytes.size() > 6);
                const qsizetype at = bytes.size() - 6; // in the last frame
                bytes[at] = char(bytes[at] ^ 0x20);
                QVERIFY(file.seek(0));
                QCOMPARE(file.write(bytes), bytes.size());
            }
            // The lock files a run before left, so that the boxes open.
            for (const QString &box : QDir(folder).entryList({QStringLiteral("*.box")}, QDir::Files)) {
                QFile lock(boxstore::lockFilePath(folder, QFileInfo(box).completeBaseName()));
                QVERIFY(lock.open(QIODevice::WriteOnly));
            }
            checks.emplace();
            if (!checks->active())
                QSKIP("file modes cannot be made to count for this user");
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        } else if (damage == QStringLiteral("newer alerts")) {
            QFile file(boxstore::boxFilePath(folder, QStringLiteral("useralertnotificationmodelboxv3_7")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(testsupport::newerFrame()), qint64(testsupport::newerFrame().size()));
        } else if (damage == QStringLiteral("settings box")) {
            const QString settings = boxstore::boxFilePath(folder, kSettings);
            QVERIFY(QFile::remove(settings));
            QVERIFY(QDir().mkpath(settings));
        } else if (damage == QStringLiteral("another copy")) {
            other = std::make_unique<boxstore::BoxStore>(folder);
            other->openBox(kModules);
        }

        const StartUp::Result result = env.runStartUp();
        checks.reset();
        if (stored)
            QCOMPARE(core::Locator::get<MyTheme>().isDark(), dark);
        QMessageBox *message = nullptr;
        std::unique_ptr<QMessageBox> owned;
        if (damage == QStringLiteral("another copy")) {
            QCOMPARE(result.kind, StartUp::Result::Kind::anotherCopy);
            // As the program entry shows it, before any window.
            owned.reset(App::startUpMessage(QMessageBox::Information, result.message));
            message = owned.get();
            message->show();
        } else if (damage == QStringLiteral("root")) {
            core::Locator::reset(); // the root finds no theme and no language
            QVERIFY(!launchApp(result));
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (widget->objectName() == QStringLiteral("startUpFailure"))
                    owned.reset(qobject_cast<QMessageBox *>(widget));
            message = owned.get();
            QVERIFY(message);
            message->disconnect(); // closing it must not end the test
        } else {
            QVERIFY(result.kind != StartUp::Result::Kind::ready);
            env.showApp();
            env.app->showStartUpProblem(result);
            message = env.app->window()->findChild<QMessageBox *>(QStringLiteral("startUpProblem"));
        }
        QVERIFY(message);
        QTRY_VERIFY(message->isVisible());

        // The message as it reads in a language's table.
        const auto messageIn = [&](const AppLocalizations &texts) {
            if (damage != QStringLiteral("root"))
                return result.text(texts);
            return texts.startUpCouldNotStart() + QStringLiteral("\n\n") + StartUp::storeAdvice(texts);
        };
        const std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(QLocale(chosen));
        QCOMPARE(message->text(), messageIn(*texts));
        // Nothing of it is left in English: the English message shares no sentence with it.
        const QString english = messageIn(apptest::english());
        QVERIFY(!english.isEmpty());
        for (const QString &sentence : english.split(QRegularExpression(QStringLiteral("[.:]\\s")))) {
            if (sentence.size() > 20)
                QVERIFY2(!message->text().contains(sentence), qPrintable(sentence));
        }
        // The system's reason for a folder the user may not write to reads
        // in that language too.
        QVERIFY2(!message->text().contains(QLatin1String("Permission denied"), Qt::CaseInsensitive),
                 qPrintable(message->text()));
        if (damage == QStringLiteral("blocked folder") || damage == QStringLiteral("damage not kept"))
            QVERIFY2(message->text().contains(texts->systemReasonPermissionDenied()),
                     qPrintable(message->text()));
        // A folder standing under a box file's name: said in that language,
        // not in the system's English ("Is a directory").
        if (damage == QStringLiteral("server box") || damage == QStringLiteral("settings box")) {
            QVERIFY2(message->text().contains(texts->systemReasonIsFolder()), qPrintable(message->text()));
            QVERIFY2(!message->text().contains(QLatin1String("directory"), Qt::CaseInsensitive),
                     qPrintable(message->text()));
        }
        QCOMPARE(message->button(QMessageBox::Ok)->text(), texts->ok());
        QCOMPARE(message->layoutDirection(), chosen == QLocale::Arabic ? Qt::RightToLeft : Qt::LeftToRight);
        testsupport::shoot(message, QStringLiteral("start_up_message_%1_%2%3")
                                        .arg(damage.replace(' ', '_'), QLocale::languageToCode(chosen),
                                             dark ? QStringLiteral("_dark") : QString()));
    }

    // A language chosen while the message is open: the message follows it.
    void anOpenMessageFollowsALanguageSwitch()
    {
        AppEnv env;
        env.storeSession(1, 7);
        const QString folder = env.dir.filePath(QStringLiteral("docs/") + boxstore::kStoreFolderName);
        QVERIFY(QDir().mkpath(boxstore::boxFilePath(folder, kModules)));
        const StartUp::Result result = env.runStartUp();
        QCOMPARE(result.kind, StartUp::Result::Kind::boxesFailed);
        env.showApp();
        env.app->showStartUpProblem(result);
        auto *message = env.app->window()->findChild<QMessageBox *>(QStringLiteral("startUpProblem"));
        QVERIFY(message);
        QCOMPARE(message->text(), result.text(apptest::english()));
        env.navigator().switchLanguage(QStringLiteral("Deutsche"));
        const std::unique_ptr<AppLocalizations> german = lookupAppLocalizations(QLocale(QLocale::German));
        QCOMPARE(message->text(), result.text(*german));
        QVERIFY(message->text().contains(boxstore::boxFilePath(folder, kModules)));
    }
};

QTEST_MAIN(TestStartUpMessages)
#include "test_startup_messages.moc"
