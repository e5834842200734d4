// The interactive dashboard on a small screen, as a user meets it there: a
// building chosen down to its lobby and Submit pressed, in the application's
// own window at the size it chose (and at 1024x700 where the screen has the
// room). Below the width the charts need the panels stand one under the
// other and the page scrolls; every chart keeps the room its axes and legend
// need: each legend entry is on show (the doughnut's fifth, "Tenant
// Boards"), no legend lies over an axis label or title, no title is cut, and
// the filter dropdowns lie one under the other; in the light and the dark
// theme and in Arabic.
//
// A 1366x768 screen at a scale factor of 2 (683x384 for the application), or
// at the scale BREVALO_TEST_SCALE names: the test runs a second time without
// scaling.

#include "app/root/app_env.h"
#include "app/root/offscreen_screen.h"
#include "app/root/window_checks.h"
#include "support/screenshot.h"
#include "support/test_case.h"
#include "support/waits.h"

#include "app/constants/app_global.h"
#include "app/controller/dashboard/dashboard_controller.h"
#include "app/navigation/menu_page.h"
#include "app/navigation/screen_fit.h"
#include "app/ui/pages/dashboard/dashboard_page.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/dashboard/dashboard_custom/dashboard_view.h"
#include "app/ui/view/dashboard/dashboard_custom/filters_view.h"
#include "app/ui/widget/report_status_area.h"
#include "charts/cartesian/cartesian_chart.h"
#include "charts/circular/circular_chart.h"
#include "support/ops_fixture.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using Panel = DashboardView::Panel;
using windowcheck::describe;

namespace {

QString describe(const QRectF &rect)
{
    return windowcheck::describe(rect.toAlignedRect());
}

// The application signed in as user 1 against the local server, at the size
// it chose for the screen (or the size given), in a theme and a language.
class Env : public apptest::AppEnv {
public:
    Env(bool dark, bool arabic, QSize size)
    {
        ops.server.clearOverrides();
        ops.server.clearRequests();
        storeSession(1, 7, ops.host());
        startAppAtItsOwnSize();
        if (size.isValid())
            app->window()->resize(size);
        core::Locator::get<MyTheme>().switchTheme(dark);
        if (arabic)
            core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QCoreApplication::processEvents();
    }

    ~Env() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }

    DashboardController &controller() { return core::Registry::find<DashboardController>(); }

    // The dashboard with the lobby of Harbour View's east wing submitted and
    // every report on show; null when a step failed.
    DashboardView *showReports()
    {
        openMenuPage(MenuPage::of(MenuPage::Kind::dashboard));
        auto *page = qobject_cast<DashboardPage *>(current());
        if (!page ||
            !testsupport::waitOrFail([this] { return !controller().buildingParts().empty(); }, 10000))
            return nullptr;
        DashboardFilters *filters = page->view()->filters();
        const QStringList chain{"Harbour View Complex", "Harbour View East Wing", "Tower A", "Ground Floor",
                                "Lobby"};
        for (int level = 0; level < chain.size(); ++level) {
            QComboBox *box = filters->levelBox(level);
            if (!QTest::qWaitFor([&] { return box->findText(chain[level]) >= 0 && box->isEnabled(); }, 10000))
                return nullptr;
            box->setCurrentIndex(box->findText(chain[level]));
            emit box->activated(box->currentIndex());
        }
        filters->submitButton()->click();
        DashboardView *view = page->view();
        const auto drawn = [view] {
            for (int i = 0; i < DashboardView::kPanelCount; ++i) {
                const auto *chart = qobject_cast<charts::ChartView *>(view->panel(Panel(i))->content());
                if (!chart)
                    return false;
            }
            return view->meterRows(0).size() == 4;
        };
        if (!QTest::qWaitFor(drawn, 20000))
            return nullptr;
        for (auto *chart : view->findChildren<charts::ChartView *>()) {
            chart->setAnimationsEnabled(false);
            chart->finishAnimations();
        }
        QCoreApplication::processEvents();
        return view;
    }

    testsupport::OpsFixture ops;
};

QString shotName(const QString &part)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    return QStringLiteral("dashboard_small_screen_%1x%2_%3_%4")
        .arg(screen.width())
        .arg(screen.height())
        .arg(part, QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
}

