/*
 * Starts the Qt application, runs start-up once the event loop turns, and passes the app to
 * endApplication after the loop ends. If the result is anotherCopy, a message box is shown and the
 * loop exits with code 0 without launching.
 */
#include "app/app_root.h"
#include "app/start_up.h"
#include "platform/accessible_role.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    accessible_role::install();

    StartUp startUp;
    // Lives outside the callbacks, which capture it by reference; still null after the loop if
    // nothing was launched.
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
    endApplication(std::move(app));
    return code;
}
