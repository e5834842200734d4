// The water-leakage report's screen in the running application: the report
// area while the filters fill, the filter panel with its seven dropdowns, a
// building change that reloads the chart, and the share; pictures in light,
// dark and Arabic.

#include "../report_names_walk.h"
#include "../report_screen_env.h"

#include "app/controller/advanced_reporting/advanced_reporting_controller.h"
#include "app/ui/pages/advanced_reporting/advanced_report_page.h"
#include "app/ui/view/advanced_reporting/advanced_reporting_filters.h"
#include "app/ui/view/advanced_reporting/advanced_reporting_view.h"
#include "app/ui/view/drawer/side_drawer.h"
#include "app/ui/widget/bottom_sheet.h"
#include "app/ui/widget/drawer_row.h"
#include "app/ui/widget/report_status_area.h"
#include "charts/cartesian/cartesian_chart.h"
#include "support/focus_mark.h"
#include "support/test_case.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QToolButton>

using namespace reporttest;
using Kind = AdvancedReportingController::Status::Kind;
using Level = water_leakage::Level;

namespace {

// Looked up on every call instead of being kept, because the registered controller can change:
// after a logout the registry no longer gives the earlier one.
AdvancedReportingController &controller()
{
    return core::Registry::find<AdvancedReportingController>();
}

// The tests address the dropdowns by position: 0 value type, 1 company, 2 building, 3 tower, 4
// floor, 5 room and 6 device. pageAndFilters() checks this order by the captions, and a level that
// is switched off keeps its place.
QList<LeakageLevelDropdown *> dropdowns(BottomSheet *sheet)
{
    return sheet->content()->findChildren<LeakageLevelDropdown *>();
}

// Keys as a keyboard sends them: to the active window, which hands them to the focus.
void press(QWidget *window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    window->activateWindow();
    // QVERIFY here returns only from this helper. The test is marked as failed, but the caller
    // goes on with its next statement.
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The key goes to the QWindow and not to a widget, so Qt picks the receiver by focus. The
    // handle exists only once the widget has a native window, so the caller has to pass the shown
    // top-level window.
    QTest::keyClick(window->windowHandle(), Qt::Key(key), modifiers);
    // Lets the effects of the key, such as a focus change, take place before the caller reads
    // focusWidget().
    QCoreApplication::processEvents();
}

} // namespace

