/*
 * Describes a screen choice as a MenuPage value and turns it into a widget. The named constructors
 * fill in just the fields their kind needs, buildMenuPage switches on the kind and passes those
 * fields to the page's constructor, and describe writes the same fields as text. openMenuPage and
 * pushMenuPage build the page and hand it to the Navigator from the registry, so the Navigator
 * must be registered before either is called.
 */
#include "app/menu_page.h"

#include "app/controller/userauth/user_controller.h"
#include "app/core/registry.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/helpers/functions.h"
#include "app/navigation/navigator.h"
#include "app/ui/pages/access_reporting/access_reporting_page.h"
#include "app/ui/pages/advanced_reporting/advanced_report_page.h"
#include "app/ui/pages/home_modules/modules_page.h"
#include "app/ui/pages/operator/operator_report_page.h"
#include "app/ui/pages/notification/notification_page.h"
#include "app/ui/pages/location/annual_power_usage_page.h"
#include "app/ui/pages/location/monthly_power_usage_page.h"
#include "app/ui/view/location/building_map_view.h"
#include "app/ui/pages/server/server_page.h"
#include "app/ui/pages/dashboard/dashboard_page.h"
#include "app/ui/pages/dashboard/on_demand_user_notification_list_page.h"
#include "app/ui/pages/standin/standin_page.h"
#include "app/ui/view/reports/user_report_notification_view.h"
#include "app/ui/pages/tickets/ticket_list_page.h"
#include "app/ui/pages/userauth/login_page.h"
#include "app/ui/view/features/features_page.h"
#include "app/ui/view/settings/settings_page.h"
#include "app/ui/view/under_development/under_development.h"
#include "app/ui/view/userauth/set_password_page.h"
#include "app/ui/view/welcome/welcome_page.h"

namespace {

// The switch has no default, so a compiler that checks enum switches can point out a kind added
// without a name. A value outside the enum falls through to "?".
const char *kindName(MenuPage::Kind kind)
{
    using Kind = MenuPage::Kind;
    switch (kind) {
    case Kind::serverSetUp:
        return "ServerPage";
    case Kind::signIn:
        return "LoginPage";
    case Kind::welcome:
        return "WelcomePage";
    case Kind::modules:
        return "ModulesPage";
    case Kind::onDemandList:
        return "OnDemandUserNotificationListPage";
    case Kind::reportView:
        return "UserReportNotificationView";
    case Kind::dashboard:
        return "DashboardPage";
    case Kind::ticketList:
        return "TicketListPage";
    case Kind::annualPowerUsage:
        return "AnnualPowerUsagePage";
    case Kind::monthlyPowerUsage:
        return "MonthlyPowerUsagePage";
    case Kind::buildingMap:
        return "BuildingMapPage";
    case Kind::operatorReport:
        return "OperatorReportPage";
    case Kind::advancedReport:
        return "AdvancedReportPage";
    case Kind::accessReporting:
        return "AccessReportingPage";
    case Kind::underDevelopment:
        return "UnderDevelopment";
    case Kind::settings:
        return "SettingPage";
    case Kind::features:
        return "FeaturesPage";
    case Kind::passwordChange:
        return "SetPasswordPage";
    case Kind::notifications:
        return "NotificationPage";
    }
    return "?";
}

QWidget *welcomePage()
{
    auto user = core::Registry::findShared<UserController>();
    // The lambda captures the shared pointer by value, which keeps the controller alive for as
    // long as the page can ask for the name.
    auto *page =
        new WelcomePage([user] { return user->name(); }, core::Registry::findShared<MySharedPreferences>());
    // With the page as receiver, Qt drops the connection when the page is destroyed, so a later
    // name change cannot reach a dead page.
    QObject::connect(user.get(), &UserController::nameChanged, page, &WelcomePage::refreshName);
    return page;
}

// The kinds that open above another page. The answer decides whether a page built in the shared
// paths of buildMenuPage gets a back button.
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

// The base of the other constructors: it sets the kind and leaves every other field at its
// default.
MenuPage MenuPage::of(Kind kind)
{
    MenuPage page;
    page.kind = kind;
    return page;
}

// The title is the only thing that tells one placeholder from another, as they all share the
// underDevelopment kind.
MenuPage MenuPage::placeholder(const QString &title)
{
    MenuPage page = of(Kind::underDevelopment);
    page.title = title;
    return page;
}

MenuPage MenuPage::list(const QString &title, int typeId)
{
    MenuPage page = of(Kind::onDemandList);
    page.title = title;
    page.typeId = typeId;
    return page;
}

// The title is worked out from the module and the frequency here, once, so callers cannot pass one
// that disagrees with them. The frequency goes to getPageTitle as its integer value.
MenuPage MenuPage::report(int moduleId, FrequencySpecialType frequency)
{
    MenuPage page = of(Kind::reportView);
    page.title = functions::getPageTitle(moduleId, static_cast<int>(frequency));
    page.moduleId = moduleId;
    // Every report choice made here has this mode; buildMenuPage passes it on to the view and
    // describe prints it.
    page.mode = 2;
    page.frequency = frequency;
    return page;
}

// The id travels in the choice because SetPasswordPage takes it in its constructor.
MenuPage MenuPage::passwordChange(int userLoginId)
{
    MenuPage page = of(Kind::passwordChange);
    page.userId = userLoginId;
    return page;
}

// Builds the text from the kind's name, then the title, then the fields that matter to that kind.
// For example, list("Alerts", 4) gives: OnDemandUserNotificationListPage "Alerts" type 4.
QString describe(const MenuPage &page)
{
    QString text = QString::fromLatin1(kindName(page.kind));
    // Tests for null, not empty: a title set to "" is still written, as a pair of quotes, while
    // one that was never set is left out.
    if (!page.title.isNull())
        text += QStringLiteral(" \"%1\"").arg(page.title);
    if (page.kind == MenuPage::Kind::onDemandList)
        text += QStringLiteral(" type %1").arg(page.typeId);
    if (page.kind == MenuPage::Kind::reportView)
        text += QStringLiteral(" module %1 mode %2 kind %3")
                    .arg(page.moduleId)
                    .arg(page.mode)
                    .arg(static_cast<int>(page.frequency));
    // With no title set, passwordChange(7) reads: SetPasswordPage user_id 7.
    if (page.kind == MenuPage::Kind::passwordChange)
        text += QStringLiteral(" user_id %1").arg(page.userId);
    return text;
}

QWidget *buildMenuPage(const MenuPage &page)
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
        // The full-screen opener is passed in as a function, so the view itself need not know the
        // route.
        auto *reports = new UserReportNotificationView(page.title, page.mode, page.moduleId, page.frequency,
                                                       dashboard_routes::openFullScreen);
        return isPushed(page.kind) ? onTop(reports) : reports;
    }
    default:
        break;
    }
    // A kind without a case still gives a page: a StandInPage carrying the kind's name and the
    // whole choice. Where the choice has no title, the name serves as the title too.
    const QString name = QString::fromLatin1(kindName(page.kind));
    auto *standIn = new StandInPage(name, page.title.isNull() ? name : page.title, page);
    return isPushed(page.kind) ? onTop(standIn) : standIn;
}

// Replaces the navigator's pages with the new one, where pushMenuPage puts it on top of them.
void openMenuPage(const MenuPage &page)
{
    core::Registry::find<navigation::Navigator>().replaceAll(buildMenuPage(page));
}

void pushMenuPage(const MenuPage &page)
{
    core::Registry::find<navigation::Navigator>().push(buildMenuPage(page));
}
