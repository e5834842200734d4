// The power usage screens built offscreen against the local operations
// server: what they show, what a click sends, and screenshots in light, dark
// and Arabic.

#include "../report_names_walk.h"
#include "location_env.h"
#include "support/charts_at_rest.h"
#include "support/screenshot.h"
#include "support/waits.h"

#include "app/constants/app_global.h"
#include "app/l10n/localization_scope.h"
#include "app/navigation/navigator.h"
#include "app/ui/pages/location/annual_power_usage_page.h"
#include "app/ui/pages/location/monthly_power_usage_page.h"
#include "app/ui/style/app_style.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/theme/settings_store.h"
#include "app/ui/view/location/annual_power_usage_view.h"
#include "app/ui/view/location/monthly_power_usage/daily_comparision_chart.h"
#include "app/ui/view/location/monthly_power_usage/monthly_power_usage_view.h"
#include "app/ui/view/location/power_usage_report.h"
#include "app/ui/view/location/power_usage_screen.h"
#include "app/ui/widget/card_grid.h"
#include "app/ui/widget/charts.h"
#include "app/ui/widget/data_grid.h"
#include "app/ui/widget/filter_panel.h"
#include "app/ui/widget/label_value_card.h"
#include "app/ui/widget/search_field.h"
#include "app/ui/widget/status_stack.h"
#include "charts/cartesian/cartesian_chart.h"
#include "platform/fake_services.h"
#include "platform/platform.h"
#include "support/test_case.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using locationtest::json;
using locationtest::LocationEnv;

namespace {

// Filter answer for the annual screen. Building 2 carries no name on purpose, which makes the
// dropdown show "Unknown", and the years run upwards so that the tests can tell the preselected
// 2025 (last) from 2024 (index 0). The ids 1 and 7 come back as numbers in the report request,
// though they are strings here.
const QByteArray kAnnualFilter = R"({"user_buildings_list":[{"building_id":"1","building_name":"Tower"},
  {"building_id":"2"}],"value_types_list":[{"id":"7","bvo_title":"kWh"}],"year_list":[{"id":"2024"},{"id":"2025"}]})";
// Three annual rows whose values are picked for the searches and sorts below. Only Acme contains
// "150", and only Acme and Crane contain a "c". The meters 12 and 7 come in a different order as
// text than as numbers. Changing a value here can make one of those tests pass for the wrong
// reason.
const QByteArray kAnnualRows = R"({"title":"Tower 2025","status":true,"table_data":[
  {"client_name":"Acme","start_reading":"10","last_reading":"1510","total_reading":"1500","datapoint_count":3,"meter":12},
  {"client_name":"Bolt","start_reading":"20","last_reading":"40","total_reading":"20","datapoint_count":2,"meter":0},
  {"client_name":"Crane","start_reading":"5","last_reading":"9","total_reading":"4","datapoint_count":1,"meter":7}]})";
// Device rows for the monthly screen. The first is flagged, the second is explicitly not, and the
// third has no flag at all and an id that is not a number, so one answer covers both the missing
// key and the unreadable id. The key "higer_percentage_flag" is spelled as the screen's data uses
// it.
const QByteArray kDeviceRows = R"({"title":"Devices","status":true,"table_data":[
  {"device_id":"17","device_name":"Pump","first":9,"second":10,"percentage_diff":"-10%","higer_percentage_flag":true},
  {"device_id":"18","device_name":"Fan","first":100,"second":80,"percentage_diff":"25%","higer_percentage_flag":false},
  {"device_id":"x","device_name":"Lift","first":10,"second":10,"percentage_diff":"0%"}]})";

// A window with the navigator's page stack, as the application root has it.
struct Window {
    // Sets a fixed size before any page is added, because the screenshots and the mouse positions
    // in the tests depend on it. The navigator is then put into the registry, so pages opened by a
    // click inside a screen land on this same stack, where the tests look for them.
    Window()
    {
        stack.resize(1100, 800);
        navigator = std::make_shared<navigation::Navigator>(&stack);
        core::Registry::replace<navigation::Navigator>(navigator);
    }
    // Takes the navigator out of the registry while the stack still exists, so that no later
    // lookup finds a navigator that points at a destroyed stack.
    ~Window() { core::Registry::unregister<navigation::Navigator>(); }
    // Makes the page the only one on the stack and returns it with its own type, so a test can use
    // it without a cast. Tests pass a new page and never delete it. Use the navigator's push
    // instead when the page below has to stay.
    template <class Page> Page *open(Page *page)
    {
        navigator->replaceAll(page);
        // The stack has to be shown: a child of a hidden window reports isVisible() as false, and
        // several tests check visibility or send mouse clicks.
        stack.show();
        return page;
    }
    // Declared before the navigator, which holds a pointer to it. Members are destroyed in reverse
    // order, so the stack outlives this struct's hold on the navigator.
    QStackedWidget stack;
    std::shared_ptr<navigation::Navigator> navigator;
};

// Reads the titles of the cards that are currently shown, in their order, so one comparison checks
// both which cards a search leaves and how they are sorted. It serves both screens.
QStringList cardTitles(PowerUsageReport *report)
{
    QStringList titles;
    for (QWidget *card : report->cardList()->shownCards()) {
        // Annual cards are LabelValueCard objects with a title label of their own. Monthly cards
        // are found by their "deviceName" label instead. A card of neither kind adds nothing, so
        // the list would come out shorter than the number of cards.
        if (auto *label = qobject_cast<LabelValueCard *>(card))
            titles << label->titleLabel()->text();
        else if (auto *name = card->findChild<QLabel *>(QStringLiteral("deviceName")))
            titles << name->text();
    }
    return titles;
}

} // namespace

// Each test builds a LocationEnv and then a Window, sets the server's replies, opens a page and
// waits for its report or chart model before touching it. The order matters: pages load as they
// open, so a reply set later would miss the first request, and the Window, declared last, is
// destroyed before the environment its pages work with. Tests then drive the real widgets and
// compare the shown texts, the request bodies the server received, or the drawn pixels. The number
// format and the drill-down targets are global, so they are put back after use.
class TestPowerUsageScreens : public testsupport::TestCase {
    Q_OBJECT
    testsupport::OpsFixture _ops;

    // Opens the annual page on the fixed filter and the given rows, and returns its report, or
    // null when none appeared within five seconds. Callers check the pointer before using it. The
    // rows can be replaced to test one kind of value while the filter, and with it the request
    // body, stays the same.
    PowerUsageReport *annualReport(LocationEnv &env, Window &window, const QByteArray &rows = kAnnualRows)
    {
        // Two replies are needed: the page first asks for its filter and then posts the chosen
        // values for the rows. Both are in place before the page exists.
        _ops.server.setReply("GET", "/annual-power-usage-filter", json(kAnnualFilter));
        _ops.server.setReply("POST", "/annual-power-usage", json(rows));
        auto *page = window.open(new AnnualPowerUsagePage);
        Q_UNUSED(env);
        testsupport::waitOrFail([page] { return page->view()->screen()->report() != nullptr; }, 5000);
        return page->view()->screen()->report();
    }

