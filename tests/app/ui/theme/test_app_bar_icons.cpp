// After a live switch between the light and the dark theme, every icon of an
// app bar (the drawer and back buttons, share, refresh, filter, summary, on
// the pages and in the report drill-downs) is drawn in a colour that stands
// out from its bar, read from the drawn pixels. Right to left, the back
// arrow points to the right.

#include "app/alert/alert_env.h"

#include "app/navigation/menu_page.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/widget/charts.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QImage>
#include <QToolButton>
#include <QtTest>

#include <cmath>

using namespace alerttest;

namespace {

// The contrast of the glyph drawn on the button against the bar under it:
// the bar is the colour of the button's corner, the glyph the pixel that
// differs from it most.
double glyphContrast(const QImage &shot, QRect area)
{
    area &= shot.rect();
    if (area.isEmpty())
        return 0;
    const QColor bar = shot.pixelColor(area.topLeft() + QPoint(1, 1));
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = qMax(best, apptheme::contrastRatio(bar, shot.pixelColor(x, y)));
    return best;
}

const QStringList kActionNames = {
    QStringLiteral("shareButton"),        QStringLiteral("refreshButton"),    QStringLiteral("filterButton"),
    QStringLiteral("monthSummaryButton"), QStringLiteral("daySummaryButton"), QStringLiteral("drawerButton"),
    QStringLiteral("backButton"),
};

// The visible buttons of the app bars under root: every button of a bar,
// and the report actions wherever their view places them.
QList<QToolButton *> appBarButtons(QWidget *root)
{
    QList<QToolButton *> buttons;
    for (QToolButton *button : root->findChildren<QToolButton *>()) {
        if (!button->isVisibleTo(root) || button->icon().isNull())
            continue;
        bool inBar = kActionNames.contains(button->objectName());
        for (QWidget *up = button->parentWidget(); up && !inBar; up = up->parentWidget())
            inBar = up->objectName() == QLatin1String("appBar");
        if (inBar)
            buttons << button;
    }
    return buttons;
}

// The icons whose glyph does not stand out from what is under it (3:1, the
// contrast asked of graphics), named with their contrast.
template <class Widget> QStringList faint(QWidget *root, const QList<Widget *> &icons)
{
    const QImage shot = root->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    QStringList found;
    for (QWidget *icon : icons) {
        const QRect area(icon->mapTo(root, QPoint(0, 0)) * ratio, icon->size() * ratio);
        const double ratioFound = glyphContrast(shot, area);
        if (ratioFound < 3.0)
            found << QStringLiteral("%1 %2:1").arg(icon->objectName()).arg(ratioFound, 0, 'f', 2);
    }
    return found;
}

QStringList faintButtons(QWidget *root)
{
    return faint(root, appBarButtons(root));
}

// The icons a page draws beside its content rather than in its app bar: the
// card-reader filters' heading funnel and row icons, the chart button of each
// Monthly Power Usage card.
const QStringList kPageIconNames = {QStringLiteral("filtersIcon"), QStringLiteral("rowIcon"),
                                    QStringLiteral("chartButton")};

QList<QWidget *> pageIcons(QWidget *root)
{
    QList<QWidget *> icons;
    // Only those wholly on screen: a card scrolled out of view shows nothing to read.
    for (QWidget *widget : root->findChildren<QWidget *>())
        if (kPageIconNames.contains(widget->objectName()) && widget->isVisibleTo(root) &&
            widget->visibleRegion().boundingRect() == widget->rect())
            icons << widget;
    return icons;
}

QStringList faintIcons(QWidget *root)
{
    return faint(root, pageIcons(root));
}

void switchTheme(bool dark)
{
    core::Locator::get<MyTheme>().switchTheme(dark);
    QCoreApplication::processEvents();
}

} // namespace

Q_DECLARE_METATYPE(MenuPage)

