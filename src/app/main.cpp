#include "app/navigation/navigator.h"
#include "platform/tls_trust.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStackedWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brevalo"));
    QApplication::setApplicationName(QStringLiteral("Brevalo"));

#ifndef BREVALO_RELEASE_BUILD
    // Development builds may trust the local operations server's CA.
    const QString extraCa = qEnvironmentVariable("BREVALO_EXTRA_CA_FILE");
    if (!extraCa.isEmpty() && !platform::TlsTrust::loadExtraCaFile(extraCa))
        qWarning("Could not read the extra CA file %s", qPrintable(extraCa));
#endif

    QMainWindow window;
    auto *stack = new QStackedWidget(&window);
    window.setCentralWidget(stack);
    navigation::Navigator navigator(stack);
    auto *page = new QLabel(QStringLiteral("Brevalo"));
    page->setAlignment(Qt::AlignCenter);
    navigator.replaceAll(page);
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
