#pragma once

// Interfaces of the platform services that differ between mobile and desktop.
// Each has a desktop implementation (desktop_services.h) and a recording fake
// (fake_services.h); platform_services.h hands out the current ones. The
// share service has a header of its own (share_service.h).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>

namespace platform {

// Cloud push messaging. Only the mobile builds have a real service.
class PushMessaging {
public:
    virtual ~PushMessaging() = default;
    virtual bool isSupported() const = 0;
    virtual void initialize() = 0;
    virtual void registerBackgroundHandler() = 0;
    virtual void setForegroundPresentation(bool alert, bool badge, bool sound) = 0;
    virtual void requestPermission() = 0;
    // The device's push token; empty where there is none.
    virtual QCoro::Task<QString> token() = 0;
};

class AppBadge {
public:
    virtual ~AppBadge() = default;
    virtual bool isSupported() const = 0;
    virtual void setCount(int count) = 0;
    virtual void clear() = 0;
};

enum class BiometricResult { Approved, Denied, Error, Unsupported };

class BiometricAuth {
public:
    virtual ~BiometricAuth() = default;
    virtual QCoro::Task<bool> isSupported() = 0;
    virtual QCoro::Task<BiometricResult> authenticate(const QString &reason) = 0;
};

class DisplayRefresh {
public:
    virtual ~DisplayRefresh() = default;
    virtual void setHighestRefreshRate() = 0;
};

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // Opens an absolute http or https address outside the application;
    // anything else is refused and false returned.
    virtual bool open(const QUrl &url) = 0;
    static bool isLaunchable(const QUrl &url);
};

class DocumentFolder {
public:
    virtual ~DocumentFolder() = default;
    // The application's documents folder; created when missing.
    virtual QString path() = 0;
};

class FilePicker {
public:
    virtual ~FilePicker() = default;
    // A picture chosen by the user, or none when cancelled.
    virtual QCoro::Task<std::optional<QString>> pickImage() = 0;
    // A file matching one of the name filters ("*.pdf"), or none when cancelled.
    virtual QCoro::Task<std::optional<QString>> pickFile(const QStringList &nameFilters) = 0;
};

} // namespace platform
