// No page traps the user: every page of the three page tables (the root's,
// the modules page's and the drawer's) leads back when it is opened on top
// of another, by its back arrow, Escape, Alt+Left and the mouse back button;
// opened by the menu it keeps the drawer; and the full-screen pages show
// their close button in every state. The application runs over the local
// operations server with user 1 signed in.

#include "app/alert/alert_card_env.h"
#include "app/navigation/every_table_page.h"

#include "app/controller/load_status.h"
#include "app/controller/location/monthly_power_usage_controller.h"
#include "app/navigation/menu_page.h"
#include "app/ui/pages/location/monthly_power_usage_page.h"
#include "app/ui/pages/notification/notification_page.h"
#include "app/ui/view/alert/load_full_notification_alert_view.h"
#include "app/ui/view/dashboard/load_full_notification_image_view.h"
#include "app/ui/widget/menu_page_scaffold.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QAbstractButton>
#include <QToolButton>
#include <QtTest>

using namespace alerttest;
using everypage::everyTablePage;

namespace {

void pressBack(const QString &gesture, QWidget *page)
{
    if (gesture == QLatin1String("arrow")) {
        QAbstractButton *arrow = nullptr;
        for (QAbstractButton *button : page->findChildren<QAbstractButton *>(QStringLiteral("backButton")))
            if (button->isVisibleTo(page))
                arrow = button;
        QVERIFY2(arrow, "no back arrow on the page");
        QTest::mouseClick(arrow, Qt::LeftButton);
    } else if (gesture == QLatin1String("escape")) {
        QTest::keyClick(page, Qt::Key_Escape);
    } else if (gesture == QLatin1String("alt+left")) {
        QTest::keyClick(page, Qt::Key_Left, Qt::AltModifier);
    } else {
        QTest::mouseClick(page, Qt::BackButton, {}, QPoint(page->width() / 2, page->height() / 2));
    }
}

} // namespace

Q_DECLARE_METATYPE(MenuPage)

class TestWaysBack : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void everyTablePageLeadsBack_data()
    {
        QTest::addColumn<MenuPage>("page");
        for (const MenuPage &page : everyTablePage())
            QTest::newRow(qPrintable(describe(page))) << page;
    }

    void everyTablePageLeadsBack()
    {
        QFETCH(MenuPage, page);
        AlertEnv env;
        // Opened by the menu it is the only page: the ways back leave nothing
        // and break nothing.
        openMenuPage(MenuPage::of(MenuPage::Kind::welcome));
        QWidget *below = env.current();
        QTest::keyClick(below, Qt::Key_Escape);
        QCOMPARE(env.current(), below);
        QCOMPARE(env.navigator().depth(), 1);

        for (const char *gesture : {"arrow", "escape", "alt+left", "mouse back"}) {
            pushMenuPage(page);
            QWidget *top = env.current();
            QVERIFY(top != below);
            QCoreApplication::processEvents();
            pressBack(QString::fromLatin1(gesture), top);
            QTRY_VERIFY2(env.current() == below, gesture);
            QCOMPARE(env.navigator().depth(), 1);
            // Left while its list may still be sorted on the worker: the
            // centre's controller outlives the page and takes the list in.
            if (page.kind == MenuPage::Kind::notifications)
                QVERIFY(waitForCentreList());
        }
    }

    // A usage alert's "View Report" opens the monthly page in alert mode
    // (no drawer): a back arrow returns to the notification centre.
    void theAlertsMonthlyReportLeadsBackToTheNotifications()
    {
        AlertEnv env;
        auto *centre = new NotificationPage;
        env.navigator().push(centre);
        core::Registry::delete_<MonthlyPowerUsageController>();
        auto *report = new MonthlyPowerUsagePage(QVariantMap{{QStringLiteral("notificationAlertId"), 41}});
        env.navigator().push(report);
        QTRY_VERIFY(report->leadingButton()->isVisible());
        QCOMPARE(report->leadingButton()->objectName(), QStringLiteral("backButton"));
        testsupport::shoot(env.app->window(), QStringLiteral("ways_back_alert_report"));
        QTest::mouseClick(report, Qt::BackButton, {}, QPoint(50, 100));
        QTRY_COMPARE(env.current(), static_cast<QWidget *>(centre));
    }

    // The full-screen pages close in every state, not only beside a record.
    void fullScreenPagesCloseInEveryState_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("state");
        for (const char *state : {"loading", "error", "empty", "loaded"})
            QTest::addRow("alert chart %s", state) << QStringLiteral("alert") << QString::fromLatin1(state);
        for (const char *state : {"loading", "error"})
            QTest::addRow("snapshot %s", state) << QStringLiteral("snapshot") << QString::fromLatin1(state);
    }

    void fullScreenPagesCloseInEveryState()
    {
        QFETCH(QString, view);
        QFETCH(QString, state);
        AlertEnv env;
        QWidget *below = env.current();
        const QString endpoint = view == QLatin1String("alert")
                                     ? QStringLiteral("/user-alert-notification")
                                     : QStringLiteral("/load-full-notification-image");
        boost::json::object alert = cardAlertJson(78);
        if (state == QLatin1String("loading")) {
            ops::Reply stalled;
            stalled.stall = true;
            env.ops.server.setReply("GET", endpoint, stalled);
        } else if (state == QLatin1String("error")) {
            env.ops.server.setReply("GET", endpoint, ops::Reply::json("{\"message\":\"Not found\"}", 404));
        } else if (state == QLatin1String("empty")) {
            alert["chart_data"] = boost::json::array{chartWidget(kColumnChart, false)};
            env.ops.server.setReply("GET", endpoint,
                                    ops::Reply::json(QByteArray::fromStdString(
                                        boost::json::serialize(boost::json::object{{"data", alert}}))));
        } else {
            env.alerts().putData(alertOf(alert));
        }
        FullScreenPage *page = nullptr;
        std::function<bool()> loading;
        if (view == QLatin1String("alert")) {
            auto *chart =
                new LoadFullNotificationAlertView(QVariantMap{{QStringLiteral("notification_alert_id"), 78}});
            loading = [chart] { return chart->controller().status().is(LoadState::loading); };
            page = chart;
        } else {
            auto *snapshot = new LoadFullNotificationImageView(4711);
            loading = [snapshot] { return snapshot->controller().status().is(LoadState::loading); };
            page = snapshot;
        }
        env.navigator().push(page);
        if (state == QLatin1String("loading")) {
            QTRY_VERIFY(!env.ops.server.requestsTo(endpoint).isEmpty());
            QVERIFY(loading());
        } else {
            QTRY_VERIFY(!loading());
        }
        QCoreApplication::processEvents();
        QVERIFY(page->closeButton()->isVisible());
        QCOMPARE(page->shareButton()->isVisible(), state == QLatin1String("loaded"));
        testsupport::shoot(env.app->window(), QStringLiteral("ways_back_full_screen_%1_%2").arg(view, state));
        QTest::keyClick(page, Qt::Key_Escape);
        QTRY_COMPARE(env.current(), below);
    }
};

QTEST_MAIN(TestWaysBack)
#include "test_ways_back.moc"