// What is wrong with a legend: an entry not on show (cut at the legend's
// edge, or beyond a scroll), or the legend over something else of the chart.
QStringList legendFaults(const charts::LegendGeometry &legend, const QList<QRectF> &others,
                         const QString &where)
{
    QStringList faults;
    if (!legend.visible)
        return faults;
    if (legend.scrollExtent > 0.5)
        faults << QStringLiteral("%1: the legend scrolls %2 beyond its room")
                      .arg(where)
                      .arg(legend.scrollExtent);
    for (const auto &item : legend.items)
        if (!legend.itemsRect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(item.rect))
            faults << QStringLiteral("%1: legend entry \"%2\" at %3 is outside %4")
                          .arg(where, item.entry.text, describe(item.rect), describe(legend.itemsRect));
    for (const QRectF &other : others)
        if (other.isValid() && legend.rect.intersects(other))
            faults << QStringLiteral("%1: the legend at %2 lies over %3")
                          .arg(where, describe(legend.rect), describe(other));
    return faults;
}

// A cartesian chart: its axis titles and labels whole inside the chart, and
// the legend over none of them.
QStringList cartesianFaults(const charts::CartesianChart *chart, const QString &where)
{
    QStringList faults;
    const charts::CartesianGeometry &geometry = chart->chartGeometry();
    const QRectF bounds = QRectF(chart->rect()).adjusted(-0.5, -0.5, 0.5, 0.5);
    QList<QRectF> drawn;
    for (const charts::AxisGeometry &axis : geometry.axes) {
        if (!axis.axis.isVisible)
            continue;
        if (axis.titleRect.isValid() && !axis.axis.title.isEmpty()) {
            drawn << axis.titleRect;
            if (!bounds.contains(axis.titleRect))
                faults << QStringLiteral("%1: the title \"%2\" at %3 is cut by %4")
                              .arg(where, axis.axis.title, describe(axis.titleRect), describe(bounds));
            // Drawn within its rect: a title longer than the plot's side is cut ("alue").
            const double length = axis.vertical ? axis.titleRect.height() : axis.titleRect.width();
            const double needed =
                QFontMetricsF(axis.axis.titleStyle.font()).horizontalAdvance(axis.axis.title);
            if (needed > length + 0.5)
                faults << QStringLiteral("%1: the title \"%2\" needs %3 along a side of %4")
                              .arg(where, axis.axis.title)
                              .arg(needed)
                              .arg(length);
        }
        for (const charts::AxisLabelGeometry &label : axis.labels)
            if (label.visible)
                drawn << label.rect;
    }
    if (geometry.plotArea.width() < 80 || geometry.plotArea.height() < 40)
        faults << QStringLiteral("%1: a plot of %2").arg(where, describe(geometry.plotArea));
    return faults + legendFaults(geometry.legend, drawn, where);
}

QStringList circularFaults(const charts::CircularChart *chart, const QString &where)
{
    const charts::CircularFrame frame = chart->frame();
    QStringList faults = legendFaults(frame.legend, {frame.titleRect}, where);
    if (frame.circle.radius < 30)
        faults << QStringLiteral("%1: a circle of radius %2").arg(where).arg(frame.circle.radius);
    return faults;
}

// The visible dropdowns of the filter panel, each whole and over none of the others.
QStringList filterFaults(DashboardFilters *filters)
{
    QStringList faults;
    QList<QComboBox *> shown;
    for (int row = 0; row < DashboardFilters::kRowCount; ++row)
        if (filters->levelBox(row)->isVisible())
            shown << filters->levelBox(row);
    for (QComboBox *box : shown) {
        if (box->height() < box->minimumSizeHint().height() || box->width() < 40)
            faults << QStringLiteral("%1 squashed to %2").arg(box->currentText(), describe(box->size()));
        const QRect at(box->mapTo(filters, QPoint(0, 0)), box->size());
        for (QComboBox *other : shown)
            if (other != box && at.intersects(QRect(other->mapTo(filters, QPoint(0, 0)), other->size())))
                faults << QStringLiteral("\"%1\" lies over \"%2\"")
                              .arg(other->currentText(), box->currentText());
    }
    return faults;
}

} // namespace

