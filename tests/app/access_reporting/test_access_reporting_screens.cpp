// The card-reader report's screens in the running application: the page and
// its filters on the desktop and on mobile, the month table, the day view
// and its table, with pictures in light, dark and Arabic.

#include "../l10n/readable_texts.h"
#include "../report_chart_taps.h"
#include "../report_names_walk.h"
#include "../report_screen_env.h"

#include "app/controller/access_reporting/access_reporting_controller.h"
#include "app/controller/advanced_reporting/advanced_reporting_controller.h"
#include "app/controller/home_modules/modules_page_table.h"
#include "app/controller/operator/operator_report_controller.h"
#include "app/l10n/app_localizations_keys.h"
#include "app/ui/pages/access_reporting/access_reporting_page.h"
#include "app/ui/view/access_reporting/day_chart/access_reporting_day_drilldown_view.h"
#include "app/ui/view/access_reporting/month_chart/access_reporting_filters.h"
#include "app/ui/view/access_reporting/month_chart/access_reporting_month_view.h"
#include "app/ui/view/access_reporting/month_chart/dropdown/month_list.h"
#include "app/ui/view/access_reporting/month_chart/dropdown/year_list.h"
#include "app/ui/view/access_reporting/table_report_popup.h"
#include "app/ui/widget/bottom_sheet.h"
#include "app/ui/widget/chart_parts.h"
#include "app/ui/widget/chip_multi_select.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/report_status_area.h"
#include "charts/cartesian/cartesian_chart.h"
#include "support/focus_mark.h"
#include "support/test_case.h"
#include "support/window_place.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTextLayout>
#include <QToolButton>

using namespace reporttest;

