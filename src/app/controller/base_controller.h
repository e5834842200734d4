#pragma once

// Base of every controller: the busy and sync flags, the store holders, the
// form validators and the local sign-out.
//
// A controller reaches a shared holder by its type:
//
// \code
//   auto &modules = holder<HomeModulesListModelBox>();
//   const bool signedIn = preferences().get(pref_keys::login);
// \endcode
//
// and runs an asynchronous sequence through StepRunner (step_runner.h), which
// stops when the controller is deleted or the user signed out meanwhile.

#include "app/core/registry.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>

class MySecureStorage;
class MySharedPreferences;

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

    // Whether the controller is still there, for a wait that resumes it later
    // (a read on the app's worker): once it has gone, nothing resumes into it.
    std::function<bool()> stillHere() const;

    MySharedPreferences &preferences() const { return *_preferences; }
    MySecureStorage &secureStorage() const { return *_secureStorage; }

    // A shared box holder (a ...ModelBox), the one registered at start-up, so
    // a box that server set-up opens later is seen here at once. Looked up on
    // use: controllers built before the holders are registered (tests of a
    // single feature) still work. Throws core::RegistryError for a type never
    // registered.
    template <class Holder> Holder &holder() const { return core::Registry::find<Holder>(); }

    // The local sign-out. With isAuthorized the server sign-out ("/logout") is
    // sent first; its outcome, failure included, does not stop the local steps,
    // and a failure is shown afterwards. Without it (the server refused the
    // session) nothing is sent, and nothing happens when no session is stored
    // or a sign-out is already running, so a burst of refused requests signs
    // out once. Never throws.
    QCoro::Task<> makeLogout(bool isAuthorized = true);
    // The sign-out of a refused session (status 401), without an owner whose
    // busy flag shows it; started without waiting. Given the Authorization
    // header the refused request carried, it signs out only when that is
    // still the session's token: a late refusal of a request the previous
    // user sent must not sign out the user who has signed in since. A
    // request that carried no header (an empty one) refused no session's
    // token and signs nobody out; nor does a refusal while the secure store
    // gives no answer (unknown whose token was refused). Without an argument:
    // the current session. The sign-in page then shows, for kSessionEndedMs,
    // that the session ended.
    static void signOutRefused(std::optional<QByteArray> authorization = std::nullopt);
    static constexpr int kSessionEndedMs = 8000;
    // Registers signOutRefused as the callback the repositories start on 401.
    static void registerSignOutCallback();

    static std::optional<QString> emptyValidate(const QString &text);
    // No value: an invalid QVariant.
    static std::optional<QString> emptyValidateObject(const QVariant &value);

    // Controllers of the signed-in session, deleted from the registry at
    // sign-out in the order added; a forced one goes even when permanent.
    // Their lazy registrations stay, so the next lookup builds a fresh one.
    template <class T> static void addSessionController(bool force = false)
    {
        addSessionControllerDeleter(std::type_index(typeid(T)),
                                    [force] { core::Registry::delete_<T>(force); });
    }
    static void clearSessionControllers();

    // Shows the sign-in page after a sign-out; set by the application root.
    static void setSignInNavigation(std::function<void()> navigate);

    // Removes the session values: the session preferences, the access token
    // (from the secure store once it answers: MySecureStorage::remove) and the
    // session values that follow them. The local sign-out does this first;
    // start-up does it for a session the secure store answers has no token.
    static void clearSession();

    static bool isSigningOut();
    // How many sign-outs have completed in this process; a sequence that sees
    // it change knows the session it worked for is gone.
    static quint64 signOutCount();

signals:
    void busyChanged(bool busy);
    void syncingChanged(bool syncing);

private:
    static QCoro::Task<> signOut(QPointer<BaseController> owner, bool isAuthorized);
    static QCoro::Task<> signOutIfStillTheSession(QByteArray authorization);
    static void addSessionControllerDeleter(std::type_index type, std::function<void()> deleter);
    static void signOutLocally();

    bool _busy = false;
    bool _syncing = false;
    std::shared_ptr<MySharedPreferences> _preferences;
    std::shared_ptr<MySecureStorage> _secureStorage;
};