// Each test starts its own ReportScreenEnv on the stack, with the application and its server, and
// opens the report page in it. Most then wait for the controller's "success", because the filters
// and the chart are only filled when the whole cascade of options requests and the report have
// been answered.
class TestWaterLeakageScreens : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void pageAndFilters()
    {
        ReportScreenEnv env;
        auto *page = env.open<AdvancedReportPage>(MenuPage::Kind::advancedReport);
        QVERIFY(page);
        // Read straight after opening, while the filters are still being asked for; the wait for
        // the report comes after it.
        QCOMPARE(page->view()->area()->shown(), ReportStatusArea::Shown::loading);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        QCOMPARE(page->titleLabel()->text(), QStringLiteral("Water Leakage Reporting"));
        QCOMPARE(page->view()->area()->shown(), ReportStatusArea::Shown::content);
        env.shoot(QStringLiteral("water_leakage_dark"));

        QTest::mouseClick(page->filterButton(), Qt::LeftButton);
        BottomSheet *sheet = page->view()->filterSheet();
        QVERIFY(sheet);
        // At the environment's default size the filters open as a panel at the side. mobileSheet()
        // covers the narrow window, where the same button opens a modal sheet.
        QCOMPARE(sheet->mode(), BottomSheet::Mode::SidePanel);
        const auto levels = dropdowns(sheet);
        QCOMPARE(levels.size(), 7);
        QStringList captions;
        for (auto *level : levels)
            captions << (level->caption() ? level->caption()->text() : QString());
        QCOMPARE(captions,
                 QStringList({"Bvo Value Type", "Company", "Building", "Tower", "Floor", "Room", "Device"}));
        QCOMPARE(levels[2]->box()->currentText(), QStringLiteral("Harbour View Complex"));
        env.light();
        QCoreApplication::processEvents();
        env.shoot(QStringLiteral("water_leakage_filters_light"));

        // Another building: the lower levels refill and the chart reloads, the sheet stays.
        const int reports = env.requestsTo("/water-leakage-average-comparision-report").size();
        QComboBox *buildings = levels[2]->box();
        buildings->setCurrentIndex(1);
        // QComboBox emits activated() only when the user picks an entry, not on setCurrentIndex().
        // The signal is therefore sent by hand, after the index, to imitate a real choice.
        emit buildings->activated(1);
        QVERIFY(!levels[3]->box()->isEnabled()); // emptied, waiting for its answer
        // One more report for the whole change, not one for each level that refills.
        QTRY_COMPARE(env.requestsTo("/water-leakage-average-comparision-report").size(), reports + 1);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        QVERIFY(page->view()->filterSheet());
        QCOMPARE(levels[3]->box()->currentText(), QStringLiteral("Tower A"));

        // A device choice loads its report at once.
        QComboBox *devices = levels[6]->box();
        // The device is the lowest level, so nothing below it has to refill and the choice leads
        // straight to one more report, two since the count was taken. The chart's title then names
        // the chosen device.
        devices->setCurrentIndex(2);
        emit devices->activated(2);
        QTRY_COMPARE(env.requestsTo("/water-leakage-average-comparision-report").size(), reports + 2);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        QVERIFY(controller().report()->chartData.front()->title.contains(QStringLiteral("boiler tray")));
    }

    void shareWritesTheChart()
    {
        ReportScreenEnv env;
        auto *page = env.open<AdvancedReportPage>(MenuPage::Kind::advancedReport);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        // The chart has to be visible before it is shared, since the picture is compared with the
        // width it has on the screen.
        QTRY_VERIFY(page->view()->area()->content()->isVisible());
        QTest::mouseClick(page->shareButton(), Qt::LeftButton);
        // Checked without waiting: the offer is made while the click is being handled.
        QCOMPARE(env.fakes.share->offers.size(), 1);
        const QImage picture(env.fakes.share->offers.front().paths.front());
        // The chart is drawn at three times its size on the screen: a content 400 wide gives a
        // picture 1200 pixels wide.
        QCOMPARE(picture.width(), page->view()->area()->content()->width() * 3);
    }

    void companyHiddenWhenOff()
    {
        // The lambda below keeps a plain pointer to the server. That holds because the server is a
        // part of env, and the handler is installed on that same server.
        ReportScreenEnv env;
        // Every options answer says the company level is off.
        ops::OpsServer *server = &env.ops.server;
        env.ops.server.setHandler(
            "POST", QStringLiteral("/water-leakage-options"),
            [server](const ops::RecordedRequest &request) -> std::optional<ops::Reply> {
                // The fixtures are stored per filter type, so the type is read from the request
                // and the matching fixture is loaded, with only the company flag changed.
                const QByteArray type =
                    QJsonDocument::fromJson(request.body)["filter_type"].toString().toUtf8();
                QByteArray body =
                    server->fixture(QStringLiteral("/water-leakage-options/filter_type=") + type, "POST");
                // This is a replacement of bytes, not of JSON: it takes effect only if the fixture
                // is written with exactly one space after the colon. With other spacing the flag
                // would stay on.
                return ops::Reply::json(
                    body.replace("\"company_dropdown\": true", "\"company_dropdown\": false"));
            });
        auto *page = env.open<AdvancedReportPage>(MenuPage::Kind::advancedReport);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        QVERIFY(controller().list(Level::company)().empty());
        QTest::mouseClick(page->filterButton(), Qt::LeftButton);
        const auto levels = dropdowns(page->view()->filterSheet());
        // The dropdown of the hidden level still exists but has neither a caption nor a box. So
        // the list keeps its seven places, and index 2 is still the building.
        QVERIFY(!levels[1]->caption());
        QVERIFY(!levels[1]->box());
        QCOMPARE(levels[2]->box()->currentText(), QStringLiteral("Harbour View Complex"));
    }

    void errorAndEmpty_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        // The controller gives no message for an empty report, so "No Records" is the screen's own
        // text. In the other two rows the text shown describes the failure.
        QTest::newRow("no chart data")
            << 200 << QByteArray(R"({"status":true,"chart_data":""})") << "No Records";
        QTest::newRow("an answer that says nothing")
            << 200 << QByteArray("{}") << "The server's answer could not be read.";
        QTest::newRow("failed") << 500 << QByteArray("{}") << "Internal server error";
    }
    void errorAndEmpty()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        ReportScreenEnv env;
        // Set before the page opens, because opening it starts the cascade that ends in this
        // request.
        env.ops.server.setReply("POST", QStringLiteral("/water-leakage-average-comparision-report"),
                                ops::Reply::json(answer, status));
        auto *page = env.open<AdvancedReportPage>(MenuPage::Kind::advancedReport);
        QTRY_COMPARE(page->view()->area()->message(), message);
        // Nothing to share: no file is written.
        QTest::mouseClick(page->shareButton(), Qt::LeftButton);
        QVERIFY(env.fakes.share->offers.isEmpty());
    }

    void logoutDeletesTheController()
    {
        ReportScreenEnv env;
        env.open<AdvancedReportPage>(MenuPage::Kind::advancedReport);
        // Holding a shared pointer keeps the old controller alive through the logout that runs on
        // it. It also keeps its address from being used again, which the comparison at the end
        // depends on.
        const auto before = core::Registry::findShared<AdvancedReportingController>();
        // Runs the event loop until the logout coroutine has finished, so both checks below see
        // its result.
        QCoro::waitFor(before->makeLogout(false));
        QVERIFY(!env.prefs->get(pref_keys::login));
        // The registry may now hold nothing or a new controller; either differs from the old one.
        QVERIFY(core::Registry::findShared<AdvancedReportingController>() != before);
    }

    void mobileSheet()
    {
        ReportScreenEnv env(QSize(420, 860), true);
        auto *page = env.open<AdvancedReportPage>(MenuPage::Kind::advancedReport);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        // Focus is only reported for the active window: without this, focusWidget() could be null
        // when it is checked after the sheet has closed.
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        QTest::mouseClick(page->filterButton(), Qt::LeftButton);
        BottomSheet *sheet = page->view()->filterSheet();
        QCOMPARE(sheet->mode(), BottomSheet::Mode::ModalSheet);
        // The sheet takes three quarters of the window's height, in whole pixels: for a window 860
        // high, 860 * 3 / 4 = 645.
        QCOMPARE(sheet->panel()->height(), page->window()->height() * 3 / 4);
        env.shoot(QStringLiteral("water_leakage_mobile_sheet"));
        // Closed by its button: the focus back on the filter button, with its mark.
        QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        // The sheet need not be gone as soon as the click returns, so the test waits until the
        // view no longer has one before it looks at the focus.
        QTRY_VERIFY(!page->view()->filterSheet());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(page->filterButton()));
        QVERIFY(testsupport::showsTheFocus(page->filterButton()));
        // What the mobile start left to the worker (the launch screen's sync) is back.
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
    }

    // The report's day and night readings: the legend is the application's
    // own words, so it speaks the chosen language, before and after a switch
    // while the page is open, as the alert chart of the same readings does.
    void legendSpeaksTheChosenLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("dark");
        QTest::newRow("de") << 2 << QStringList{"Tag", "Nacht"} << false;
        QTest::newRow("de dark") << 2 << QStringList{"Tag", "Nacht"} << true;
        QTest::newRow("ar") << 6 << QStringList{QStringLiteral("يوم"), QStringLiteral("الليل")} << false;
    }
    void legendSpeaksTheChosenLanguage()
    {
        QFETCH(int, language);
        QFETCH(QStringList, names);
        QFETCH(bool, dark);
        ReportScreenEnv env;
        dark ? env.dark() : env.light();
        auto *page = env.open<AdvancedReportPage>(MenuPage::Kind::advancedReport);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        // Reads the series names from the chart itself. While the area shows something other than
        // a chart the cast gives null and the list is empty, so a QTRY_ comparison simply tries
        // again.
        const auto legend = [page] {
            QStringList shown;
            if (auto *chart = qobject_cast<charts::CartesianChart *>(page->view()->area()->content()))
                for (const auto &series : chart->description().series)
                    shown << series->name;
            return shown;
        };
        // The English legend is awaited first, so the names seen afterwards are known to come from
        // the switch and not from the way the page was opened.
        QTRY_COMPARE(legend(), (QStringList{"Day", "Night"}));
        core::Locator::get<MyLocale>().switchLocal(LanguageModel::findLanguageModel(language).name);
        QTRY_COMPARE(legend(), names);
        // Spaces in the row's tag become underscores, so "de dark" is saved as
        // water_leakage_legend_de_dark and each row keeps its own picture.
        env.shoot(QStringLiteral("water_leakage_legend_%1")
                      .arg(QString::fromLatin1(QTest::currentDataTag())
                               .replace(QLatin1Char(' '), QLatin1Char('_'))));
        // A page opened in that language reads the same.
        page = env.open<AdvancedReportPage>(MenuPage::Kind::advancedReport);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        QTRY_COMPARE(legend(), names);
        // The layout direction is set on the application and not on env, so it outlives this test.
        // Language and direction are both put back for the rows and tests that follow.
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().first().name);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // The filter panel open beside the chart while the language switches:
    // its captions follow.
    void theOpenFiltersFollowALiveSwitch()
    {
        // The panel stays open during the switch. The lambda below holds on to the same sheet, so
        // what is checked is that its existing captions change, not that a newly opened panel has
        // the right ones.
        ReportScreenEnv env;
        auto *page = env.open<AdvancedReportPage>(MenuPage::Kind::advancedReport);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        QTest::mouseClick(page->filterButton(), Qt::LeftButton);
        BottomSheet *sheet = page->view()->filterSheet();
        QVERIFY(sheet);
        const auto captions = [sheet] {
            QStringList shown;
            // A level without a caption adds an empty text, so the list keeps one place for each
            // level.
            for (auto *level : dropdowns(sheet))
                shown << (level->caption() ? level->caption()->text() : QString());
            return shown;
        };
        QCOMPARE(captions().first(), QStringLiteral("Bvo Value Type"));
        env.german();
        // The expected words come from the German translations themselves, so rewording a
        // translation does not break this test.
        const auto german = lookupAppLocalizations(QLocale(QLocale::German));
        QTRY_COMPARE(captions(),
                     QStringList({german->bvoValueType(), german->company(), german->building(),
                                  german->tower(), german->floor(), german->room(), german->device()}));
        env.shoot(QStringLiteral("water_leakage_filters_switched_german"));
    }

    // The panel opened by keyboard starts on its first stop; Tab and
    // Shift+Tab go round its own stops (the close button and each level's
    // box), never to the menu button behind, and Escape closes it, the
    // filter button holding the focus again.
    void theFilterPanelHoldsTheFocus_data() { tabAndShiftTabRows(); }
    void theFilterPanelHoldsTheFocus()
    {
        QFETCH(bool, backwards);
        ReportScreenEnv env;
        auto *page = env.open<AdvancedReportPage>(MenuPage::Kind::advancedReport);
        QVERIFY(page);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        QWidget *window = env.app->window();
        page->filterButton()->setFocus(Qt::TabFocusReason);
        press(window, Qt::Key_Return);
        BottomSheet *sheet = page->view()->filterSheet();
        QVERIFY(sheet);
        // The close button is the panel's first stop, and the focus has to be there already before
        // the first Tab.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(sheet->closeButton()));

        QList<QWidget *> visited;
        // There are at most eight stops, the close button and seven boxes. Twenty presses
        // therefore make two full rounds of 8 with some to spare, which the comparison of the
        // first two rounds below needs.
        for (int i = 0; i < 20; ++i) {
            press(window, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget *focus = QApplication::focusWidget();
            // Checked after every press, so a failure names the press that let the focus out of
            // the panel and the widget that took it.
            QVERIFY2(focus && sheet->isAncestorOf(focus),
                     qPrintable(QStringLiteral("press %1 took the focus to %2")
                                    .arg(i + 1)
                                    .arg(focus ? focus->objectName() : QStringLiteral("nothing"))));
            visited << focus;
        }
        QVERIFY(visited.contains(sheet->closeButton()));
        for (LeakageLevelDropdown *level : dropdowns(sheet))
            if (level->box()->isEnabled())
                QVERIFY2(visited.contains(level->box()), qPrintable(level->objectName()));
        // Round and round: the stops come again in the same order.
        const qsizetype round = visited.indexOf(visited.first(), 1);
        QVERIFY(round > 0);
        QCOMPARE(visited.mid(round, round), visited.mid(0, round));
        // Starts again from the close button and goes one step, so both pictures show the focus on
        // a known neighbour and not wherever the walk happened to end.
        sheet->closeButton()->setFocus(Qt::TabFocusReason);
        press(window, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        env.light();
        QCoreApplication::processEvents();
        env.shoot(QStringLiteral("water_leakage_filters_focus_light"));
        env.dark();
        QCoreApplication::processEvents();
        env.shoot(QStringLiteral("water_leakage_filters_focus_dark"));

        press(window, Qt::Key_Escape);
        QTRY_VERIFY(!page->view()->filterSheet());
        // The way through the panel and out of it must not have opened the page's drawer.
        QVERIFY(!page->drawer());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(page->filterButton()));
    }

    // However the panel was opened (a click on the filter button, or Return
    // on it) and closed (its close button clicked, or Escape), the focus is
    // back on the filter button, with its mark, in light, dark and Arabic.
    void closingTheFilterPanelGivesTheFocusBack_data()
    {
        QTest::addColumn<bool>("openByClick");
        QTest::addColumn<bool>("closeByClick");
        QTest::addColumn<QString>("look");
        QTest::newRow("click, click, light") << true << true << QStringLiteral("light");
        QTest::newRow("click, Escape, dark") << true << false << QStringLiteral("dark");
        QTest::newRow("Return, click, dark") << false << true << QStringLiteral("dark");
        QTest::newRow("Return, Escape, light") << false << false << QStringLiteral("light");
        QTest::newRow("click, click, Arabic") << true << true << QStringLiteral("arabic");
        QTest::newRow("click, Escape, Arabic") << true << false << QStringLiteral("arabic");
    }
    void closingTheFilterPanelGivesTheFocusBack()
    {
        QFETCH(bool, openByClick);
        QFETCH(bool, closeByClick);
        QFETCH(QString, look);
        ReportScreenEnv env;
        // Arabic is not a theme of its own: that look takes the light theme and then changes the
        // language. Both are set before the page opens.
        look == QLatin1String("dark") ? env.dark() : env.light();
        if (look == QLatin1String("arabic"))
            env.arabic();
        auto *page = env.open<AdvancedReportPage>(MenuPage::Kind::advancedReport);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        QWidget *window = env.app->window();
        // Needed for the rows that only click as well, since press(), which activates the window
        // itself, is not called there and the focus is checked in every row.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        if (openByClick) {
            QTest::mouseClick(page->filterButton(), Qt::LeftButton);
        } else {
            page->filterButton()->setFocus(Qt::TabFocusReason);
            press(window, Qt::Key_Return);
        }
        BottomSheet *sheet = page->view()->filterSheet();
        QVERIFY(sheet);
        // Opened by mouse or by keyboard, the panel takes the focus to its close button. This is
        // what makes the later return to the filter button a real change of focus.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(sheet->closeButton()));
        if (closeByClick)
            QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        else
            press(window, Qt::Key_Escape);
        QTRY_VERIFY(!page->view()->filterSheet());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(page->filterButton()));
        QVERIFY(testsupport::showsTheFocus(page->filterButton()));
        // The commas are removed and the spaces become underscores: "click, Escape, dark" ends up
        // as click_Escape_dark in the file name.
        env.shoot(QStringLiteral("water_leakage_filters_closed_") +
                  QString::fromLatin1(QTest::currentDataTag())
                      .remove(QLatin1Char(','))
                      .replace(QLatin1Char(' '), QLatin1Char('_')));
        // Done in every row, not only the Arabic ones: the layout direction belongs to the
        // application and would otherwise carry over to the next row.
        env.english();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // The panel belongs to its page: drawer, then Settings, closes it, and
    // back on the report it is not there.
    void theFilterPanelClosesWhenItsPageIsLeft()
    {
        ReportScreenEnv env;
        auto *page = env.open<AdvancedReportPage>(MenuPage::Kind::advancedReport);
        QVERIFY(page);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        QTest::mouseClick(page->filterButton(), Qt::LeftButton);
        QVERIFY(page->view()->filterSheet());
        // Clicked while the panel is still open: the side panel leaves the page's own buttons
        // within reach, and the drawer opens beside it.
        QTest::mouseClick(page->leadingButton(), Qt::LeftButton);
        auto *drawer = qobject_cast<SideDrawer *>(page->drawer());
        QVERIFY(drawer);
        // Checked before the click, so a renamed or missing entry fails here with a clear message
        // instead of handing a null widget to mouseClick().
        QVERIFY(drawer->row(QStringLiteral("settingsEntry")));
        QTest::mouseClick(drawer->row(QStringLiteral("settingsEntry")), Qt::LeftButton);
        QTRY_COMPARE(env.current()->objectName(), QStringLiteral("settingPage"));
        QCoreApplication::processEvents();
        QVERIFY(!page->view()->filterSheet());
        // Goes through the whole window, because the view having let go of its sheet does not
        // prove that none is left on the screen. A hidden one that still exists is accepted.
        for (BottomSheet *sheet : env.app->window()->findChildren<BottomSheet *>())
            QVERIFY(!sheet->isVisible());
        env.navigator().goBack();
        // Going back has to bring up the same page object, not a new one, so the check that
        // follows speaks of the page whose panel was open.
        QTRY_COMPARE(env.current(), static_cast<QWidget *>(page));
        QVERIFY(!page->view()->filterSheet());
    }

    // What a screen reader reads on the report and in its filter panel, by
    // Tab and by the mouse, in English and in Arabic: the close button and
    // each level's drop-down by its caption, the value left as its value.
    void theNamesWalk_data() { englishAndArabicRows(); }
    void theNamesWalk()
    {
        QFETCH(bool, arabic);
        ReportScreenEnv env;
        if (arabic)
            env.arabic();
        auto *page = env.open<AdvancedReportPage>(MenuPage::Kind::advancedReport);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        QWidget *window = env.app->window();
        // The page is walked on its own first and again with the panel open, so the names on the
        // report and those in the panel are both covered.
        REPORT_VERIFY_NO_FAULTS(namesWalk(window));

        QTest::mouseClick(page->filterButton(), Qt::LeftButton);
        BottomSheet *sheet = page->view()->filterSheet();
        QVERIFY(sheet);
        REPORT_VERIFY_NO_FAULTS(namesWalk(window));
        // The walk itself uses keys and the mouse. If it had closed the panel on the way, it would
        // not have covered the panel's names, so the panel must still be there.
        QVERIFY(page->view()->filterSheet());
        env.english();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void arabic()
    {
        ReportScreenEnv env;
        // The language is set before the page opens, so the page is built from right to left from
        // the start; the live switch is tested elsewhere.
        env.arabic();
        auto *page = env.open<AdvancedReportPage>(MenuPage::Kind::advancedReport);
        QTRY_COMPARE(int(controller().status().kind), int(Kind::success));
        QCOMPARE(page->layoutDirection(), Qt::RightToLeft);
        // Opened by keyboard, so the picture also shows the mirrored panel with the focus on its
        // close button.
        page->filterButton()->setFocus(Qt::TabFocusReason);
        press(env.app->window(), Qt::Key_Return);
        QVERIFY(page->view()->filterSheet());
        QCOMPARE(QApplication::focusWidget(),
                 static_cast<QWidget *>(page->view()->filterSheet()->closeButton()));
        env.shoot(QStringLiteral("water_leakage_arabic"));
    }
};

// As the class with Q_OBJECT is defined in this source file, its moc output has to be included
// here, after the class.
QTEST_MAIN(TestWaterLeakageScreens)
#include "test_water_leakage_screens.moc"
