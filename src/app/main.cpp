#include "app/app_root.h"
#include "app/start_up.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMessageBox>

#include <qcoro/qcorotask.h>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    StartUp startUp;
    try {
        QCoro::waitFor(startUp.run());
    } catch (const std::exception &error) {
        // Without its stores the application cannot show anything useful
        // (another running copy holds the boxes, the disk is not writable...).
        qCritical("Start-up failed: %s", error.what());
        QMessageBox::critical(
            nullptr, App::kTitle,
            QStringLiteral("Brevalo could not start:\n%1").arg(QString::fromUtf8(error.what())));
        return 1;
    }

    App app;
    app.show();
    return application.exec();
}