class TestAppBarIcons : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void iconsFollowALiveThemeSwitch_data()
    {
        QTest::addColumn<MenuPage>("page");
        using Kind = MenuPage::Kind;
        for (const Kind kind : {Kind::welcome, Kind::modules, Kind::ticketList, Kind::annualPowerUsage,
                                Kind::monthlyPowerUsage, Kind::operatorReport, Kind::advancedReport,
                                Kind::accessReporting, Kind::settings, Kind::notifications})
            QTest::newRow(qPrintable(describe(MenuPage::of(kind)))) << MenuPage::of(kind);
        QTest::newRow("password change") << MenuPage::passwordChange(1);
    }

    void iconsFollowALiveThemeSwitch()
    {
        QFETCH(MenuPage, page);
        AlertEnv env;
        openMenuPage(page);
        QWidget *window = env.app->window();
        QTRY_VERIFY(env.current()->isVisible());
        // The centre's bar as it is over its list, not over its busy state.
        if (page.kind == MenuPage::Kind::notifications)
            QVERIFY(waitForCentreList());
        QTRY_VERIFY(!appBarButtons(window).isEmpty());
        const bool dark = core::Locator::get<MyTheme>().isDark();
        for (const bool next : {!dark, dark}) {
            switchTheme(next);
            QStringList faint;
            QTRY_VERIFY2((faint = faintButtons(window)).isEmpty(),
                         qPrintable(faint.join(QStringLiteral(", "))));
            testsupport::shoot(window, QStringLiteral("app_bar_icons_%1_%2")
                                           .arg(int(page.kind))
                                           .arg(next ? QStringLiteral("dark") : QStringLiteral("light")));
        }
    }

    void pageIconsFollowALiveThemeSwitch_data()
    {
        QTest::addColumn<MenuPage>("page");
        QTest::addColumn<int>("icons");
        using Kind = MenuPage::Kind;
        QTest::newRow("card reader filters") << MenuPage::of(Kind::accessReporting) << 7;
        QTest::newRow("monthly power usage cards") << MenuPage::of(Kind::monthlyPowerUsage) << 1;
    }

    void pageIconsFollowALiveThemeSwitch()
    {
        QFETCH(MenuPage, page);
        QFETCH(int, icons);
        AlertEnv env;
        openMenuPage(page);
        QWidget *window = env.app->window();
        QTRY_VERIFY_WITH_TIMEOUT(pageIcons(window).size() >= icons, 20000);
        const bool dark = core::Locator::get<MyTheme>().isDark();
        for (const bool next : {!dark, dark}) {
            switchTheme(next);
            QStringList faint;
            QTRY_VERIFY2((faint = faintIcons(window)).isEmpty(),
                         qPrintable(faint.join(QStringLiteral(", "))));
            testsupport::shoot(window, QStringLiteral("page_icons_%1_%2")
                                           .arg(int(page.kind))
                                           .arg(next ? QStringLiteral("dark") : QStringLiteral("light")));
        }
    }

    void drillDownIconsFollowALiveThemeSwitch_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("operator month") << "operatorMonth";
        QTest::newRow("operator date") << "operatorDate";
        QTest::newRow("card reader day") << "cardReaderDay";
    }

    void drillDownIconsFollowALiveThemeSwitch()
    {
        QFETCH(QString, view);
        AlertEnv env;
        const charts::ChartDrillDownTargets &targets = charts::drillDownTargets();
        std::unique_ptr<QWidget> shown(
            view == QLatin1String("operatorMonth") ? targets.operatorMonthView(QStringLiteral("2026-11"))
            : view == QLatin1String("operatorDate")
                ? targets.operatorDateView(QStringLiteral("2026-11-03"), QStringLiteral("Operator"))
                : targets.cardReaderDayView(20261103, QStringLiteral("Card")));
        QVERIFY(shown);
        shown->resize(800, 600);
        shown->show();
        QTRY_VERIFY(!appBarButtons(shown.get()).isEmpty());
        const bool dark = core::Locator::get<MyTheme>().isDark();
        for (const bool next : {!dark, dark}) {
            switchTheme(next);
            QStringList faint;
            QTRY_VERIFY2((faint = faintButtons(shown.get())).isEmpty(),
                         qPrintable(faint.join(QStringLiteral(", "))));
        }
    }

    // The back arrow points to where the user came from: to the right when
    // the interface reads right to left.
    void backArrowTurnsRightToLeft()
    {
        AlertEnv env;
        openMenuPage(MenuPage::of(MenuPage::Kind::settings));
        QTRY_VERIFY(env.current()->isVisible());
        auto *back = env.current()->findChild<QToolButton *>(QStringLiteral("backButton"));
        QVERIFY(back);
        auto inkCentre = [back] {
            const QImage image = back->icon().pixmap(QSize(24, 24), 3.0).toImage();
            double sum = 0;
            double weight = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const double alpha = image.pixelColor(x, y).alphaF();
                    sum += alpha * x;
                    weight += alpha;
                }
            return weight > 0 ? sum / weight / image.width() : 0.5;
        };
        // The arrow's head carries more ink than its tail: its side shows the way.
        const double leftToRight = inkCentre();
        QVERIFY2(leftToRight < 0.5, qPrintable(QString::number(leftToRight)));
        env.navigator().switchLanguage(QStringLiteral("Arabic"));
        QTRY_COMPARE(back->layoutDirection(), Qt::RightToLeft);
        const double rightToLeft = inkCentre();
        QVERIFY2(rightToLeft > 0.5, qPrintable(QString::number(rightToLeft)));
        env.navigator().switchLanguage(QStringLiteral("English"));
    }
};

QTEST_MAIN(TestAppBarIcons)
#include "test_app_bar_icons.moc"