    // The daily chart of device 9 of building 1 for the two months of 2026,
    // drawn without its entry animation; null when it did not show.
    charts::CartesianChart *dailyChart(Window &window, int month1, int month2)
    {
        MonthlyPowerUsageQuery query;
        query.building = 1;
        query.deviceId = 9;
        query.month1 = month1;
        query.year1 = 2026;
        query.month2 = month2;
        query.year2 = 2026;
        auto *page = window.open(new DailyComparisionChart(query));
        // Waits for the model, because the chart can only be examined once the answer has arrived.
        // A timeout gives null, and the caller's QVERIFY then stops the test.
        if (!testsupport::waitOrFail([page] { return page->shownModel() != nullptr; }, 5000))
            return nullptr;
        // The chart is looked up after the wait and may still be null, hence the check before its
        // animations are switched off. With them off, a grab made straight away shows the final
        // shape and not a frame on the way to it.
        auto *chart = page->findChild<charts::CartesianChart *>();
        if (chart)
            chart->setAnimationsEnabled(false);
        return chart;
    }

private slots:
    // Dates and numbers follow the locale: the expected texts are English
    // ones, whatever language the machine runs in.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup()
    {
        // The number format is global, and the German rows set it to 2. Resetting it here rather
        // than at the end of a test also covers a test that stopped at a failed check.
        app_global::setUserNumberFormat(1);
        TestCase::cleanup();
    }

    void annualCardShowsTitleMeterAndDetails()
    {
        LocationEnv env(_ops);
        Window window;
        PowerUsageReport *report = annualReport(env, window);
        QVERIFY(report);
        QCOMPARE(report->titleLabel()->text(), QStringLiteral("Tower 2025"));
        QCOMPARE(cardTitles(report), (QStringList{"Acme", "Bolt", "Crane"}));
        // The first card belongs to Acme, since the cards keep the order of the rows as sent.
        auto *card = qobject_cast<LabelValueCard *>(report->cardList()->cards().first());
        // A collapsed card lists the meter only. The client name is used as the title and so does
        // not appear among the labels in either state.
        QCOMPARE(card->shownLabels(), QStringList{"Meter"});
        // Expanding adds the details in the order of the row's keys, after the meter, with labels
        // made from those keys: "start_reading" becomes "Start Reading".
        card->setExpanded(true);
        QCOMPARE(card->shownLabels(),
                 (QStringList{"Meter", "Start Reading", "Last Reading", "Total Reading", "Datapoint Count"}));
    }

