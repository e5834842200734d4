#pragma once

// The application as start-up leaves it, in a temporary folder: the real
// start-up sequence with a preferences file and an in-memory secure store of
// the test's own, fake platform services, and the application root on top.
// Every step is recorded, so tests can check the order.

#include "app/app_root.h"
#include "app/controller/base_controller.h"
#include "app/core/registry.h"
#include "app/data/box/home_modules_list_model_box.h"
#include "app/data/box/reservation_view_tab_container_model_box.h"
#include "app/data/box/reservation_view_tab_group_model_box.h"
#include "app/data/box/user_module_privilege_model_box.h"
#include "app/data/session_fixture.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/data/shared/secure_ledger.h"
#include "app/helpers/static_storage_functions.h"
#include "app/l10n/localization_scope.h"
#include "app/navigation/navigator.h"
#include "app/navigation/routes.h"
#include "app/start_up.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "platform/fake_services.h"
#include "platform/platform.h"
#include "support/app_globals.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QCoroTask>
#include <QGuiApplication>
#include <QLocale>
#include <QMainWindow>
#include <QScopeGuard>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace apptest {

class RecordingStartUp : public StartUp {
public:
    RecordingStartUp(std::shared_ptr<MySharedPreferences> prefs, std::shared_ptr<MemorySecureStore> secrets)
        : prefs(std::move(prefs)), secrets(std::move(secrets))
    {
    }

    QStringList steps;
    std::shared_ptr<MySharedPreferences> prefs;
    std::shared_ptr<MemorySecureStore> secrets;
    // The store behind the secure store holder, when not the values above.
    std::shared_ptr<SecureStoreBackend> secureBackend;

protected:
    void initBinding() override
    {
        steps << QStringLiteral("initBinding");
        StartUp::initBinding();
    }
    void initPushMessaging() override
    {
        steps << QStringLiteral("initPushMessaging");
        StartUp::initPushMessaging();
    }
    void installHttpOverrides() override
    {
        steps << QStringLiteral("installHttpOverrides");
        StartUp::installHttpOverrides();
    }
    std::shared_ptr<MySharedPreferences> loadPreferences() override
    {
        steps << QStringLiteral("loadPreferences");
        return prefs;
    }
    void resetAfterUpdate(MySharedPreferences &preferences) override
    {
        steps << QStringLiteral("resetAfterUpdate");
        StartUp::resetAfterUpdate(preferences);
    }
    void registerStores(std::shared_ptr<MySharedPreferences> preferences) override
    {
        steps << QStringLiteral("registerStores");
        core::Registry::lazyPut<MySharedPreferences>([preferences] { return preferences; });
        core::Registry::lazyPut<MySecureStorage>([s = secureBackend ? secureBackend : secrets, preferences] {
            return std::make_shared<MySecureStorage>(s, preferences);
        });
    }
    void registerGet() override
    {
        steps << QStringLiteral("registerGet");
        StartUp::registerGet();
    }
    QCoro::Task<> registerBoxAdapters() override
    {
        steps << QStringLiteral("registerBoxAdapters");
        return StartUp::registerBoxAdapters();
    }
    QCoro::Task<> openBoxes() override
    {
        steps << QStringLiteral("openBoxes");
        return StartUp::openBoxes();
    }
    void staticStorage() override
    {
        steps << QStringLiteral("staticStorage");
        StartUp::staticStorage();
    }
    QCoro::Task<> openSettingsBox() override
    {
        steps << QStringLiteral("openSettingsBox");
        return StartUp::openSettingsBox();
    }
    void createThemeAndLocale() override
    {
        steps << QStringLiteral("createThemeAndLocale");
        StartUp::createThemeAndLocale();
    }
};

class AppEnv {
public:
    AppEnv() : fakes(dir.filePath(QStringLiteral("docs")))
    {
        resetGlobals();
        prefs = testsession::preferencesIn(_folder);
        secrets = std::make_shared<MemorySecureStore>();
        startUp = std::make_unique<RecordingStartUp>(prefs, secrets);
    }

    ~AppEnv()
    {
        app.reset();
        resetGlobals();
        platform::forceMobile(std::nullopt);
    }

    // A server set up and a user signed in, as sign-in leaves the preferences
    // and the secure store (its token taken by a keyring).
    void storeSession(int userId = 1, int code = 7, const QString &host = QStringLiteral("localhost:1"))
    {
        prefs->set(pref_keys::appVersionLast, QStringLiteral("2.6.0"));
        prefs->set(pref_keys::host, true);
        prefs->set(pref_keys::hostName, host);
        prefs->set(pref_keys::code, code);
        prefs->set(pref_keys::login, true);
        prefs->set(pref_keys::userId, userId);
        secrets->setValue(QString::fromLatin1(secure_keys::accessToken),
                          QStringLiteral("token-user-%1").arg(userId));
        secure_ledger::setState(*prefs, QString::fromLatin1(secure_keys::accessToken),
                                secure_ledger::State::kept);
    }

    // A new process over the same files: the app ends, and start-up and the
    // application root run again, with the store of `secrets`.
    void restart(QSize size = QSize(1024, 720))
    {
        prefs->sync();
        app.reset();
        core::Registry::reset();
        core::Locator::reset();
        navigation::Routes::reset();
        BaseController::clearSessionControllers();
        startUp = std::make_unique<RecordingStartUp>(prefs, secrets);
        startApp(size);
    }

