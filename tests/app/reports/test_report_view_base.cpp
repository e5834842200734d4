// The report views on the gallery's sample view base: the annual and monthly
// power usage, operator and water-leakage views take their state from the
// sample state base (the shared model and the card-view flag, set when the
// state starts; the model's flag set back when it ends); the two full-screen
// views use a plain state. The shared model, and the gallery registry it
// builds, are made once per process: this program installs a counting
// builder before anything makes the model, and its first test is the first
// to open a view.

#include "../report_screen_env.h"

#include "app/ui/view/alert/load_full_notification_alert_view.h"
#include "app/ui/view/dashboard/load_full_notification_image_view.h"
#include "gallery/model/model.h"
#include "gallery/model/sample_view.h"
#include "support/test_case.h"

#include <QPointer>
#include <QtTest>

using namespace reporttest;

namespace {

int gRegistryBuilds = 0;

// The sample view a report page shows, or null.
SampleView *reportViewOf(QWidget *page)
{
    return page ? page->findChild<SampleView *>() : nullptr;
}

} // namespace

Q_DECLARE_METATYPE(MenuPage::Kind)

class TestReportViewBase : public testsupport::TestCase {
    Q_OBJECT

    static void addReportRows()
    {
        QTest::addColumn<MenuPage::Kind>("kind");
        QTest::addColumn<QString>("viewClass");
        QTest::newRow("annual power usage")
            << MenuPage::Kind::annualPowerUsage << QStringLiteral("AnnualPowerUsageView");
        QTest::newRow("monthly power usage")
            << MenuPage::Kind::monthlyPowerUsage << QStringLiteral("MonthlyPowerUsageView");
        QTest::newRow("operator") << MenuPage::Kind::operatorReport << QStringLiteral("OperatorReportView");
        QTest::newRow("water leakage")
            << MenuPage::Kind::advancedReport << QStringLiteral("AdvancedReportView");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!SampleModel::hasInstance());
        SampleModel::setRegistryBuilder([] { ++gRegistryBuilds; });
    }

    // Runs first: no view has made the model before it.
    void twoReportViewsMakeTheModelOnce()
    {
        ReportScreenEnv env;
        QVERIFY(!SampleModel::hasInstance());
        QCOMPARE(gRegistryBuilds, 0);

        openMenuPage(MenuPage::of(MenuPage::Kind::annualPowerUsage));
        SampleView *annual = reportViewOf(env.current());
        QVERIFY(annual);
        QVERIFY(SampleModel::hasInstance());
        QCOMPARE(gRegistryBuilds, 1);
        const auto *annualState = dynamic_cast<const SampleViewState *>(annual->state());
        QVERIFY(annualState);

        openMenuPage(MenuPage::of(MenuPage::Kind::operatorReport));
        SampleView *operatorView = reportViewOf(env.current());
        QVERIFY(operatorView);
        QCOMPARE(gRegistryBuilds, 1);
        const auto *operatorState = dynamic_cast<const SampleViewState *>(operatorView->state());
        QVERIFY(operatorState);
        QCOMPARE(operatorState->model, &SampleModel::instance());
    }

    void reportStatesCarryTheSharedModel_data() { addReportRows(); }

    void reportStatesCarryTheSharedModel()
    {
        QFETCH(MenuPage::Kind, kind);
        QFETCH(QString, viewClass);
        ReportScreenEnv env;
        openMenuPage(MenuPage::of(kind));
        SampleView *view = reportViewOf(env.current());
        QVERIFY(view);
        QCOMPARE(QString::fromLatin1(view->metaObject()->className()), viewClass);
        // Built in its constructor: the page's screen is there before the first show.
        QVERIFY(view->content());
        const auto *state = dynamic_cast<const SampleViewState *>(view->state());
        QVERIFY(state);
        QVERIFY(state->mounted());
        QCOMPARE(state->model, &SampleModel::instance());
        QVERIFY(state->isCardView);
        QCOMPARE(gRegistryBuilds, 1);
    }

    void closingAReportViewSetsTheModelFlagBack_data() { addReportRows(); }

    void closingAReportViewSetsTheModelFlagBack()
    {
        QFETCH(MenuPage::Kind, kind);
        ReportScreenEnv env;
        openMenuPage(MenuPage::of(kind));
        QPointer<SampleView> view = reportViewOf(env.current());
        QVERIFY(view);
        SampleModel::instance().setFirstFlag(false);
        // Leaving the page by the menu takes the view down with it.
        openMenuPage(MenuPage::of(MenuPage::Kind::modules));
        QTRY_VERIFY(view.isNull());
        QVERIFY(SampleModel::instance().firstFlag());
    }

    void disposingAReportViewEndsItsState()
    {
        ReportScreenEnv env;
        openMenuPage(MenuPage::of(MenuPage::Kind::advancedReport));
        SampleView *view = reportViewOf(env.current());
        QVERIFY(view);
        SampleModel::instance().setFirstFlag(false);
        view->dispose();
        QVERIFY(SampleModel::instance().firstFlag());
        QVERIFY(!view->state()->mounted());
    }

    // The full-screen views are sample views whose state is not the sample state.
    void fullScreenViewsTakeAPlainState()
    {
        ReportScreenEnv env;
        SampleModel::instance().setFirstFlag(false);
        auto *alert =
            new LoadFullNotificationAlertView(QVariantMap{{QStringLiteral("notification_alert_id"), 78}});
        env.navigator().push(alert);
        QVERIFY(alert->state());
        QVERIFY(alert->content());
        QVERIFY(!dynamic_cast<const SampleViewState *>(alert->state()));
        auto *snapshot = new LoadFullNotificationImageView(4711);
        env.navigator().push(snapshot);
        QVERIFY(snapshot->state());
        QVERIFY(snapshot->content());
        QVERIFY(!dynamic_cast<const SampleViewState *>(snapshot->state()));
        env.navigator().pop();
        env.navigator().pop();
        QTRY_VERIFY(env.current() != snapshot && env.current() != alert);
        // Their ends leave the shared model alone.
        QVERIFY(!SampleModel::instance().firstFlag());
        QCOMPARE(gRegistryBuilds, 1);
    }
};

QTEST_MAIN(TestReportViewBase)
#include "test_report_view_base.moc"
