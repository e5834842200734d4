// The operator report's screens in the running application: the page with
// its dropdowns and report band, the month drill-down, and the date
// drill-down in card and grid modes with its search; pictures in light,
// dark and Arabic.

#include "../report_chart_taps.h"
#include "../report_names_walk.h"
#include "../report_screen_env.h"
#include "support/waits.h"

#include "app/controller/operator/operator_report_controller.h"
#include "app/ui/pages/operator/operator_report_page.h"
#include "app/ui/view/operator/operator_drilldown_date_report_view.h"
#include "app/ui/view/operator/operator_drilldown_month_report_view.h"
#include "app/ui/view/operator/operator_report_view.h"
#include "app/ui/widget/card_grid.h"
#include "app/ui/widget/data_grid.h"
#include "app/ui/widget/label_value_card.h"
#include "app/ui/widget/report_status_area.h"
#include "app/ui/widget/search_field.h"
#include "support/test_case.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QToolButton>

using namespace reporttest;
using Kind = OperatorReportController::Status::Kind;

namespace {

// The lookup runs on each call, and the tests read status, report model and search text from the
// object it returns, next to what the widgets show.
OperatorReportController &controller()
{
    return core::Registry::find<OperatorReportController>();
}

// The report by date chosen and its second day opened from the chart by a
// double tap; null (the test failed) if the drill-down never loaded.
OperatorDrillDownDateReportView *openDateDrillDown(OperatorReportPage *page)
{
    // QComboBox sends activated() only for a user's choice, not for setCurrentIndex(), so the
    // signal is emitted by hand to stand for the pick.
    page->view()->reports()->setCurrentIndex(1);
    emit page->view()->reports()->activated(1);
    OperatorDrillDownDateReportView *date = nullptr;
    // The band may still show the previous report's chart, so visibility alone could pass too
    // early; the report id says that the new report has arrived. The tap needs both.
    const bool opened = testsupport::waitOrFail(
        [page] {
            return controller().reportModel()->reportId == 4 && page->view()->reportBand()->content()->isVisible();
        },
        10000);
    if (!opened)
        return nullptr;
    // Series 0, point 2 is the column for which drillDownsFromTheChart expects the date 2026-12-03
    // in the request.
    doubleTap(page->view()->reportBand()->content(), 0, 2);
    // The search is repeated on each poll because the drill-down need not exist yet when the tap
    // returns. The result is not kept, as the return below makes the same check again.
    testsupport::waitOrFail(
        [&] {
            date = page->window()->findChild<OperatorDrillDownDateReportView *>();
            return date && date->isLoaded();
        },
        10000);
    // A view that was found but had not finished loading is also turned into null, so a caller
    // needs only one check.
    return date && date->isLoaded() ? date : nullptr;
}

} // namespace

