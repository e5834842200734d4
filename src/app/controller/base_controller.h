#pragma once

// Base of every controller and feature repository: the busy and sync flags,
// the store holders, the form validators and the local sign-out.

#include "app/core/registry.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>

class AppRemoteMessageModelBox;
class HomeModulesListModelBox;
class MySecureStorage;
class MySharedPreferences;
class OnDemandUserNotificationListModelBox;
class OperatorReportModelBox;
class ReportDrillDownModelBox;
class ReservationViewTabContainerModelBox;
class ReservationViewTabGroupModelBox;
class UserAlertNotificationModelBox;
class UserModulePrivilegeModelBox;

class BaseController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool busy READ isBusy WRITE setBusy NOTIFY busyChanged)
    Q_PROPERTY(bool syncing READ isSyncing WRITE setSyncing NOTIFY syncingChanged)
public:
    // Looks up the preferences and secure-store holders in the registry.
    explicit BaseController(QObject *parent = nullptr);
    ~BaseController() override;

    // Life-cycle hooks for subclasses; onClose runs when the registry deletes the controller.
    virtual void onInit() {}
    virtual void onReady() {}
    virtual void onClose() {}

    // True while the controller works on a user action.
    bool isBusy() const { return _busy; }
    void setBusy(bool busy);
    // Free for subclasses (server-sync state of the list controllers).
    bool isSyncing() const { return _syncing; }
    void setSyncing(bool syncing);

    MySharedPreferences &preferences() const { return *_preferences; }
    MySecureStorage &secureStorage() const { return *_secureStorage; }

    // The shared box holders. Each is the one holder registered at start-up,
    // so a box that server set-up opens later is seen here at once. Looked up
    // on use rather than in the constructor: controllers built before the
    // holders are registered (tests of a single feature) still work.
    HomeModulesListModelBox &moduleBox() const;
    ReservationViewTabContainerModelBox &containerBox() const;
    ReservationViewTabGroupModelBox &groupBox() const;
    OnDemandUserNotificationListModelBox &definitionsBox() const;
    OperatorReportModelBox &operatorReportBox() const;
    ReportDrillDownModelBox &drillDownBox() const;
    UserAlertNotificationModelBox &alertBox() const;
    UserModulePrivilegeModelBox &privilegeBox() const;
    AppRemoteMessageModelBox &pushMessageBox() const;

    // The local sign-out. With isAuthorized the server sign-out ("/logout") is
    // sent first; its outcome, failure included, does not stop the local steps,
    // and a failure is shown afterwards. Without it (the server refused the
    // session) nothing is sent, and nothing happens when no session is stored
    // or a sign-out is already running, so a burst of refused requests signs
    // out once.
    QCoro::Task<> makeLogout(bool isAuthorized = true);

    static std::optional<QString> emptyValidate(const QString &text);
    // No value: an invalid QVariant.
    static std::optional<QString> emptyValidateObject(const QVariant &value);

    // Controllers of the signed-in session, deleted from the registry at
    // sign-out in the order added; a forced one goes even when permanent.
    template <class T> static void addSessionController(bool force = false)
    {
        addSessionControllerDeleter(std::type_index(typeid(T)),
                                    [force] { core::Registry::delete_<T>(force); });
    }
    static void clearSessionControllers();

    // Shows the sign-in page after a sign-out; set by the application root.
    static void setSignInNavigation(std::function<void()> navigate);

    static bool isSigningOut();

signals:
    void busyChanged(bool busy);
    void syncingChanged(bool syncing);

private:
    static void addSessionControllerDeleter(std::type_index type, std::function<void()> deleter);
    static void signOutLocally();

    bool _busy = false;
    bool _syncing = false;
    std::shared_ptr<MySharedPreferences> _preferences;
    std::shared_ptr<MySecureStorage> _secureStorage;
};
