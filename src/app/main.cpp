#include "app/app_root.h"
#include "app/core/registry.h"
#include "app/data/network/network_module.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/start_up.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    StartUp startUp;
    std::unique_ptr<App> app;
    // Start-up runs inside the event loop, which never waits on it.
    QTimer::singleShot(0, &application, [&] {
        QCoro::connect(startUp.run(), &application, [&](StartUp::Result result) {
            if (result.kind == StartUp::Result::Kind::anotherCopy) {
                const std::unique_ptr<QMessageBox> box(
                    App::startUpMessage(QMessageBox::Information, result.message));
                box->exec();
                QCoreApplication::exit(0);
                return;
            }
            app = launchApp(result);
        });
    });
    const int code = application.exec();
    app.reset();
    // A request nobody waits for holds its client past the registry: the
    // network work ends here, while the application's objects are whole.
    network_module::endAll();
    // The shared objects (network client, box store, preferences) end here,
    // while the application object still exists, instead of in the static
    // destructors after it: the preferences are written out first.
    if (core::Registry::isPrepared<MySharedPreferences>())
        core::Registry::find<MySharedPreferences>().sync();
    core::Registry::reset();
    core::Locator::reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
