// Server texts never size the window: every name and title in every answer
// made 2,000 characters long (one word, so nothing can wrap it), each report
// page is opened, driven to its data and its filters, and the main window
// keeps its width, for the page and for the rest of the session.

#include "../report_screen_env.h"

#include "app/controller/access_reporting/access_reporting_controller.h"
#include "app/controller/advanced_reporting/advanced_reporting_controller.h"
#include "app/controller/operator/operator_report_controller.h"
#include "app/data/network/my_api_client.h"
#include "app/navigation/menu_page.h"
#include "app/ui/pages/access_reporting/access_reporting_page.h"
#include "app/ui/pages/advanced_reporting/advanced_report_page.h"
#include "app/ui/pages/dashboard/on_demand_user_notification_list_page.h"
#include "app/ui/pages/location/annual_power_usage_page.h"
#include "app/ui/pages/location/monthly_power_usage_page.h"
#include "app/ui/pages/operator/operator_report_page.h"
#include "app/ui/view/access_reporting/month_chart/access_reporting_month_view.h"
#include "app/ui/view/advanced_reporting/advanced_reporting_view.h"
#include "app/ui/view/dashboard/on_demand_user_notification_list_view.h"
#include "app/ui/view/operator/operator_report_view.h"
#include "support/test_case.h"

#include <QLabel>
#include <QMainWindow>
#include <QToolButton>

#include <boost/json.hpp>

using namespace reporttest;

namespace {

// Drives report pages against a server whose answers carry 2,000-character names, and checks that
// the main window stays as wide as it was opened. Each test builds its own environment at this
// size, installs the answer filter, opens a page, waits for its data and then measures. The filter
// goes in after start-up has run and before the page opens, so the page's own requests get the
// long texts. The same constant opens the window and is what the width check compares with, so the
// two cannot drift apart.
const QSize kWindow(1280, 800);

// Matches anywhere in the key and is case-sensitive: "building_name" and "title" match, "Name"
// does not.
bool isTextKey(std::string_view key)
{
    return key.find("name") != std::string_view::npos || key.find("title") != std::string_view::npos;
}

// Walks the value in place. Only a string directly under a matching key is replaced: in
// {"name":["Flow"]} the array is descended into and "Flow" stays, because an array element has no
// key of its own. Numbers, booleans and nulls keep their type, so models still read them as usual.
void lengthen(boost::json::value &value, const std::string &longText)
{
    if (value.is_array()) {
        for (boost::json::value &element : value.get_array())
            lengthen(element, longText);
    } else if (value.is_object()) {
        for (auto &member : value.get_object()) {
            if (member.value().is_string() && isTextKey(member.key()))
                member.value() = longText;
            else
                lengthen(member.value(), longText);
        }
    }
}

// Every "...name..." and "...title..." text of every JSON answer becomes one
// 2,000-character word.
void lengthenEveryName(ReportScreenEnv &env)
{
    env.ops.server.setAnswerFilter([](const ops::RecordedRequest &, ops::Reply &reply) {
        boost::system::error_code error;
        boost::json::value body =
            boost::json::parse(std::string_view(reply.body.constData(), size_t(reply.body.size())), error);
        // Parsing with an error code does not throw, so a body that is not JSON passes through
        // unchanged.
        if (error)
            return;
        // 4 + 1996 = 2,000 characters, without a space where a label could break the line.
        lengthen(body, "Name" + std::string(1996, 'W'));
        const std::string out = boost::json::serialize(body);
        reply.body = QByteArray(out.data(), qsizetype(out.size()));
    });
}

void checkWidth(ReportScreenEnv &env, const char *where)
{
    // Layout changes are posted as events; until they are delivered the window could still report
    // its old width.
    QCoreApplication::processEvents();
    QMainWindow *window = env.app->window();
    QVERIFY2(window->width() == kWindow.width(),
             qPrintable(QStringLiteral("%1: the window is %2 px wide").arg(where).arg(window->width())));
    // A window can still be 1280 px wide while its layout already demands more. A hint of 1400 px
    // fails here even when the width check above passes.
    QVERIFY2(window->minimumSizeHint().width() <= kWindow.width(),
             qPrintable(QStringLiteral("%1: the window asks for %2 px")
                            .arg(where)
                            .arg(window->minimumSizeHint().width())));
}

} // namespace

