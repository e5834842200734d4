#pragma once

// Interfaces of the platform services that differ between mobile and desktop.
// Each has a desktop implementation (desktop_services.h) and a recording fake
// (fake_services.h); platform_services.h hands out the current ones. The
// share service has a header of its own (share_service.h).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <utility>

namespace platform {

// One push message as the push service delivers it.
struct RemoteMessage {
    struct Notification {
        QString title; // empty when the message has none
        QString body;
    };
    QString messageId;                          // empty when the service gave none
    std::optional<Notification> notification;   // none for a data-only message
    QList<std::pair<QString, QString>> data;    // the data map, in the order received
};

// Cloud push messaging. Only the mobile builds have a real service.
class PushMessaging {
public:
    using MessageHandler = std::function<void(const RemoteMessage &message)>;

    virtual ~PushMessaging() = default;
    virtual bool isSupported() const = 0;
    virtual void initialize() = 0;
    // The handler of messages that arrive while the application is in the
    // background; the service may call it in a process of its own.
    virtual void registerBackgroundHandler(MessageHandler handler) = 0;
    virtual void setForegroundPresentation(bool alert, bool badge, bool sound) = 0;
    virtual void requestPermission() = 0;
    // The device's push token; empty where there is none.
    virtual QCoro::Task<QString> token() = 0;
    // The message whose notification launched the application; none otherwise.
    virtual QCoro::Task<std::optional<RemoteMessage>> initialMessage() = 0;
    // Subscriptions that last for the process: messages that arrive while
    // the application is in the foreground, and messages whose notification
    // the user opened while the application ran in the background.
    virtual void onMessage(MessageHandler handler) = 0;
    virtual void onMessageOpenedApp(MessageHandler handler) = 0;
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
