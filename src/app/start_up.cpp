#include "app/start_up.h"

#include "app/core/registry.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/helpers/app_folders.h"
#include "app/helpers/box_functions.h"
#include "app/helpers/get_functions.h"
#include "app/helpers/static_storage_functions.h"
#include "app/my_http_overrides.h"
#include "app/ui/theme/box_settings_store.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "boxstore/box_store.h"
#include "platform/platform.h"
#include "platform/platform_services.h"

#include <QCoreApplication>

QCoro::Task<> StartUp::run()
{
    initBinding();
    if (platform::isMobile())
        initPushMessaging();
    installHttpOverrides();
    std::shared_ptr<MySharedPreferences> preferences = loadPreferences();
    if (platform::isDesktop())
        resetAfterUpdate(*preferences);
    registerStores(preferences);
    registerGet();
    co_await registerBoxAdapters();
    // A server that answered its set-up without a code has code 0 but is set
    // up all the same: its boxes (suffix 0) must be open too.
    if (preferences->get(pref_keys::code) != 0 || preferences->get(pref_keys::host))
        co_await openBoxes();
    staticStorage();
    co_await openSettingsBox();
    createThemeAndLocale();
}

void StartUp::initBinding()
{
    app_folders::setNames();
}

void StartUp::initPushMessaging()
{
    platform::PushMessaging &push = platform::services().push();
    push.initialize();
    push.registerBackgroundHandler();
    push.setForegroundPresentation(true, true, true);
    // The answer does not matter: the application works either way.
    push.requestPermission();
}

void StartUp::installHttpOverrides()
{
    MyHttpOverrides::install();
}

std::shared_ptr<MySharedPreferences> StartUp::loadPreferences()
{
    return std::make_shared<MySharedPreferences>();
}

void StartUp::resetAfterUpdate(MySharedPreferences &preferences)
{
    preferences.resetAfterUpdate(kCurrentVersion);
}

void StartUp::registerStores(std::shared_ptr<MySharedPreferences> preferences)
{
    core::Registry::lazyPut<MySharedPreferences>([preferences] { return preferences; });
    core::Registry::lazyPut<MySecureStorage>([] { return std::make_shared<MySecureStorage>(); });
}

void StartUp::registerGet()
{
    get_functions::registerGet();
}

QCoro::Task<> StartUp::registerBoxAdapters()
{
    return box_functions::registerBoxAdapters();
}

QCoro::Task<> StartUp::openBoxes()
{
    return box_functions::openBoxes();
}

void StartUp::staticStorage()
{
    static_storage_functions::staticStorage();
}

QCoro::Task<> StartUp::openSettingsBox()
{
    return box_functions::openSettingsBox();
}

void StartUp::createThemeAndLocale()
{
    auto store = std::make_shared<BoxSettingsStore>(
        core::Registry::find<boxstore::BoxStore>().box(QString::fromLatin1(box_functions::kSettingsBoxName)));
    core::Locator::registerSingleton(std::make_shared<MyTheme>(store));
    core::Locator::registerSingleton(std::make_shared<MyLocale>(store));
}
