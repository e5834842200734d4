/*
 * Holds the version history as a table in the code and hands it out as one shared, read-only list.
 * The table is built on the first request and kept from then on, so later requests cost no more
 * than returning a reference. Nothing sorts or checks the entries: the order in which they are
 * written is the order callers get.
 */
#include "app/release/release_notes.h"

#include "app/constants/app_global.h"

namespace {

// The three values of an entry fill version, date and text by position. All three are strings, so
// swapped values would still compile and simply show up in the wrong place.
QList<ReleaseNotes> buildReleaseNotes()
{
    // The top entry takes its number from kAppVersion, so raising that constant also renames this
    // entry. A new release therefore needs its own entry on top, and the one it displaces needs
    // its number written out, as 2.5.0 has. New entries belong at the front: sorting by version
    // text would not restore the order, since "2.4.16" comes before "2.4.9" as text. Dates are
    // display text with uneven month names (SEPT, JULY, APR), and some repeat, such as 11 AUG 2023
    // for three versions, so they identify no entry.
    return {
        {app_global::kAppVersion, "22 APR 2024", "Added MFA for secure login."},
        {"2.5.0", "28 MAR 2024", "Card Reader Report, App Language Updates, and some major fixes."},
        {"2.4.16", "26 FEB 2024", "Tooltip number format fixes for pie and doughnut charts."},
        {"2.4.15", "19 FEB 2024", "chart tooltip number format (EU style - EN)."},
        {"2.4.14", "14 FEB 2024", "Number format setting added to settings page."},
        {"2.4.13", "14 FEB 2024", "Minor fixes in ticket filters."},
        {"2.4.12", "29 JAN 2024", "Operator report drill down added."},
        {"2.4.11", "26 JAN 2024", "Water leakage report filters fixed."},
        {"2.4.10", "25 JAN 2024", "Water Leakage Average Comparison Report added."},
        {"2.4.9", "12 JAN 2024", "Alert chart full screen view, minor fixes"},
        {"2.4.8", "11 JAN 2024", "Ticket history layout changes."},
        {"2.4.7", "10 JAN 2024", "Ticket image gallery fixes."},
        {"2.4.6", "09 JAN 2024", "Operator Report added."},
        {"2.4.5", "04 JAN 2024", "Share chart as image for reports."},
        {"2.4.4", "29 DEC 2023", "Dashboard filters and energy reports fixes."},
        {"2.4.3", "08 DEC 2023", "Interactive dashboard added."},
        {"2.4.2", "29 NOV 2023", "Dashboard Report added for desktop app."},
        {"2.4.1", "03 NOV 2023", "Scheduled reports list, minor fixes"},
        {"2.4.0", "26 OCT 2023", "On demand reports, favourites in side menu."},
        {"2.3.5", "10 OCT 2023", "Daily power usage comparison chart."},
        {"2.3.4", "26 SEPT 2023", "Monthly power usage grid view."},
        {"2.3.3", "24 AUG 2023", "Theme colour settings and dark mode fixes."},
        {"2.3.2", "11 AUG 2023", "Ticket cancel and close fixes."},
        {"2.3.1", "11 AUG 2023", "Login fixes."},
        {"2.3.0", "11 AUG 2023", "App language support for Arabic, German, Spanish, French and Dutch."},
        {"2.2.0", "31 JULY 2023",
         "Notification settings, Mutiple select and delete options for notifications, new ticket from alert "
         "with "
         "chart attachment,some cosmetic layout changes and some minor required fixes"},
        {"2.1.0", "20 JULY 2023", "Maintenance tickets, create and update tickets with images."},
        {"2.0.23", "21 JUNE 2023", "Building map information dialogs."},
        {"2.0.22", "20 JUNE 2023", "Building map markers fixes."},
        {"2.0.21", "13 JUNE 2023", "Added building map powered by google maps"},
        {"2.0.20", "31 MAY 2023", "Annual power usage card view."},
        {"2.0.19", "30 MAY 2023", "Annual power usage filters."},
        {"2.0.18", "29 MAY 2023", "Location Reporting module added."},
        {"2.0.17", "19 MAY 2023", "Frames and slides full screen view."},
        {"2.0.16", "09 MAY 2023", "Dashboard history view."},
        {"2.0.15", "09 MAY 2023", "Dashboard refresh fixes."},
        {"2.0.14", "04 MAY 2023", "Gauge and HTML widgets added."},
        {"2.0.13", "03 MAY 2023", "Pie and doughnut charts added."},
        {"2.0.12", "21 APR 2023", "Notification centre grouping by date."},
        {"2.0.11", "18 APR 2023", "Alert attachments view."},
        {"2.0.10", "17 APR 2023", "Push notification fixes."},
        {"2.0.9", "11 APR 2023",
         "Alert notifications sync from server functionality added, badge and notification count added."},
        {"2.0.8", "07 APR 2023", "Biometric login added."},
        {"2.0.7", "06 APR 2023", "Profile page and logout fixes."},
        {"2.0.6", "05 APR 2023", "Side menu with modules and groups."},
        {"2.0.5", "04 APR 2023", "Server setup page fixes."},
        {"2.0.4", "31 MAR 2023", "Splash screen and login page layout."},
        {"2.0.3", "31 MAR 2023", "Minor fixes."},
        {"2.0.2", "24 MAR 2023", "Update App Icons."},
    };
}

} // namespace

const QList<ReleaseNotes> &releaseNotes()
{
    // A local static is initialised once, on the first call, even when several threads ask at the
    // same time. The reference returned stays valid until the statics are destroyed at exit.
    static const QList<ReleaseNotes> notes = buildReleaseNotes();
    return notes;
}
