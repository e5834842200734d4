#pragma once

// Page factories that the application root fills in, so a page can lead to
// another without depending on the pages that come later.

#include <QString>

#include <functional>
#include <memory>

class QWidget;
struct UserAlertNotificationListModel;

namespace navigation {

class Routes {
public:
    // The sign-in page; the flag tells it that it follows a sign-out or a
    // server set-up rather than an application start.
    using LoginPageFactory = std::function<QWidget *(bool)>;
    // The root page that chooses the first screen.
    using RootPageFactory = std::function<QWidget *()>;
    // The server set-up page.
    using ServerPageFactory = std::function<QWidget *()>;
    // The side drawer of a page, built anew at each opening.
    using DrawerFactory = std::function<QWidget *()>;
    // The page of a failed post-sign-in synchronisation, with its message.
    using SyncFailurePageFactory = std::function<QWidget *(const QString &)>;
    // The card of one alert or report, shown in the notification centre's
    // side panel (wide layout) and bottom sheets; isWideLayout tells which.
    using AlertCardFactory =
        std::function<QWidget *(std::shared_ptr<UserAlertNotificationListModel> alert, bool isWideLayout)>;

    static void setLoginPage(LoginPageFactory factory) { loginPageFactory() = std::move(factory); }
    static void setRootPage(RootPageFactory factory) { rootPageFactory() = std::move(factory); }
    static void setServerPage(ServerPageFactory factory) { serverPageFactory() = std::move(factory); }
    static void setDrawer(DrawerFactory factory) { drawerFactory() = std::move(factory); }
    static void setSyncFailurePage(SyncFailurePageFactory factory)
    {
        syncFailureFactory() = std::move(factory);
    }

    // A new page, or null while no factory is set.
    static QWidget *loginPage(bool flag) { return loginPageFactory() ? loginPageFactory()(flag) : nullptr; }
    static QWidget *rootPage() { return rootPageFactory() ? rootPageFactory()() : nullptr; }
    static QWidget *serverPage() { return serverPageFactory() ? serverPageFactory()() : nullptr; }
    static QWidget *drawer() { return drawerFactory() ? drawerFactory()() : nullptr; }
    static QWidget *syncFailurePage(const QString &message)
    {
        return syncFailureFactory() ? syncFailureFactory()(message) : nullptr;
    }
    static bool hasDrawer() { return static_cast<bool>(drawerFactory()); }
    static void setAlertCard(AlertCardFactory factory) { alertCardFactory() = std::move(factory); }
    // A new card, or null while no factory is set (the caller shows an empty box).
    static QWidget *alertCard(std::shared_ptr<UserAlertNotificationListModel> alert, bool isWideLayout)
    {
        return alertCardFactory() ? alertCardFactory()(std::move(alert), isWideLayout) : nullptr;
    }

    static void reset()
    {
        loginPageFactory() = {};
        rootPageFactory() = {};
        serverPageFactory() = {};
        drawerFactory() = {};
        syncFailureFactory() = {};
        alertCardFactory() = {};
    }

private:
    static LoginPageFactory &loginPageFactory()
    {
        static LoginPageFactory factory;
        return factory;
    }
    static RootPageFactory &rootPageFactory()
    {
        static RootPageFactory factory;
        return factory;
    }
    static ServerPageFactory &serverPageFactory()
    {
        static ServerPageFactory factory;
        return factory;
    }
    static DrawerFactory &drawerFactory()
    {
        static DrawerFactory factory;
        return factory;
    }
    static AlertCardFactory &alertCardFactory()
    {
        static AlertCardFactory factory;
        return factory;
    }
    static SyncFailurePageFactory &syncFailureFactory()
    {
        static SyncFailurePageFactory factory;
        return factory;
    }
};

} // namespace navigation
