// Tab round the app's pages, as a keyboard user goes: every widget the focus
// stops on is on show and shows that it holds the focus (a picture of it
// with the focus differs from one without by a mark that stands out), and
// from the back arrow one Tab reaches the first field of the form.

#include "app/tickets/ticket_env.h"
#include "support/focus_mark.h"
#include "support/screenshot.h"

#include "app/alert/centre_list.h"
#include "app/controller/access_reporting/access_reporting_controller.h"
#include "app/controller/advanced_reporting/advanced_reporting_controller.h"
#include "app/controller/dashboard/on_demand_user_notification_list_controller.h"
#include "app/controller/location/annual_power_usage_controller.h"
#include "app/controller/location/monthly_power_usage_controller.h"
#include "app/controller/operator/operator_report_controller.h"
#include "app/helpers/picture_decoding.h"
#include "app/navigation/ticket_routes.h"
#include "app/ui/pages/access_reporting/access_reporting_page.h"
#include "app/ui/pages/advanced_reporting/advanced_report_page.h"
#include "app/ui/pages/dashboard/on_demand_user_notification_list_page.h"
#include "app/ui/pages/location/annual_power_usage_page.h"
#include "app/ui/pages/location/monthly_power_usage_page.h"
#include "app/ui/pages/notification/notification_page.h"
#include "app/ui/pages/operator/operator_report_page.h"
#include "app/ui/pages/tickets/ticket_add_page.h"
#include "app/ui/view/access_reporting/month_chart/access_reporting_month_view.h"
#include "app/ui/view/advanced_reporting/advanced_reporting_view.h"
#include "app/ui/view/location/annual_power_usage_view.h"
#include "app/ui/view/location/monthly_power_usage/monthly_power_usage_view.h"
#include "app/ui/view/notification/notification_view.h"
#include "app/ui/view/operator/operator_report_view.h"
#include "app/ui/widget/floating_button.h"
#include "app/ui/widget/menu_page_scaffold.h"
#include "support/test_case.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using tickettest::TicketEnv;

using testsupport::showsTheFocus;

namespace {

// A widget as the test names it: its class and object name.
QString nameOf(const QWidget *widget)
{
    return widget ? QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('#') +
                        widget->objectName()
                  : QStringLiteral("nothing");
}

// Whether a page the menu opened shows what its first load brought (its
// list or report, or their empty or failed state), not its busy state.
bool firstLoadShown(QWidget *page)
{
    if (qobject_cast<NotificationPage *>(page)) // sorted on the app's worker
        return core::Registry::find<NotificationController>().status() !=
               NotificationController::Status::loading;
    if (auto *list = qobject_cast<OnDemandUserNotificationListPage *>(page))
        return !list->controller().status().isLoading();
    if (auto *annual = qobject_cast<AnnualPowerUsagePage *>(page))
        return annual->view()->controller() && !annual->view()->controller()->status().isLoading();
    if (auto *monthly = qobject_cast<MonthlyPowerUsagePage *>(page))
        return monthly->view()->controller() && !monthly->view()->controller()->status().isLoading();
    if (auto *report = qobject_cast<OperatorReportPage *>(page))
        return report->view()->controller() &&
               report->view()->controller()->status().kind != OperatorReportController::Status::Kind::loading;
    if (auto *advanced = qobject_cast<AdvancedReportPage *>(page))
        return advanced->view()->controller() && advanced->view()->controller()->status().kind !=
                                                     AdvancedReportingController::Status::Kind::loading;
    if (auto *access = qobject_cast<AccessReportingPage *>(page)) {
        // Its filters come first; the report waits for a complex to be chosen.
        const AccessReportingController &filters = *access->view()->controller();
        return filters.buildingList().size() > 1 && !filters.yearList().empty() &&
               !filters.monthList().empty();
    }
    return true; // the features page loads nothing
}

// Tabs from the widget round the window until the focus comes back to it
// (at most `most` stops); gives the stops in order, and the faults met.
QStringList walk(QWidget *from, QStringList *faults, int most = 60)
{
    QStringList stops;
    from->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < most; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        if (!focus) {
            *faults << QStringLiteral("the focus went nowhere after ") + stops.value(stops.size() - 1);
            break;
        }
        if (focus == from)
            break;
        stops << nameOf(focus);
        if (!focus->isVisible() || focus->visibleRegion().isEmpty())
            *faults << nameOf(focus) + QStringLiteral(" is not on show");
        else if (!showsTheFocus(focus))
            *faults << nameOf(focus) + QStringLiteral(" shows no mark");
    }
    return stops;
}

} // namespace

