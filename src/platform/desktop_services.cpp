/*
 * Desktop answers to the platform interfaces: push messages and biometrics report themselves as
 * absent, while links, the data folder and file picking go through Qt. The coroutines here never
 * suspend, so each result is ready once the call returns.
 */
#include "platform/desktop_services.h"

#include "platform/platform_services.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QCoro::Task<QString> DesktopPushMessaging::token()
{
    co_return QString();
}

QCoro::Task<std::optional<RemoteMessage>> DesktopPushMessaging::initialMessage()
{
    co_return std::nullopt;
}

QCoro::Task<bool> DesktopBiometricAuth::isSupported()
{
    co_return false;
}

QCoro::Task<BiometricResult> DesktopBiometricAuth::authenticate(const QString &)
{
    co_return BiometricResult::Unsupported;
}

bool DesktopUrlLauncher::open(const QUrl &url)
{
    // A refused address never reaches the desktop; the caller gets the same false as when opening
    // fails.
    if (!isLaunchable(url))
        return false;
    return QDesktopServices::openUrl(url);
}

QString DesktopDocumentFolder::path()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Qt only names the location; mkpath also makes missing parents and accepts an existing
    // folder.
    QDir().mkpath(dir);
    return dir;
}

QCoro::Task<std::optional<QString>> DesktopFilePicker::pickImage()
{
    const QString path = QFileDialog::getOpenFileName(nullptr, QString(), QString(),
                                                      QStringLiteral("Images (*.png *.jpg *.jpeg)"));
    // A cancelled dialog gives an empty path, which becomes nullopt.
    co_return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

QCoro::Task<std::optional<QString>> DesktopFilePicker::pickFile(const QStringList &nameFilters)
{
    // Patterns "*.pdf" and "*.txt" become "*.pdf *.txt", one filter matching both.
    const QString path =
        QFileDialog::getOpenFileName(nullptr, QString(), QString(), nameFilters.join(QLatin1Char(' ')));
    co_return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

} // namespace platform
