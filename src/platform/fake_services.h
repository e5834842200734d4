#pragma once

// Recording fakes of the platform services, for tests. Each records what the
// code asked of it and answers what the test set.

#include "platform/desktop_services.h"
#include "platform/services.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace platform {

class FakePushMessaging : public PushMessaging {
public:
    bool supported = true;
    QString tokenValue = QStringLiteral("fake-push-token");
    std::optional<RemoteMessage> launchMessage; // what initialMessage() answers
    QStringList calls; // "initialize", "registerBackgroundHandler", "presentation", "requestPermission",
                       // "token", "initialMessage"
    MessageHandler backgroundHandler;
    QList<MessageHandler> foregroundHandlers;
    QList<MessageHandler> openedHandlers;

    bool isSupported() const override { return supported; }
    void initialize() override { calls << QStringLiteral("initialize"); }
    void registerBackgroundHandler(MessageHandler handler) override
    {
        calls << QStringLiteral("registerBackgroundHandler");
        backgroundHandler = std::move(handler);
    }
    void setForegroundPresentation(bool, bool, bool) override { calls << QStringLiteral("presentation"); }
    void requestPermission() override { calls << QStringLiteral("requestPermission"); }
    QCoro::Task<QString> token() override
    {
        calls << QStringLiteral("token");
        co_return tokenValue;
    }
    QCoro::Task<std::optional<RemoteMessage>> initialMessage() override
    {
        calls << QStringLiteral("initialMessage");
        co_return launchMessage;
    }
    void onMessage(MessageHandler handler) override { foregroundHandlers << std::move(handler); }
    void onMessageOpenedApp(MessageHandler handler) override { openedHandlers << std::move(handler); }

    // What the service does when a message arrives in the foreground, or
    // when the user opens the notification of one.
    void deliverInForeground(const RemoteMessage &message) const
    {
        for (const MessageHandler &handler : foregroundHandlers)
            handler(message);
    }
    void openNotification(const RemoteMessage &message) const
    {
        for (const MessageHandler &handler : openedHandlers)
            handler(message);
    }
};

class FakeAppBadge : public AppBadge {
public:
    bool supported = true;
    QList<int> counts; // every value set; 0 for a clear
    bool isSupported() const override { return supported; }
    void setCount(int count) override { counts << count; }
    void clear() override { counts << 0; }
};

class FakeBiometricAuth : public BiometricAuth {
public:
    bool supported = true;
    BiometricResult result = BiometricResult::Approved;
    QStringList reasons; // every prompt shown

    QCoro::Task<bool> isSupported() override { co_return supported; }
    QCoro::Task<BiometricResult> authenticate(const QString &reason) override
    {
        reasons << reason;
        co_return supported ? result : BiometricResult::Unsupported;
    }
};

class FakeDisplayRefresh : public DisplayRefresh {
public:
    int requests = 0;
    void setHighestRefreshRate() override { ++requests; }
};

class FakeUrlLauncher : public UrlLauncher {
public:
    QList<QUrl> opened; // only the addresses that were accepted
    bool open(const QUrl &url) override
    {
        if (!isLaunchable(url))
            return false;
        opened << url;
        return true;
    }
};

class FakeDocumentFolder : public DocumentFolder {
public:
    explicit FakeDocumentFolder(QString dir) : dir(std::move(dir)) {}
    QString dir;
    QString path() override { return dir; }
};

// Writes into a folder of the test's choosing and records what was offered.
class FakeShareService : public ShareService {
public:
    struct Offer {
        QStringList paths;
        QString text;
        QRect origin;
    };
    explicit FakeShareService(QString dir) : dir(std::move(dir)) {}
    QString dir;
    QList<Offer> offers;
    QString folderPath() const override { return dir; }
    void offer(const QStringList &paths, const QString &text = {}, const QRect &origin = {}) override;
};

class FakeFilePicker : public FilePicker {
public:
    std::optional<QString> next; // what the next pick returns
    QList<QStringList> fileRequests;
    int imageRequests = 0;
    QCoro::Task<std::optional<QString>> pickImage() override
    {
        ++imageRequests;
        co_return next;
    }
    QCoro::Task<std::optional<QString>> pickFile(const QStringList &nameFilters) override
    {
        fileRequests << nameFilters;
        co_return next;
    }
};

// Installs a full set of fakes for the life of the object, then restores the
// desktop services. Documents go to the given folder, share files to
// <folder>/cache/share.
class PlatformFakes {
public:
    explicit PlatformFakes(const QString &documentsDir);
    ~PlatformFakes();
    PlatformFakes(const PlatformFakes &) = delete;
    PlatformFakes &operator=(const PlatformFakes &) = delete;

    std::shared_ptr<FakePushMessaging> push = std::make_shared<FakePushMessaging>();
    std::shared_ptr<FakeAppBadge> badge = std::make_shared<FakeAppBadge>();
    std::shared_ptr<FakeBiometricAuth> biometrics = std::make_shared<FakeBiometricAuth>();
    std::shared_ptr<FakeDisplayRefresh> display = std::make_shared<FakeDisplayRefresh>();
    std::shared_ptr<FakeUrlLauncher> urls = std::make_shared<FakeUrlLauncher>();
    std::shared_ptr<FakeDocumentFolder> documents;
    std::shared_ptr<FakeShareService> share; // writes into <documents>/cache/share
    std::shared_ptr<FakeFilePicker> files = std::make_shared<FakeFilePicker>();
};

} // namespace platform
