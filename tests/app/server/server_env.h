/*
 * Gives a test a fresh registry and route table, runs the server set-up through the real
 * controller, and exposes what it leaves behind. The constructor clears both globals, then
 * registers the storage, the navigator and the controller in that order. A call to setUp goes to
 * the controller found in the registry; afterwards the test reads the box files, the snackbars and
 * the recorded flags. Registry and routes are process-wide, so two of these objects must not be
 * alive at once.
 */
#pragma once

// A process-like set-up for server set-up tests: documents and preferences in
// a temporary folder, the store holders and box holders registered, the box
// store ready, a navigator over a page stack, the sign-in page factory
// recording its flag, and the local operations server.

#include "app/controller/server/server_controller.h"
#include "app/core/registry.h"
#include "app/data/repository/server/server_repository.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/helpers/box_functions.h"
#include "app/helpers/get_functions.h"
#include "app/helpers/static_storage_functions.h"
#include "app/navigation/navigator.h"
#include "app/navigation/routes.h"
#include "boxstore/box_paths.h"
#include "platform/fake_services.h"
#include "support/ops_fixture.h"

#include <QCoroTask>
#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>

// An accepted ping answer with every key.
inline const QByteArray kAccepted =
    R"({"status":true,"message":"Success","client_name":"Harbour View Towers","client_site":"https://ops.example.com",)"
    R"("logo":"harbour_view.png","logo_url":"/assets/logos/","code":12,"company_logo_url":"https://ops.example.com/c.png",)"
    R"("home_background_url":"https://ops.example.com/bg.png","auth":true})";

class ServerEnv {
public:
    // The folder path comes from dir, which is therefore declared before fakes: members are
    // initialised in declaration order.
    ServerEnv() : fakes(dir.path() + QStringLiteral("/documents"))
    {
        core::Registry::reset();
        navigation::Routes::reset();
        QDir().mkpath(dir.path() + QStringLiteral("/documents"));
        prefs = std::make_shared<MySharedPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        secrets = std::make_shared<MemorySecureStore>();
        // The lambdas hold their own shared pointers, so what the application resolves is the same
        // object the test reads through prefs and secrets.
        core::Registry::lazyPut<MySharedPreferences>([p = prefs] { return p; });
        core::Registry::lazyPut<MySecureStorage>(
            [s = secrets, p = prefs] { return std::make_shared<MySecureStorage>(s, p); });
        get_functions::registerGet();
        QCoro::waitFor(box_functions::registerBoxAdapters());

        navigator = std::make_shared<navigation::Navigator>(&stack);
        core::Registry::put<navigation::Navigator>(navigator, true);
        // The factory captures this, so it must not outlive the object; the destructor resets the
        // routes for that reason.
        navigation::Routes::setLoginPage([this](bool flag) -> QWidget * {
            loginFlags << flag;
            auto *page = new QLabel(QStringLiteral("sign-in"));
            page->setObjectName(QStringLiteral("loginPage"));
            return page;
        });
        core::Registry::lazyPut<ServerController>([] {
            auto controller = core::makeShared<ServerController>(
                std::make_shared<ServerRepository>(std::make_shared<ServerService>()));
            controller->onInit();
            return controller;
        });
    }

    ~ServerEnv()
    {
        // Runs before any member is destroyed, while the stack and the temporary folder still
        // exist.
        core::Registry::reset();
        navigation::Routes::reset();
    }

    ServerController &controller() const { return core::Registry::find<ServerController>(); }

    // Types the host and presses the button, waiting for the whole outcome.
    void setUp(const QString &host) const
    {
        controller().setHostName(host);
        // Blocks until the coroutine finishes, running an event loop meanwhile, so results can be
        // checked right after the call.
        QCoro::waitFor(controller().getStatus());
    }

    QString storeFolder() const
    {
        return dir.path() + QStringLiteral("/documents/") + boxstore::kStoreFolderName;
    }
    bool boxFileExists(const QString &boxName) const
    {
        // The name is lowercased first, so "Settings" and "settings" look for the same file.
        return QFile::exists(boxstore::boxFilePath(storeFolder(), boxName.toLower()));
    }
    QStringList snackbarMessages() const
    {
        QStringList messages;
        for (const auto &snackbar : navigator->snackbars())
            messages << snackbar.title + QStringLiteral(": ") + snackbar.message;
        return messages;
    }

    QTemporaryDir dir;
    platform::PlatformFakes fakes;
    testsupport::OpsFixture ops;
    std::shared_ptr<MySharedPreferences> prefs;
    std::shared_ptr<MemorySecureStore> secrets;
    // Declared before navigator, which receives its address, and so destroyed after that member.
    QStackedWidget stack;
    std::shared_ptr<navigation::Navigator> navigator;
    // One entry for each sign-in page built, oldest first; empty means none was built.
    QList<bool> loginFlags;
};