    StartUp::Result runStartUp() { return QCoro::waitFor(startUp->run()); }

    // Start-up, then the application root, shown at the given size.
    App &startApp(QSize size = QSize(1024, 720))
    {
        runStartUp();
        return showApp(size);
    }

    // The application root over a start-up that has run.
    App &showApp(QSize size = QSize(1024, 720))
    {
        app = std::make_unique<App>();
        app->window()->resize(size);
        app->show();
        return *app;
    }

    // Start-up, then the application root at the size it chooses itself.
    App &startAppAtItsOwnSize()
    {
        runStartUp();
        app = std::make_unique<App>();
        app->show();
        return *app;
    }

    navigation::Navigator &navigator() { return app->navigator(); }
    QWidget *current() { return navigator().current(); }

    HomeModulesListModelBox &modules() { return core::Registry::find<HomeModulesListModelBox>(); }
    ReservationViewTabContainerModelBox &containers()
    {
        return core::Registry::find<ReservationViewTabContainerModelBox>();
    }
    ReservationViewTabGroupModelBox &groups()
    {
        return core::Registry::find<ReservationViewTabGroupModelBox>();
    }
    UserModulePrivilegeModelBox &privileges() { return core::Registry::find<UserModulePrivilegeModelBox>(); }

private:
    std::shared_ptr<QTemporaryDir> _folder = std::make_shared<QTemporaryDir>();

public:
    // The folder of the preferences file and the documents folder ("docs").
    QTemporaryDir &dir = *_folder;
    platform::PlatformFakes fakes;
    std::shared_ptr<MySharedPreferences> prefs;
    std::shared_ptr<MemorySecureStore> secrets;
    std::unique_ptr<RecordingStartUp> startUp;
    std::unique_ptr<App> app;

private:
    static void resetGlobals() { testsupport::resetAppGlobals(); }
};

// The window in the dark and light themes and in Arabic, only when pictures
// are asked for (BREVALO_SHOTS; the switches rebuild the page). Ends in the
// dark theme and English, as the tests start.
inline void shootEveryLook(AppEnv &env, const QString &name)
{
    if (qEnvironmentVariableIsEmpty("BREVALO_SHOTS"))
        return;
    testsupport::shoot(env.app->window(), name + QStringLiteral("_dark"));
    core::Locator::get<MyTheme>().switchTheme(false);
    testsupport::shoot(env.app->window(), name + QStringLiteral("_light"));
    env.navigator().switchLanguage(QStringLiteral("Arabic"));
    testsupport::shoot(env.app->window(), name + QStringLiteral("_arabic_light"));
    env.navigator().switchLanguage(QStringLiteral("English"));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    core::Locator::get<MyTheme>().switchTheme(true);
}

// Keys as a keyboard sends them: to the active window (the application's,
// or a dialog over it), which hands them to the focus.
inline void press(AppEnv &env, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (!QApplication::activeWindow()) {
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
    }
    QTest::keyClick(QApplication::activeWindow()->windowHandle(), Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
}

// Back to English, left to right, when the scope ends: a test that switches
// the language leaves the next one as it found it.
[[nodiscard]] inline auto englishAtEnd()
{
    return qScopeGuard([] {
        if (core::Registry::isRegistered<navigation::Navigator>())
            core::Registry::find<navigation::Navigator>().switchLanguage(QStringLiteral("English"));
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    });
}

// The English table, for tests that read the texts a user sees.
inline const AppLocalizations &english()
{
    static const std::unique_ptr<AppLocalizations> table = lookupAppLocalizations(QLocale(QLocale::English));
    return *table;
}

// Menu rows as the server sends them, visible to their user.
inline std::shared_ptr<HomeModulesListModel> module(int id, const QString &name, int userId = 1,
                                                    int status = 0)
{
    auto row = std::make_shared<HomeModulesListModel>();
    row->id = id;
    row->name = name;
    row->status = status;
    row->userId = userId;
    row->mobileAccess = 1;
    return row;
}

inline std::shared_ptr<ReservationViewTabContainerModel> container(int containerId, int moduleId,
                                                                   int userId = 1, int order = 1)
{
    auto row = std::make_shared<ReservationViewTabContainerModel>();
    row->show = 1;
    row->order = order;
    row->title = QStringLiteral("Container %1").arg(containerId);
    row->moduleId = moduleId;
    row->containerId = containerId;
    row->userId = userId;
    row->mobileAccess = 1;
    return row;
}

inline std::shared_ptr<ReservationViewTabGroupModel> group(int groupId, int containerId, int userId = 1,
                                                           int order = 1)
{
    auto row = std::make_shared<ReservationViewTabGroupModel>();
    row->show = 1;
    row->order = order;
    row->title = QStringLiteral("Group %1").arg(groupId);
    row->groupId = groupId;
    row->containerId = containerId;
    row->userId = userId;
    row->mobileAccess = 1;
    return row;
}

inline std::shared_ptr<UserModulePrivilegeModel> privilege(int moduleId, int userId = 1)
{
    auto row = std::make_shared<UserModulePrivilegeModel>();
    row->userModulePrivilege = 100 + moduleId;
    row->userId = userId;
    row->moduleId = moduleId;
    return row;
}

} // namespace apptest