class TestDashboardSmallScreen : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void cleanup()
    {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        TestCase::cleanup();
    }

    void everyReportIsReachableAndWhole_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QSize>("size");
        // A window of 1024x700 where the screen has room for one.
        QList<QSize> sizes{QSize()};
        const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
        if (room.width() >= 1100 && room.height() >= 740)
            sizes << QSize(1024, 700);
        for (const QSize &size : sizes) {
            const QString at = size.isValid() ? QStringLiteral("1024x700") : QStringLiteral("own size");
            QTest::newRow(qPrintable(at + QStringLiteral(" light"))) << false << false << size;
            QTest::newRow(qPrintable(at + QStringLiteral(" dark"))) << true << false << size;
            QTest::newRow(qPrintable(at + QStringLiteral(" arabic"))) << false << true << size;
        }
    }
    void everyReportIsReachableAndWhole()
    {
        QFETCH(bool, dark);
        QFETCH(bool, arabic);
        QFETCH(QSize, size);
        Env env(dark, arabic, size);
        DashboardView *view = env.showReports();
        QVERIFY(view);
        QMainWindow *window = env.app->window();
        testsupport::shoot(window, shotName(QStringLiteral("top")));

        QStringList faults;
        for (int i = 0; i < DashboardView::kPanelCount; ++i) {
            ReportStatusArea *panel = view->panel(Panel(i));
            const QString where = QStringLiteral("panel %1 (%2)").arg(i).arg(describe(panel->size()));
            if (const auto *cartesian = qobject_cast<charts::CartesianChart *>(panel->content()))
                faults << cartesianFaults(cartesian, where);
            else if (const auto *circular = qobject_cast<charts::CircularChart *>(panel->content()))
                faults << circularFaults(circular, where);
            else
                faults << where + QStringLiteral(": no chart");
        }
        faults << filterFaults(view->filters());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
        // Three columns only where they leave each chart its room.
        QCOMPARE(view->inColumns(), view->width() >= DashboardView::kColumnsFrom);
        QScrollArea *scroll = view->reportsScroll();
        QVERIFY(scroll->isVisible());

        // The doughnut shows its fifth entry.
        const auto *doughnut =
            qobject_cast<charts::CircularChart *>(view->panel(Panel::distributionGeneralPanel)->content());
        QVERIFY(doughnut);
        QStringList entries;
        for (const auto &item : doughnut->frame().legend.items)
            entries << item.entry.text;
        QVERIFY2(entries.contains(QStringLiteral("Tenant Boards")),
                 qPrintable(QStringLiteral("legend %1 at %2 of a doughnut of %3: %4")
                                .arg(doughnut->frame().legend.visible)
                                .arg(describe(doughnut->frame().legend.rect), describe(doughnut->size()),
                                     entries.join(QLatin1Char('|')))));

        // Each part is a scroll away: scrolled to, it lies in the view (whole
        // where it is no taller than the view).
        QWidget *meters = view->findChild<QWidget *>(QStringLiteral("meterScroll"));
        QVERIFY(meters);
        QList<QWidget *> parts{view->filters(), meters};
        for (int i = 0; i < DashboardView::kPanelCount; ++i)
            parts << view->panel(Panel(i));
        for (QWidget *part : parts) {
            scroll->ensureWidgetVisible(part, 0, 0);
            QCoreApplication::processEvents();
            if (part == view->panel(Panel::distributionGeneralPanel) ||
                part == view->panel(Panel::annualPanel))
                testsupport::shoot(window, shotName(part->objectName()));
            const QRect seen(part->mapTo(scroll->viewport(), QPoint(0, 0)), part->size());
            const QRect viewport = scroll->viewport()->rect();
            QVERIFY2(part->height() > viewport.height() ? seen.intersects(viewport) : viewport.contains(seen),
                     qPrintable(QStringLiteral("%1 at %2 in a view of %3")
                                    .arg(part->objectName(), describe(seen), describe(viewport))));
        }
        // "Total Usage :" reads whole once scrolled to.
        scroll->ensureWidgetVisible(meters, 0, 0);
        QCoreApplication::processEvents();
        testsupport::shoot(window, shotName(QStringLiteral("bottom")));
        const QStringList out = windowcheck::faults(window);
        QVERIFY2(out.isEmpty(),
                 qPrintable(QStringLiteral("not shown whole: ") + out.join(QStringLiteral("; "))));
        QVERIFY(window->minimumSizeHint().width() <= screen_fit::room(window).width());
        QVERIFY(window->minimumSizeHint().height() <= screen_fit::room(window).height());
    }
};

SCREEN_TEST_MAIN(TestDashboardSmallScreen, QSize(1366, 768), offscreenscreen::scaleOr(2))
#include "test_dashboard_small_screen.moc"