class TestTabWalk : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A steady caret: a text field shows the focus by it, in every picture.
        QApplication::setCursorFlashTime(0);
    }

    void everyStopShowsItsMark_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("firstField");
        QTest::newRow("new ticket") << "newTicket"
                                    << "QLineEdit#";
        QTest::newRow("change password") << "passwordChange"
                                         << "QLineEdit#oldPassword";
        QTest::newRow("settings") << "settings"
                                  << "DrawerRow#colorRow";
        QTest::newRow("ticket list") << "ticketList" << QString();
        // The other pages of the menu, as they show after their first load.
        QTest::newRow("notifications") << "notifications" << QString();
        QTest::newRow("features") << "features" << QString();
        QTest::newRow("dashboards") << "dashboards" << QString();
        QTest::newRow("annual power usage") << "annualPowerUsage" << QString();
        QTest::newRow("monthly power usage") << "monthlyPowerUsage" << QString();
        QTest::newRow("operator report") << "operatorReport" << QString();
        QTest::newRow("advanced report") << "advancedReport" << QString();
        QTest::newRow("access reporting") << "accessReporting" << QString();
    }
    void everyStopShowsItsMark()
    {
        QFETCH(QString, page);
        QFETCH(QString, firstField);
        TicketEnv env;
        if (page == QLatin1String("newTicket")) {
            ticket_routes::openTicketAdd();
            auto *form = qobject_cast<TicketAddPage *>(env.current());
            QVERIFY(form);
            QTRY_VERIFY(!form->controller().isBusy() && form->controller().datapoint.selected());
        } else if (page == QLatin1String("passwordChange")) {
            openMenuPage(MenuPage::of(MenuPage::Kind::passwordChange));
        } else if (page == QLatin1String("settings")) {
            openMenuPage(MenuPage::of(MenuPage::Kind::settings));
        } else if (page == QLatin1String("ticketList")) {
            QVERIFY(env.openList());
            QTRY_VERIFY(!env.cards().isEmpty());
        } else {
            static const QHash<QString, MenuPage::Kind> kinds{
                {QStringLiteral("notifications"), MenuPage::Kind::notifications},
                {QStringLiteral("features"), MenuPage::Kind::features},
                {QStringLiteral("annualPowerUsage"), MenuPage::Kind::annualPowerUsage},
                {QStringLiteral("monthlyPowerUsage"), MenuPage::Kind::monthlyPowerUsage},
                {QStringLiteral("operatorReport"), MenuPage::Kind::operatorReport},
                {QStringLiteral("advancedReport"), MenuPage::Kind::advancedReport},
                {QStringLiteral("accessReporting"), MenuPage::Kind::accessReporting},
            };
            openMenuPage(page == QLatin1String("dashboards") ? MenuPage::list(QStringLiteral("Dashboards"), 1)
                                                             : MenuPage::of(kinds.value(page)));
            // Its first load ends: what it built is what the keys meet.
            QTRY_VERIFY_WITH_TIMEOUT(firstLoadShown(env.current()), 20000);
            QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
            // The cards' pictures, decoded on their own worker, are in place.
            QVERIFY(picture_decoding::pool().waitForDone(20000));
            QCoreApplication::sendPostedEvents();
        }
        auto *shown = qobject_cast<MenuPageScaffold *>(env.current());
        auto *centre = qobject_cast<NotificationPage *>(env.current());
        QVERIFY(shown || centre);
        QWidget *back = shown ? shown->leadingButton() : centre->view()->backButton();
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));

        QStringList faults;
        const QStringList stops = walk(back, &faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        // The features page is a text to read: its back arrow is its one stop.
        if (page != QLatin1String("features"))
            QVERIFY2(stops.size() > 1, qPrintable(stops.join(QStringLiteral(", "))));
        if (!firstField.isEmpty())
            QVERIFY2(stops.first() == firstField, qPrintable(stops.join(QStringLiteral(", "))));
        if (auto *list = qobject_cast<TicketListPage *>(shown)) {
            // The + (new ticket) at the end of a long list of stops, reached
            // by the keys as well.
            QWidget *add = list->view()->addButton();
            add->setFocus(Qt::TabFocusReason);
            QVERIFY(showsTheFocus(add));
            testsupport::shoot(env.app->window(), QStringLiteral("tab_walk_new_ticket_button"));
        }
        // The page as a keyboard user sees it, its first stop marked.
        back->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        env.shootThemes(QStringLiteral("tab_walk_") + page);
        env.switchToArabic();
        testsupport::shoot(env.app->window(), QStringLiteral("tab_walk_%1_arabic").arg(page));
    }
};

QTEST_MAIN(TestTabWalk)
#include "test_tab_walk.moc"
