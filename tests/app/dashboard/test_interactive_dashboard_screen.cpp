// The interactive dashboard in the running application against the local
// operations server: opened from the menus, the filter panel's dropdowns and
// labels, Submit filling the charts and meter totals, the details dialog, a
// failed report and a failed start, the footer's logo and theme switch, and
// the sentence shown off the desktop.

#include "../l10n/readable_texts.h"
#include "../report_names_walk.h"
#include "app/root/app_env.h"
#include "support/focus_mark.h"
#include "support/screenshot.h"
#include "support/waits.h"

#include "app/constants/app_global.h"
#include "app/controller/dashboard/dashboard_controller.h"
#include "app/controller/drawer/drawer_page_table.h"
#include "app/controller/home_modules/modules_page_table.h"
#include "app/data/box/app_remote_message_model_box.h"
#include "app/data/box/user_alert_notification_model_box.h"
#include "app/data/network/my_api_client.h"
#include "app/helpers/off_ui_thread.h"
#include "app/navigation/menu_page.h"
#include "app/navigation/snackbar.h"
#include "app/ui/pages/dashboard/dashboard_page.h"
#include "app/ui/pages/userauth/login_page.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/dashboard/dashboard_custom/dashboard_view.h"
#include "app/ui/view/dashboard/dashboard_custom/filters_details_dialog.h"
#include "app/ui/view/dashboard/dashboard_custom/filters_view.h"
#include "app/ui/widget/report_status_area.h"
#include "app/ui/widget/toggle_icon.h"
#include "boxstore/box_store.h"
#include "charts/circular/circular_chart.h"
#include "charts/core/chart_view.h"
#include "support/ops_fixture.h"
#include "support/test_case.h"
#include "support/wheel.h"
#include "support/window_place.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPaintEngine>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionComboBox>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

using Panel = DashboardView::Panel;
using testsupport::placeInWindow;

// One test's application together with the operations server it talks to. The constructor runs the
// whole start-up, so a test only has to open the page. Being a member, `ops` is built after the
// AppEnv base and destroyed before it.
class ScreenEnv : public apptest::AppEnv {
public:
    // The default width of 1700 is above the 1600 pixels at which the filter rows get their
    // labels. A test that needs a scrolling or narrow page passes its own size.
    explicit ScreenEnv(QSize size = QSize(1700, 1000), const QString &logo = QString())
    {
        // Recorded requests and replaced replies are dropped before anything is asked. Requests
        // made by the start-up itself are recorded after this, so tests that count take a baseline
        // first or clear the record again.
        ops.server.clearRequests();
        ops.server.clearOverrides();
        storeSession(1, 7, ops.host());
        prefs->set(pref_keys::logoUrl,
                   QString(logo).replace(QLatin1String("{origin}"), QStringLiteral("https://") + ops.host()));
        runStartUp();
        showApp(size);
    }

    // Goes through the same menu page object that the application's menus produce. Pass false when
    // the start is meant to fail, is held back by the server, or runs off the desktop, since the
    // lists waited for here may then not arrive.
    DashboardPage *open(bool waitForStart = true)
    {
        openMenuPage(MenuPage::of(MenuPage::Kind::dashboard));
        auto *page = qobject_cast<DashboardPage *>(current());
        // Two separate lists mark a finished start, the three years and the building parts. The
        // building list is not part of the condition; chooseChain() waits for its entries itself.
        if (page && waitForStart)
            testsupport::waitOrFail(
                [this] { return controller().years().size() == 3 && !controller().buildingParts().empty(); },
                10000);
        return page;
    }

    // Looked up again on every call, because the controller can be deleted and created anew while
    // the environment lives. Don't keep the reference across such a step.
    DashboardController &controller() { return core::Registry::find<DashboardController>(); }

    // The page opened, the lobby chosen and the reports asked for; null when a step failed.
    DashboardView *showReports()
    {
        DashboardPage *page = open();
        if (!page || !chooseChain(page->view()->filters()))
            return nullptr;
        // Returns right after the click, with the reports still on their way, so callers wait for
        // the panel or the meter rows they need.
        page->view()->filters()->submitButton()->click();
        return page->view();
    }

    // Picks the entry of that text as a user would and waits for the answer it asks for.
    static bool pick(QComboBox *box, const QString &text)
    {
        // findText() gives -1 for a text that is not in the list. A disabled box is refused as
        // well, since a user could not open it.
        const int index = box->findText(text);
        if (index < 0 || !box->isEnabled())
            return false;
        // Setting the index from code does not emit activated(), which Qt keeps for a user's
        // choice, so the signal is sent by hand. Nothing is awaited here; the caller waits for
        // whatever the choice loads.
        box->setCurrentIndex(index);
        emit box->activated(index);
        return true;
    }

    // Building "Harbour View Complex" down to its lobby.
    bool chooseChain(DashboardFilters *filters)
    {
        const QStringList chain{"Harbour View Complex", "Harbour View East Wing", "Tower A", "Ground Floor",
                                "Lobby"};
        // Each list is filled only after the choice above it has been answered, so the entry is
        // awaited before it is picked. At level 2, for instance, the loop waits up to ten seconds
        // for "Tower A" to appear in the third box, and gives up with false if it doesn't.
        for (int level = 0; level < chain.size(); ++level) {
            QComboBox *box = filters->levelBox(level);
            if (!QTest::qWaitFor([box, &chain, level] { return box->findText(chain[level]) >= 0; }, 10000) ||
                !pick(box, chain[level]))
                return false;
        }
        return true;
    }

    QDialog *details() const
    {
        // The last open dialog is taken as the one on top. Null means none is open, which the
        // tests also use to see that a dialog has closed.
        const auto dialogs = core::Registry::find<navigation::Navigator>().openDialogs();
        return dialogs.isEmpty() ? nullptr : dialogs.last();
    }

    testsupport::OpsFixture ops;
};

// The texts a widget draws, as its painter hands them to the paint engine.
QStringList textsDrawn(QWidget *widget)
{
    return readable::paintedTexts(widget);
}

// A picture of the window with every chart's entrance animation finished.
void shoot(QWidget *window, const QString &name)
{
    // Pending events are handled first so that charts just put in place are found by the search
    // below. Animations stay switched off on those charts after the picture is taken.
    QCoreApplication::processEvents();
    for (auto *chart : window->findChildren<charts::ChartView *>()) {
        chart->setAnimationsEnabled(false);
        chart->finishAnimations();
    }
    testsupport::shoot(window, name);
}

