/*
 * Builds the widget for each screen choice and registers that builder with the navigation code.
 * Installing stores a pointer to build through setMenuPageBuilder; from then on openMenuPage and
 * pushMenuPage reach it by way of buildMenuPage. The registration also runs during static
 * initialisation, before main, so it must not depend on the registry or on a QApplication. Only
 * building a page needs those.
 */
#include "app/menu_pages.h"

#include "app/controller/userauth/user_controller.h"
#include "app/core/registry.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/navigation/navigator.h"
#include "app/ui/pages/access_reporting/access_reporting_page.h"
#include "app/ui/pages/advanced_reporting/advanced_report_page.h"
#include "app/ui/pages/dashboard/dashboard_page.h"
#include "app/ui/pages/dashboard/on_demand_user_notification_list_page.h"
#include "app/ui/pages/home_modules/modules_page.h"
#include "app/ui/pages/location/annual_power_usage_page.h"
#include "app/ui/pages/location/monthly_power_usage_page.h"
#include "app/ui/pages/notification/notification_page.h"
#include "app/ui/pages/operator/operator_report_page.h"
#include "app/ui/pages/server/server_page.h"
#include "app/ui/pages/standin/standin_page.h"
#include "app/ui/pages/tickets/ticket_list_page.h"
#include "app/ui/pages/userauth/login_page.h"
#include "app/ui/view/features/features_page.h"
#include "app/ui/view/location/building_map_view.h"
#include "app/ui/view/reports/user_report_notification_view.h"
#include "app/ui/view/settings/settings_page.h"
#include "app/ui/view/under_development/under_development.h"
#include "app/ui/view/userauth/set_password_page.h"
#include "app/ui/view/welcome/welcome_page.h"

namespace {

// The page reads the name through a callback instead of storing it, and nameChanged tells it when
// to read again. The lambda's shared pointer keeps the controller alive as long as the callback
// exists.
QWidget *welcomePage()
{
    auto user = core::Registry::findShared<UserController>();
    auto *page =
        new WelcomePage([user] { return user->name(); }, core::Registry::findShared<MySharedPreferences>());
    // The page is the receiver, so the connection ends with it.
    QObject::connect(user.get(), &UserController::nameChanged, page, &WelcomePage::refreshName);
    return page;
}

bool isPushed(MenuPage::Kind kind)
{
    using Kind = MenuPage::Kind;
    return kind == Kind::settings || kind == Kind::features || kind == Kind::passwordChange ||
           kind == Kind::notifications;
}

// A page opened on top of another leads back to it.
QWidget *onTop(MenuPageScaffold *page)
{
    page->showBackButton();
    return page;
}

} // namespace

// Returns a new page on each call and keeps no pointer to it. Each case passes on only the fields
// its page needs, such as title and typeId for the on-demand list.
QWidget *menu_pages::build(const MenuPage &page)
{
    using Kind = MenuPage::Kind;
    switch (page.kind) {
    case Kind::serverSetUp:
        return new ServerPage;
    case Kind::signIn:
        return new LoginPage(false);
    case Kind::welcome:
        return welcomePage();
    case Kind::modules:
        return new ModulesPage;
    case Kind::underDevelopment:
        return new UnderDevelopment(page.title);
    case Kind::ticketList:
        return new TicketListPage;
    case Kind::annualPowerUsage:
        return new AnnualPowerUsagePage;
    case Kind::monthlyPowerUsage:
        return new MonthlyPowerUsagePage;
    case Kind::buildingMap:
        return new BuildingMapPage;
    case Kind::dashboard:
        return new DashboardPage;
    case Kind::settings:
        return onTop(new SettingPage);
    case Kind::features:
        return onTop(new FeaturesPage);
    case Kind::passwordChange:
        return onTop(new SetPasswordPage(page.userId));
    case Kind::accessReporting:
        return new AccessReportingPage;
    case Kind::operatorReport:
        return new OperatorReportPage;
    case Kind::advancedReport:
        return new AdvancedReportPage;
    case Kind::notifications:
        return new NotificationPage;
    case Kind::onDemandList:
        return new OnDemandUserNotificationListPage(page.title, page.typeId);
    case Kind::reportView: {
        auto *reports = new UserReportNotificationView(page.mode, page.moduleId, page.frequency,
                                                       dashboard_routes::openFullScreen);
        return isPushed(page.kind) ? onTop(reports) : reports;
    }
    default:
        break;
    }
    // Describes a fresh choice that carries only the kind, so the name stays free of this choice's
    // title. The title is passed separately, and the name stands in for it when it is null.
    const QString name = describe(MenuPage::of(page.kind));
    auto *standIn = new StandInPage(name, page.title.isNull() ? name : page.title, page);
    return isPushed(page.kind) ? onTop(standIn) : standIn;
}

void menu_pages::install()
{
    // Only a pointer is stored, so installing twice has the same result as installing once.
    setMenuPageBuilder(&menu_pages::build);
}

namespace {

// Installed when the library loads, so that every opening of a choice finds
// its page; the application root installs it again at start.
[[maybe_unused]] const bool kInstalled = (menu_pages::install(), true);

} // namespace
