// brevalo-map-harness: the application on the mobile path with the offline
// stand-in map, for checking the building map and its dialogs by hand.
#include "stand_in_map.h"

#include "app/app_root.h"
#include "app/core/registry.h"
#include "app/start_up.h"
#include "platform/platform.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    platform::forceMobile(true);
    platform::setMapViewFactory(&StandInMap::create);

    StartUp startUp;
    std::unique_ptr<App> app;
    QTimer::singleShot(0, &application, [&] {
        QCoro::connect(startUp.run(), &application, [&](StartUp::Result result) {
            app = std::make_unique<App>();
            app->window()->resize(480, 900);
            app->show();
            app->showStartUpProblem(result);
        });
    });
    const int code = application.exec();
    app.reset();
    core::Registry::reset();
    core::Locator::reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
