#pragma once

// What a screen choice opens: the root's first screen, a menu entry of the
// modules page or of the side drawer. The choices are plain values so the
// tables that make them can be checked without building any widget.
//
// Views open a choice through openMenuPage or pushMenuPage; the page itself
// comes from the builder the application installs (app/menu_pages.h), so no
// view depends on the pages of other features.

#include "app/data/model/frequency_type/frequency_type.h"

#include <QString>

class QWidget;

struct MenuPage {
    enum class Kind {
        serverSetUp,
        signIn,
        welcome,
        modules,
        onDemandList,
        reportView,
        dashboard,
        ticketList,
        annualPowerUsage,
        monthlyPowerUsage,
        buildingMap,
        operatorReport,
        advancedReport,
        accessReporting,
        underDevelopment,
        // Opened on top of the current page.
        settings,
        features,
        passwordChange,
        notifications,
    };

    Kind kind = Kind::underDevelopment;
    // The list page's, report view's or placeholder's title.
    QString title;
    // The list page's kind: 1 dashboards, 2 frames, 3 slides.
    int typeId = 0;
    // The report view's module, display mode and report kind.
    int moduleId = 0;
    int mode = 0;
    FrequencySpecialType frequency = FrequencySpecialType::none;
    // The password change's navigation argument "user_id" (the user's login id).
    int userId = 0;

    static MenuPage of(Kind kind);
    static MenuPage placeholder(const QString &title);
    static MenuPage list(const QString &title, int typeId);
    // The top-level report view of a module, titled by functions::getPageTitle.
    static MenuPage report(int moduleId, FrequencySpecialType frequency);
    static MenuPage passwordChange(int userLoginId);

    friend bool operator==(const MenuPage &, const MenuPage &) = default;
};

// A readable form for test messages and logs.
QString describe(const MenuPage &page);

// The application's page builder for every choice.
using MenuPageBuilder = QWidget *(*)(const MenuPage &page);
void setMenuPageBuilder(MenuPageBuilder builder);

// A new page for the choice, from the installed builder; null while none is installed.
QWidget *buildMenuPage(const MenuPage &page);

// Replaces the whole navigation stack with the choice's page.
void openMenuPage(const MenuPage &page);

// Opens the choice's page on top of the current one.
void pushMenuPage(const MenuPage &page);