// The energy distribution pie while it is on show; null otherwise.
charts::CircularChart *energyPie(DashboardView *view)
{
    // The cast gives null both for a panel without content and for content of another type, so
    // callers can poll this while the report is still loading.
    auto *chart =
        qobject_cast<charts::CircularChart *>(view->panel(Panel::distributionEnergyPanel)->content());
    return chart && chart->isVisible() ? chart : nullptr;
}

// How many of the pie's slice labels show on it now: labels laid out as
// shown whose box holds pixels of the text colour.
int labelsShown(charts::CircularChart *pie)
{
    // Label boxes are used directly as pixel positions in the picture, which holds at a device
    // pixel ratio of 1.
    const QImage drawn = pie->grab().toImage();
    // Read from the pie's own theme, so the same count works in the dark and in the light look.
    const QColor ink = pie->theme().text;
    int shown = 0;
    for (const auto &label : pie->frame().labels) {
        if (!label.visible)
            continue;
        // Clipping to the picture keeps pixelColor() within range. A label lying wholly outside
        // leaves an empty box, the loops below don't run, and it isn't counted.
        const QRect box = label.rect.toAlignedRect().intersected(drawn.rect());
        bool inked = false;
        for (int y = box.top(); y <= box.bottom() && !inked; ++y)
            for (int x = box.left(); x <= box.right() && !inked; ++x) {
                // The three channel differences are added up and must stay below 60, so slightly
                // blended glyph pixels still count. With white ink, a pixel of 240, 240, 240
                // differs by 45 and counts, while 230, 230, 230 differs by 75 and does not. One
                // matching pixel ends both loops.
                const QColor c = drawn.pixelColor(x, y);
                inked = std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) +
                            std::abs(c.blue() - ink.blue()) <
                        60;
            }
        shown += inked ? 1 : 0;
    }
    return shown;
}

bool isChart(ReportStatusArea *panel)
{
    // Both conditions are needed: the panel must be showing its content rather than a message or
    // another state, and that content must be a chart.
    return panel->shown() == ReportStatusArea::Shown::content &&
           qobject_cast<charts::ChartView *>(panel->content());
}