    void subtitleNumbersFollowTheNumberFormat_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("first");
        // Format 1 groups with commas and uses a decimal point, format 2 the other way round. The
        // value 1234.5 also gains a second decimal in both, which gives "1,234.50" and "1.234,50".
        QTest::newRow("English") << 1 << "1,234.50";
        QTest::newRow("German") << 2 << "1.234,50";
    }
    void subtitleNumbersFollowTheNumberFormat()
    {
        QFETCH(int, format);
        QFETCH(QString, first);
        // Set before the page is opened, so the cards are built with this format from the start.
        app_global::setUserNumberFormat(format);
        LocationEnv env(_ops);
        Window window;
        // These rows carry no meter, so the projected usage is the value on the card. They cover a
        // number with decimals, a zero, and a text that cannot be read as a number.
        PowerUsageReport *report = annualReport(env, window, R"({"status":true,"table_data":[
            {"client_name":"A","projected_usage":1234.5},{"client_name":"B","projected_usage":0},
            {"client_name":"C","projected_usage":"n/a"}]})");
        QVERIFY(report);
        // Gives the value text of card i. findChild returns one label, which is enough here
        // because each row has a single value besides its name.
        const auto values = [&](int i) {
            return report->cardList()
                ->cards()
                .at(i)
                ->findChild<QLabel *>(QStringLiteral("cellValue"))
                ->text();
        };
        QCOMPARE(values(0), first);
        QCOMPARE(values(1), QStringLiteral("0")); // a zero stays as sent
        QCOMPARE(values(2), QStringLiteral("n/a"));
    }

    // A meter is an id, not an amount: the card reads it as the grid does; the
    // quantities beside it read in the number format.
    void meterIdReadsTheSameInCardAndGrid()
    {
        LocationEnv env(_ops);
        Window window;
        // The meter 10100 is large enough to be grouped, so treating it as an amount would show up
        // as "10,100". A small id such as 12 would look the same either way and prove nothing.
        PowerUsageReport *report = annualReport(env, window, R"({"status":true,"table_data":[
            {"client_name":"Atrium","meter":10100,"projected_total":32579.79,"percentage_of_building":13.0}]})");
        QVERIFY(report);
        QStringList values;
        for (QLabel *label :
             report->cardList()->cards().first()->findChildren<QLabel *>(QStringLiteral("cellValue")))
            values << label->text();
        // Only the id stays as sent. The total is grouped, and 13.0 is filled up to two decimals.
        QCOMPARE(values, (QStringList{"10100", "32,579.79", "13.00"}));
        // The switch replaces the cards with the grid, so the grid is fetched from the report
        // after the click and not before it.
        report->viewSwitch()->click();
        QVERIFY(report->grid());
        QCOMPARE(report->grid()->columnTexts(QStringLiteral("meter")), QStringList{"10100"});
        QCOMPARE(report->grid()->columnTexts(QStringLiteral("projected_total")), QStringList{"32,579.79"});
    }

    // kWh columns sort by value in the grid while they read in the number format.
    void gridSortsReadingsByValue()
    {
        LocationEnv env(_ops);
        Window window;
        // As text, "19016.33" sorts before "3019.72" because 1 comes before 3. By value, 3019.72
        // is the smallest, so the expected order B, A, C can only come from a numeric sort.
        PowerUsageReport *report = annualReport(env, window, R"({"status":true,"table_data":[
            {"client_name":"A","total_reading":"19016.33"},{"client_name":"B","total_reading":"3019.72"},
            {"client_name":"C","total_reading":"36790.71"}]})");
        QVERIFY(report);
        report->viewSwitch()->click();
        DataGrid *grid = report->grid();
        QVERIFY(grid);
        // Sends the header's signal directly instead of clicking with the mouse, so the test needs
        // no laid-out column. The column is looked up by its data key, which does not depend on
        // the translated heading or on the column order.
        emit grid->table()->horizontalHeader()->sectionClicked(
            grid->columnOf(QStringLiteral("total_reading")));
        QCOMPARE(grid->columnTexts(QStringLiteral("total_reading")),
                 (QStringList{"3,019.72", "19,016.33", "36,790.71"}));
        // The names are compared as well, to show that whole rows moved and not just the cells of
        // the sorted column.
        QCOMPARE(grid->columnTexts(QStringLiteral("client_name")), (QStringList{"B", "A", "C"}));
    }

    void searchNarrowsTheCards()
    {
        LocationEnv env(_ops);
        Window window;
        PowerUsageReport *report = annualReport(env, window);
        QVERIFY(report);
        SearchField *search = report->cardList()->searchField();
        search->setText(QStringLiteral("150")); // the value 1500 and 1510
        QCOMPARE(cardTitles(report), QStringList{"Acme"});
        // The narrowed rows are also held in the screen's state, not only in the visible cards, so
        // both are checked and have to agree.
        QCOMPARE(env.annual().screen.filteredData.size(), 1);
        search->setText(QStringLiteral("nothing like it"));
        QVERIFY(cardTitles(report).isEmpty());
        // A search without a hit leaves an empty list and no message. The status area's message
        // belongs to loading failures, as the failure test shows.
        QVERIFY(window.stack.findChild<StatusStack *>()->message().isEmpty());
        search->clear();
        QCOMPARE(cardTitles(report), (QStringList{"Acme", "Bolt", "Crane"}));
    }

    // By keyboard: the focused view switch ("Card View") takes Return as a click.
    void theViewSwitchAnswersReturn()
    {
        AppStyle::install();
        LocationEnv env(_ops);
        Window window;
        PowerUsageReport *report = annualReport(env, window);
        QVERIFY(report);
        QCOMPARE(report->viewSwitch()->text(), QStringLiteral("Card View"));
        report->viewSwitch()->setFocus(Qt::TabFocusReason);
        // The key is sent straight to the button. The changed caption and the existing grid
        // together show that the switch really took place.
        QTest::keyClick(report->viewSwitch(), Qt::Key_Return);
        QCOMPARE(report->viewSwitch()->text(), QStringLiteral("Grid View"));
        QVERIFY(report->grid());
    }

    void gridModeSortsByValueAndKeepsTheSearch()
    {
        LocationEnv env(_ops);
        Window window;
        PowerUsageReport *report = annualReport(env, window);
        QVERIFY(report);
        // The search ignores case: "c" finds Acme by its small letter and Crane by its capital,
        // and leaves out Bolt. Two rows remain, just enough to tell the two sort directions apart.
        report->cardList()->searchField()->setText(QStringLiteral("c"));
        QCOMPARE(report->viewSwitch()->text(), QStringLiteral("Card View"));
        report->viewSwitch()->click();
        QCOMPARE(report->viewSwitch()->text(), QStringLiteral("Grid View"));
        DataGrid *grid = report->grid();
        QVERIFY(grid);
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Client Name"));
        // The search text has to move from the cards' field to the grid's own field, which is a
        // different widget. The two-row results below show that it is applied there as well as
        // displayed.
        QCOMPARE(grid->searchField()->text(), QStringLiteral("c"));
        // Meters 12 and 7 sort by value: 7 before 12.
        const int meter = grid->columnOf(QStringLiteral("meter"));
        // The first click on a heading sorts upwards, the second on the same heading downwards. As
        // text, "12" would come before "7" and the first result would be Acme, Crane.
        emit grid->table()->horizontalHeader()->sectionClicked(meter);
        QCOMPARE(grid->columnTexts(QStringLiteral("client_name")), (QStringList{"Crane", "Acme"}));
        emit grid->table()->horizontalHeader()->sectionClicked(meter);
        QCOMPARE(grid->columnTexts(QStringLiteral("client_name")), (QStringList{"Acme", "Crane"}));
        report->viewSwitch()->click();
        QVERIFY(report->cardList());
        // The way back is checked too: the card list also takes over the search text after a
        // switch from the grid.
        QCOMPARE(report->cardList()->searchField()->text(), QStringLiteral("c"));
    }

    void choosingAnotherYearReloads()
    {
        LocationEnv env(_ops);
        Window window;
        annualReport(env, window);
        auto *years = window.stack.findChild<QComboBox *>(QStringLiteral("yearDropdown"));
        // With 2024 and 2025 on offer and nothing chosen yet, the screen starts with 2025. The
        // reload below must therefore pick 2024 to be a change.
        QCOMPARE(years->currentText(), QStringLiteral("2025"));
        auto *buildings = window.stack.findChild<QComboBox *>(QStringLiteral("buildingDropdown"));
        // The second building came without a name. It still gets an entry, so a missing name does
        // not remove it from the choice.
        QCOMPARE(buildings->itemText(1), QStringLiteral("Unknown"));
        // The handler works from the index that the signal carries: the box itself still stands on
        // 2025 when this is sent, yet the request must say 2024.
        emit years->activated(0);
        // Two bodies are expected, the load made on opening and this one. The wait is needed
        // because the request goes out over the network layer.
        QTRY_COMPARE(env.bodies(QStringLiteral("/annual-power-usage")).size(), 2);
        QCOMPARE(env.bodies(QStringLiteral("/annual-power-usage")).last(),
                 QStringLiteral(R"({"building":1,"bvo_value_type":7,"year":2024})"));
        // The same year again loads nothing: the next year chosen is the only load after it.
        emit years->activated(0);
        const int back = years->findText(QStringLiteral("2025"));
        QVERIFY(back >= 0);
        // Setting the index from code does not emit activated(), which QComboBox keeps for choices
        // made by the user. The signal is therefore sent separately on the next line.
        years->setCurrentIndex(back);
        emit years->activated(back);
        QTRY_COMPARE(env.bodies(QStringLiteral("/annual-power-usage")).size(), 3);
        // Lets every request still under way finish before the final count. Without this, a
        // surplus load caused by choosing the same year twice could arrive after the check and go
        // unnoticed.
        QVERIFY(testsupport::waitForAllAnswers(_ops.server, env.client.get()));
        QCOMPARE(env.bodies(QStringLiteral("/annual-power-usage")).size(), 3);
        QCOMPARE(env.bodies(QStringLiteral("/annual-power-usage")).last(),
                 QStringLiteral(R"({"building":1,"bvo_value_type":7,"year":2025})"));
    }

    // The filter panel opens and closes by a click on its header line; a
    // press there that slips off it changes nothing, the focus staying where
    // it was. Closed with a filter holding the focus, the focus goes to the
    // arrow that opens the filters again, not on to the report below.
    void theFilterPanelTogglesByAClickOnItsHeader()
    {
        LocationEnv env(_ops);
        Window window;
        QVERIFY(annualReport(env, window));
        window.stack.activateWindow();
        // QApplication::focusWidget() returns null while no window of the application is active,
        // so the focus checks below mean something only after this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window.stack));
        auto *page = qobject_cast<AnnualPowerUsagePage *>(window.navigator->current());
        QVERIFY(page);
        FilterPanel *panel = page->view()->screen()->filterPanel();
        QVERIFY(panel);
        QWidget *header = panel->header();
        auto *title = header->findChild<QLabel *>();
        QVERIFY(title);
        QVERIFY(!panel->isExpanded());
        // The click lands on the label inside the header, not on the header's own surface, so it
        // has to reach the header through its child. The last click of the test covers the bare
        // surface.
        QTest::mouseClick(title, Qt::LeftButton);
        QTRY_VERIFY(panel->isExpanded());
        auto *years = panel->body()->findChild<QComboBox *>(QStringLiteral("yearDropdown"));
        QVERIFY(years && years->isVisible());
        // Puts the focus into the panel's body. Closing the panel hides this box, and that is the
        // case in which the focus needs a new place.
        years->setFocus(Qt::TabFocusReason);

        // Pressed on the title, let go outside the header.
        QTest::mousePress(title, Qt::LeftButton, {}, title->rect().center());
        // The release goes to the label that got the press, as it does while a button is held
        // down. Its position is a point near the lower left corner of the window (2, 790 of 1100
        // by 800), translated into the label's coordinates, which puts it well outside the header.
        QTest::mouseRelease(title, Qt::LeftButton, {}, title->mapFrom(&window.stack, QPoint(2, 790)));
        // Gives a toggle that might have been queued the chance to run. Checking at once could
        // pass simply because nothing had happened yet.
        QCoreApplication::processEvents();
        QVERIFY(panel->isExpanded());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(years));

        QTest::mouseClick(title, Qt::LeftButton);
        QTRY_VERIFY(!panel->isExpanded());
        QVERIFY(!years->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(panel->arrow()));
        QVERIFY(panel->arrow()->isVisible());
        // The middle of the header, addressed on the header widget itself rather than on its
        // title, to show that the whole line reacts.
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(header->width() / 2, header->height() / 2));
        QTRY_VERIFY(panel->isExpanded());
        QVERIFY(testsupport::waitForAllAnswers(_ops.server, env.client.get()));
    }

    void failureShowsItsMessageAndSyncRetries()
    {
        LocationEnv env(_ops);
        Window window;
        // Failing the filter request stops the screen at its first step, so the retry has to fetch
        // both the filter and the rows.
        _ops.server.setReply("GET", "/annual-power-usage-filter", ops::Reply::json("{}", 500));
        auto *page = window.open(new AnnualPowerUsagePage);
        auto *area = page->view()->screen()->reportArea();
        QTRY_VERIFY(!area->message().isEmpty());
        // A message alone is not enough: the loading state must have ended too, or the spinner and
        // the error would be shown together.
        QVERIFY(!area->isLoading());
        // The good replies replace the failing one before the sync button is clicked, because the
        // click starts the new request.
        _ops.server.setReply("GET", "/annual-power-usage-filter", json(kAnnualFilter));
        _ops.server.setReply("POST", "/annual-power-usage", json(kAnnualRows));
        page->syncButton()->click();
        QTRY_VERIFY(page->view()->screen()->report());
    }

    void monthlyAlertModeFramesFlaggedRows()
    {
        LocationEnv env(_ops);
        Window window;
        // Only the rows are set up here: with a notification alert id the screen has no filter
        // panel, which is checked below.
        _ops.server.setReply("POST", "/monthly-power-usage", json(kDeviceRows));
        auto *page = window.open(new MonthlyPowerUsagePage({{QStringLiteral("notificationAlertId"), 99}}));
        QTRY_VERIFY(page->view()->screen()->report());
        QVERIFY(!page->view()->screen()->filterPanel());
        QVERIFY(!page->leadingButton()->isVisible());
        const auto blocks = page->findChildren<QFrame *>(QStringLiteral("deviceBlock"));
        QCOMPARE(blocks.size(), 3);
        // Compares the three flags in one go, in the order of the rows. The third row has no flag
        // in the answer and must come out as false, not as a copy of its neighbour.
        QList<bool> flagged;
        for (QFrame *block : blocks)
            flagged << block->property("flagged").toBool();
        QCOMPARE(flagged, (QList<bool>{true, false, false}));
        // The device id shows nowhere on a card, but the search finds it.
        auto *report = page->view()->screen()->report();
        // Its details too, shown once the card is expanded.
        QStringList shown;
        for (QLabel *label : blocks.first()->findChildren<QLabel *>())
            shown << label->text();
        QVERIFY2(shown.contains(QStringLiteral("Pump")), qPrintable(shown.join(u'|')));
        // Nothing else in Pump's row contains "17" (its values are 9, 10 and -10%), so a hit here
        // could only be the device id.
        for (const QString &text : shown)
            QVERIFY2(!text.contains(QLatin1String("17")), qPrintable(shown.join(u'|')));
        // "18" occurs only in Fan's id, not in its values 100, 80 and 25%. Finding Fan therefore
        // proves that the search reads the hidden id.
        report->cardList()->searchField()->setText(QStringLiteral("18"));
        QCOMPARE(cardTitles(report), QStringList{"Fan"});
    }

    // "Percentage Diff" carries its "%" and sorts by value, both ways, in the
    // filter and the alert mode; the device names beside it stay text.
    void monthlyGridSortsPercentagesByValue_data()
    {
        QTest::addColumn<int>("alertId");
        QTest::newRow("filters") << 0;
        QTest::newRow("alert") << 5;
    }
    void monthlyGridSortsPercentagesByValue()
    {
        QFETCH(int, alertId);
        LocationEnv env(_ops);
        Window window;
        _ops.server.setReply("POST", "/monthly-power-usage",
                             json(R"({"title":"Devices","status":true,"table_data":[
            {"device_id":"1","device_name":"Pump 10","percentage_diff":"-12.7%"},
            {"device_id":"2","device_name":"Pump 9","percentage_diff":"-12.9%"},
            {"device_id":"3","device_name":"Fan","percentage_diff":"-19.2%"},
            {"device_id":"4","device_name":"Lift","percentage_diff":"-7.0%"},
            {"device_id":"5","device_name":"Chiller","percentage_diff":"0.4%"}]})"));
        // The id 0 opens the page without arguments, which is the filter mode. The other row
        // passes the id and gets the alert mode. Both receive the same rows, so the sort results
        // must be identical.
        auto *page = window.open(
            alertId ? new MonthlyPowerUsagePage({{QStringLiteral("notificationAlertId"), alertId}})
                    : new MonthlyPowerUsagePage);
        QTRY_VERIFY_WITH_TIMEOUT(page->view()->screen()->report(), 5000);
        auto *report = page->view()->screen()->report();
        report->viewSwitch()->click();
        DataGrid *grid = report->grid();
        QVERIFY(grid);
        QHeaderView *header = grid->table()->horizontalHeader();
        const int column = grid->columnOf(QStringLiteral("percentage_diff"));
        // The mouse click below is aimed at real coordinates, so the header must be visible and
        // the column must have a width. Before layout, the computed point could lie on another
        // column or nowhere.
        QTRY_VERIFY(header->isVisible() && header->sectionSize(column) > 0);
        QApplication::processEvents();
        QCOMPARE(grid->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Percentage Diff"));
        // The centre of the heading in the coordinates of the header's viewport.
        // sectionViewportPosition takes horizontal scrolling into account, and the centre keeps
        // clear of the edges, where a press would start resizing the column.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        // By value, -12.9 lies below -12.7. As text, "-12.7%" would come first, so this close pair
        // is what tells a numeric sort from a text sort.
        QCOMPARE(grid->columnTexts(QStringLiteral("percentage_diff")),
                 (QStringList{"-19.2%", "-12.9%", "-12.7%", "-7.0%", "0.4%"}));
        // The names move with their rows, which also gives "Pump 9" before "Pump 10" here, the
        // opposite of the text order checked at the end.
        QCOMPARE(grid->columnTexts(QStringLiteral("device_name")),
                 (QStringList{"Fan", "Pump 9", "Pump 10", "Lift", "Chiller"}));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(grid->columnTexts(QStringLiteral("percentage_diff")),
                 (QStringList{"0.4%", "-7.0%", "-12.7%", "-12.9%", "-19.2%"}));
        // A heading that was not sorted before starts upwards again. Names compare as text, so
        // "Pump 10" comes before "Pump 9" because 1 comes before 9. The number inside the name
        // plays no part.
        const int names = grid->columnOf(QStringLiteral("device_name"));
        emit header->sectionClicked(names);
        QCOMPARE(grid->columnTexts(QStringLiteral("device_name")),
                 (QStringList{"Chiller", "Fan", "Lift", "Pump 10", "Pump 9"}));
    }

    // Readings with decimals read in the user's number format on the monthly
    // cards and grid; whole numbers and other texts stay as sent.
    void monthlyNumbersFollowTheNumberFormat_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("usage");
        QTest::newRow("English") << 1 << "4,827.18";
        QTest::newRow("German") << 2 << "4.827,18";
    }
    void monthlyNumbersFollowTheNumberFormat()
    {
        QFETCH(int, format);
        QFETCH(QString, usage);
        // The format is fixed before loading, so cards and grid are both built with it and no
        // change while open is involved.
        app_global::setUserNumberFormat(format);
        LocationEnv env(_ops);
        Window window;
        _ops.server.setReply("POST", "/monthly-power-usage",
                             json(R"({"title":"Devices","status":true,"table_data":[
            {"device_id":"17","device_name":"Pump","month_usage":"4827.18","year":2026,"percentage_diff":"12.5",
             "note":"n/a"}]})"));
        auto *page = window.open(new MonthlyPowerUsagePage({{QStringLiteral("notificationAlertId"), 99}}));
        QTRY_VERIFY(page->view()->screen()->report());
        QStringList values;
        // Collects the value labels of the whole page without regard to their order. The checks
        // then look for each expected text, and the first one prints the full list when it fails.
        for (QLabel *label : page->findChildren<QLabel *>(QStringLiteral("cellValue")))
            values << label->text();
        QVERIFY2(values.contains(usage), qPrintable(values.join(QStringLiteral(" | "))));
        // A year is a whole number and stays ungrouped: "2,026" or "2.026" would fail here.
        QVERIFY(values.contains(QStringLiteral("2026")));
        QVERIFY(values.contains(QStringLiteral("n/a")));
        // A string of digits with decimals counts as a reading even under a percentage key.
        // Without a "%" in the text, 12.5 is filled up to two decimals.
        QVERIFY(values.contains(format == 1 ? QStringLiteral("12.50") : QStringLiteral("12,50")));
        auto *report = page->view()->screen()->report();
        report->viewSwitch()->click();
        QVERIFY(report->grid());
        QCOMPARE(report->grid()->columnTexts(QStringLiteral("month_usage")), QStringList{usage});
        QCOMPARE(report->grid()->columnTexts(QStringLiteral("year")), QStringList{QStringLiteral("2026")});
    }

    // Percentages as the server writes them ("-12.9%") read in the user's
    // number format on the monthly cards and grid, their signs and decimals kept.
    void monthlyPercentagesFollowTheNumberFormat_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("English") << 1 << "-12.9%"
                                 << "-12.9%";
        QTest::newRow("German") << 2 << "-12.9%"
                                << "-12,9%";
        // The typographic minus (U+2212) and the blank before the "%" have to survive. Only the
        // decimal point becomes a comma.
        QTest::newRow("German, minus sign and blank")
            << 2 << QStringLiteral("\u221212.9 %") << QStringLiteral("\u221212,9 %");
        // Covers the explicit plus and the grouping together: +1234.50% turns into +1.234,50%,
        // with the trailing zero kept.
        QTest::newRow("German, plus and thousands") << 2 << "+1234.50%"
                                                    << "+1.234,50%";
        // A whole percentage gets no decimals added, unlike the plain readings, which are filled
        // up to two.
        QTest::newRow("German, whole") << 2 << "37%"
                                       << "37%";
    }
    void monthlyPercentagesFollowTheNumberFormat()
    {
        QFETCH(int, format);
        QFETCH(QString, sent);
        QFETCH(QString, shown);
        app_global::setUserNumberFormat(format);
        LocationEnv env(_ops);
        Window window;
        _ops.server.setReply("POST", "/monthly-power-usage",
                             json(QStringLiteral(R"({"title":"Devices","status":true,"table_data":[
            {"device_id":"17","device_name":"Pump","month_usage":"4168.9","percentage_diff":"%1"}]})")
                                      .arg(sent)
                                      .toUtf8()));
        auto *page = window.open(new MonthlyPowerUsagePage({{QStringLiteral("notificationAlertId"), 99}}));
        QTRY_VERIFY(page->view()->screen()->report());
        QStringList values;
        for (QLabel *label : page->findChildren<QLabel *>(QStringLiteral("cellValue")))
            values << label->text();
        QVERIFY2(values.contains(shown), qPrintable(values.join(QStringLiteral(" | "))));
        auto *report = page->view()->screen()->report();
        report->viewSwitch()->click();
        QVERIFY(report->grid());
        QCOMPARE(report->grid()->columnTexts(QStringLiteral("percentage_diff")), QStringList{shown});
        // The reading beside it is the contrast: 4168.9 gets a second decimal and a group
        // separator, while -12.9% keeps its single decimal.
        QCOMPARE(report->grid()->columnTexts(QStringLiteral("month_usage")),
                 QStringList{format == 1 ? QStringLiteral("4,168.90") : QStringLiteral("4.168,90")});
    }

    void chartButtonOpensTheDevicesChart_data()
    {
        QTest::addColumn<bool>("alert");
        QTest::addColumn<QString>("body");
        // The whole body is compared as text, so the order of its keys counts. In filter mode it
        // names the building and both months. In alert mode the alert id stands in for them, and
        // only the device id is common to both.
        QTest::newRow("filter mode")
            << false << R"({"building":1,"month1":11,"year1":2026,"month2":10,"year2":2026,"device_id":17})";
        QTest::newRow("alert mode") << true << R"({"notification_alert_id":99,"device_id":17})";
    }
    void chartButtonOpensTheDevicesChart()
    {
        QFETCH(bool, alert);
        QFETCH(QString, body);
        LocationEnv env(_ops);
        Window window;
        _ops.server.setReply("POST", "/monthly-power-usage", json(kDeviceRows));
        QVariantMap arguments;
        if (alert)
            arguments.insert(QStringLiteral("notificationAlertId"), 99);
        auto *page = window.open(new MonthlyPowerUsagePage(arguments));
        QTRY_VERIFY(page->view()->screen()->report());
        // The rows and the chart are asked for at the same address. Without removing the override,
        // the chart request would be answered with the device rows. The request log is emptied
        // too, so the comparison below sees the chart's request alone.
        _ops.server.clearOverrides();
        _ops.server.clearRequests();
        // The first chart button sits on the first row's card, hence device 17 in the expected
        // bodies.
        page->findChildren<QToolButton *>(QStringLiteral("chartButton")).first()->click();
        auto *chart = qobject_cast<DailyComparisionChart *>(window.navigator->current());
        QVERIFY(chart);
        QTRY_COMPARE(env.bodies(QStringLiteral("/monthly-power-usage")), QStringList{body});
        QTRY_VERIFY(chart->shownModel());
        // A second click while the chart is on top opens nothing more.
        QCOMPARE(window.navigator->depth(), 2);
        // Closing the chart must bring back the very same page object with its report still there,
        // not a page that has to load again.
        chart->closeButton()->click();
        QCOMPARE(window.navigator->current(), page);
        QVERIFY(page->view()->screen()->report());
    }

    void deviceIdThatIsNoNumberGivesZero()
    {
        LocationEnv env(_ops);
        Window window;
        _ops.server.setReply("POST", "/monthly-power-usage", json(kDeviceRows));
        auto *page = window.open(new MonthlyPowerUsagePage({{QStringLiteral("notificationAlertId"), 99}}));
        QTRY_VERIFY(page->view()->screen()->report());
        // Asks for the query directly instead of clicking, with the same kind of id as the "Lift"
        // row. The text "x" gives 0, and the alert id is still taken from the page, not from the
        // row.
        const auto query = page->view()->chartQuery({{QStringLiteral("device_id"), QStringLiteral("x")}});
        QCOMPARE(query.deviceId, 0);
        QCOMPARE(query.notificationAlertId, 99);
    }

    // A day page on top never changes what the month page below shows.
    void eachChartPageKeepsItsOwnAnswer()
    {
        LocationEnv env(_ops);
        Window window;
        MonthlyPowerUsageQuery month;
        month.building = 1;
        month.month1 = 11;
        month.year1 = 2026;
        month.month2 = 10;
        month.year2 = 2026;
        month.deviceId = 101;
        auto *monthPage = window.open(new DailyComparisionChart(month));
        QTRY_VERIFY(monthPage->shownModel());
        // Keeps the month's model for the comparison after the second page has loaded.
        const auto monthModel = monthPage->shownModel();
        // A copy that differs only in the day, so both pages ask for the same device and months.
        // State shared under the device or the months would be caught.
        MonthlyPowerUsageQuery day = month;
        day.day = 14;
        auto *dayPage = new DailyComparisionChart(day);
        // Pushed and not opened through the window, because open() replaces all pages and the
        // month page has to stay underneath.
        window.navigator->push(dayPage);
        QTRY_VERIFY(dayPage->shownModel());
        QVERIFY(dayPage->shownModel() != monthModel);
        QCOMPARE(monthPage->shownModel(), monthModel);
        // Shows that the second request really asked for a day. Two different models alone would
        // also result from loading the month twice.
        QVERIFY(env.bodies(QStringLiteral("/monthly-power-usage"))
                    .last()
                    .endsWith(QLatin1String(R"("day":14})")));
    }

    // A tap (one click) on a day of the month comparison opens that day's
    // page; a tap on the day's page opens nothing more.
    void aTapOnADayOpensTheDay()
    {
        LocationEnv env(_ops);
        Window window;
        platform::PlatformFakes fakes(env.session.dir.filePath(QStringLiteral("docs")));
        // Tells the charts what a tap on a day leads to. The targets are global, which is why the
        // test empties them at its end.
        DailyComparisionChart::registerDrillDown();
        MonthlyPowerUsageQuery month;
        // Building 2, where other queries use 1, so the check on the day page shows that the
        // building was carried over from the month's query.
        month.building = 2;
        month.month1 = 11;
        month.year1 = 2026;
        month.month2 = 10;
        month.year2 = 2026;
        month.deviceId = 101;
        auto *page = window.open(new DailyComparisionChart(month));
        QTRY_VERIFY(page->shownModel());
        auto *chart = page->findChild<charts::CartesianChart *>();
        QVERIFY(chart);
        // The tap is aimed at a plotted point, so the points must be at their final places.
        // Pending events are handled next, before the geometry is read.
        chart->setAnimationsEnabled(false);
        QCoreApplication::processEvents();
        const auto &geometry = chart->chartGeometry().series.at(0);
        // Points count from 0, so index 2 is the third day, and the page that opens must have day
        // 3 in its query.
        const QPoint day3 = chart->description().series.at(0)->plottedPoint(geometry, 2).toPoint();
        QTest::mouseClick(chart, Qt::LeftButton, {}, day3);
        auto *dayPage = qobject_cast<DailyComparisionChart *>(window.navigator->current());
        QVERIFY(dayPage && dayPage != page);
        QCOMPARE(dayPage->query().day, 3);
        QCOMPARE(dayPage->query().building, 2);
        QCOMPARE(dayPage->query().deviceId, 101);
        QTRY_VERIFY(dayPage->shownModel());
        auto *dayChart = dayPage->findChild<charts::CartesianChart *>();
        QVERIFY(dayChart);
        dayChart->setAnimationsEnabled(false);
        QCoreApplication::processEvents();
        // The depth is remembered before the tap and must be the same after it. Checking the
        // current page as well rules out one day page being swapped for another.
        const int depth = window.navigator->depth();
        QTest::mouseClick(dayChart, Qt::LeftButton, {},
                          dayChart->description()
                              .series.at(0)
                              ->plottedPoint(dayChart->chartGeometry().series.at(0), 0)
                              .toPoint());
        QCOMPARE(window.navigator->depth(), depth);
        QCOMPARE(window.navigator->current(), static_cast<QWidget *>(dayPage));
        // Share writes the drawn chart and offers it.
        const QString path = dayPage->renderChartAsImage();
        QVERIFY(path.endsWith(QLatin1String("brevalo_chart.png")));
        // The fake share service records what it is offered, so the test can check for exactly one
        // offer without any system dialog opening.
        QCOMPARE(fakes.share->offers.size(), 1);
        charts::drillDownTargets() = {};
    }

    void chartFailureShowsItsMessageAndShareDoesNothing()
    {
        LocationEnv env(_ops);
        Window window;
        platform::PlatformFakes fakes(env.session.dir.filePath(QStringLiteral("docs")));
        _ops.server.setReply("POST", "/monthly-power-usage", ops::Reply::json("{}", 500));
        MonthlyPowerUsageQuery query;
        query.deviceId = 9;
        auto *page = window.open(new DailyComparisionChart(query));
        // The message stands in the chart's own area. Waiting for it ensures the failed answer has
        // been handled before sharing is tried.
        QTRY_VERIFY(!page->chartArea()->message().isEmpty());
        page->shareButton()->click();
        // Without a chart there is no picture to hand on, so the click must not reach the share
        // service.
        QVERIFY(fakes.share->offers.isEmpty());
    }

    // June against October: June has no 31st, so its area ends at day 30
    // instead of dropping to 0 on the way to day 31.
    void shorterMonthEndsAtItsLastDay()
    {
        LocationEnv env(_ops);
        Window window;
        charts::CartesianChart *chart = dailyChart(window, 6, 10);
        QVERIFY(chart);
        const auto &series = chart->description().series;
        QCOMPARE(series.size(), size_t(2));
        // Both series share an axis as long as the longer month: June also has 31 entries, and its
        // last one is a gap.
        QCOMPARE(series[0]->data.y.size(), size_t(31));
        // Index 29 is 30 June, the last real day. A positive value here makes the area end at a
        // visible height, without which the pixel check below would have nothing to find.
        QVERIFY(series[0]->data.y[29] > 0);
        QVERIFY(series[1]->data.y[30] > 0); // 31 October

        // Only June drawn: its colour fills below day 30 and nowhere past it.
        chart->setSeriesVisible(1, false);
        // Painted before the geometry is used, so the points read below belong to the picture they
        // are compared with.
        const QImage drawn = chart->grab().toImage();
        QVERIFY(!chart->chartGeometry().series.empty());
        const auto at = [&](int i) {
            return series[0]->plottedPoint(chart->chartGeometry().series[0], i).toPoint();
        };
        const QPoint day15 = at(14);
        const QPoint day30 = at(29);
        // The distance between two days in pixels. At the least allowed step, 13, half a step is
        // 6, so each of the two strips below still has four columns, from 3 to 6 pixels beside day
        // 30.
        const int step = day30.x() - at(28).x();
        QVERIFY2(step > 12, qPrintable(QString::number(step)));
        // Takes June's fill colour from the picture itself, 20 pixels below the line in the middle
        // of the month, so the test does not depend on the exact shade or on its transparency.
        const QRgb june = drawn.pixel(day15.x(), day15.y() + 20);
        const int bottom = int(chart->chartGeometry().series[0].plotArea.bottom()) - 3;
        // Counts the pixels of exactly June's fill colour between two columns. It starts 8 pixels
        // under the height of day 30, clear of the line, and stops 3 pixels above the bottom of
        // the plot.
        const auto juneIn = [&](int fromX, int toX) {
            int count = 0;
            for (int x = fromX; x <= toX; ++x)
                for (int y = day30.y() + 8; y <= bottom; ++y)
                    count += drawn.pixel(x, y) == june;
            return count;
        };
        // The strip to the left of day 30 has to contain the colour, which proves that the count
        // works. Only then does the 0 on the right mean that the area ended, and not that the
        // colour was missed.
        QVERIFY(juneIn(day30.x() - step / 2, day30.x() - 3) > 0);
        QCOMPARE(juneIn(day30.x() + 3, day30.x() + step / 2), 0);
        QVERIFY(testsupport::shootImage(drawn, QStringLiteral("power_daily_june_october")));
        QVERIFY(std::isnan(series[0]->data.y[30])); // no 31 June, not a 0
    }

    // The first month lies wholly under the second: its line still shows in
    // its legend colour through the second month's area, whose own line
    // stays on top; the values drawn are those sent.
    void bothMonthsReadWhereTheyOverlap()
    {
        LocationEnv env(_ops);
        Window window;
        QByteArray days;
        // Builds ten equal days. The first gets no comma in front, the rest do. Day 3 has the axis
        // title "3" and the dates "2026-11-03" and "2026-10-03", since %3 is padded to two digits
        // and used twice.
        for (int day = 1; day <= 10; ++day)
            days += QStringLiteral(R"(%1{"xaxis_title":"%2","value":400,"average":800,)"
                                   R"("name1":"2026-11-%3","name2":"2026-10-%3"})")
                        .arg(day == 1 ? "" : ",")
                        .arg(day)
                        .arg(day, 2, 10, QLatin1Char('0'))
                        .toUtf8();
        _ops.server.setReply("POST", "/monthly-power-usage",
                             json(R"({"status":true,"table_data":[],"is_chart_data":true,"chart_data":[
            {"title":"Daily","status":true,"basic_widget_id":-4,"basic_widget_group_id":5,"y_label":"kWh",
             "month1":"November 2026","month2":"October 2026","graphs":[],"chart_data":[)" +
                                  days + "]}]}"));
        charts::CartesianChart *chart = dailyChart(window, 11, 10);
        QVERIFY(chart);
        const auto &series = chart->description().series;
        QCOMPARE(series.size(), size_t(2));
        // The field "value" feeds the first month and "average" the second. Both must arrive
        // unchanged: 400 must not be stacked on 800 or moved so that its line shows better.
        QCOMPARE(series[0]->data.y, std::vector<double>(10, 400));
        QCOMPARE(series[1]->data.y, std::vector<double>(10, 800));
        const QImage drawn = chart->grab().toImage();
        QVERIFY(chart->chartGeometry().series.size() == 2);
        // How far the line near a point leans to blue over green (or the
        // other way): the best of the few pixels across the line.
        const auto lean = [&](size_t s, int day, bool towardsBlue) {
            // The points count from 0, so the argument 3 means the fourth day. The five pixels
            // from two above to two below allow for rounding and for soft line edges.
            const QPoint at = series[s]->plottedPoint(chart->chartGeometry().series[s], day).toPoint();
            // The lowest difference two colour channels can have, so the first pixel always
            // replaces it.
            int best = -255;
            for (int dy = -2; dy <= 2; ++dy) {
                const QColor c = drawn.pixelColor(at.x(), at.y() + dy);
                best = qMax(best, towardsBlue ? c.blue() - c.green() : c.green() - c.blue());
            }
            return best;
        };
        QCOMPARE(series[0]->color, QColor(0x2196F3)); // the legend's blue
        // Three days inside the month, away from both ends of the area. The pure legend blue has
        // blue 243 and green 150, a lean of 93. The limit of 10 leaves room for the second area
        // lying over the line.
        for (int day : {3, 5, 7}) {
            // The first month's line, inside the second month's area, stays blue.
            QVERIFY2(lean(0, day, true) > 10, qPrintable(QString::number(lean(0, day, true))));
            // The second month's line stays green.
            QVERIFY2(lean(1, day, false) > 10, qPrintable(QString::number(lean(1, day, false))));
        }
        QVERIFY(testsupport::shootImage(drawn, QStringLiteral("power_daily_overlap")));
    }

    // What a screen reader reads on the annual and monthly reports, in their
    // cards and in their grids, and on a day's chart, by Tab and by the
    // mouse, in English and in Arabic: each filter by its name, the grid by
    // what it lists.
    void theNamesWalk_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QStringLiteral("en");
        QTest::newRow("ar") << QStringLiteral("ar");
    }
    void theNamesWalk()
    {
        QFETCH(QString, language);
        LocationEnv env(_ops);
        Window window;
        // The application's style, which names a button by its tooltip.
        auto settings = std::make_shared<MemorySettingsStore>();
        // The style and the language are both in place before the first page is built, so its
        // names are made under them.
        MyTheme theme(settings);
        apptheme::applyTheme(theme);
        l10n::LocalizationScope::install(&window.stack, QLocale(language));
        auto *annual = window.open(new AnnualPowerUsagePage);
        QTRY_VERIFY_WITH_TIMEOUT(annual->view()->screen()->report(), 5000);
        // Opens the filters, since hidden boxes could not be reached by Tab or by the mouse and
        // would be left out of the walk.
        annual->view()->screen()->filterPanel()->arrow()->click();
        REPORT_VERIFY_NO_FAULTS(reporttest::namesWalk(&window.stack));
        PowerUsageReport *report = annual->view()->screen()->report();
        report->toggleView();
        // Waits until the card list is gone as well as for the grid to show. Cards still waiting
        // to be deleted would otherwise be met during the walk.
        QTRY_VERIFY(report->grid() && report->grid()->isVisible() && !report->findChild<CardGrid *>());
        REPORT_VERIFY_NO_FAULTS(reporttest::namesWalk(&window.stack));

        auto *monthly = window.open(new MonthlyPowerUsagePage);
        // If no report appears, the failure prints the message of the report area, which says more
        // than a bare timeout.
        QTRY_VERIFY2_WITH_TIMEOUT(monthly->view()->screen()->report(),
                                  qPrintable(monthly->view()->screen()->reportArea()->message()), 5000);
        monthly->view()->screen()->filterPanel()->arrow()->click();
        REPORT_VERIFY_NO_FAULTS(reporttest::namesWalk(&window.stack));
        report = monthly->view()->screen()->report();
        report->toggleView();
        QTRY_VERIFY(report->grid() && report->grid()->isVisible() && !report->findChild<CardGrid *>());
        // The table is announced by the report's title, the text that a sighted user reads above
        // it.
        QCOMPARE(testsupport::spokenName(report->grid()->table()), report->titleLabel()->text());
        REPORT_VERIFY_NO_FAULTS(reporttest::namesWalk(&window.stack));
        // Back to the cards, which hold the chart buttons needed next. The wait again includes the
        // removal of the old view.
        report->toggleView();
        QTRY_VERIFY(report->cardList() && report->cardList()->isVisible() &&
                    !report->findChild<DataGrid *>());

        monthly->findChildren<QToolButton *>(QStringLiteral("chartButton")).first()->click();
        auto *chart = qobject_cast<DailyComparisionChart *>(window.navigator->current());
        QTRY_VERIFY_WITH_TIMEOUT(chart && chart->shownModel(), 5000);
        REPORT_VERIFY_NO_FAULTS(reporttest::namesWalk(&window.stack));
        // Waits for outstanding answers, so that none arrives while the window and the environment
        // are being torn down.
        QVERIFY(testsupport::waitForAllAnswers(_ops.server, env.client.get()));
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("language");
        QTest::newRow("light") << false << QStringLiteral("en");
        QTest::newRow("dark") << true << QStringLiteral("en");
        QTest::newRow("arabic") << false << QStringLiteral("ar");
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(QString, language);
        // Runs always, so the screens are driven in every theme and
        // direction; the pictures are written only when BREVALO_SHOTS asks.
        LocationEnv env(_ops);
        Window window;
        auto settings = std::make_shared<MemorySettingsStore>();
        // The dark setting is stored before the theme is created from the store, so the theme is
        // applied once, in its final form.
        settings->put(settings_keys::darkMode, dark);
        MyTheme theme(settings);
        apptheme::applyTheme(theme);
        l10n::LocalizationScope::install(&window.stack, QLocale(language));
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // Names each picture after the screen and the data row, such as "power_annual_cards_dark",
        // so the three rows do not overwrite each other. The QVERIFY inside returns from the
        // lambda only: a failure is recorded and the test goes on to the next screen.
        const auto shoot = [&](const QString &name) {
            QVERIFY(testsupport::shoot(&window.stack, QStringLiteral("power_%1_%2").arg(name, tag)));
        };

        auto *annual = window.open(new AnnualPowerUsagePage);
        QTRY_VERIFY_WITH_TIMEOUT(annual->view()->screen()->report(), 5000);
        annual->view()->screen()->filterPanel()->arrow()->click();
        // One card is expanded for the picture, so it shows both states next to each other.
        qobject_cast<LabelValueCard *>(annual->view()->screen()->report()->cardList()->cards().first())
            ->setExpanded(true);
        shoot(QStringLiteral("annual_cards"));
        annual->view()->screen()->report()->toggleView();
        shoot(QStringLiteral("annual_grid"));
        annual->view()->screen()->report()->toggleView();

        auto *monthly = window.open(new MonthlyPowerUsagePage);
        QTRY_VERIFY2_WITH_TIMEOUT(monthly->view()->screen()->report(),
                                  qPrintable(monthly->view()->screen()->reportArea()->message()), 5000);
        monthly->view()->screen()->filterPanel()->arrow()->click();
        shoot(QStringLiteral("monthly_cards"));
        // Names and cells from the server keep to the reading start of the
        // page, whatever their script: the right edge in Arabic, else the left.
        const bool rightToLeft = language == QLatin1String("ar");
        // The object names of the labels that show text from the server. Each is checked by its
        // drawn pixels, because an alignment flag alone does not say on which side the letters end
        // up.
        for (const char *name : {"reportTitle", "deviceName", "cellLabel", "cellValue"}) {
            QLabel *label = nullptr;
            // Takes the first label of that name that is visible and has text. An empty one would
            // have no letters to measure.
            for (QLabel *candidate : monthly->findChildren<QLabel *>(QLatin1String(name)))
                if (candidate->isVisible() && !candidate->text().isEmpty()) {
                    label = candidate;
                    break;
                }
            QVERIFY2(label, name);
            const QImage drawn = label->grab().toImage();
            // The background is the commonest colour; the letters are the rest.
            QHash<QRgb, int> counts;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    ++counts[drawn.pixel(x, y)];
            // Starts with a colour that need not occur: value() gives 0 for a missing key, so the
            // first counted colour replaces it.
            QRgb background = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                if (it.value() > counts.value(background))
                    background = it.key();
            // Starting values the wrong way round: if no letter pixel is found, left stays greater
            // than right and the check below reports a blank label.
            int left = drawn.width(), right = -1;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    if (drawn.pixel(x, y) != background) {
                        left = qMin(left, x);
                        right = qMax(right, x);
                    }
            QVERIFY2(left <= right, name);
            // A text that filled its label would touch both edges and pass either way. In a label
            // 200 pixels wide, the ink has to span less than 150.
            QVERIFY2(right - left < drawn.width() * 3 / 4, name); // a short text: its side shows
            const QString where = QStringLiteral("%1: ink %2..%3 of %4")
                                      .arg(QLatin1String(name))
                                      .arg(left)
                                      .arg(right)
                                      .arg(drawn.width());
            // Eight pixels of margin are allowed. In a label 200 pixels wide, Arabic ink must
            // reach at least column 192, and otherwise the ink must begin by column 8.
            if (rightToLeft)
                QVERIFY2(right >= drawn.width() - 8, qPrintable(where));
            else
                QVERIFY2(left <= 8, qPrintable(where));
        }
        monthly->findChildren<QToolButton *>(QStringLiteral("chartButton")).first()->click();
        auto *chart = qobject_cast<DailyComparisionChart *>(window.navigator->current());
        QTRY_VERIFY_WITH_TIMEOUT(chart && chart->shownModel(), 5000);
        // The entry animation is left on here, so the picture has to wait until the chart has come
        // to rest.
        QVERIFY(testsupport::chartsAtRest(chart));
        shoot(QStringLiteral("daily_chart"));

        // A usage alert deletes the controller before it opens the page.
        core::Registry::delete_<MonthlyPowerUsageController>();
        auto *alertPage =
            window.open(new MonthlyPowerUsagePage({{QStringLiteral("notificationAlertId"), 5}}));
        QTRY_VERIFY_WITH_TIMEOUT(alertPage->view()->screen()->report(), 5000);
        shoot(QStringLiteral("monthly_alert"));
    }
};

QTEST_MAIN(TestPowerUsageScreens)
#include "test_power_usage_screens.moc"