class TestLongServerTexts : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void cardReader()
    {
        ReportScreenEnv env(kWindow);
        lengthenEveryName(env);
        auto *page = env.open<AccessReportingPage>(MenuPage::Kind::accessReporting);
        QVERIFY(page);
        AccessReportingController &controller = *page->view()->controller();
        // The month list must have an entry before front() is read below, and the building list a
        // second one, because index 1 is chosen.
        QTRY_VERIFY(controller.buildingList().size() > 1 && !controller.monthList().empty() &&
                    !controller.yearList().empty());
        // Proves that the long texts reached the controller; without this the width checks could
        // pass on short names. A missing name counts as length 0 and fails.
        QVERIFY(controller.monthList().front()->name.value_or(QString()).size() >= 2000);
        checkWidth(env, "card-reader filters");
        controller.selectedBuilding.set(controller.buildingList()[1]);
        // The properties and devices are waited for after the building is set, since the report is
        // asked for with devices from that list.
        QTRY_VERIFY(controller.propertyList().size() > 1);
        QTRY_VERIFY(!controller.deviceList().empty());
        QStringList ids;
        for (const auto &device : controller.deviceList())
            ids << device->dpId;
        controller.chooseDevices(ids);
        // Counted before the call, so a report request made earlier cannot satisfy the wait.
        const int asked = env.requestsTo("/card-reader-report").size();
        controller.getCardReaderReport();
        QTRY_VERIFY(env.requestsTo("/card-reader-report").size() > asked);
        // A recorded request only shows that the question was sent; the chart needs the answer to
        // have been read.
        QTRY_VERIFY(controller.monthReport() != nullptr);
        checkWidth(env, "card-reader month chart");
        env.shoot(QStringLiteral("long_names_card_reader"));
        // The rest of the session keeps the width too.
        env.open<OperatorReportPage>(MenuPage::Kind::operatorReport);
        checkWidth(env, "after the card-reader page");
    }

    // Slide cards: a 2,000-character name is cut at the card's edge; no card
    // reaches past the page.
    void slides()
    {
        ReportScreenEnv env(kWindow);
        lengthenEveryName(env);
        openMenuPage(MenuPage::list(QStringLiteral("Slides"), 3));
        auto *page = qobject_cast<OnDemandUserNotificationListPage *>(env.current());
        QVERIFY(page);
        QTRY_VERIFY(page->controller().status().is(LoadState::success));
        const auto cards = page->view()->cards();
        QVERIFY(!cards.isEmpty());
        QVERIFY(cards.front()->record()->notificationName.size() >= 2000);
        QCoreApplication::processEvents();
        checkWidth(env, "slides");
        for (DefinitionCard *card : cards) {
            // The card's corner is mapped into page coordinates, since its own position is
            // relative to its parent. QRect::right() is left + width - 1, so a card filling a 1280
            // px page ends at 1279 and passes.
            const QRect onPage(card->mapTo(page, QPoint(0, 0)), card->size());
            QVERIFY2(onPage.left() >= 0 && onPage.right() < page->width(),
                     qPrintable(QStringLiteral("a card spans %1 to %2 of %3 px")
                                    .arg(onPage.left())
                                    .arg(onPage.right())
                                    .arg(page->width())));
        }
        auto *name = cards.front()->findChild<QLabel *>(QStringLiteral("definitionName"));
        QVERIFY(name);
        // The label may show a cut name, but the tooltip must hold all of it.
        QCOMPARE(name->toolTip(), cards.front()->record()->notificationName);
        env.shoot(QStringLiteral("long_names_slides"));
    }

    void operatorReport()
    {
        ReportScreenEnv env(kWindow);
        lengthenEveryName(env);
        auto *page = env.open<OperatorReportPage>(MenuPage::Kind::operatorReport);
        QVERIFY(page);
        QTRY_COMPARE(int(page->view()->controller()->status().kind),
                     int(OperatorReportController::Status::Kind::success));
        // Read only after success, when a contract has been selected.
        QVERIFY(page->view()->controller()->selectedContract()->contractsName.size() >= 2000);
        checkWidth(env, "operator report");
        env.shoot(QStringLiteral("long_names_operator"));
    }

    void waterLeakage()
    {
        ReportScreenEnv env(kWindow);
        lengthenEveryName(env);
        auto *page = env.open<AdvancedReportPage>(MenuPage::Kind::advancedReport);
        QVERIFY(page);
        // Looked up after the page is opened, because opening it brings a fresh controller.
        AdvancedReportingController &controller = core::Registry::find<AdvancedReportingController>();
        QTRY_COMPARE(int(controller.status().kind), int(AdvancedReportingController::Status::Kind::success));
        checkWidth(env, "water-leakage report");
        QTest::mouseClick(page->filterButton(), Qt::LeftButton);
        // The sheet is measured separately, as its filter names are laid out only once it is open.
        QTRY_VERIFY(page->view()->filterSheet());
        checkWidth(env, "water-leakage filters");
        env.shoot(QStringLiteral("long_names_water_leakage"));
    }

    void powerUsage()
    {
        ReportScreenEnv env(kWindow);
        lengthenEveryName(env);
        const QObject *client = env.app->binding().client().get();
        QVERIFY(env.open<AnnualPowerUsagePage>(MenuPage::Kind::annualPowerUsage));
        // The width is measured after the answers are in; before that the page holds no long names
        // and the check would prove nothing.
        QVERIFY(testsupport::waitForAnswers(env.ops.server, QStringLiteral("/annual-power-usage"), client));
        checkWidth(env, "annual power usage");
        QVERIFY(env.open<MonthlyPowerUsagePage>(MenuPage::Kind::monthlyPowerUsage));
        QVERIFY(testsupport::waitForAnswers(env.ops.server, QStringLiteral("/monthly-power-usage"), client));
        checkWidth(env, "monthly power usage");
    }
};

QTEST_MAIN(TestLongServerTexts)
#include "test_long_server_texts.moc"
