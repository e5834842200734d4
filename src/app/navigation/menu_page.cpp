/*
 * Holds the screen choice and the way to open it without knowing any page class. A MenuPage is
 * filled by its named constructors, and buildMenuPage passes it to whichever builder
 * setMenuPageBuilder stored last. openMenuPage and pushMenuPage then give the resulting widget to
 * the Navigator found in the registry. A builder must therefore be installed, and the Navigator
 * registered, before a page is opened.
 */
#include "app/navigation/menu_page.h"

#include "app/core/registry.h"
#include "app/helpers/functions.h"
#include "app/navigation/navigator.h"

namespace {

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

MenuPageBuilder &installedBuilder()
{
    // A local static is set up on first use, so a builder can be installed from another file's
    // static initialiser whatever order the files are initialised in.
    static MenuPageBuilder builder = nullptr;
    return builder;
}

} // namespace

MenuPage MenuPage::of(Kind kind)
{
    MenuPage page;
    page.kind = kind;
    return page;
}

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

// Derives the title from the module and the frequency, so the three always agree in a choice made
// here.
MenuPage MenuPage::report(int moduleId, FrequencySpecialType frequency)
{
    MenuPage page = of(Kind::reportView);
    page.title = functions::getPageTitle(moduleId, static_cast<int>(frequency));
    page.moduleId = moduleId;
    page.mode = 2;
    page.frequency = frequency;
    return page;
}

MenuPage MenuPage::passwordChange(int userLoginId)
{
    MenuPage page = of(Kind::passwordChange);
    page.userId = userLoginId;
    return page;
}

QString describe(const MenuPage &page)
{
    QString text = QString::fromLatin1(kindName(page.kind));
    // A null title is left out; an empty one that was set still prints as two quotes.
    if (!page.title.isNull())
        text += QStringLiteral(" \"%1\"").arg(page.title);
    if (page.kind == MenuPage::Kind::onDemandList)
        text += QStringLiteral(" type %1").arg(page.typeId);
    // The frequency is printed as its integer value under the word "kind", which is not the
    // MenuPage kind.
    if (page.kind == MenuPage::Kind::reportView)
        text += QStringLiteral(" module %1 mode %2 kind %3")
                    .arg(page.moduleId)
                    .arg(page.mode)
                    .arg(static_cast<int>(page.frequency));
    if (page.kind == MenuPage::Kind::passwordChange)
        text += QStringLiteral(" user_id %1").arg(page.userId);
    return text;
}

// The last builder set wins, and passing null removes it. The pointer is not locked, so set it
// before other threads could be reading it.
void setMenuPageBuilder(MenuPageBuilder builder)
{
    installedBuilder() = builder;
}

// Gives null when no builder is installed, and both functions below pass that result straight to
// the navigator.
QWidget *buildMenuPage(const MenuPage &page)
{
    return installedBuilder() ? installedBuilder()(page) : nullptr;
}

void openMenuPage(const MenuPage &page)
{
    core::Registry::find<navigation::Navigator>().replaceAll(buildMenuPage(page));
}

// Adds the page above the current ones, where openMenuPage replaces them all.
void pushMenuPage(const MenuPage &page)
{
    core::Registry::find<navigation::Navigator>().push(buildMenuPage(page));
}
