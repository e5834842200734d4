/*
 * Desktop side of the service interfaces: PlatformServices::reset() creates one object of each
 * class here, and it is handed out until a setter replaces it. Calls with nothing to do on the
 * desktop are empty inline overrides, so callers may make them without asking isSupported() first.
 * None of the classes has a data member, so a fresh instance can stand in for an earlier one.
 */
#pragma once

#include "platform/services.h"
#include "platform/share_service.h"

namespace platform {

// Desktop builds have no push service, badge, biometrics or refresh-rate
// control: those report unsupported and do nothing.
class DesktopPushMessaging : public PushMessaging {
public:
    bool isSupported() const override { return false; }
    void initialize() override {}
    // The handler is dropped, not stored, so it never runs; the same goes for onMessage() and
    // onMessageOpenedApp().
    void registerBackgroundHandler(MessageHandler) override {}
    void setForegroundPresentation(bool, bool, bool) override {}
    void requestPermission() override {}
    QCoro::Task<QString> token() override;
    QCoro::Task<std::optional<RemoteMessage>> initialMessage() override;
    void onMessage(MessageHandler) override {}
    void onMessageOpenedApp(MessageHandler) override {}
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

class DesktopFilePicker : public FilePicker {
public:
    QCoro::Task<std::optional<QString>> pickImage() override;
    QCoro::Task<std::optional<QString>> pickFile(const QStringList &nameFilters) override;
};

} // namespace platform
