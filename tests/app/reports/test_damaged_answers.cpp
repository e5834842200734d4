// Every report family against damaged answers from the local server: an HTML
// page, a 500, "{}", "[]", wrong types and nulls on each endpoint a page
// loads by itself. Each page must end in a visible error with its message or
// in its empty text: never a spinner that runs for ever, never a blank page.

#include "../report_screen_env.h"
#include "app/alert/centre_list.h"

#include "app/controller/access_reporting/access_reporting_controller.h"
#include "app/controller/advanced_reporting/advanced_reporting_controller.h"
#include "app/controller/notification/notificaiton_controller.h"
#include "app/controller/operator/operator_report_controller.h"
#include "app/ui/pages/access_reporting/access_reporting_page.h"
#include "app/ui/pages/advanced_reporting/advanced_report_page.h"
#include "app/ui/pages/notification/notification_page.h"
#include "app/ui/pages/operator/operator_report_page.h"
#include "app/ui/view/access_reporting/month_chart/access_reporting_month_view.h"
#include "app/ui/view/advanced_reporting/advanced_reporting_view.h"
#include "app/ui/view/notification/notification_view.h"
#include "app/ui/view/operator/operator_report_view.h"
#include "app/ui/widget/message_label.h"
#include "app/ui/widget/report_status_area.h"
#include "app/ui/widget/spinning_icon_button.h"
#include "support/test_case.h"

#include <QLabel>

#include <string_view>

using namespace reporttest;

Q_DECLARE_METATYPE(ops::Reply)

namespace {

// What a damaged answer must end in.
enum class Outcome {
    error,   // the failure's message
    settled, // the failure's message or the empty text
};

struct Damage {
    const char *name;
    ops::Reply reply;
    Outcome outcome;
};

ops::Reply html()
{
    ops::Reply reply = ops::Reply::json("<html><body><h1>502 Bad Gateway</h1></body></html>");
    reply.contentType = "text/html";
    return reply;
}

// The damages every endpoint gets, plus its own wrong types and nulls.
QList<Damage> damages(const char *wrongTypes, const char *nulls)
{
    return {
        {"html", html(), Outcome::error},
        {"500", ops::Reply::json(R"({"message":"Internal error"})", 500), Outcome::error},
        {"{}", ops::Reply::json("{}"), Outcome::settled},
        {"[]", ops::Reply::json("[]"), Outcome::settled},
        {"wrong types", ops::Reply::json(wrongTypes), Outcome::settled},
        {"nulls", ops::Reply::json(nulls), Outcome::settled},
    };
}

// Every damage, or (onlyFailures) the ones that cannot be read at all: for
// an endpoint whose empty answer is no failure but leaves the page working.
void addRows(const char *method, const char *endpoint, const char *wrongTypes, const char *nulls,
             bool onlyFailures = false)
{
    for (const Damage &damage : damages(wrongTypes, nulls)) {
        if (onlyFailures && damage.outcome != Outcome::error &&
            std::string_view(damage.name) != "wrong types")
            continue;
        QTest::addRow("%s %s", endpoint, damage.name)
            << QByteArray(method) << QString::fromLatin1(endpoint) << damage.reply << int(damage.outcome);
    }
}

void columns()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<ops::Reply>("reply");
    QTest::addColumn<int>("outcome");
}

// The area settled in a message; an error row must not read as the empty text.
void checkArea(ReportStatusArea *area, int outcome, const QString &emptyText)
{
    QTRY_COMPARE(area->shown(), ReportStatusArea::Shown::message);
    QVERIFY(area->messageLabel()->isVisible());
    QVERIFY(!area->message().isEmpty());
    if (Outcome(outcome) == Outcome::error)
        QVERIFY2(area->message() != emptyText, qPrintable(area->message()));
}

} // namespace