// The direction each panel's chart is drawn in, panel by panel: 'L' left to
// right, 'R' right to left, '-' no chart.
QString chartDirections(DashboardView *view)
{
    QString directions;
    // Letters follow the order of the Panel values, so the text can be compared as a whole:
    // "LLLLLL" means that all six panels hold a left-to-right chart. A panel without a chart gives
    // '-', which keeps a waiting comparison from passing too early.
    for (int i = 0; i < DashboardView::kPanelCount; ++i) {
        const auto *chart = qobject_cast<charts::ChartView *>(view->panel(Panel(i))->content());
        directions += !chart                   ? QLatin1Char('-')
                      : chart->isRightToLeft() ? QLatin1Char('R')
                                               : QLatin1Char('L');
    }
    return directions;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test builds its own ScreenEnv, but theme, language and layout
// direction belong to the whole application, so tests that change them put them back.
class TestInteractiveDashboardScreen : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test, including a failed one, so a forced mobile platform
    // can't leak into the next. It hides the base class's cleanup(), which therefore has to be
    // called explicitly.
    void cleanup()
    {
        platform::forceMobile(std::nullopt);
        TestCase::cleanup();
    }

    void theMenusOpenItAndTheDrawerStartsItAfresh()
    {
        ScreenEnv env;
        // The page table is asked directly, without a click in the modules page. Both callbacks
        // return empty texts, since this test looks only at the page kind and at what `fresh` does
        // to the controller.
        const ModuleChoice fromModules = modules_page_table::choose(
            1, QStringLiteral("Dashboard"), 153, 574, [](int) { return QString(); },
            [](int) { return QString(); });
        QCOMPARE(fromModules.page.kind, MenuPage::Kind::dashboard);
        QVERIFY(env.open());
        // Kept as an address for comparison. After the drawer's deletion below it no longer points
        // to a living controller and must not be dereferenced.
        const DashboardController *first = &env.controller();
        // The modules page keeps the controller; the drawer deletes it first.
        modules_page_table::deleteController(fromModules.fresh);
        QCOMPARE(&env.controller(), first);
        const ModuleChoice fromDrawer = drawer_page_table::choose(574, QString(), {});
        QCOMPARE(fromDrawer.page.kind, MenuPage::Kind::dashboard);
        // The same call as for the modules page, but the drawer's choice carries a different
        // `fresh`. The next open() then has to create a controller, seen by its new address and by
        // a building id of 0, which stands for no building chosen.
        modules_page_table::deleteController(fromDrawer.fresh);
        QVERIFY(env.open());
        QVERIFY(&env.controller() != first);
        QCOMPARE(env.controller().selectedBuilding()->buildingId, 0);
    }

    void atFirstTheChartsAreEmptyAndOnlyTheStartListsShow()
    {
        ScreenEnv env;
        auto *page = env.open();
        QVERIFY(page);
        DashboardView *view = page->view();
        QCOMPARE(page->title(), QStringLiteral("Interactive Dashboard"));
        QCOMPARE(page->yearMenu()->count(), 3);
        QCOMPARE(page->yearMenu()->currentText(), QStringLiteral("2026"));
        // These four panels draw a chart even before any report has been asked for. The two
        // distribution panels are different: they hold no content at all until a Submit fills
        // them.
        for (Panel panel :
             {Panel::annualPanel, Panel::threeYear1Panel, Panel::threeYear2Panel, Panel::threeYear3Panel})
            QVERIFY(isChart(view->panel(panel)));
        QVERIFY(!view->panel(Panel::distributionEnergyPanel)->content());
        QVERIFY(!view->panel(Panel::distributionGeneralPanel)->content());
        QVERIFY(view->meterRows(0).isEmpty() && view->meterRows(1).isEmpty());

        DashboardFilters *filters = view->filters();
        // Five entries are four buildings and the "Select Building" prompt, which is an ordinary
        // entry of the list and can be picked again to clear the choice.
        QCOMPARE(filters->levelBox(0)->count(), 5);
        QCOMPARE(filters->levelBox(0)->currentText(), QStringLiteral("Select Building"));
        QVERIFY(filters->levelBox(0)->isEnabled());
        QVERIFY(!filters->levelBox(5)->isHidden());
        // Row 5, the building part, doesn't depend on a building and shows from the start. These
        // rows wait for a choice in another row. isHidden() asks about the row's own state,
        // whatever its parents do.
        for (int row : {1, 2, 3, 4, 6})
            QVERIFY2(filters->levelBox(row)->isHidden(), qPrintable(QString::number(row)));
        // No logo stored: the busy indicator stands in.
        QVERIFY(view->customerLogo()->findChild<QWidget *>(QStringLiteral("logoBusy")));
        QCOMPARE(view->sizeText()->text(), QStringLiteral("1700 * 1000"));

        // Submit without a building asks for nothing: once a building is
        // chosen after it, and every answer is in, no report was asked for
        // before the Submit that has a building.
        const MyApiClient *client = env.app->binding().client().get();
        // Two marks divide the recorded requests. From `before` to `chosen` lie the Submit without
        // a building and the lists loaded by the chain; from `chosen` on lie the reports of the
        // real Submit.
        const qsizetype before = env.ops.server.requests().size();
        filters->submitButton()->click();
        QVERIFY(env.chooseChain(filters));
        // Every answer must be in before the second mark is taken, or a late list request would be
        // counted among the reports.
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, client));
        const qsizetype chosen = env.ops.server.requests().size();
        filters->submitButton()->click();
        // One Submit with a building sends seven report requests.
        QTRY_COMPARE(env.ops.server.requests().size(), chosen + 7);
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, client));
        const QList<ops::RecordedRequest> requests = env.ops.server.requests();
        // The report endpoints are learned from the real Submit instead of being named here. None
        // of them may appear between the two marks, which shows that the first Submit sent no
        // report.
        QSet<QString> reports;
        for (qsizetype i = chosen; i < requests.size(); ++i)
            reports << requests.at(i).endpoint;
        for (qsizetype i = before; i < chosen; ++i)
            QVERIFY2(!reports.contains(requests.at(i).endpoint), qPrintable(requests.at(i).endpoint));
    }

    void choosingDownToARoomAndSubmittingFillsTheScreen()
    {
        ScreenEnv env(QSize(1700, 1000), QStringLiteral("{origin}/assets/logos/harbour_view.png"));
        auto *page = env.open();
        QVERIFY(page);
        DashboardView *view = page->view();
        DashboardFilters *filters = view->filters();
        QVERIFY(env.chooseChain(filters));
        // Choosing a building part loads the list of row 6, so that row is awaited before it is
        // checked.
        QVERIFY(ScreenEnv::pick(filters->levelBox(5), QStringLiteral("HVAC")));
        QTRY_COMPARE(filters->levelBox(6)->count(), 5);
        QVERIFY(filters->levelBox(6)->isEnabled());
        // Cleared after the lists have loaded, so the count of seven below covers this Submit
        // alone.
        env.ops.server.clearRequests();
        filters->submitButton()->click();
        // Each result has its own wait, because the reports are separate requests and nothing here
        // relies on the order of their answers.
        QTRY_COMPARE(view->meterRows(0).size(), 4);
        QTRY_COMPARE(env.ops.server.requests().size(), 7);
        // A meter row reads as name, bar, value and unit. Group 0 holds the totals in kWh, group 1
        // the same meters per square metre, as the kWh/m² ending shows.
        QVERIFY(view->meterRows(0).first().startsWith(QLatin1String("Electricity|")));
        QVERIFY(view->meterRows(0).first().endsWith(QLatin1String(" kWh")));
        QVERIFY(view->meterRows(1).at(1).startsWith(QLatin1String("Chilled Water|")));
        QVERIFY(view->meterRows(1).at(1).endsWith(QStringLiteral(" kWh/m²")));
        QTRY_VERIFY(isChart(view->panel(Panel::threeYear3Panel)));
        QTRY_VERIFY(view->panel(Panel::distributionGeneralPanel)->content());
        QTRY_VERIFY(isChart(view->panel(Panel::annualPanel)));
        QTRY_VERIFY(view->panel(Panel::distributionEnergyPanel)->content());
        // The label carries a "loaded" property that turns true once the logo has arrived, which
        // is what makes the wait possible.
        QTRY_VERIFY(view->customerLogo()
                        ->findChild<QLabel *>(QStringLiteral("logoPicture"))
                        ->property("loaded")
                        .toBool());
        shoot(env.app->window(), QStringLiteral("interactive_dashboard_dark"));

        filters->detailsButton()->click();
        auto *dialog = qobject_cast<DashboardDetailsDialog *>(env.details());
        QVERIFY(dialog);
        // The first index of value() is the level, from the building at 0 to the space at 4, and
        // the second is the column. These two are the areas of the chosen building and of its
        // property.
        QCOMPARE(dialog->value(0, 0), QStringLiteral("38000 m2"));
        QCOMPARE(dialog->value(1, 0), QStringLiteral("1803 m2"));
        QVERIFY(!dialog->value(4, 1).isEmpty());
        // The dialog opens with "Meters (0)" and fills in when the device list arrives. The checks
        // on groups, devices and the last request depend on this wait.
        QTRY_VERIFY(dialog->metersLine() != QStringLiteral("Meters (0)"));
        QVERIFY(!dialog->groupTitles().isEmpty());
        QVERIFY(!dialog->deviceNames().isEmpty());
        QCOMPARE(env.ops.server.requests().last().endpoint, QStringLiteral("/space-device-list"));
        // 601 is the id of the lobby, the deepest level chosen, so the devices are asked for that
        // space and not for the whole building.
        QCOMPARE(env.ops.server.requests().last().query.queryItemValue(QStringLiteral("space_id")),
                 QStringLiteral("601"));
        shoot(dialog, QStringLiteral("interactive_dashboard_details"));
        dialog->findChild<QPushButton *>(QStringLiteral("closeButton"))->click();
        QTRY_VERIFY(!env.details());

        // The switch in the footer changes the whole application's theme.
        const bool dark = core::Locator::get<MyTheme>().isDark();
        // Besides turning the theme over, the switch ends following the system's theme, since the
        // user has now chosen one.
        view->findChild<ToggleIcon *>(QStringLiteral("darkModeToggle"))->click();
        QCOMPARE(core::Locator::get<MyTheme>().isDark(), !dark);
        QVERIFY(!core::Locator::get<MyTheme>().useSystemTheme());
        QTRY_VERIFY(isChart(view->panel(Panel::annualPanel)));
        shoot(env.app->window(), QStringLiteral("interactive_dashboard_light"));

        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        // Opened again after the language change, so the page is fetched anew and everything below
        // goes through page->view(), not through the earlier `view` and `filters`. The chain has
        // to be chosen again before Submit.
        page = env.open();
        QTRY_COMPARE(page->layoutDirection(), Qt::RightToLeft);
        QVERIFY(env.chooseChain(page->view()->filters()));
        page->view()->filters()->submitButton()->click();
        QTRY_COMPARE(page->view()->meterRows(0).size(), 4);
        QTRY_VERIFY(isChart(page->view()->panel(Panel::threeYear3Panel)));
        shoot(env.app->window(), QStringLiteral("interactive_dashboard_arabic"));
        // The layout direction belongs to the application object and outlives this environment, so
        // it is put back for the tests that follow.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // A theme switch draws the reports again in the new colours: the pie of
    // the distribution panel keeps its slice labels on screen through it, in
    // either direction and right to left, without waiting for a new Submit.
    // In a window where the page scrolls, the wheel over "Select Building
    // Part" and over the year menu scrolls the page (or does nothing) and
    // chooses nothing, so nothing is loaded; tabbed to, the drop-down turns.
    void theWheelScrollsThePageOverADropDownWithoutTheFocus()
    {
        // Small on purpose: the page must be taller than the window, or there would be nothing for
        // the wheel to scroll.
        ScreenEnv env(QSize(900, 600));
        auto *page = env.open();
        QVERIFY(page);
        // A widget has the keyboard focus only in an active window, and hasFocus() is checked
        // further down.
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        DashboardView *view = page->view();
        QScrollBar *bar = view->reportsScroll()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QComboBox *part = view->filters()->levelBox(5);
        QComboBox *year = page->yearMenu();
        QVERIFY(part->isVisible());
        // Starting from the top, the page scrolls just far enough to show the drop-down. The check
        // that follows makes sure there is still room below, because the wheel step has to move
        // the bar further down.
        bar->setValue(0);
        view->reportsScroll()->ensureWidgetVisible(part);
        QVERIFY(bar->value() < bar->maximum());
        QCOMPARE(part->currentText(), QStringLiteral("Select Building Part"));
        const QString shownYear = year->currentText();
        const MyApiClient *client = env.app->binding().client().get();
        // Answers of the start are awaited and the record is cleared, so whatever is recorded from
        // here on was caused by the wheel or by the focus.
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, client));
        env.ops.server.clearRequests();

        const int stood = bar->value();
        // The drop-down has no focus yet, so the turn has to reach the scroll area: the bar moves
        // on and the choice stays at the prompt, whose purposeId is 0.
        testsupport::wheelOver(part, 1);
        QVERIFY(bar->value() > stood);
        testsupport::wheelOver(year, 1);
        QCOMPARE(part->currentText(), QStringLiteral("Select Building Part"));
        QCOMPARE(env.controller().selectedBuildingPart()->purposeId, 0);
        QCOMPARE(year->currentText(), shownYear);
        shoot(env.app->window(), QStringLiteral("dashboard_wheel_over_filters"));

        part->setFocus(Qt::TabFocusReason);
        QVERIFY(part->hasFocus());
        // The earlier wheel turn moved the page, so the drop-down is brought back into view before
        // the wheel is turned over it again.
        view->reportsScroll()->ensureWidgetVisible(part);
        testsupport::wheelOver(part, 1);
        QVERIFY(env.controller().selectedBuildingPart()->purposeId != 0);
        // The list of the part chosen so is all that was asked for: the
        // wheel without the focus loaded nothing before it.
        QTRY_VERIFY(!env.ops.server.requests().isEmpty());
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, client));
        QStringList asked;
        // Endpoint and query are joined so that a failure names each request that was sent, not
        // just how many there were.
        for (const ops::RecordedRequest &request : env.ops.server.requests())
            asked << request.endpoint + QLatin1Char('?') + QString::fromLatin1(request.rawQuery);
        QVERIFY2(asked.size() == 1, qPrintable(asked.join(QStringLiteral(", "))));
    }

    // What a screen reader reads on the dashboard with its reports and meter
    // totals, and in its details dialog, by Tab and by the mouse, in English
    // and in Arabic, with the row labels shown (wider than 1600) and not:
    // the year and each filter by its name, their values left as values;
    // the totals panels take no focus.
    void theNamesWalk_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QSize>("size");
        // A width of 1700 shows the row labels and 1024 doesn't, so the names are checked both
        // with a visible label beside the box and without one.
        QTest::newRow("en, labels") << false << QSize(1700, 1000);
        QTest::newRow("en, 1024") << false << QSize(1024, 720);
        QTest::newRow("ar, labels") << true << QSize(1700, 1000);
    }
    void theNamesWalk()
    {
        QFETCH(bool, arabic);
        QFETCH(QSize, size);
        ScreenEnv env(size);
        // Kept in a named local declared after `env`. Locals are destroyed in reverse order, so
        // English is restored while the application still exists, even when a check returns early.
        const auto restore = apptest::englishAtEnd();
        if (arabic)
            core::Registry::find<navigation::Navigator>().switchLanguage(
                app_global::gLanguageModelList().last().name);
        DashboardView *view = env.showReports();
        QVERIFY(view);
        QTRY_VERIFY(!view->meterRows(0).isEmpty());
        // The walk starts only when no answer is outstanding, so no widget is replaced while its
        // name is being read.
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        REPORT_VERIFY_NO_FAULTS(reporttest::namesWalk(env.app->window()));

        QTest::mouseClick(view->filters()->detailsButton(), Qt::LeftButton);
        QDialog *details = nullptr;
        // The dialog is looked up again on each try and assigned inside the condition, so
        // `details` is set once the wait succeeds.
        QTRY_VERIFY((details = env.details()) && details->isVisible());
        REPORT_VERIFY_NO_FAULTS(reporttest::namesWalk(details));
        details->reject();
        // Opening the dialog asks for its device list. That answer is awaited even though the
        // dialog is closed, so that nothing is still open when the environment goes.
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
    }

    // The year menu shows where the keyboard focus is (Space opens it, an
    // arrow reloads every report): a picture of it with the focus differs
    // from one without by a mark that stands out, in every look.
    void theYearMenuShowsItsFocus_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("dark") << true << false;
        QTest::newRow("light") << false << false;
        QTest::newRow("light, Arabic") << false << true;
    }
    void theYearMenuShowsItsFocus()
    {
        QFETCH(bool, dark);
        QFETCH(bool, arabic);
        ScreenEnv env(QSize(900, 600));
        // Language, direction and theme all outlast this test, so all three are put back, the
        // theme to dark. The guard is declared after `env` and runs before it is destroyed, when
        // Navigator and MyTheme can still be found.
        const auto restore = qScopeGuard([] {
            core::Registry::find<navigation::Navigator>().switchLanguage(QStringLiteral("English"));
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
            core::Locator::get<MyTheme>().switchTheme(true);
        });
        // Theme and language are set before the page is opened, so the menu is built in the look
        // under test.
        core::Locator::get<MyTheme>().switchTheme(dark);
        if (arabic)
            core::Registry::find<navigation::Navigator>().switchLanguage(
                app_global::gLanguageModelList().last().name);
        auto *page = env.open();
        QVERIFY(page);
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        QComboBox *year = page->yearMenu();
        // The focus is given with the reason Tab would give, matching the keyboard use that the
        // mark is meant for.
        year->setFocus(Qt::TabFocusReason);
        QVERIFY(year->hasFocus());
        QVERIFY(testsupport::showsTheFocus(year));
        // The name is built from the row, so the light Arabic row is stored as
        // "dashboard_year_focus_light_arabic" and no row overwrites another's picture.
        shoot(env.app->window(), QStringLiteral("dashboard_year_focus_%1%2")
                                     .arg(dark ? "dark" : "light", arabic ? "_arabic" : ""));
    }

    void thePieKeepsItsLabelsThroughAThemeSwitch_data()
    {
        QTest::addColumn<bool>("startDark");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("dark to light") << true << false;
        QTest::newRow("light to dark") << false << false;
        QTest::newRow("Arabic, dark to light") << true << true;
    }
    void thePieKeepsItsLabelsThroughAThemeSwitch()
    {
        QFETCH(bool, startDark);
        QFETCH(bool, arabic);
        ScreenEnv env;
        core::Locator::get<MyTheme>().switchTheme(startDark);
        if (arabic)
            core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        const auto leftToRight = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        DashboardView *view = env.showReports();
        QVERIFY(view);
        // Looks the pie up on every call, because a theme switch replaces the chart object and a
        // stored pointer would go stale.
        const auto pie = [view] { return energyPie(view); };
        QTRY_VERIFY(pie());
        // Having a pie isn't enough: its five labels must really be drawn. labelsShown() reads
        // pixels, so this is polled for up to ten seconds.
        QTRY_COMPARE_WITH_TIMEOUT(labelsShown(pie()), 5, 10000);
        // Taken once the pie is complete and compared after the switch, to show that the redraw
        // uses the reports already received.
        const auto requestsBefore = env.ops.server.requests().size();

        // Kept only to be compared with the new pointer. The switch replaces this chart, so it
        // must not be used for anything else afterwards.
        charts::CircularChart *before = pie();
        view->findChild<ToggleIcon *>(QStringLiteral("darkModeToggle"))->click();
        QCOMPARE(core::Locator::get<MyTheme>().isDark(), !startDark);
        QTRY_VERIFY(pie() && pie() != before);
        // Compared once, without a wait: as soon as the new pie is on show, its labels have to be
        // there.
        QCOMPARE(labelsShown(pie()), 5);
        QCOMPARE(env.ops.server.requests().size(), requestsBefore);
        // The row's name becomes part of a file name: "Arabic, dark to light" turns into
        // "Arabic_dark_to_light".
        shoot(env.app->window(), QStringLiteral("interactive_dashboard_pie_after_switch_%1")
                                     .arg(QString::fromLatin1(QTest::currentDataTag())
                                              .replace(QLatin1Char(' '), QLatin1Char('_'))
                                              .remove(QLatin1Char(','))));
    }

    // A language switch while the reports are on show: every chart is drawn
    // again in the new direction, as the filter panel mirrors, to Arabic and
    // back, without asking the server again.
    void theChartsFollowALiveLanguageSwitch_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theChartsFollowALiveLanguageSwitch()
    {
        QFETCH(bool, dark);
        ScreenEnv env;
        core::Locator::get<MyTheme>().switchTheme(dark);
        const auto leftToRight = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        DashboardView *view = env.showReports();
        QVERIFY(view);
        QTRY_VERIFY(view->panel(Panel::distributionGeneralPanel)->content());
        // Passes only when all six panels hold a chart, so it also waits for the charts that are
        // still loading.
        QTRY_COMPARE(chartDirections(view), QStringLiteral("LLLLLL"));
        QTRY_COMPARE(view->meterRows(0).size(), 4);
        // Taken after the charts and the four meter rows are in, so that late reports of the
        // Submit are not mistaken for requests caused by the language switch.
        const auto requestsBefore = env.ops.server.requests().size();
        const QString tag = QString::fromLatin1(QTest::currentDataTag());

        auto &locale = core::Locator::get<MyLocale>();
        locale.switchLocal(app_global::gLanguageModelList().last().name);
        // The filter panel mirrors within the switch itself and is compared at once. The charts
        // are drawn again afterwards, so their directions are polled.
        QCOMPARE(view->filters()->layoutDirection(), Qt::RightToLeft);
        QTRY_COMPARE(chartDirections(view), QStringLiteral("RRRRRR"));
        shoot(env.app->window(), QStringLiteral("interactive_dashboard_to_arabic_%1").arg(tag));

        // The first entry of the language list is English and the last is Arabic. Switching back
        // shows that the charts follow both ways, and the request count after both switches must
        // still be the earlier one.
        locale.switchLocal(app_global::gLanguageModelList().first().name);
        QCOMPARE(view->filters()->layoutDirection(), Qt::LeftToRight);
        QTRY_COMPARE(chartDirections(view), QStringLiteral("LLLLLL"));
        QCOMPARE(env.ops.server.requests().size(), requestsBefore);
        shoot(env.app->window(), QStringLiteral("interactive_dashboard_back_to_english_%1").arg(tag));
    }

    // At 1280 px the distribution pie's card is narrow: its "name:value" labels
    // wrap or the pie gives way, and none is cut short.
    void thePieLabelsAreWholeInA1280PixelWindow()
    {
        ScreenEnv env(QSize(1280, 800));
        DashboardView *view = env.showReports();
        QVERIFY(view);
        const auto pie = [view] { return energyPie(view); };
        QTRY_VERIFY(pie());
        QTRY_COMPARE_WITH_TIMEOUT(labelsShown(pie()), 5, 10000);
        shoot(env.app->window(), QStringLiteral("interactive_dashboard_1280"));
        // One copy of the pie's layout serves all the checks, so the labels and the radius in the
        // message come from the same drawing. The wait above found five labels, so the loop has
        // something to check.
        const charts::CircularFrame f = pie()->frame();
        for (const auto &label : f.labels) {
            QVERIFY2(label.visible, qPrintable(label.text));
            // Less than half a pixel is accepted, which leaves room for rounding in the layout. A
            // failure reports the chart's size and radius, since those decide how much room a
            // label has.
            QVERIFY2(label.cut < 0.5,
                     qPrintable(QStringLiteral("\"%1\" cut by %2 px in a %3x%4 chart, radius %5")
                                    .arg(label.text)
                                    .arg(label.cut)
                                    .arg(pie()->width())
                                    .arg(pie()->height())
                                    .arg(f.circle.radius)));
        }
    }

    void aBuildingWithoutPropertiesAndBackToNone()
    {
        ScreenEnv env;
        auto *page = env.open();
        DashboardFilters *filters = page->view()->filters();
        // This building has no properties: its second row appears, but holds only the prompt and
        // stays disabled, as there is nothing to choose.
        QVERIFY(ScreenEnv::pick(filters->levelBox(0), QStringLiteral("Northgate Logistics Hub")));
        QTRY_VERIFY(!filters->levelBox(1)->isHidden());
        QCOMPARE(filters->levelBox(1)->count(), 1);
        QCOMPARE(filters->levelBox(1)->currentText(), QStringLiteral("Select Property"));
        QVERIFY(!filters->levelBox(1)->isEnabled());
        QTRY_COMPARE(env.controller().buildingStructure()->buildingId, 104);

        // Going back to the prompt needs no answer from the server, so the lower rows are expected
        // to be hidden at once, without a wait.
        QVERIFY(ScreenEnv::pick(filters->levelBox(0), QStringLiteral("Select Building")));
        for (int row = 1; row <= 4; ++row)
            QVERIFY(filters->levelBox(row)->isHidden());
        filters->detailsButton()->click();
        auto *dialog = qobject_cast<DashboardDetailsDialog *>(env.details());
        QVERIFY(dialog);
        // With no building chosen, the dialog must still open and show blanks in each level and
        // column, not the values of the building chosen before.
        for (int level = 0; level < DashboardDetailsDialog::kLevelCount; ++level)
            for (int column = 0; column < 3; ++column)
                QVERIFY(dialog->value(level, column).isEmpty());
        QCOMPARE(dialog->metersLine(), QStringLiteral("Meters (0)"));
        QVERIFY(dialog->groupTitles().isEmpty());
    }

    void labelsShowOnlyAbove1600Pixels_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("shown");
        // The two rows sit on either side of the limit: 1600 is still narrow and 1601 is the first
        // wide width.
        QTest::newRow("1600") << 1600 << false;
        QTest::newRow("1601") << 1601 << true;
    }
    void labelsShowOnlyAbove1600Pixels()
    {
        QFETCH(int, width);
        QFETCH(bool, shown);
        // Opened narrow and resized afterwards, so the test covers a page that changes its layout
        // while on show, not just one built at the final width.
        ScreenEnv env(QSize(1200, 900));
        auto *page = env.open();
        env.app->window()->resize(width, 900);
        DashboardFilters *filters = page->view()->filters();
        QTRY_COMPARE(filters->isWide(), shown);
        // Labels depend on the width alone. All rows are compared, including those whose drop-down
        // is hidden because no building is chosen.
        for (int row = 0; row < DashboardFilters::kRowCount; ++row)
            QCOMPARE(!filters->rowLabel(row)->isHidden(), shown);
        QCOMPARE(page->view()->sizeText()->text(), QStringLiteral("%1 * 900").arg(width));
    }

    void aFailedReportShowsItsMessageInItsPanel()
    {
        ScreenEnv env;
        auto *page = env.open();
        DashboardView *view = page->view();
        QVERIFY(ScreenEnv::pick(view->filters()->levelBox(0), QStringLiteral("Cedar Business Park")));
        // Set after the page has opened and before Submit, so the start lists load as usual and
        // just the reports are affected. The annual report fails with status 503.
        env.ops.server.setReply("GET", "/annual-energy-report",
                                ops::Reply::json(R"({"status":false,"message":"Report engine busy"})", 503));
        // An empty list is a valid answer with no meters in it. It leads to the message in the
        // meter area, a different path from the failed request above.
        env.ops.server.setReply("GET", "/meters-period-report", ops::Reply::json("[]"));
        view->filters()->submitButton()->click();
        QTRY_COMPARE(view->panel(Panel::annualPanel)->shown(), ReportStatusArea::Shown::message);
        QVERIFY(!view->panel(Panel::annualPanel)->message().isEmpty());
        QTRY_VERIFY(!view->meterMessage()->isHidden());
        QVERIFY(!view->meterMessage()->text().isEmpty());
        // The other panels don't depend on the failed one: a three-year chart still appears beside
        // the message.
        QTRY_VERIFY(isChart(view->panel(Panel::threeYear1Panel)));
    }

    // The start's failure shows its message and a way to ask again; Submit
    // stays where it was before, while and after the building list loads,
    // and the way to ask again stays where it was pressed while it asks.
    void aFailedStartShowsItsMessageAndRetries()
    {
        ScreenEnv env;
        const QString buildings = QStringLiteral("/list-buildings-map");
        env.ops.server.setReply("GET", buildings,
                                ops::Reply::json(R"({"status":false,"message":"Database offline"})", 500));
        // Holding the answer keeps the panel in its loading state, so Submit's place can be
        // measured there before the failure is let through.
        env.ops.server.holdAnswers(buildings);
        // Without the usual wait, since the building list is held back and the start can't finish
        // yet.
        auto *page = env.open(false);
        DashboardFilters *filters = page->view()->filters();
        QTRY_COMPARE(env.ops.server.heldAnswers(buildings), 1);
        // This place, measured while the list loads, is the reference for the failed state, the
        // second loading and the final filled panel.
        const QRect submit = placeInWindow(filters->submitButton());
        env.ops.server.releaseAnswers(buildings);
        // isVisibleTo() asks whether the message would show once the panel does, so the check is
        // about the panel's own state and not about the window.
        QTRY_VERIFY(filters->startError()->isVisibleTo(filters));
        QVERIFY(!filters->startError()->text().isEmpty());
        QVERIFY(filters->levelBox(0)->isHidden());
        QCOMPARE(placeInWindow(filters->submitButton()), submit);
        apptest::shootEveryLook(env, QStringLiteral("dashboard_start_failed"));

        // With the failing reply gone, the retry gets the regular list. It is held back again so
        // that the loading state of the retry can be measured too.
        env.ops.server.clearOverrides();
        env.ops.server.holdAnswers(buildings);
        // Baseline for the presses that follow. The first press may add one request and the second
        // none, so the total at the end must be one higher.
        const qsizetype asked = env.ops.server.requestsTo(buildings).size();
        const QRect retry = placeInWindow(filters->retryButton());
        QTest::mouseClick(filters->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(env.ops.server.heldAnswers(buildings), 1);
        QCOMPARE(placeInWindow(filters->submitButton()), submit);
        QVERIFY(filters->retryButton()->isVisible());
        QCOMPARE(placeInWindow(filters->retryButton()), retry);
        // A second press while it asks asks nothing more.
        QTest::mouseClick(filters->retryButton(), Qt::LeftButton);
        env.ops.server.releaseAnswers(buildings);
        // The retry has to bring back the whole start, the building list here and the year menu
        // further down, not merely clear the message.
        QTRY_COMPARE(filters->levelBox(0)->count(), 5);
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        QCOMPARE(env.ops.server.requestsTo(buildings).size(), asked + 1);
        QVERIFY(!filters->startError()->isVisibleTo(filters));
        QTRY_COMPARE(page->yearMenu()->count(), 3);
        QCOMPARE(placeInWindow(filters->submitButton()), submit);
    }

    // A start that fails says why in the filter panel, the whole reason in
    // place (no tooltip to hover for it), at 1024x720 as on a wide window,
    // in either direction; its lines keep their room, so the next reason
    // (a Refresh that fails again) moves neither the text nor Refresh.
    void aFailedStartSaysWhyInFull_data()
    {
        QTest::addColumn<QSize>("size");
        // Selects the kind of failure: true stops the server so that no connection can be made,
        // false leaves it running and lets it answer with an error status.
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("server stopped, 1024") << QSize(1024, 720) << true << false;
        QTest::newRow("server stopped, 1024, Arabic") << QSize(1024, 720) << true << true;
        QTest::newRow("refused, 1024") << QSize(1024, 720) << false << false;
        QTest::newRow("server stopped, 1700") << QSize(1700, 1000) << true << false;
    }
    void aFailedStartSaysWhyInFull()
    {
        QFETCH(QSize, size);
        QFETCH(bool, stopped);
        QFETCH(bool, arabic);
        ScreenEnv env(size);
        const auto restore = apptest::englishAtEnd();
        if (arabic)
            core::Registry::find<navigation::Navigator>().switchLanguage(
                app_global::gLanguageModelList().last().name);
        const QString buildings = QStringLiteral("/list-buildings-map");
        // The port is read while the server still runs, because the application keeps the address
        // stored at start-up. The server later has to come back on this same port to be reached.
        const quint16 port = quint16(QUrl(QStringLiteral("https://") + env.ops.host()).port());
        if (stopped)
            env.ops.server.stop();
        else
            env.ops.server.setReply(
                "GET", buildings, ops::Reply::json(R"({"status":false,"message":"Database offline"})", 500));
        auto *page = env.open(false);
        DashboardFilters *filters = page->view()->filters();
        QLabel *reason = filters->startError();
        QTRY_VERIFY(reason->isVisible());
        // Run for both reasons. QVERIFY inside a lambda returns from the lambda only, so the test
        // function looks at currentTestFailed() after the first run before it goes on.
        const auto readInFull = [reason] {
            const QString text = reason->text();
            QVERIFY(!text.isEmpty());
            QVERIFY2(reason->toolTip().isEmpty(), qPrintable(reason->toolTip()));
            // Every letter of it drawn (in whatever order the lines and runs are drawn).
            const auto letters = [](QString piece) {
                piece.remove(QLatin1Char(' '));
                std::sort(piece.begin(), piece.end());
                return piece;
            };
            const QStringList drawn = textsDrawn(reason);
            QCOMPARE(letters(drawn.join(QString())), letters(text));
            // Every line of it in the label's room, none cut at its edge.
            QVERIFY2(reason->heightForWidth(reason->contentsRect().width()) <=
                         reason->contentsRect().height(),
                     qPrintable(QStringLiteral("\"%1\" needs %2 px, has %3")
                                    .arg(text)
                                    .arg(reason->heightForWidth(reason->contentsRect().width()))
                                    .arg(reason->contentsRect().height())));
            // The height check covers wrapping between words only. A single word wider than the
            // label can't be helped by wrapping and would be cut, so each word is measured by
            // itself.
            const QFontMetrics metrics(reason->font());
            for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                QVERIFY2(metrics.horizontalAdvance(word) <= reason->contentsRect().width(), qPrintable(word));
            // The label must also lie wholly inside the window, since fitting into its own box
            // says nothing about being on screen.
            QVERIFY(QRect(QPoint(0, 0), reason->window()->size())
                        .contains(QRect(testsupport::placeInWindow(reason))));
        };
        readInFull();
        if (QTest::currentTestFailed())
            return;
        apptest::shootEveryLook(env, QStringLiteral("dashboard_start_reason_") +
                                         QString::fromLatin1(QTest::currentDataTag())
                                             .remove(QLatin1Char(','))
                                             .replace(QLatin1Char(' '), QLatin1Char('_')));

        // Refresh fails again, for another reason: the same room, nothing moves.
        const QRect reasonPlace = testsupport::placeInWindow(reason);
        const QRect retryPlace = testsupport::placeInWindow(filters->retryButton());
        const QString before = reason->text();
        // A stopped server is started again so that the next failure is a refusal instead of a
        // missing connection. The rows with a running server get a new reason from the status
        // alone, 403 after 500 with the same body.
        if (stopped)
            QVERIFY(env.ops.server.start(port));
        env.ops.server.setReply("GET", buildings,
                                ops::Reply::json(R"({"status":false,"message":"Database offline"})", 403));
        QTest::mouseClick(filters->retryButton(), Qt::LeftButton);
        // Waiting for the text to change, not merely to be visible, keeps the old reason from
        // being read a second time.
        QTRY_VERIFY(reason->isVisible() && reason->text() != before);
        readInFull();
        QCOMPARE(testsupport::placeInWindow(reason), reasonPlace);
        QCOMPARE(testsupport::placeInWindow(filters->retryButton()), retryPlace);
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
    }

    // A building's name longer than its drop-down ends in an ellipsis, within
    // the drop-down's room, never cut in a letter; a name that fits shows whole.
    void aLongNameInADropDownEndsInAnEllipsis_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("building");
        QTest::addColumn<bool>("cut");
        // Long enough not to fit at 1024 pixels. The shorter name is the one in the server's own
        // data, so those rows check that a fitting name isn't shortened.
        const QString longName = QStringLiteral("Harbour View Complex and Marina Promenade");
        QTest::newRow("1024") << QSize(1024, 720) << false << longName << true;
        QTest::newRow("1024, Arabic") << QSize(1024, 720) << true << longName << true;
        QTest::newRow("1024, a name that fits")
            << QSize(1024, 720) << false << QStringLiteral("Harbour View Complex") << false;
        QTest::newRow("1700, labels")
            << QSize(1700, 1000) << false << QStringLiteral("Harbour View Complex") << false;
    }
    void aLongNameInADropDownEndsInAnEllipsis()
    {
        QFETCH(QSize, size);
        QFETCH(bool, arabic);
        QFETCH(QString, building);
        QFETCH(bool, cut);
        ScreenEnv env(size);
        const auto restore = apptest::englishAtEnd();
        if (arabic)
            core::Registry::find<navigation::Navigator>().switchLanguage(
                app_global::gLanguageModelList().last().name);
        // The first building under the name of the row.
        QByteArray answer = env.ops.server.fixture(QStringLiteral("/list-buildings-map/report=1"));
        // Guards the replacement below: if the data no longer held this name, replace() would
        // change nothing and the test would run with the wrong building.
        QVERIFY(answer.contains("\"Harbour View Complex\""));
        // The quotation marks are part of the search, so only a complete JSON string with this
        // name is replaced, not a longer one that contains it.
        answer.replace("\"Harbour View Complex\"", "\"" + building.toUtf8() + "\"");
        env.ops.server.setReply("GET", QStringLiteral("/list-buildings-map"), ops::Reply::json(answer));
        auto *page = env.open();
        QVERIFY(page);
        QComboBox *box = page->view()->filters()->levelBox(0);
        QVERIFY(ScreenEnv::pick(box, building));
        QCoreApplication::processEvents();
        const QStringList drawn = textsDrawn(box);
        // The closed drop-down has to paint its text in one piece, which lets the checks below
        // treat the first entry as the whole visible name.
        QCOMPARE(drawn.size(), 1);
        const QString shown = drawn.first();
        QStyleOptionComboBox option;
        // initFrom() fills in the general widget state only, so the frame is set separately. The
        // style needs it to work out the edit field, which is the room left for the text beside
        // the arrow.
        option.initFrom(box);
        option.frame = box->hasFrame();
        const QRect field =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        QVERIFY2(box->fontMetrics().horizontalAdvance(shown) <= field.width(),
                 qPrintable(QStringLiteral("\"%1\" in %2 px").arg(shown).arg(field.width())));
        if (cut) {
            // U+2026 is the ellipsis character. Without it, the drawn text must be the beginning
            // of the name: "Harbour View Com…" leaves "Harbour View Com", which the full name
            // starts with.
            QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
            QVERIFY(building.startsWith(shown.chopped(1)));
        } else {
            QCOMPARE(shown, building);
        }
        shoot(env.app->window(),
              QStringLiteral("dashboard_long_building_") + QString::fromLatin1(QTest::currentDataTag())
                                                               .remove(QLatin1Char(','))
                                                               .replace(QLatin1Char(' '), QLatin1Char('_')));
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
    }

    // The server refuses the session in the middle of it: the sign-in page
    // follows, and a message on it, shown after the page change, says why.
    void aRefusedSessionSaysSoOnTheSignInPage()
    {
        ScreenEnv env;
        // Status 401 marks the session as no longer accepted. It is set before the page opens, so
        // the refusal comes from the page's own first requests.
        env.ops.server.setReply("GET", "/list-buildings-map",
                                ops::Reply::json(R"({"message":"Unauthenticated."})", 401));
        // The returned page isn't used, since the sign-in page takes its place. The test waits for
        // that page to become the current one.
        env.open(false);
        QTRY_VERIFY(qobject_cast<LoginPage *>(env.current()));
        navigation::Navigator &navigator = env.navigator();
        // Awaited separately from the page, because the message appears after the page change and
        // would be missed by an immediate check.
        QTRY_VERIFY(navigator.visibleSnackbar());
        QVERIFY(navigator.visibleSnackbar()->isVisible());
        QCOMPARE(navigator.lastSnackbarMessage(),
                 QStringLiteral("Your session has ended. Please sign in again."));
        // The message has its own display time, and this checks that the constant for ended
        // sessions was used for it.
        QCOMPARE(navigator.snackbars().last().durationMs, BaseController::kSessionEndedMs);
        testsupport::shoot(env.app->window(), QStringLiteral("session_ended"));
    }

    void anUnreachableLogoShowsTheErrorIcon()
    {
        ScreenEnv env(QSize(1700, 1000), QStringLiteral("{origin}/assets/logos/missing.png"));
        auto *page = env.open();
        auto *picture = page->view()->customerLogo()->findChild<QLabel *>(QStringLiteral("logoPicture"));
        QVERIFY(picture);
        // The label's "failed" property turns true when the picture can't be loaded. A pixmap is
        // still required afterwards, as the error icon is drawn into the same label.
        QTRY_VERIFY(picture->property("failed").toBool());
        QVERIFY(!picture->pixmap().isNull());
    }

    void offTheDesktopOnlyASentenceShows()
    {
        // Forced before the environment is built, so that the start-up already runs as on a mobile
        // device. cleanup() takes it back.
        platform::forceMobile(true);
        ScreenEnv env(QSize(420, 800));
        auto *page = env.open(false);
        QVERIFY(page);
        // Off the desktop the view builds no filter panel and filters() is null, so chooseChain()
        // and the Submit helpers can't be used here. The year menu belongs to the page and still
        // fills.
        QVERIFY(!page->view()->filters());
        auto *only = page->view()->findChild<QLabel *>(QStringLiteral("desktopOnly"));
        QVERIFY(only);
        QCOMPARE(only->text(), QStringLiteral("Dashboard view only supports in desktop version."));
        QVERIFY(page->yearMenu());
        QTRY_COMPARE(page->yearMenu()->count(), 3);
        // A mobile start synchronises the alerts: that ends here, read and
        // stored, not in the next test.
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        // The order follows the data: the answers arrive, they are worked on away from the UI
        // thread, and the boxes are written last. Checking the boxes earlier could find them idle
        // simply because writing had not begun.
        QTRY_COMPARE(off_ui_thread::unfinished(), 0);
        auto &store = core::Registry::find<boxstore::BoxStore>();
        QTRY_VERIFY(
            !store.box(core::Registry::find<UserAlertNotificationModelBox>().getBoxName())
                 ->isWritingSlices() &&
            !store.box(core::Registry::find<AppRemoteMessageModelBox>().getBoxName())->isWritingSlices());
    }
};

// Supplies main() with an application object and runs the slots above. The class with Q_OBJECT is
// declared in this source file, so its generated moc code has to be included at the end.
QTEST_MAIN(TestInteractiveDashboardScreen)
#include "test_interactive_dashboard_screen.moc"