namespace {

using testsupport::placeInWindow;

AccessReportingController &controller()
{
    return core::Registry::find<AccessReportingController>();
}

bool started()
{
    return controller().buildingList().size() == 5 && !controller().yearList().empty() &&
           !controller().monthList().empty();
}

// Chooses the entry of a level box as a user does.
void choose(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Pixels between a cell's text and the cell's edge on the interface's start
// side (the right in Arabic).
int gapAtStart(QLabel *cell, bool rightToLeft)
{
    QImage ink(cell->size(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    cell->render(&ink, QPoint(), QRegion(), QWidget::DrawChildren);
    int first = ink.width();
    int last = -1;
    for (int x = 0; x < ink.width(); ++x)
        for (int y = 0; y < ink.height(); ++y)
            if (qAlpha(ink.pixel(x, y)) > 0) {
                first = qMin(first, x);
                last = qMax(last, x);
            }
    return rightToLeft ? ink.width() - 1 - last : first;
}

// The inked columns of a picture from left to right, each as the span of
// rows it has ink in.
QList<QRect> inkedColumns(const QImage &ink)
{
    QList<QRect> columns;
    for (int x = 0; x < ink.width(); ++x) {
        int top = ink.height();
        int bottom = -1;
        for (int y = 0; y < ink.height(); ++y)
            if (qAlpha(ink.pixel(x, y)) > 96) {
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        if (bottom >= 0)
            columns << QRect(x, top, 1, bottom - top + 1);
    }
    return columns;
}

// A label as drawn.
QImage drawn(QLabel *label)
{
    QImage ink(label->size(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    label->render(&ink, QPoint(), QRegion(), QWidget::DrawChildren);
    return ink;
}

// A text as drawn in a line that reads right to left, as a paragraph of
// Arabic lays it out.
QImage drawnRightToLeft(const QString &text, QFont font)
{
    // Large, so that the shapes stand clear of each other whatever the hinting.
    font.setPixelSize(36);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(400);
    layout.endLayout();
    QImage ink(400, int(line.height()) + 2, QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    QPainter painter(&ink);
    painter.setPen(Qt::black);
    layout.draw(&painter, QPointF(0, 0));
    return ink;
}

// Whether a negative number is drawn with its minus first: the leftmost
// inked column is a short dash's (a digit's is tall). Empty when it is, else
// what was seen.
QString minusNotFirst(const QImage &ink)
{
    const QList<QRect> columns = inkedColumns(ink);
    if (columns.size() < 6)
        return QStringLiteral("%1 inked columns").arg(columns.size());
    QRect all;
    for (const QRect &column : columns)
        all |= column;
    const QRect &first = columns.first();
    if (first.height() * 2 < all.height())
        return {};
    return QStringLiteral("ink %1 high at the left of %2").arg(first.height()).arg(all.height());
}

// The report page started and the day view of the 14th of Palm Gardens
// loaded, as the month chart opens it; null when it does not load.
std::unique_ptr<AccessReportingDrillDownReportView> openDay(ReportScreenEnv &env)
{
    env.open<AccessReportingPage>(MenuPage::Kind::accessReporting);
    if (!QTest::qWaitFor(started))
        return nullptr;
    controller().selectedBuilding.set(controller().buildingList()[2]);
    auto view = std::make_unique<AccessReportingDrillDownReportView>(14, QStringLiteral("Palm Gardens"));
    view->resize(900, 600);
    view->show();
    if (!QTest::qWaitFor([&view] { return view->isLoaded(); }))
        return nullptr;
    return view;
}

// The texts of the English table on show in a widget tree that reads in
// another language: each one a text that did not follow the switch.
QStringList englishLeft(QWidget *root, const AppLocalizations &now)
{
    const auto english = lookupAppLocalizations(QLocale(QLocale::English));
    QSet<QString> englishOnly;
    for (const auto &key : l10n::allKeys()) {
        const QString text = (english.get()->*key.text)().trimmed();
        if (text.size() > 2 && text != (now.*key.text)().trimmed())
            englishOnly.insert(text);
    }
    QStringList left;
    for (const QString &piece : readable::piecesOn(root))
        if (englishOnly.contains(piece))
            left << piece;
    left.sort();
    return left;
}

PopupDialogWidget *openPopup(QWidget *scope)
{
    auto popups = scope->window()->findChildren<PopupDialogWidget *>();
    return popups.isEmpty() ? nullptr : popups.last();
}

} // namespace

class TestAccessReportingScreens : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void desktopFlow()
    {
        ReportScreenEnv env;
        auto *page = env.open<AccessReportingPage>(MenuPage::Kind::accessReporting);
        QVERIFY(page);
        QTRY_VERIFY(started());
        QCOMPARE(page->titleLabel()->text(), QStringLiteral("Card Reader Report"));
        QVERIFY(!page->filterButton()); // the panel stands beside the chart
        AccessReportingFilters *filters = page->view()->filters();
        QVERIFY(filters && filters->isVisible());
        QCOMPARE(page->yearDropDown()->currentText(), QStringLiteral("2026"));
        QCOMPARE(page->monthDropDown()->currentText(), QStringLiteral("January"));

        // Before a complex: only the complex box, with its placeholder.
        QVERIFY(filters->levelBox(0)->isVisible());
        QCOMPARE(filters->levelBox(0)->currentText(), QStringLiteral("Select Complex"));
        QVERIFY(!filters->levelBox(1)->isVisible());
        QVERIFY(!filters->devices()->isVisible());
        env.shoot(QStringLiteral("access_reporting_start"));

        // Submit stays where it was while the complex's lists load and once they are in.
        const QRect submit = placeInWindow(filters->submitButton());
        const QString devicesOfComplex = QStringLiteral("/card-swipe-complex-device-list");
        env.ops.server.holdAnswers(devicesOfComplex);
        choose(filters->levelBox(0), QStringLiteral("Harbour View Complex"));
        QTRY_COMPARE(env.ops.server.heldAnswers(devicesOfComplex), 1);
        QTRY_VERIFY(filters->levelBox(1)->isVisible());
        QCOMPARE(placeInWindow(filters->submitButton()), submit);
        env.ops.server.releaseAnswers(devicesOfComplex);
        QVERIFY(filters->levelBox(1)->isEnabled());
        QCOMPARE(filters->levelBox(1)->currentText(), QStringLiteral("Select Property"));
        QVERIFY(!filters->levelBox(2)->isVisible());
        QTRY_VERIFY(filters->devices()->isVisible());
        QCOMPARE(filters->devices()->listHeight(), 200);
        QCOMPARE(placeInWindow(filters->submitButton()), submit);

        // Two devices chosen, then Submit.
        const auto &devices = controller().deviceList();
        filters->devices()->setSelected({devices[0]->dpId, devices[2]->dpId});
        emit filters->devices()->selectionChanged(filters->devices()->selected());
        QCOMPARE(controller().selectedDevices().size(), size_t(2));
        QVERIFY(env.requestsTo("/card-reader-report").isEmpty());
        QTest::mouseClick(filters->submitButton(), Qt::LeftButton);
        QTRY_COMPARE(env.requestsTo("/card-reader-report").size(), 1);
        const auto query = env.requestsTo("/card-reader-report").last().query;
        QCOMPARE(query.queryItemValue(QStringLiteral("building")), QStringLiteral("101"));
        QCOMPARE(query.queryItemValue(QStringLiteral("datapoints"), QUrl::FullyDecoded),
                 devices[0]->dpId + ',' + devices[2]->dpId);
        QTRY_VERIFY(controller().monthReport());
        QVERIFY(page->view()->chart());
        env.shoot(QStringLiteral("access_reporting_month_dark"));
        env.light();
        QCoreApplication::processEvents();
        env.shoot(QStringLiteral("access_reporting_month_light"));

        // Month Summary: one row per day, 40 - 35 = 5 form.
        QTest::mouseClick(page->summaryButton(), Qt::LeftButton);
        PopupDialogWidget *popup = openPopup(page);
        QVERIFY(popup);
        QCOMPARE(popup->header()->texts(), QStringList({"Day", "Total In", "Total Out", "Difference"}));
        QCOMPARE(popup->data()->rows().size(), 31);
        const QStringList first = popup->data()->rows().front()->texts();
        QCOMPARE(first[0], QStringLiteral("1"));
        QCOMPARE(first[3], QString::number(first[1].toInt() - first[2].toInt()));
        env.shoot(QStringLiteral("access_reporting_month_summary"));
        QTest::mouseClick(popup->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!popup->isVisible());

        // A month change fetches at once.
        const int monthIndex = page->monthDropDown()->findText(QStringLiteral("May"));
        page->monthDropDown()->setCurrentIndex(monthIndex);
        emit page->monthDropDown()->activated(monthIndex);
        QTRY_COMPARE(env.requestsTo("/card-reader-report").size(), 2);
        QCOMPARE(env.requestsTo("/card-reader-report").last().query.queryItemValue(QStringLiteral("month")),
                 QStringLiteral("5"));
    }

    // What a screen reader reads on the report with a month's swipes, in its
    // Month Summary, in a day's dialog and its Day Summary, by Tab and by the
    // mouse, in English and in Arabic: the year, the month and each level
    // by its name, their values left as values.
    void theNamesWalk_data() { englishAndArabicRows(); }
    void theNamesWalk()
    {
        QFETCH(bool, arabic);
        ReportScreenEnv env;
        if (arabic)
            env.arabic();
        auto *page = env.open<AccessReportingPage>(MenuPage::Kind::accessReporting);
        QTRY_VERIFY(started());
        AccessReportingFilters *filters = page->view()->filters();
        choose(filters->levelBox(0), QStringLiteral("Harbour View Complex"));
        QTRY_VERIFY(filters->levelBox(1)->isVisible() && filters->devices()->isVisible());
        const auto &devices = controller().deviceList();
        filters->devices()->setSelected({devices[0]->dpId, devices[2]->dpId});
        emit filters->devices()->selectionChanged(filters->devices()->selected());
        QTest::mouseClick(filters->submitButton(), Qt::LeftButton);
        QTRY_VERIFY(controller().monthReport());
        REPORT_VERIFY_NO_FAULTS(namesWalk(env.app->window()));

        QTest::mouseClick(page->summaryButton(), Qt::LeftButton);
        PopupDialogWidget *month = openPopup(page);
        QVERIFY(month);
        QTRY_VERIFY(month->isVisible());
        REPORT_VERIFY_NO_FAULTS(namesWalk(month));
        month->close();

        auto *day = new AccessReportingDrillDownReportView(14, QStringLiteral("Harbour View Complex"));
        charts::openInDrillDownDialog(day);
        QTRY_VERIFY(day->isLoaded());
        QTRY_VERIFY(day->window()->isVisible());
        REPORT_VERIFY_NO_FAULTS(namesWalk(day->window()));
        QTest::mouseClick(day->summaryButton(), Qt::LeftButton);
        PopupDialogWidget *summary = openPopup(day);
        QVERIFY(summary);
        QTRY_COMPARE(summary->data()->rows().size(), 24);
        REPORT_VERIFY_NO_FAULTS(namesWalk(summary));
        env.english();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // A double tap on a day column opens that day's hours in the drill-down dialog.
    void dayDrillDownFromTheChart()
    {
        ReportScreenEnv env;
        auto *page = env.open<AccessReportingPage>(MenuPage::Kind::accessReporting);
        QTRY_VERIFY(started());
        choose(page->view()->filters()->levelBox(0), QStringLiteral("Cedar Business Park"));
        QTest::mouseClick(page->view()->filters()->submitButton(), Qt::LeftButton);
        QTRY_VERIFY(controller().monthReport());
        QTRY_VERIFY(page->view()->chart() && page->view()->chart()->isVisible());
        doubleTap(page->view()->chart(), 0, 13);
        AccessReportingDrillDownReportView *day = nullptr;
        QTRY_VERIFY((day = page->window()->findChild<AccessReportingDrillDownReportView *>()));
        QCOMPARE(day->day(), 14);
        QTRY_VERIFY(day->isLoaded());
        QCOMPARE(env.requestsTo("/card-reader-day-drilldown-report")
                     .last()
                     .query.queryItemValue(QStringLiteral("day")),
                 QStringLiteral("14"));
        QCOMPARE(day->body()->shown(), ReportStatusArea::Shown::content);
        QVERIFY(testsupport::chartsAtRest(day));
        testsupport::shoot(day->window(), QStringLiteral("access_reporting_day_dialog"));
    }

    // The menu deletes each report's controller before it opens the page, so every opening starts afresh.
    void menuStartsFreshControllers()
    {
        ReportScreenEnv env;
        env.open<AccessReportingPage>(MenuPage::Kind::accessReporting);
        const auto access = core::Registry::findShared<AccessReportingController>();
        const auto operators = core::Registry::findShared<OperatorReportController>();
        const auto leakage = core::Registry::findShared<AdvancedReportingController>();
        modules_page_table::deleteController(ModuleChoice::FreshController::accessReporting);
        modules_page_table::deleteController(ModuleChoice::FreshController::operatorReport);
        modules_page_table::deleteController(ModuleChoice::FreshController::advancedReporting);
        QVERIFY(core::Registry::findShared<AccessReportingController>() != access);
        QVERIFY(core::Registry::findShared<OperatorReportController>() != operators);
        QVERIFY(core::Registry::findShared<AdvancedReportingController>() != leakage);
    }

    void monthSummaryBeforeAnyAnswer()
    {
        ReportScreenEnv env;
        auto *page = env.open<AccessReportingPage>(MenuPage::Kind::accessReporting);
        QTRY_VERIFY(started());
        QTest::mouseClick(page->summaryButton(), Qt::LeftButton);
        PopupDialogWidget *popup = openPopup(page);
        QVERIFY(popup);
        QCOMPARE(popup->header()->texts().front(), QStringLiteral("Day"));
        QVERIFY(popup->data()->rows().isEmpty());
    }

    void complexWithoutProperties()
    {
        ReportScreenEnv env;
        auto *page = env.open<AccessReportingPage>(MenuPage::Kind::accessReporting);
        QTRY_VERIFY(started());
        AccessReportingFilters *filters = page->view()->filters();
        choose(filters->levelBox(0), QStringLiteral("Northgate Logistics Hub"));
        QTRY_VERIFY(filters->levelBox(1)->isVisible());
        QCOMPARE(filters->levelBox(1)->currentText(), QStringLiteral("Select Property"));
        QVERIFY(!filters->levelBox(1)->isEnabled());
        for (int level : {2, 3, 4})
            QVERIFY(!filters->levelBox(level)->isVisible());
    }

    void labelsFromWiderThan1600_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("labels");
        QTest::newRow("1600") << 1600 << false;
        QTest::newRow("1601") << 1601 << true;
    }
    void labelsFromWiderThan1600()
    {
        QFETCH(int, width);
        QFETCH(bool, labels);
        ReportScreenEnv env(QSize(width, 900));
        auto *page = env.open<AccessReportingPage>(MenuPage::Kind::accessReporting);
        QTRY_VERIFY(started());
        QCoreApplication::processEvents();
        QCOMPARE(page->view()->filters()->isWide(), labels);
        QCOMPARE(page->view()->filters()->rowLabels().front()->isVisible(), labels);
    }

    void mobileSheet()
    {
        ReportScreenEnv env(QSize(420, 860), true);
        auto *page = env.open<AccessReportingPage>(MenuPage::Kind::accessReporting);
        QTRY_VERIFY(started());
        QVERIFY(!page->view()->filters());
        QVERIFY(page->filterButton());
        QTest::mouseClick(page->filterButton(), Qt::LeftButton);
        QPointer<BottomSheet> sheet = page->view()->filterSheet();
        QVERIFY(sheet);
        auto *filters = qobject_cast<AccessReportingFilters *>(sheet->content());
        QVERIFY(filters);
        choose(filters->levelBox(0), QStringLiteral("Cedar Business Park"));
        QTRY_VERIFY(filters->devices()->isVisible());
        env.shoot(QStringLiteral("access_reporting_mobile_sheet"));
        // Read by a screen reader as on the desktop, by Tab and as they stand
        // (a click on the dimmed page would close the sheet).
        REPORT_VERIFY_NO_FAULTS(tabWalk(env.app->window()) + testsupport::spokenFaults(env.app->window()) +
                                testsupport::duplicateNames(env.app->window()));
        QTest::mouseClick(filters->submitButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet); // closed after the request
        // The focus back on the button that opened the sheet, with its mark.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(page->filterButton()));
        QVERIFY(testsupport::showsTheFocus(page->filterButton()));
        QCOMPARE(env.requestsTo("/card-reader-report").size(), 1);
        QTRY_VERIFY(controller().monthReport());
        env.shoot(QStringLiteral("access_reporting_mobile"));
    }

    void dayView()
    {
        ReportScreenEnv env;
        const auto day = openDay(env);
        QVERIFY(day);
        AccessReportingDrillDownReportView &view = *day;
        QCOMPARE(view.body()->shown(), ReportStatusArea::Shown::content);
        QCOMPARE(env.requestsTo("/card-reader-day-drilldown-report")
                     .last()
                     .query.queryItemValue(QStringLiteral("day")),
                 QStringLiteral("14"));
        QTest::mouseClick(view.summaryButton(), Qt::LeftButton);
        PopupDialogWidget *popup = openPopup(&view);
        QVERIFY(popup);
        QCOMPARE(popup->header()->texts().front(), QStringLiteral("Hour"));
        QCOMPARE(popup->data()->rows().size(), 24);
        QCOMPARE(popup->data()->rows().front()->texts().front(), QStringLiteral("00:00"));
        popup->close();

        env.ops.server.setReply("GET", QStringLiteral("/card-reader-day-drilldown-report"),
                                ops::Reply::json(R"({"status":false})"));
        AccessReportingDrillDownReportView empty(15, QStringLiteral("Palm Gardens"));
        QTRY_VERIFY(empty.isLoaded());
        QCOMPARE(empty.body()->message(), QStringLiteral("No Records"));
        QVERIFY(empty.summaryButton()->isVisibleTo(&empty));
    }

    // The Day Summary of a day opened from the month chart (in its drill-down dialog) is
    // sized from the application window, as the Month Summary is, not from that dialog.
    // Each heading stands over its column: the same left and right edges as
    // the cells under it, in either direction and at any width.
    void daySummaryInTheDrillDownDialogIsSizedFromTheWindow_data()
    {
        QTest::addColumn<QString>("look");
        QTest::addColumn<QSize>("window");
        QTest::newRow("light") << QStringLiteral("light") << QSize(1280, 800);
        QTest::newRow("dark") << QStringLiteral("dark") << QSize(1280, 800);
        QTest::newRow("arabic") << QStringLiteral("arabic") << QSize(1280, 800);
        QTest::newRow("arabic, 1024") << QStringLiteral("arabic") << QSize(1024, 720);
        QTest::newRow("light, 1024") << QStringLiteral("light") << QSize(1024, 720);
    }
    void daySummaryInTheDrillDownDialogIsSizedFromTheWindow()
    {
        QFETCH(QString, look);
        QFETCH(QSize, window);
        ReportScreenEnv env(window);
        if (look == QLatin1String("arabic"))
            env.arabic();
        else if (look == QLatin1String("light"))
            env.light();
        auto *page = env.open<AccessReportingPage>(MenuPage::Kind::accessReporting);
        QTRY_VERIFY(started());
        controller().selectedBuilding.set(controller().buildingList()[2]);
        QTest::mouseClick(page->summaryButton(), Qt::LeftButton);
        PopupDialogWidget *month = openPopup(page);
        QVERIFY(month);
        const QSize monthTable = month->data()->findChild<QScrollArea *>()->size();
        month->close();
        QTRY_VERIFY(!openPopup(page) || !openPopup(page)->isVisible());

        auto *day = new AccessReportingDrillDownReportView(14, QStringLiteral("Palm Gardens"));
        charts::openInDrillDownDialog(day);
        QTRY_VERIFY(day->isLoaded());
        QVERIFY(day->window() != env.app->window()); // in its own dialog
        QTest::mouseClick(day->summaryButton(), Qt::LeftButton);
        PopupDialogWidget *popup = openPopup(day);
        QVERIFY(popup);
        QTRY_COMPARE(popup->data()->rows().size(), 24);
        QCOMPARE(popup->data()->findChild<QScrollArea *>()->size(), monthTable);
        const QSize shown = env.app->window()->size();
        QCOMPARE(monthTable, QSize(qMax(200, shown.width() / 2 - 40), qMax(120, shown.height() / 2)));
        // Each column's figures stand on the same side as its heading.
        const bool rightToLeft = look == QLatin1String("arabic");
        const QList<QLabel *> headings = popup->header()->findChildren<QLabel *>();
        const QList<QLabel *> figures = popup->data()->rows().front()->findChildren<QLabel *>();
        QCOMPARE(headings.size(), 4);
        QCOMPARE(figures.size(), 4);
        for (int column = 0; column < 4; ++column) {
            QVERIFY2(gapAtStart(headings[column], rightToLeft) < 6, qPrintable(headings[column]->text()));
            QVERIFY2(gapAtStart(figures[column], rightToLeft) < 6, qPrintable(figures[column]->text()));
            const QRect heading(headings[column]->mapTo(popup, QPoint(0, 0)), headings[column]->size());
            for (TableRowCard *row : popup->data()->rows()) {
                QLabel *cell = row->findChildren<QLabel *>().at(column);
                const QRect figure(cell->mapTo(popup, QPoint(0, 0)), cell->size());
                QVERIFY2(qAbs(figure.left() - heading.left()) <= 1 &&
                             qAbs(figure.right() - heading.right()) <= 1,
                         qPrintable(QStringLiteral("%1 at %2..%3 under %4 at %5..%6")
                                        .arg(cell->text())
                                        .arg(figure.left())
                                        .arg(figure.right())
                                        .arg(headings[column]->text())
                                        .arg(heading.left())
                                        .arg(heading.right())));
            }
        }
        testsupport::shoot(popup, QStringLiteral("access_day_summary_") +
                                      QString::fromLatin1(QTest::currentDataTag())
                                          .remove(QLatin1Char(','))
                                          .replace(QLatin1Char(' '), QLatin1Char('_')));
    }

    // The Day Summary in Arabic: a negative difference reads "-1", its minus
    // before the number (at its left), not "1-", as in the Month Summary.
    void aNegativeDifferenceKeepsItsSignInArabic()
    {
        ReportScreenEnv env;
        env.arabic();
        const auto day = openDay(env);
        QVERIFY(day);
        QTest::mouseClick(day->summaryButton(), Qt::LeftButton);
        PopupDialogWidget *popup = openPopup(day.get());
        QVERIFY(popup);
        QTRY_COMPARE(popup->data()->rows().size(), 24);
        QCOMPARE(popup->layoutDirection(), Qt::RightToLeft);
        int negatives = 0;
        for (TableRowCard *row : popup->data()->rows()) {
            const QString difference = row->texts().last();
            if (!difference.startsWith(QLatin1Char('-')))
                continue;
            ++negatives;
            QLabel *cell = row->findChildren<QLabel *>().last();
            const QString onScreen = minusNotFirst(drawn(cell));
            QVERIFY2(onScreen.isEmpty(), qPrintable(difference + QStringLiteral(": ") + onScreen));
            // And so in any line that reads right to left (a label draws a
            // text without Arabic letters left to right; a text control or a
            // chart's text would not).
            const QString inALine = minusNotFirst(drawnRightToLeft(cell->text(), cell->font()));
            QVERIFY2(inALine.isEmpty(),
                     qPrintable(difference + QStringLiteral(" right to left: ") + inALine));
        }
        QVERIFY(negatives > 0);
        testsupport::shoot(popup, QStringLiteral("access_day_summary_negative_arabic"));
    }

    // A live switch to Arabic with the filters in use (a complex chosen, the
    // device list shown with its hint): every text of the panel follows,
    // the device list's "Select Devices" too.
    void theFiltersFollowALiveSwitch()
    {
        ReportScreenEnv env;
        auto *page = env.open<AccessReportingPage>(MenuPage::Kind::accessReporting);
        QTRY_VERIFY(started());
        AccessReportingFilters *filters = page->view()->filters();
        choose(filters->levelBox(0), QStringLiteral("Harbour View Complex"));
        QTRY_VERIFY(filters->devices()->isVisible());
        QCOMPARE(filters->devices()->hint(), QStringLiteral("Select Devices"));
        QVERIFY(readable::piecesOn(filters).contains(QStringLiteral("Select Devices")));
        env.arabic();
        QTRY_COMPARE(filters->layoutDirection(), Qt::RightToLeft);
        const AppLocalizations &arabic = localizedTexts(filters);
        QCOMPARE(filters->devices()->hint(), arabic.selectDevices());
        QStringList left;
        QTRY_VERIFY2((left = englishLeft(filters, arabic)).isEmpty(),
                     qPrintable(left.join(QStringLiteral(" | "))));
        env.shoot(QStringLiteral("access_reporting_filters_switched_arabic"));
    }

    // The month chart's legend stands at the end of the reading direction,
    // beside the plot: at the right in English, at the left in Arabic, also
    // after a live switch from one to the other with the chart on screen.
    void theLegendFollowsALiveSwitch_data()
    {
        QTest::addColumn<bool>("fromArabic");
        QTest::newRow("Arabic to English") << true;
        QTest::newRow("English to Arabic") << false;
    }
    void theLegendFollowsALiveSwitch()
    {
        QFETCH(bool, fromArabic);
        ReportScreenEnv env;
        if (fromArabic)
            env.arabic();
        auto *page = env.open<AccessReportingPage>(MenuPage::Kind::accessReporting);
        QTRY_VERIFY(started());
        choose(page->view()->filters()->levelBox(0), QStringLiteral("Harbour View Complex"));
        QTRY_VERIFY(page->view()->filters()->devices()->isVisible());
        QTest::mouseClick(page->view()->filters()->submitButton(), Qt::LeftButton);
        QTRY_VERIFY(controller().monthReport());
        // The legend's side as drawn, and whether it stands on that side of the plot.
        const auto legendSide = [page]() -> QString {
            auto *chart = qobject_cast<charts::CartesianChart *>(page->view()->chart());
            if (!chart || !chart->isVisible())
                return QStringLiteral("no chart shown");
            const charts::CartesianGeometry &shown = chart->chartGeometry();
            if (!shown.legend.visible)
                return QStringLiteral("no legend");
            if (shown.legend.position == charts::LegendPosition::Right &&
                shown.legend.rect.left() >= shown.plotArea.right())
                return QStringLiteral("right");
            if (shown.legend.position == charts::LegendPosition::Left &&
                shown.legend.rect.right() <= shown.plotArea.left())
                return QStringLiteral("left");
            return QStringLiteral("elsewhere");
        };
        QTRY_COMPARE(legendSide(), fromArabic ? QStringLiteral("left") : QStringLiteral("right"));

        if (fromArabic)
            env.english();
        else
            env.arabic();
        QTRY_COMPARE(page->layoutDirection(), fromArabic ? Qt::LeftToRight : Qt::RightToLeft);
        QTRY_COMPARE(legendSide(), fromArabic ? QStringLiteral("right") : QStringLiteral("left"));
        env.shoot(fromArabic ? QStringLiteral("access_reporting_switched_english")
                             : QStringLiteral("access_reporting_switched_arabic"));
    }

    void arabic()
    {
        ReportScreenEnv env;
        env.arabic();
        auto *page = env.open<AccessReportingPage>(MenuPage::Kind::accessReporting);
        QTRY_VERIFY(started());
        QCOMPARE(page->layoutDirection(), Qt::RightToLeft);
        QVERIFY(page->titleLabel()->text() != QStringLiteral("Card Reader Report"));
        choose(page->view()->filters()->levelBox(0), QStringLiteral("Harbour View Complex"));
        QTRY_VERIFY(page->view()->filters()->devices()->isVisible());
        QTest::mouseClick(page->view()->filters()->submitButton(), Qt::LeftButton);
        QTRY_VERIFY(controller().monthReport());
        env.shoot(QStringLiteral("access_reporting_arabic"));
    }

    // The pop-up's close glyph follows a theme switch while it is open: it
    // is drawn in the text colour of the palette it has now.
    void theCloseGlyphFollowsThePalette()
    {
        IconCloseButton button;
        const auto glyphColour = [&button] {
            const QImage glyph = button.icon().pixmap(QSize(24, 24)).toImage();
            for (int y = 0; y < glyph.height(); ++y)
                for (int x = 0; x < glyph.width(); ++x)
                    if (glyph.pixelColor(x, y).alpha() == 255)
                        return glyph.pixelColor(x, y).rgb();
            return QColor(Qt::transparent).rgb();
        };
        for (const QColor text : {QColor(Qt::white), QColor(20, 30, 40)}) {
            QPalette palette = button.palette();
            palette.setColor(QPalette::WindowText, text);
            button.setPalette(palette);
            QCOMPARE(glyphColour(), text.rgb());
        }
    }
};

QTEST_MAIN(TestAccessReportingScreens)
#include "test_access_reporting_screens.moc"