// Each test builds its own ReportScreenEnv, opens the operator page and waits for a result before
// it touches the widgets. Request counts and replies set on the server are therefore read within
// one test. The _data slots supply rows to the test of the same name.
class TestOperatorScreens : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void reportScreen()
    {
        ReportScreenEnv env;
        auto *page = env.open<OperatorReportPage>(MenuPage::Kind::operatorReport);
        QVERIFY(page);
        // Compared at once, without a retry: the loading state lasts only until the answer comes,
        // and running the event loop here could let it pass unseen.
        QCOMPARE(page->view()->reportBand()->shown(), ReportStatusArea::Shown::loading);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        QCOMPARE(page->titleLabel()->text(), QStringLiteral("Operator Reporting"));
        QCOMPARE(page->view()->contracts()->currentText(), QStringLiteral("Cleaning - Harbour View Complex"));
        QCOMPARE(page->view()->reports()->currentText(), QStringLiteral("Completed cleaning rounds"));
        QCOMPARE(page->view()->reportBand()->shown(), ReportStatusArea::Shown::content);
        QVERIFY(page->view()->filterBand()->isVisible());
        env.shoot(QStringLiteral("operator_report_dark"));
        env.light();
        // Lets the events queued by the change of look run before the picture is taken.
        QCoreApplication::processEvents();
        env.shoot(QStringLiteral("operator_report_light"));

        // A contract without reports: "No Records" and an empty report dropdown.
        const int last = page->view()->contracts()->findText(QStringLiteral("Landscaping - Northgate Hub"));
        // As in openDateDrillDown, selecting the index does not count as a user's choice, so
        // activated() follows by hand. findText() returns -1 for a missing name, so the served
        // contracts must include this one.
        page->view()->contracts()->setCurrentIndex(last);
        emit page->view()->contracts()->activated(last);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::empty));
        QCOMPARE(page->view()->reportBand()->message(), QStringLiteral("No Records"));
        QCOMPARE(page->view()->reports()->count(), 0);

        // Refresh asks the server even for a stored report.
        page->view()->contracts()->setCurrentIndex(0);
        emit page->view()->contracts()->activated(0);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        // Counted only after the report is back, so that requests made by switching contracts are
        // not mistaken for the refresh.
        const int before = env.requestsTo("/operator-report").size();
        QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
        // The request may leave after the click returns, hence the retry. The count must match
        // exactly: with 2 requests before, 3 passes, while a lasting 4 from a doubled request
        // fails.
        QTRY_COMPARE(env.requestsTo("/operator-report").size(), before + 1);
    }

    // Double taps on the chart: a month opens the month drill-down, a date the date drill-down.
    void drillDownsFromTheChart()
    {
        ReportScreenEnv env;
        auto *page = env.open<OperatorReportPage>(MenuPage::Kind::operatorReport);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        // A successful status does not yet mean that the chart is on the screen, and a tap needs a
        // visible chart with its columns laid out.
        QTRY_VERIFY(page->view()->reportBand()->content()->isVisible());
        // Point 4 of the first series is the month that the request below must carry as 2026-05.
        doubleTap(page->view()->reportBand()->content(), 0, 4);
        OperatorDrillDownMonthReportView *month = nullptr;
        // QTRY_VERIFY evaluates its expression again on each try, so the assignment repeats the
        // search until the dialog exists. The inner parentheses mark the assignment as intended.
        QTRY_VERIFY((month = page->window()->findChild<OperatorDrillDownMonthReportView *>()));
        QTRY_VERIFY(month->isLoaded());
        // The month drill-down asks the same path as the report itself; the year_month parameter
        // of the last request is what shows that the month was asked for.
        QCOMPARE(env.requestsTo("/operator-report").last().query.queryItemValue(QStringLiteral("year_month")),
                 QStringLiteral("2026-05"));
        // A picture taken during the entrance animation would differ from run to run.
        QVERIFY(testsupport::chartsAtRest(month));
        testsupport::shoot(month->window(), QStringLiteral("operator_month_dialog"));
        // The next part works on the page's own dropdown and chart again, so the month dialog is
        // closed first.
        env.navigator().closeDialogs();

        // A report by date.
        OperatorDrillDownDateReportView *date = openDateDrillDown(page);
        QVERIFY(date);
        // Unlike a month, a date is asked from its own path, /report-drill-down.
        QCOMPARE(env.requestsTo("/report-drill-down").last().query.queryItemValue(QStringLiteral("date")),
                 QStringLiteral("2026-12-03"));
        QVERIFY(testsupport::chartsAtRest(date));
        testsupport::shoot(date->window(), QStringLiteral("operator_date_dialog"));
    }

    void shareWritesTheChart()
    {
        ReportScreenEnv env;
        auto *page = env.open<OperatorReportPage>(MenuPage::Kind::operatorReport);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        QTRY_VERIFY(page->view()->reportBand()->content()->isVisible());
        QTest::mouseClick(page->shareButton(), Qt::LeftButton);
        // A second click straight after the first must make an offer of its own, so two are
        // expected. The path below comes from the later one, which must also leave a readable
        // picture.
        QTest::mouseClick(page->shareButton(), Qt::LeftButton);
        QCOMPARE(env.fakes.share->offers.size(), 2);
        const QString path = env.fakes.share->offers.last().paths.front();
        QVERIFY(path.endsWith(QStringLiteral("/brevalo_chart.png")));
        const QImage picture(path);
        // The picture is three times as wide as the chart on screen: a chart 600 wide gives 1800
        // pixels. A file that cannot be read gives a null image of width 0, so this line fails for
        // that too.
        QCOMPARE(picture.width(), page->view()->reportBand()->content()->width() * 3);
    }

    void failedContractsShowTheMessage()
    {
        ReportScreenEnv env;
        // Set before the page opens, because opening it asks for the contracts. The body is empty
        // JSON, so the expected "Forbidden" cannot come from the server's text.
        env.ops.server.setReply("GET", QStringLiteral("/operator-contract-list"),
                                ops::Reply::json("{}", 403));
        auto *page = env.open<OperatorReportPage>(MenuPage::Kind::operatorReport);
        QTRY_COMPARE(page->view()->reportBand()->message(), QStringLiteral("Forbidden"));
    }

    void monthDrillDown()
    {
        ReportScreenEnv env;
        env.open<OperatorReportPage>(MenuPage::Kind::operatorReport);
        // The views below are built directly instead of through the chart. Waiting for the page's
        // own report first keeps its request from being taken for the drill-down's.
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        {
            // The block destroys this view before the second one is built, so an answer found
            // later must have been kept outside the view.
            OperatorDrillDownMonthReportView month(QStringLiteral("2026-05"));
            month.resize(800, 500);
            month.show();
            QTRY_VERIFY(month.isLoaded());
            QCOMPARE(month.body()->shown(), ReportStatusArea::Shown::content);
            QCOMPARE(
                env.requestsTo("/operator-report").last().query.queryItemValue(QStringLiteral("year_month")),
                QStringLiteral("2026-05"));
        }
        // Taken after the first view has loaded its month, so an unchanged count means the second
        // view sent nothing.
        const int asked = env.requestsTo("/operator-report").size();
        OperatorDrillDownMonthReportView again(QStringLiteral("2026-05"));
        QTRY_VERIFY(again.isLoaded());
        QCOMPARE(env.requestsTo("/operator-report").size(), asked); // from the store
        // Refresh must pass over the stored answer that has just served this view, which adds
        // exactly one request.
        QTest::mouseClick(again.refreshButton(), Qt::LeftButton);
        QTRY_COMPARE(env.requestsTo("/operator-report").size(), asked + 1);
        QTRY_VERIFY(again.isLoaded());

        // The new reply is seen only by a month not asked before, hence 2026-07 below; 2026-05
        // could be answered from the store. An empty chart_data counts as loaded, not as a
        // failure, and shows the message.
        env.ops.server.setReply("GET", QStringLiteral("/operator-report"),
                                ops::Reply::json(R"({"y_label":"n","basic_widget_id":-2,"chart_data":[]})"));
        OperatorDrillDownMonthReportView empty(QStringLiteral("2026-07"));
        QTRY_VERIFY(empty.isLoaded());
        QCOMPARE(empty.body()->message(), QStringLiteral("No Records"));
    }

    void dateDrillDownModesAndSearch()
    {
        ReportScreenEnv env;
        env.open<OperatorReportPage>(MenuPage::Kind::operatorReport);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        // Held by pointer so that the test can destroy the view midway and look at what its
        // closing leaves behind.
        auto view = std::make_unique<OperatorDrillDownDateReportView>(QStringLiteral("2026-12-03"),
                                                                      QStringLiteral("Rounds"));
        view->resize(1000, 640);
        view->show();
        QTRY_VERIFY(view->isLoaded());
        QVERIFY(view->cards());
        // The switch names the mode now shown, not the one a click leads to.
        QCOMPARE(view->viewSwitch()->text(), QStringLiteral("Card View"));
        QCOMPARE(view->cards()->cards().size(), 24);
        auto *card = qobject_cast<LabelValueCard *>(view->cards()->cards().front());
        QCOMPARE(card->titleLabel()->text(), QStringLiteral("Task Id: T-4100"));
        QVERIFY(card->shownLabels().contains(QStringLiteral("Location Name")));
        testsupport::shoot(view.get(), QStringLiteral("operator_date_cards"));

        // Values are searched, keys are not.
        view->cards()->searchField()->setText(QStringLiteral("WASHROOMS"));
        QTRY_COMPARE(view->cards()->shownCards().size(), 3);
        // The search text is held by the controller as well as the field, which is how it can
        // outlast the change from cards to grid.
        QCOMPARE(controller().searchText(), QStringLiteral("WASHROOMS"));
        // This is the form a key has in the data, as task_id is for "Task Id". It matches no
        // value, so no card is left.
        view->cards()->searchField()->setText(QStringLiteral("location_name"));
        QTRY_COMPARE(view->cards()->shownCards().size(), 0);

        QTest::mouseClick(view->viewSwitch(), Qt::LeftButton);
        QVERIFY(view->grid());
        QCOMPARE(view->viewSwitch()->text(), QStringLiteral("Grid View"));
        // The model keeps the raw keys as columns and turns them into words only for display:
        // task_id is shown as "Task Id".
        QCOMPARE(view->grid()->model()->columns().front(), QStringLiteral("task_id"));
        QCOMPARE(view->grid()->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Task Id"));
        QCOMPARE(view->grid()->model()->rowCount(), 0); // the search still applies: headers only
        // Typing in the grid's own field replaces the search carried over from the cards, so rows
        // come back.
        view->grid()->searchField()->setText(QStringLiteral("lobby"));
        QTRY_COMPARE(view->grid()->model()->rowCount(), 3);
        testsupport::shoot(view.get(), QStringLiteral("operator_date_grid"));

        // Closing clears the search and keeps the mode.
        view.reset();
        // Checked at once after the view is destroyed: the search must be cleared by the
        // destruction itself, not by a later event.
        QCOMPARE(controller().searchText(), QString());
        OperatorDrillDownDateReportView next(QStringLiteral("2026-12-03"), QStringLiteral("Rounds"));
        QTRY_VERIFY(next.isLoaded());
        // A new view starts in the grid, so the mode is remembered outside the view. All 24 rows
        // below show that the old search is gone.
        QVERIFY(next.grid());
        QCOMPARE(next.grid()->model()->rowCount(), 24);
    }

    // What a screen reader reads on the report, its month drill-down and its
    // date drill-down in cards and in the grid, by Tab and by the mouse, in
    // English and in Arabic.
    void theNamesWalk_data() { englishAndArabicRows(); }
    void theNamesWalk()
    {
        QFETCH(bool, arabic);
        ReportScreenEnv env;
        // The language is set before the page opens, so the page is built in it.
        if (arabic)
            env.arabic();
        auto *page = env.open<OperatorReportPage>(MenuPage::Kind::operatorReport);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        QTRY_VERIFY(page->view()->reportBand()->content()->isVisible());
        // The walk moves the focus and opens and shuts the dropdown lists, so it runs only once
        // the screen has finished loading.
        REPORT_VERIFY_NO_FAULTS(namesWalk(env.app->window()));

        doubleTap(page->view()->reportBand()->content(), 0, 4);
        OperatorDrillDownMonthReportView *month = nullptr;
        QTRY_VERIFY((month = page->window()->findChild<OperatorDrillDownMonthReportView *>()));
        QTRY_VERIFY(month->isLoaded());
        REPORT_VERIFY_NO_FAULTS(namesWalk(month->window()));
        env.navigator().closeDialogs();

        // A report by date, its day opened from the chart.
        OperatorDrillDownDateReportView *date = openDateDrillDown(page);
        QVERIFY(date);
        // A new view opens in the mode last used, which may be the grid. Switching when there are
        // no cards gives the walk a known start.
        if (!date->cards())
            QTest::mouseClick(date->viewSwitch(), Qt::LeftButton);
        QTRY_VERIFY(date->cards() && date->cards()->isVisible());
        REPORT_VERIFY_NO_FAULTS(namesWalk(date->window()));
        QTest::mouseClick(date->viewSwitch(), Qt::LeftButton);
        // The card grid must also be gone from the children: the walk looks through the window's
        // widgets, and leftover cards could add their names to those of the grid.
        QTRY_VERIFY(date->grid() && date->grid()->isVisible() && !date->findChild<CardGrid *>());
        REPORT_VERIFY_NO_FAULTS(namesWalk(date->window()));
        env.navigator().closeDialogs();
        env.english();
        // The layout direction belongs to the whole application, so it is put back for the tests
        // that run after this one.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void dateAnsweredFromStore()
    {
        ReportScreenEnv env;
        env.open<OperatorReportPage>(MenuPage::Kind::operatorReport);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        {
            // The first view is gone before the second is built, so the second can only be served
            // by an answer kept elsewhere.
            OperatorDrillDownDateReportView first(QStringLiteral("2026-12-05"), QStringLiteral("Rounds"));
            QTRY_VERIFY(first.isLoaded());
        }
        OperatorDrillDownDateReportView second(QStringLiteral("2026-12-05"), QStringLiteral("Rounds"));
        QTRY_VERIFY(second.isLoaded());
        // The whole log of this environment is counted: one request for two views of the same day.
        QCOMPARE(env.requestsTo("/report-drill-down").size(), 1);
    }

    // Names that fit the window show whole in both dropdowns.
    void dropdownsShowWholeNames_data()
    {
        QTest::addColumn<QString>("look");
        QTest::newRow("light") << QStringLiteral("light");
        QTest::newRow("dark") << QStringLiteral("dark");
        QTest::newRow("arabic") << QStringLiteral("arabic");
    }
    void dropdownsShowWholeNames()
    {
        QFETCH(QString, look);
        ReportScreenEnv env;
        // The dark row needs no branch, since the environment starts dark, as reportScreen's first
        // picture relies on.
        if (look == QLatin1String("arabic"))
            env.arabic();
        else if (look == QLatin1String("light"))
            env.light();
        auto *page = env.open<OperatorReportPage>(MenuPage::Kind::operatorReport);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        QCoreApplication::processEvents();
        for (QComboBox *box : {static_cast<QComboBox *>(page->view()->contracts()),
                               static_cast<QComboBox *>(page->view()->reports())}) {
            // With an empty dropdown the loop below would check nothing and still pass.
            QVERIFY(box->count() > 0);
            QStyleOptionComboBox option;
            // QComboBox fills its own style option in a protected method, so the option is built
            // here from the widget's general state, such as rectangle, font and direction.
            option.initFrom(box);
            option.editable = false;
            // Only the text field counts, without frame and arrow. In a box 300 wide with a field
            // of 260, a name of 270 fails although it is narrower than the box.
            const int room =
                box->style()
                    ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
                    .width();
            // Each entry is measured, not just the current one, as the user may choose any of
            // them.
            for (int i = 0; i < box->count(); ++i) {
                const QString name = box->itemText(i);
                QVERIFY2(
                    room >= box->fontMetrics().horizontalAdvance(name),
                    qPrintable(
                        QStringLiteral("%1: %2 px in a %3 px box").arg(name).arg(room).arg(box->width())));
            }
        }
        env.shoot(QStringLiteral("operator_dropdowns_") + look);
    }

    // "No Records" is the application's word: it follows a switch of
    // language while the page is open.
    void noRecordsFollowsALanguageSwitch()
    {
        ReportScreenEnv env;
        auto *page = env.open<OperatorReportPage>(MenuPage::Kind::operatorReport);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        const int last = page->view()->contracts()->findText(QStringLiteral("Landscaping - Northgate Hub"));
        page->view()->contracts()->setCurrentIndex(last);
        emit page->view()->contracts()->activated(last);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::empty));
        QCOMPARE(page->view()->reportBand()->message(), QStringLiteral("No Records"));
        // Nothing is chosen or refreshed after the switch, so the message has to be translated
        // again while the page stays in its empty state.
        env.german();
        QTRY_COMPARE(page->view()->reportBand()->message(), QStringLiteral("Keine Einträge"));
        env.shoot(QStringLiteral("operator_report_german"));
        // Checks the way back as well, and leaves the application in English.
        env.english();
        QTRY_COMPARE(page->view()->reportBand()->message(), QStringLiteral("No Records"));
    }

    void arabic()
    {
        ReportScreenEnv env;
        // Set before opening; the page must then be laid out from right to left without being told
        // so itself.
        env.arabic();
        auto *page = env.open<OperatorReportPage>(MenuPage::Kind::operatorReport);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        QCOMPARE(page->layoutDirection(), Qt::RightToLeft);
        env.shoot(QStringLiteral("operator_report_arabic"));
    }
};

QTEST_MAIN(TestOperatorScreens)
#include "test_operator_screens.moc"
