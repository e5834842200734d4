#pragma once

#include "platform/services.h"

namespace platform {

// Desktop builds have no push service, badge, biometrics or refresh-rate
// control: those report unsupported and do nothing.
class DesktopPushMessaging : public PushMessaging {
public:
    bool isSupported() const override { return false; }
    void initialize() override {}
    void registerBackgroundHandler() override {}
    void setForegroundPresentation(bool, bool, bool) override {}
    void requestPermission() override {}
    QCoro::Task<QString> token() override;
};

class DesktopAppBadge : public AppBadge {
public:
    bool isSupported() const override { return false; }
    void setCount(int) override {}
    void clear() override {}
};

class DesktopBiometricAuth : public BiometricAuth {
public:
    QCoro::Task<bool> isSupported() override;
    QCoro::Task<BiometricResult> authenticate(const QString &reason) override;
};

class DesktopDisplayRefresh : public DisplayRefresh {
public:
    void setHighestRefreshRate() override {}
};

class DesktopUrlLauncher : public UrlLauncher {
public:
    bool open(const QUrl &url) override;
};

class DesktopDocumentFolder : public DocumentFolder {
public:
    QString path() override;
};

class DesktopShare : public Share {
public:
    QString shareFile(const QString &fileName, const QByteArray &data, const QString &text) override;
};

class DesktopFilePicker : public FilePicker {
public:
    QCoro::Task<std::optional<QString>> pickImage() override;
    QCoro::Task<std::optional<QString>> pickFile(const QStringList &nameFilters) override;
};

// Writes data to <folder>/<fileName>, keeping only the file name part so a
// name from outside cannot leave the folder. Returns the path or empty text.
QString writeIntoFolder(const QString &folder, const QString &fileName, const QByteArray &data);

} // namespace platform
