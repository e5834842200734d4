// The start-up sequence: its order, the per-server boxes only for a stored
// server, the desktop reset after an update, and the mobile-only steps.

#include "app/root/app_env.h"

#include "app/data/shared/keychain_secure_store.h"
#include "app/data/shared/secure_ledger.h"
#include "app/ui/pages/server/server_page.h"
#include "app/ui/pages/userauth/login_page.h"
#include "app/ui/pages/userauth/session_check_page.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/widget/keyring_wait_label.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/three_dot_animation.h"
#include "boxstore/box_paths.h"
#include "boxstore/box_store.h"
#include "support/held_secure_store.h"
#include "support/owner_checks.h"
#include "support/screenshot.h"

#include "app/helpers/static_storage_functions.h"
#include "support/test_case.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using apptest::AppEnv;
using namespace std::chrono_literals;

namespace {

const QStringList kDesktopSteps{
    "initBinding", "installHttpOverrides", "loadPreferences", "resetAfterUpdate", "registerStores",
    "registerGet", "registerBoxAdapters",  "staticStorage",   "openSettingsBox",  "createThemeAndLocale"};

} // namespace

class TestStartUp : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void noServerCodeOpensNoBoxes_data()
    {
        QTest::addColumn<bool>("storeZero");
        QTest::newRow("code absent") << false;
        QTest::newRow("code 0") << true;
    }
    void noServerCodeOpensNoBoxes()
    {
        QFETCH(bool, storeZero);
        AppEnv env;
        env.prefs->set(pref_keys::appVersionLast, QStringLiteral("2.6.0"));
        if (storeZero)
            env.prefs->set(pref_keys::code, 0);
        env.runStartUp();

        QCOMPARE(env.startUp->steps, kDesktopSteps);
        QVERIFY(!env.modules().isOpen());
        QVERIFY(!env.privileges().isOpen());
        // The settings box, the theme and the locale are there all the same.
        QVERIFY(core::Registry::find<boxstore::BoxStore>().isBoxOpen(QStringLiteral("settings")));
        QVERIFY(core::Locator::isRegistered<MyTheme>());
        QVERIFY(core::Locator::isRegistered<MyLocale>());
    }

    void serverCodeOpensBoxesBeforeTheStatics()
    {
        AppEnv env;
        env.prefs->set(pref_keys::appVersionLast, QStringLiteral("2.6.0"));
        env.prefs->set(pref_keys::host, true);
        env.prefs->set(pref_keys::hostName, QStringLiteral("ops.example:8443"));
        env.prefs->set(pref_keys::code, 7);
        env.runStartUp();

        QStringList expected = kDesktopSteps;
        expected.insert(expected.indexOf("staticStorage"), QStringLiteral("openBoxes"));
        QCOMPARE(env.startUp->steps, expected);
        QCOMPARE(env.modules().getBoxName(), QStringLiteral("HomeModulesBoxV3_7"));
        QVERIFY(env.modules().isOpen());
        QVERIFY(env.containers().isOpen());
        QVERIFY(env.groups().isOpen());
        QVERIFY(env.privileges().isOpen());
        const QString folder = core::Registry::find<boxstore::BoxStore>().folder();
        QCOMPARE(folder, env.dir.filePath(QStringLiteral("docs/brevalo_boxes")));
        QVERIFY(QFile::exists(boxstore::lockFilePath(folder, QStringLiteral("homemodulesboxv3_7"))));
        QCOMPARE(static_storage_functions::gBaseUrl(),
                 QStringLiteral("https://ops.example:8443/api/mobile-app"));
    }

    // A session whose token did not survive the restart is no session.
    void signedInWithoutTokenStartsSignedOut()
    {
        AppEnv env;
        env.storeSession(1, 7);
        env.secrets->removeValue(QString::fromLatin1(secure_keys::accessToken));
        QCOMPARE(env.runStartUp().kind, StartUp::Result::Kind::ready);
        env.showApp();
        QVERIFY(!env.prefs->containsKey(QStringLiteral("login")));
        QVERIFY(!env.prefs->containsKey(QStringLiteral("user_id")));
        QVERIFY(qobject_cast<LoginPage *>(qobject_cast<Navigation *>(env.current())->page()));
    }

    // A keyring that does not answer: start-up does not wait for it, the
    // window shows at once and, after a moment, says what it waits for and
    // how long at most. Once the store answers the start goes on as it
    // would have: the stored session's first page with its token, the
    // sign-in page without it (what the store leaves after its time limit).
    void aSilentKeyringHoldsNoWindowBack_data()
    {
        QTest::addColumn<bool>("tokenKept");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        QTest::newRow("token kept") << true << "English" << true;
        QTest::newRow("nothing kept") << false << "English" << false;
        QTest::newRow("Arabic") << false << "Arabic" << false;
    }
    void aSilentKeyringHoldsNoWindowBack()
    {
        QFETCH(bool, tokenKept);
        QFETCH(QString, language);
        QFETCH(bool, dark);
        AppEnv env;
        env.storeSession(1, 7);
        auto held = std::make_shared<testsupport::HeldSecureStore>(
            QString::fromLatin1(secure_keys::accessToken), KeychainSecureStore::kDefaultTimeLimit,
            env.secrets);
        held->holdReadsToo();
        env.startUp->secureBackend = held;
        std::optional<StartUp::Result> result;
        QObject scope;
        // Whatever fails, the store answers and start-up ends within the test.
        const auto answer = qScopeGuard([&] {
            held->release();
            [[maybe_unused]] const bool ended = QTest::qWaitFor([&result] { return result.has_value(); });
        });
        QCoro::connect(env.startUp->run(), &scope, [&result](StartUp::Result r) { result = std::move(r); });
        QTRY_VERIFY(result);
        QCOMPARE(result->kind, StartUp::Result::Kind::ready);
        core::Locator::get<MyTheme>().switchTheme(dark);
        if (language != QStringLiteral("English"))
            core::Locator::get<MyLocale>().switchLocal(language);

        const qint64 asked = MySecureStorage::steadyNowMs();
        env.showApp();
        const qint64 shown = MySecureStorage::steadyNowMs();
        QVERIFY(env.app->window()->isVisible());
        auto *check = qobject_cast<SessionCheckPage *>(env.current());
        QVERIFY(check);
        QCOMPARE(held->waiting(), 1);
        QVERIFY(check->busyIndicator()->isVisible());
        KeyringWaitLabel *wait = check->keyringWaitLabel();
        QTRY_VERIFY(wait->isVisible());
        // The keyring's 15 seconds from when the window asked it, counted down.
        const std::optional<qint64> until = core::Registry::find<MySecureStorage>().waitingUntil()();
        QVERIFY(until);
        const qint64 limitMs = KeychainSecureStore::kDefaultTimeLimit.count();
        QVERIFY2(*until >= asked + limitMs && *until <= shown + limitMs,
                 qPrintable(QStringLiteral("given up %1 ms after the window asked").arg(*until - asked)));
        wait->refresh();
        const qint64 left = (*until - MySecureStorage::steadyNowMs() + 999) / 1000;
        const AppLocalizations &texts = localizedTexts(wait);
        QVERIFY2(left < limitMs / 1000 && (wait->text() == texts.keyringWaiting(left) ||
                                           wait->text() == texts.keyringWaiting(left + 1)),
                 qPrintable(QStringLiteral("%1 s left: %2").arg(left).arg(wait->text())));
        QCOMPARE(wait->layoutDirection(),
                 language == QStringLiteral("Arabic") ? Qt::RightToLeft : Qt::LeftToRight);
        QVERIFY(wait->height() >= wait->heightForWidth(wait->width()));
        testsupport::shoot(
            env.app->window(),
            QStringLiteral("start_up_keyring_wait_%1%2").arg(language, dark ? "_dark" : "_light"));
        // Nothing is decided while the store is silent.
        QVERIFY(env.prefs->get(pref_keys::login));

        if (!tokenKept)
            env.secrets->removeValue(QString::fromLatin1(secure_keys::accessToken));
        held->release();
        QTRY_VERIFY(qobject_cast<Navigation *>(env.current()));
        auto *root = qobject_cast<Navigation *>(env.current());
        QCOMPARE(root->choice().kind, tokenKept ? MenuPage::Kind::welcome : MenuPage::Kind::signIn);
        QCOMPARE(env.prefs->containsKey(QStringLiteral("login")), tokenKept);
        QCOMPARE(env.prefs->containsKey(QStringLiteral("user_id")), tokenKept);
    }

    // A keyring that gives no answer at start-up ends no session, whether it
    // does not answer within its time limit or fails at once: the session
    // check page says so, and that the session is kept, in the interface
    // language, until the user tries again; nothing stored changes. Once the
    // keyring answers, "Try again" opens the signed-in app, and so does the
    // next start, without a password. Only where the token never reached a
    // keyring (a desktop without a secret service keeps it in a run's
    // memory) is a store that fails at once the answer: nothing outlived
    // that run, and the session is dropped as it always was.
    void aKeyringWithoutAnswerKeepsTheSession_data()
    {
        QTest::addColumn<bool>("fails");         // at once; otherwise no answer within the limit
        QTest::addColumn<bool>("keyringTookIt"); // the sign-in's token went to a keyring
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("kept");
        QTest::newRow("no answer") << false << true << "English" << false << true;
        QTest::newRow("no answer, dark") << false << true << "English" << true << true;
        QTest::newRow("no answer, Arabic") << false << true << "Arabic" << false << true;
        QTest::newRow("no answer, token of a run") << false << false << "English" << false << true;
        QTest::newRow("fails") << true << true << "English" << false << true;
        QTest::newRow("fails, Arabic dark") << true << true << "Arabic" << true << true;
        QTest::newRow("fails, token of a run") << true << false << "English" << false << false;
    }
    void aKeyringWithoutAnswerKeepsTheSession()
    {
        QFETCH(bool, fails);
        QFETCH(bool, keyringTookIt);
        QFETCH(QString, language);
        QFETCH(bool, dark);
        QFETCH(bool, kept);
        const QString token = QString::fromLatin1(secure_keys::accessToken);
        AppEnv env;
        env.storeSession(1, 7);
        if (!keyringTookIt)
            secure_ledger::setState(*env.prefs, token, secure_ledger::State::none);
        const secure_ledger::State known = secure_ledger::state(*env.prefs, token);
        auto held = std::make_shared<testsupport::HeldSecureStore>(token, 1200ms, env.secrets);
        held->holdReadsToo();
        held->holdRemovalsToo();
        if (fails)
            held->failInstead();
        env.startUp->secureBackend = held;
        QCOMPARE(env.runStartUp().kind, StartUp::Result::Kind::ready);
        core::Locator::get<MyTheme>().switchTheme(dark);
        if (language != QStringLiteral("English"))
            core::Locator::get<MyLocale>().switchLocal(language);
        env.showApp();

        if (!kept) {
            QTRY_VERIFY(qobject_cast<Navigation *>(env.current()));
            QCOMPARE(qobject_cast<Navigation *>(env.current())->choice().kind, MenuPage::Kind::signIn);
            QVERIFY(!env.prefs->containsKey(QStringLiteral("login")));
            // No keyring confirmed it gone: asked again at a later start.
            QCOMPARE(secure_ledger::owed(*env.prefs), QStringList{token});
            return;
        }
        QTRY_VERIFY(qobject_cast<SessionCheckPage *>(env.current()));
        auto *check = qobject_cast<SessionCheckPage *>(env.current());
        QTRY_VERIFY(check->isUnanswered());
        const AppLocalizations &texts = localizedTexts(check);
        QVERIFY(check->messageLabel()->isVisible());
        QCOMPARE(check->messageLabel()->text(), texts.keyringSessionKept());
        QVERIFY(check->tryAgainButton()->isVisible());
        QCOMPARE(check->tryAgainButton()->text(), texts.keyringTryAgain());
        QVERIFY(!check->busyIndicator()->isVisible());
        QVERIFY(!check->keyringWaitLabel()->isVisible());
        QCOMPARE(check->layoutDirection(),
                 language == QStringLiteral("Arabic") ? Qt::RightToLeft : Qt::LeftToRight);
        QTRY_VERIFY(check->messageLabel()->height() >=
                    check->messageLabel()->heightForWidth(check->messageLabel()->width()));
        testsupport::shoot(env.app->window(),
                           QStringLiteral("start_up_keyring_no_answer_%1%2%3")
                               .arg(fails ? "fails_" : "", language, dark ? "_dark" : "_light"));
        // Nothing stored changed, and no removal reached the store.
        const auto unchanged = [&] {
            QVERIFY(env.prefs->get(pref_keys::login));
            QCOMPARE(env.prefs->get(pref_keys::userId), 1);
            QCOMPARE(env.secrets->value(token), std::optional<QString>(QStringLiteral("token-user-1")));
            QCOMPARE(secure_ledger::state(*env.prefs, token), known);
            QCOMPARE(held->removalsDone(), 0);
        };
        unchanged();

        // Asked again while the keyring still gives no answer: the same.
        QTest::mouseClick(check->tryAgainButton(), Qt::LeftButton);
        if (!fails) {
            QVERIFY(!check->isUnanswered());
            QVERIFY(check->busyIndicator()->isVisible());
            QVERIFY(!check->tryAgainButton()->isVisible());
        }
        QTRY_VERIFY(check->isUnanswered());
        QCOMPARE(env.current(), check);
        unchanged();

        // The keyring answers again: the signed-in app, without a password.
        held->release();
        QTest::mouseClick(check->tryAgainButton(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<Navigation *>(env.current()));
        QCOMPARE(qobject_cast<Navigation *>(env.current())->choice().kind, MenuPage::Kind::welcome);
        unchanged();
        // And so does the next start.
        env.restart();
        QTRY_VERIFY(qobject_cast<Navigation *>(env.current()));
        QCOMPARE(qobject_cast<Navigation *>(env.current())->choice().kind, MenuPage::Kind::welcome);
        QVERIFY(env.prefs->get(pref_keys::login));
    }

    // A per-server box that cannot be opened: start-up finishes, and the
    // server set-up page shows why.
    void boxThatCannotOpenLeadsToServerSetUp()
    {
        AppEnv env;
        env.storeSession(1, 7);
        const QString folder = env.dir.filePath(QStringLiteral("docs/brevalo_boxes"));
        QVERIFY(QDir().mkpath(boxstore::boxFilePath(folder, QStringLiteral("homemodulesboxv3_7"))));
        const StartUp::Result result = env.runStartUp();
        QCOMPARE(result.kind, StartUp::Result::Kind::boxesFailed);
        QVERIFY(result.text(apptest::english()).contains(QStringLiteral("homemodulesboxv3_7")));
        // The rest of start-up ran.
        QVERIFY(env.startUp->steps.endsWith(QStringLiteral("createThemeAndLocale")));
        QVERIFY(core::Locator::isRegistered<MyTheme>());

        QVERIFY(result.text(apptest::english()).contains(StartUp::boxesAdvice(apptest::english())));

        // A message that stays until it is read, over server set-up.
        env.showApp();
        env.app->showStartUpProblem(result);
        QVERIFY(qobject_cast<ServerPage *>(qobject_cast<Navigation *>(env.current())->page()));
        QCOMPARE(env.navigator().snackbars().size(), 0);
        const QList<QDialog *> dialogs = env.navigator().openDialogs();
        QCOMPARE(dialogs.size(), 1);
        auto *message = qobject_cast<QMessageBox *>(dialogs.first());
        QVERIFY(message);
        QCOMPARE(message->text(), result.text(apptest::english()));
    }

    // Another running copy holds the boxes: this copy is told to end.
    void anotherRunningCopyEnds()
    {
        AppEnv env;
        env.storeSession(1, 7);
        boxstore::BoxStore other(env.dir.filePath(QStringLiteral("docs/brevalo_boxes")));
        other.openBox(QStringLiteral("homemodulesboxv3_7"));
        const StartUp::Result result = env.runStartUp();
        QCOMPARE(result.kind, StartUp::Result::Kind::anotherCopy);
        QCOMPARE(result.text(apptest::english()), QStringLiteral("Brevalo is already running."));
    }

    // On mobile the push background entry may hold a box for a moment while
    // it stores a message: start-up waits for it, but not for ever.
    void aBoxHeldForAMomentOnMobileIsWaitedFor_data()
    {
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<int>("heldMs"); // -1: not let go
        QTest::addColumn<int>("kind");
        QTest::newRow("mobile, let go") << true << 200 << int(StartUp::Result::Kind::ready);
        QTest::newRow("mobile, kept") << true << -1 << int(StartUp::Result::Kind::anotherCopy);
        QTest::newRow("desktop: another copy at once")
            << false << 200 << int(StartUp::Result::Kind::anotherCopy);
    }
    void aBoxHeldForAMomentOnMobileIsWaitedFor()
    {
        QFETCH(bool, mobile);
        QFETCH(int, heldMs);
        QFETCH(int, kind);
        AppEnv env;
        platform::forceMobile(mobile);
        env.storeSession(1, 7);
        auto other =
            std::make_unique<boxstore::BoxStore>(env.dir.filePath(QStringLiteral("docs/brevalo_boxes")));
        other->openBox(QStringLiteral("homemodulesboxv3_7"));
        // The timer goes with the test: a start-up that ends first must not
        // leave it to fire on the gone store during a later test.
        QObject scope;
        if (heldMs >= 0)
            QTimer::singleShot(heldMs, &scope, [&other] { other.reset(); });
        QElapsedTimer clock;
        clock.start();
        const StartUp::Result result = env.runStartUp();
        QCOMPARE(int(result.kind), kind);
        if (!mobile)
            QVERIFY(clock.elapsed() < StartUp::kLockWait.count());
        else if (heldMs < 0)
            QVERIFY(clock.elapsed() >= StartUp::kLockWait.count());
        else
            QVERIFY(
                core::Registry::find<boxstore::BoxStore>().isBoxOpen(QStringLiteral("homemodulesboxv3_7")));
    }

    // The settings box or the box folder cannot be written: the window comes
    // up all the same, with a message that names the file and what to do,
    // and theme and language work for this run.
    void unwritableStoreStillShowsTheWindow_data()
    {
        QTest::addColumn<bool>("wholeFolder");
        QTest::addColumn<bool>("serverStored");
        QTest::newRow("box folder read-only") << true << false;
        QTest::newRow("settings box read-only") << false << false;
        // The server's boxes fail first; the advice and the settings' part still show.
        QTest::newRow("box folder read-only, server set up") << true << true;
    }
    void unwritableStoreStillShowsTheWindow()
    {
        QFETCH(bool, wholeFolder);
        QFETCH(bool, serverStored);
        AppEnv env;
        env.prefs->set(pref_keys::appVersionLast, QStringLiteral("2.6.0"));
        if (serverStored)
            env.storeSession(1, 7);
        const QString folder = env.dir.filePath(QStringLiteral("docs/brevalo_boxes"));
        const QString settings = boxstore::boxFilePath(folder, QStringLiteral("settings"));
        QVERIFY(QDir().mkpath(folder));
        QFile created(settings);
        QVERIFY(created.open(QIODevice::WriteOnly));
        created.close();
        const QString locked = wholeFolder ? folder : settings;
        const QFile::Permissions before = QFile::permissions(locked);
        testsupport::ScopedOwnerChecks checks;
        if (!checks.active())
            QSKIP("file modes cannot be made to count for this user");
        QVERIFY(QFile::setPermissions(locked,
                                      wholeFolder ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner));
        auto restore = qScopeGuard([&] { QFile::setPermissions(locked, before); });

        const StartUp::Result result = env.runStartUp();
        QCOMPARE(result.kind,
                 serverStored ? StartUp::Result::Kind::boxesFailed : StartUp::Result::Kind::storeFailed);
        const QString reason = result.text(apptest::english());
        QVERIFY2(reason.contains(wholeFolder ? folder : settings), qPrintable(reason));
        QVERIFY(reason.contains(QStringLiteral("then start Brevalo again")));
        QVERIFY(reason.contains(QStringLiteral("changes to theme and language are not kept")));

        env.showApp();
        env.app->showStartUpProblem(result);
        QVERIFY(env.app->window()->isVisible());
        QVERIFY(qobject_cast<Navigation *>(env.current()));
        const QList<QDialog *> dialogs = env.navigator().openDialogs();
        QCOMPARE(dialogs.size(), 1);
        auto *message = qobject_cast<QMessageBox *>(dialogs.first());
        QVERIFY(message);
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), reason);
        QCOMPARE(message->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
        testsupport::shoot(message, QStringLiteral("start_up_store_problem"));
        // Theme and language still switch, in memory; the open message's
        // button follows the language.
        core::Locator::get<MyTheme>().switchTheme(true);
        env.navigator().switchLanguage(QStringLiteral("Arabic"));
        QCOMPARE(core::Locator::get<MyLocale>().language(), QStringLiteral("Arabic"));
        QVERIFY(core::Locator::get<MyTheme>().isDark());
        QCOMPARE(message->button(QMessageBox::Ok)->text(), QStringLiteral("موافق"));
        QCOMPARE(message->layoutDirection(), Qt::RightToLeft);
        testsupport::shoot(message, QStringLiteral("start_up_store_problem_arabic"));
    }

    // Should even the application root fail, a message says so: the process
    // never stays without a window.
    void aRootThatCannotBeBuiltEndsInAMessage()
    {
        AppEnv env;
        env.prefs->set(pref_keys::appVersionLast, QStringLiteral("2.6.0"));
        env.runStartUp();
        core::Locator::reset(); // the theme and locale the root needs are gone
        const std::unique_ptr<App> app = launchApp(StartUp::Result{});
        QVERIFY(!app);
        QMessageBox *message = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QStringLiteral("startUpFailure"))
                message = qobject_cast<QMessageBox *>(widget);
        }
        QVERIFY(message);
        QVERIFY(message->isVisible());
        QVERIFY(message->text().startsWith(QStringLiteral("Brevalo could not start.")));
        QVERIFY(message->text().contains(QStringLiteral("brevalo_boxes")));
        QCOMPARE(message->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
        testsupport::shoot(message, QStringLiteral("start_up_failure"));
        message->disconnect();
        delete message;
    }

    // Pictures shared in an earlier run go at start-up, whether that run
    // ended with a logout, without one, or its session is dropped now.
    void theShareFolderOfAnEarlierRunIsEmptied_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed out") << false;
        QTest::newRow("session without its token") << true;
    }
    void theShareFolderOfAnEarlierRunIsEmptied()
    {
        QFETCH(bool, signedIn);
        AppEnv env;
        env.prefs->set(pref_keys::appVersionLast, QStringLiteral("2.6.0"));
        if (signedIn) {
            env.storeSession(1, 7);
            env.secrets->removeValue(QString::fromLatin1(secure_keys::accessToken));
        }
        const QString earlier =
            env.fakes.share->writeFile(QStringLiteral("brevalo_chart.png"), QByteArray("earlier picture"));
        QVERIFY(QFile::exists(earlier));
        env.runStartUp();
        QVERIFY(!QFile::exists(earlier));
        QVERIFY(QDir(env.fakes.share->folderPath()).isEmpty());
    }

    void serverSetUpWithoutCodeStillOpensItsBoxes()
    {
        AppEnv env;
        env.prefs->set(pref_keys::appVersionLast, QStringLiteral("2.6.0"));
        env.prefs->set(pref_keys::host, true);
        env.prefs->set(pref_keys::hostName, QStringLiteral("ops.example"));
        env.runStartUp();

        QVERIFY(env.startUp->steps.contains(QStringLiteral("openBoxes")));
        QCOMPARE(env.modules().getBoxName(), QStringLiteral("HomeModulesBoxV3_0"));
        QVERIFY(env.modules().isOpen());
    }

    void desktopResetAfterUpdate_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("first run") << QString() << true;
        QTest::newRow("2.5.9") << QStringLiteral("2.5.9") << true;
        QTest::newRow("2.6.0") << QStringLiteral("2.6.0") << false;
        QTest::newRow("2.10.0") << QStringLiteral("2.10.0") << false;
        QTest::newRow("3.0.0") << QStringLiteral("3.0.0") << false;
    }
    void desktopResetAfterUpdate()
    {
        QFETCH(QString, stored);
        QFETCH(bool, cleared);
        AppEnv env;
        env.storeSession();
        if (stored.isNull())
            env.prefs->remove(QStringLiteral("appVersionLast"));
        else
            env.prefs->set(pref_keys::appVersionLast, stored);
        env.runStartUp();

        QCOMPARE(env.prefs->containsKey(QStringLiteral("host")), !cleared);
        QCOMPARE(env.prefs->containsKey(QStringLiteral("login")), !cleared);
        QCOMPARE(env.startUp->steps.contains(QStringLiteral("openBoxes")), !cleared);
        QCOMPARE(env.prefs->get(pref_keys::appVersionLast), cleared ? QStringLiteral("2.6.0") : stored);
    }

    void afterAResetTheFirstScreenIsServerSetUp()
    {
        AppEnv env;
        env.storeSession();
        env.prefs->set(pref_keys::appVersionLast, QStringLiteral("2.5.9"));
        App &app = env.startApp();
        auto *root = qobject_cast<Navigation *>(app.navigator().current());
        QVERIFY(root);
        QCOMPARE(root->choice().kind, MenuPage::Kind::serverSetUp);
    }

    void mobileStepsOnlyOnMobile_data()
    {
        QTest::addColumn<bool>("mobile");
        QTest::newRow("desktop") << false;
        QTest::newRow("mobile") << true;
    }
    void mobileStepsOnlyOnMobile()
    {
        QFETCH(bool, mobile);
        AppEnv env;
        platform::forceMobile(mobile);
        env.storeSession();
        env.prefs->set(pref_keys::appVersionLast, QStringLiteral("2.5.9"));
        env.runStartUp();

        const QStringList pushCalls = mobile ? QStringList{"initialize", "registerBackgroundHandler",
                                                           "presentation", "requestPermission"}
                                             : QStringList{};
        QCOMPARE(env.fakes.push->calls, pushCalls);
        QCOMPARE(env.fakes.display->requests, mobile ? 1 : 0);
        QCOMPARE(env.startUp->steps.contains(QStringLiteral("resetAfterUpdate")), !mobile);
        QCOMPARE(env.startUp->steps.indexOf(QStringLiteral("initPushMessaging")), mobile ? 1 : -1);
        // No reset on mobile: the old session stays and its boxes open.
        QCOMPARE(env.prefs->get(pref_keys::host), mobile);
        QCOMPARE(env.modules().isOpen(), mobile);
    }
};

QTEST_MAIN(TestStartUp)
#include "test_start_up.moc"