class TestDamagedAnswers : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void waterLeakage_data()
    {
        columns();
        addRows("POST", "/water-leakage-options",
                R"({"company_dropdown":"yes","bvo_value_type_list":[{"id":31,"name":["Flow"]}]})",
                R"({"company_dropdown":null,"bvo_value_type_list":null,"building_list":[null]})");
        addRows("POST", "/water-leakage-average-comparision-report",
                R"({"chart_data":7,"data":"rows","basic_widget_id":"x"})",
                R"({"chart_data":null,"data":null})");
    }
    void waterLeakage()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, endpoint);
        QFETCH(ops::Reply, reply);
        QFETCH(int, outcome);
        ReportScreenEnv env;
        env.ops.server.setReply(method, endpoint, reply);
        auto *page = env.open<AdvancedReportPage>(MenuPage::Kind::advancedReport);
        QVERIFY(page);
        checkArea(page->view()->area(), outcome, QStringLiteral("No Records"));
    }

    void operatorReport_data()
    {
        columns();
        addRows("GET", "/operator-contract-list", R"({"data":"contracts","status":"true"})",
                R"({"data":null,"status":null})");
        addRows("GET", "/operator-report-list", R"({"data":[{"report_id":"x","report_name":5}]})",
                R"({"data":[null]})");
        addRows("GET", "/operator-report", R"({"data":{"chart_data":"none","basic_widget_id":[]}})",
                R"({"data":null})");
    }
    void operatorReport()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, endpoint);
        QFETCH(ops::Reply, reply);
        QFETCH(int, outcome);
        ReportScreenEnv env;
        env.ops.server.setReply(method, endpoint, reply);
        auto *page = env.open<OperatorReportPage>(MenuPage::Kind::operatorReport);
        QVERIFY(page);
        checkArea(page->view()->reportBand(), outcome, QStringLiteral("No Records"));
    }

    void cardReader_data()
    {
        columns();
        addRows("GET", "/list-buildings-map", R"({"buildings":[{"building_id":[1],"building_name":{}}]})",
                R"({"buildings":null})");
        // An empty period list leaves today's period: only the unreadable answers fail.
        addRows("GET", "/year-period-filter", R"({"data":"2026"})", "", true);
        addRows("GET", "/month-period-filter", R"([{"id":{"month":1}}])", "", true);
        addRows("GET", "/card-reader-report", R"({"status":"ok","data":{"chart_data":5}})",
                R"({"status":null,"data":null})");
    }
    void cardReader()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, endpoint);
        QFETCH(ops::Reply, reply);
        QFETCH(int, outcome);
        ReportScreenEnv env;
        env.ops.server.setReply(method, endpoint, reply);
        auto *page = env.open<AccessReportingPage>(MenuPage::Kind::accessReporting);
        QVERIFY(page);
        AccessReportingController &controller = *page->view()->controller();
        if (endpoint == QStringLiteral("/card-reader-report")) {
            // The month report is asked for once a complex is chosen.
            QTRY_VERIFY(controller.buildingList().size() > 1);
            controller.selectedBuilding.set(controller.buildingList()[1]);
            controller.getCardReaderReport();
        } else if (endpoint != QStringLiteral("/list-buildings-map")) {
            QTRY_VERIFY(controller.buildingList().size() > 1);
        }
        MessageLabel *notice = page->view()->notice();
        QTRY_VERIFY(notice->isVisible());
        QVERIFY(!notice->message().isEmpty());
        if (Outcome(outcome) == Outcome::error || endpoint.contains(QStringLiteral("period")))
            QVERIFY2(notice->message() != QStringLiteral("No Records"), qPrintable(notice->message()));
    }

    void notificationCentre_data()
    {
        columns();
        addRows("GET", "/user-alert-notification", R"({"sync":"true","data":{"id":1}})",
                R"({"sync":null,"data":null})");
    }
    void notificationCentre()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, endpoint);
        QFETCH(ops::Reply, reply);
        QFETCH(int, outcome);
        ReportScreenEnv env;
        env.ops.server.setReply(method, endpoint, reply);
        env.app->navigator().push(new NotificationPage(1, {}));
        auto *page = qobject_cast<NotificationPage *>(env.current());
        QVERIFY(page);
        // The stored list first (sorted on the app's worker), then the sync.
        QVERIFY(alerttest::waitForCentreList());
        const int asked = env.requestsTo("/user-alert-notification").size();
        QTest::mouseClick(page->view()->syncButton(), Qt::LeftButton);
        QTRY_VERIFY(env.requestsTo("/user-alert-notification").size() > asked);
        // Its answer is read, and the list taken again, on the worker.
        QTRY_VERIFY_WITH_TIMEOUT(!page->view()->syncButton()->isSpinning(), 20000);
        // Each tab (alerts, reports) shows the failure where its list would be.
        const auto visible = [&](const char *name) {
            QList<QLabel *> shown;
            for (QLabel *label : page->view()->findChildren<QLabel *>(QString::fromLatin1(name)))
                if (label->isVisible())
                    shown << label;
            return shown;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!visible("errorText").isEmpty(), 20000);
        QVERIFY(visible("emptyText").isEmpty());
        for (QLabel *label : visible("errorText")) {
            QVERIFY(!label->text().isEmpty());
            QVERIFY(label->text() != QStringLiteral("No Alerts") &&
                    label->text() != QStringLiteral("No Reports"));
        }
        Q_UNUSED(outcome); // every damage of the alert list is unreadable: all end in the error
    }

    // The error states for a person to look at, in light, dark and Arabic.
    void pictures_data()
    {
        QTest::addColumn<QString>("look");
        QTest::newRow("light") << QStringLiteral("light");
        QTest::newRow("dark") << QStringLiteral("dark");
        QTest::newRow("arabic") << QStringLiteral("arabic");
    }
    void pictures()
    {
        QFETCH(QString, look);
        ReportScreenEnv env;
        if (look == QStringLiteral("light"))
            env.light();
        else if (look == QStringLiteral("dark"))
            env.dark();
        else
            env.arabic();
        const QByteArray html = "<html><body>Bad gateway</body></html>";
        env.ops.server.setReply("GET", QStringLiteral("/list-buildings-map"), ops::Reply::json(html, 502));
        auto *cardReader = env.open<AccessReportingPage>(MenuPage::Kind::accessReporting);
        QTRY_VERIFY(cardReader->view()->notice()->isVisible());
        env.shoot(QStringLiteral("damaged_card_reader_") + look);

        env.ops.server.setReply("POST", QStringLiteral("/water-leakage-options"), ops::Reply::json("{}"));
        auto *leakage = env.open<AdvancedReportPage>(MenuPage::Kind::advancedReport);
        QTRY_COMPARE(leakage->view()->area()->shown(), ReportStatusArea::Shown::message);
        env.shoot(QStringLiteral("damaged_water_leakage_") + look);

        env.ops.server.setReply("GET", QStringLiteral("/user-alert-notification"),
                                ops::Reply::json(R"({"message":"Internal error"})", 500));
        env.app->navigator().push(new NotificationPage(1, {}));
        auto *centre = qobject_cast<NotificationPage *>(env.current());
        QVERIFY(centre);
        QVERIFY(alerttest::waitForCentreList());
        QTest::mouseClick(centre->view()->syncButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            !centre->view()->findChildren<QLabel *>(QStringLiteral("errorText")).isEmpty(), 20000);
        env.shoot(QStringLiteral("damaged_notifications_") + look);
    }
};

QTEST_MAIN(TestDamagedAnswers)
#include "test_damaged_answers.moc"
