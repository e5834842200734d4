/*
 * Drives real WelcomePage widgets and checks their label texts, line geometry, keyboard scrolling,
 * background fetch and drawer, then takes screenshots. Stored times and the picture address reach
 * the page through _prefs, while the user name comes from a callback that reads _name. init()
 * empties the preferences before each test and data row, so a test first stores what it needs and
 * then builds its page.
 */
#include "app/data/shared/my_shared_preferences.h"
#include "app/l10n/localization_scope.h"
#include "app/navigation/navigator.h"
#include "app/navigation/routes.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/welcome/welcome_page.h"
#include "app/ui/widget/drawer_overlay.h"
#include "support/ops_fixture.h"
#include "support/png_bytes.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QBuffer>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Collects label texts by isHidden() and not by isVisible(), because some tests read a page that
// was never shown, and isVisible() is false for its whole tree then. A label inside a hidden
// container is still listed, as only its own flag is looked at.
QStringList shownTexts(const QWidget &page)
{
    QStringList texts;
    for (const QLabel *label : page.findChildren<QLabel *>())
        if (!label->isHidden())
            texts << label->text();
    return texts;
}

} // namespace

class WelcomePageTest : public testsupport::TestCase {
    Q_OBJECT

    QTemporaryDir _dir;
    std::shared_ptr<MySharedPreferences> _prefs;
    // Read through the page's callback at the time of the call, so a test can change the name
    // after the page is built.
    QString _name = QStringLiteral("Dana Okafor");

    // The callback captures this, so a page must not outlive the test object. The preferences are
    // passed as they are at the call, which is why tests fill them first.
    std::unique_ptr<WelcomePage> page()
    {
        return std::make_unique<WelcomePage>([this] { return _name; }, _prefs);
    }

private slots:
    // The texts read here are the English ones, whatever language the machine runs in.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Qt Test runs this before every test function and every data row. Resetting the routes drops
    // the drawer builder of an earlier test, whose lambda refers to local variables that are gone
    // by then. The preferences file keeps one path for the whole run, so clear() is needed to
    // remove what the previous test stored.
    void init()
    {
        navigation::Routes::reset();
        _prefs = std::make_shared<MySharedPreferences>(_dir.filePath(QStringLiteral("prefs.ini")));
        _prefs->clear();
        _name = QStringLiteral("Dana Okafor");
    }

    void pendingWhileNeverUpdated()
    {
        _prefs->set(pref_keys::createTime, QStringLiteral("2024-03-07 15:05:00"));
        _prefs->set(pref_keys::updateTime, QString());
        auto welcome = page();
        welcome->resize(600, 700);
        welcome->show();
        const QStringList texts = shownTexts(*welcome);
        // contains() compares whole label texts, so this needs a label reading exactly "Welcome";
        // the longer greeting checked next would not satisfy it.
        QVERIFY(texts.contains(QStringLiteral("Welcome")));
        QVERIFY(texts.contains(QStringLiteral("Welcome to Brevalo")));
        QVERIFY(texts.contains(QStringLiteral("Dana Okafor")));
        QVERIFY(texts.contains(QStringLiteral("Your account was created at")));
        QVERIFY(texts.contains(QStringLiteral("3:05 PM March 7, 2024")));
        QVERIFY(texts.contains(QStringLiteral("Your account Access rights were updated at PENDING.")));
        QVERIFY(!texts.contains(QStringLiteral("Your account was last updated at")));
    }

    // Only the creation time is reformatted: 09:07:00 on 2024-01-05 becomes "9:07 AM January 5,
    // 2024", while the update time appears just as it was stored.
    void updatedShowsTheStoredTextVerbatim()
    {
        _prefs->set(pref_keys::createTime, QStringLiteral("2024-01-05 09:07:00"));
        _prefs->set(pref_keys::updateTime, QStringLiteral("2024-02-01 10:00:00"));
        auto welcome = page();
        welcome->resize(600, 700);
        const QStringList texts = shownTexts(*welcome);
        QVERIFY(texts.contains(QStringLiteral("9:07 AM January 5, 2024")));
        QVERIFY(texts.contains(QStringLiteral("Your account was last updated at")));
        QVERIFY(texts.contains(QStringLiteral("2024-02-01 10:00:00")));
        QVERIFY(!texts.contains(QStringLiteral("Your account Access rights were updated at PENDING.")));
    }

    // Neither time is stored here. The missing creation time removes its line, but the missing
    // update time still gives the pending sentence.
    void noCreationTimeNoCreationLine()
    {
        auto welcome = page();
        QVERIFY(!shownTexts(*welcome).contains(QStringLiteral("Your account was created at")));
        QVERIFY(shownTexts(*welcome).contains(
            QStringLiteral("Your account Access rights were updated at PENDING.")));
    }

    void linesStackBelowFourHundred_data()
    {
        QTest::addColumn<int>("pageWidth");
        QTest::addColumn<bool>("sideBySide");
        // The column is inset by 20 on each side.
        QTest::newRow("399 wide") << 439 << false;
        // The limit itself belongs to the side by side case: 440 - 40 = 400 is wide enough, while
        // 439 - 40 = 399 stacks.
        QTest::newRow("400 wide") << 440 << true;
        QTest::newRow("wide") << 900 << true;
        QTest::newRow("very wide") << 1600 << true;
    }
    void linesStackBelowFourHundred()
    {
        QFETCH(int, pageWidth);
        QFETCH(bool, sideBySide);
        _prefs->set(pref_keys::createTime, QStringLiteral("2024-01-05 09:07:00"));
        _prefs->set(pref_keys::updateTime, QStringLiteral("2024-02-01 10:00:00"));
        auto welcome = page();
        welcome->resize(pageWidth, 800);
        welcome->show();
        // Positions are read only once the window is on screen, when the layout has placed the
        // lines for this width.
        QVERIFY(QTest::qWaitForWindowExposed(welcome.get()));
        const auto lines = welcome->findChildren<WelcomeLine *>();
        QCOMPARE(lines.size(), 3);
        for (const WelcomeLine *line : lines) {
            QCOMPARE(line->width(), pageWidth - 40);
            QCOMPARE(line->isSideBySide(), sideBySide);
            if (sideBySide) {
                QCOMPARE(line->label()->y(), line->value()->y());
                // The label on one line, and the pair in the middle of the line.
                QVERIFY2(line->label()->height() < 2 * line->label()->fontMetrics().lineSpacing(),
                         qPrintable(line->label()->text()));
                // The free space left of the label and right of the value may differ by 2 pixels,
                // as an odd remainder cannot be halved. A pair 281 wide in a 400 wide line leaves
                // 119, split into 59 and 60.
                const int before = line->label()->x();
                const int after = line->width() - (line->value()->x() + line->value()->width());
                QVERIFY2(qAbs(before - after) <= 2,
                         qPrintable(QStringLiteral("%1 %2").arg(before).arg(after)));
            } else
                QVERIFY(line->value()->y() > line->label()->y());
        }
    }

    // In a low window (1000x500 at a scale of 2) the texts keep their heights
    // and scroll: End and Page Down read the page to its last line.
    void readsToItsEndInALowWindow_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("End") << int(Qt::Key_End);
        QTest::newRow("Page Down") << int(Qt::Key_PageDown);
    }
    void readsToItsEndInALowWindow()
    {
        QFETCH(int, key);
        _prefs->set(pref_keys::createTime, QStringLiteral("2024-01-05 09:07:00"));
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        // Created without a parent; addWidget() hands it to the window, which deletes it.
        auto *stack = new QStackedWidget;
        layout->addWidget(stack);
        navigation::Navigator navigator(stack);
        // release() ends the unique_ptr's ownership before the navigator gets the raw pointer, so
        // the page is not deleted a second time when this function returns.
        auto *welcome = page().release();
        navigator.replaceAll(welcome);
        // These are device-independent units: 1000x500 physical pixels at a scale of 2 are 500x250
        // here.
        window.resize(500, 250);
        window.show();
        window.activateWindow();
        // The keys below are sent to the window and go on to its focus widget, so the window has
        // to be active first.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // No text overlaps another, and each has the height its lines need.
        QList<QLabel *> texts;
        for (QLabel *label : welcome->findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty() &&
                label->objectName() != QLatin1String("title"))
                texts << label;
        // Guards the loops below, which would pass without checking anything if the list were
        // empty.
        QVERIFY(texts.size() >= 5);
        // Labels may have different parents, so their places are compared in the page's
        // coordinates. Scrolled-out labels count too, since this rectangle is not clipped to the
        // viewport.
        const auto placeOf = [welcome](const QWidget *widget) {
            return QRect(widget->mapTo(welcome, QPoint()), widget->size());
        };
        for (const QLabel *label : std::as_const(texts)) {
            // A wrapping label needs more height the narrower it is, so its need is worked out
            // from its actual width.
            const int needed =
                label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
            QVERIFY2(label->height() >= needed, qPrintable(label->text()));
            for (const QLabel *other : std::as_const(texts))
                QVERIFY2(other == label || !placeOf(other).intersects(placeOf(label)),
                         qPrintable(label->text() + QStringLiteral(" / ") + other->text()));
        }
        QLabel *last = welcome->findChild<QLabel *>(QStringLiteral("pending"));
        QVERIFY(last);
        // visibleRegion() is clipped by the parent widgets, so an empty region proves that the
        // last line starts out of view and that scrolling is needed.
        QVERIFY(last->visibleRegion().isEmpty());
        auto *scroll = welcome->findChild<QScrollArea *>();
        QVERIFY(scroll);
        QScrollBar *bar = scroll->verticalScrollBar();
        // One key press may not be enough, so it is repeated until the bar reaches its maximum.
        // The limit of 20 ends the loop if the key does not scroll, and the comparison after it
        // then fails.
        for (int i = 0; i < 20 && bar->value() < bar->maximum(); ++i)
            QTest::keyClick(window.windowHandle(), Qt::Key(key));
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(last->visibleRegion(), QRegion(last->rect()));
        QVERIFY(testsupport::shoot(&window, QStringLiteral("welcome_low_") + QTest::currentDataTag()));
    }

    void nameFollowsTheUserController()
    {
        _name.clear();
        auto welcome = page();
        QVERIFY(!shownTexts(*welcome).contains(QStringLiteral("Dana Okafor")));
        _name = QStringLiteral("Dana Okafor");
        // A plain callback cannot announce a change, so the page is told to ask for the name
        // again.
        welcome->refreshName();
        QCOMPARE(welcome->findChild<QLabel *>(QStringLiteral("userName"))->text(),
                 QStringLiteral("Dana Okafor"));
    }

    void backgroundPicture_data()
    {
        QTest::addColumn<QString>("address"); // %1 stands for the local server's base URL
        QTest::addColumn<bool>("shown");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("unreachable") << QStringLiteral("%1/missing.png") << false;
        // The address is not empty, so a fetch is pending at first, but it must end without a
        // picture.
        QTest::newRow("not a web address") << QStringLiteral("file:///etc/hostname") << false;
        QTest::newRow("picture") << QStringLiteral("%1/background.png") << true;
    }
    void backgroundPicture()
    {
        QFETCH(QString, address);
        QFETCH(bool, shown);
        // Declared before the page, so the local server outlives it and any request it makes.
        testsupport::OpsFixture ops;
        // json() serves only to wrap the bytes in a reply; its content type is replaced on the
        // next line.
        ops::Reply picture = ops::Reply::json(testsupport::pngBytes());
        picture.contentType = "image/png";
        ops.server.setReply("GET", QStringLiteral("/background.png"), picture);
        // The server's base URL is known only at run time, so it is filled in here. Rows without
        // the marker are stored unchanged, as arg() warns when there is nothing to replace.
        _prefs->set(pref_keys::homeBackgroundUrl,
                    address.contains(QLatin1String("%1")) ? address.arg(ops.baseUrl()) : address);
        auto welcome = page();
        welcome->resize(500, 600);
        welcome->show();
        // Whatever the address, its fetch ends (no address: none starts).
        QCOMPARE(welcome->backgroundPending(), !address.isEmpty());
        // Runs the event loop until the fetch is over, for at most 10 seconds, so the checks below
        // see its final result.
        QTRY_VERIFY_WITH_TIMEOUT(!welcome->backgroundPending(), 10000);
        if (address.contains(QLatin1String("%1"))) // asked for once, at the local server
            QCOMPARE(ops.server.requestsTo(address.arg(QString())).size(), 1);
        if (shown) {
            // The picture is kept at its own size, not scaled to the 500x600 page.
            QCOMPARE(welcome->background().size(), QSize(40, 20));
        } else {
            QVERIFY(welcome->background().isNull());
            // Rendering the page also runs its painting with no picture to draw.
            QVERIFY(!welcome->grab().isNull());
        }
    }

    void drawerOpensFromTheAppBarAndClosesOnEscapeOrOutside()
    {
        // A QPointer becomes null when its widget is deleted, which is how the test tells a
        // destroyed drawer from a hidden one.
        QPointer<QWidget> drawer;
        int built = 0;
        navigation::Routes::setDrawer([&drawer, &built] {
            ++built;
            drawer = new QLabel(QStringLiteral("drawer"));
            return drawer.data();
        });
        auto welcome = page();
        welcome->resize(500, 600);
        welcome->show();
        QVERIFY(QTest::qWaitForWindowExposed(welcome.get()));
        // Each opening builds a new drawer.
        QCOMPARE(built, 0);
        auto *button = welcome->findChild<QToolButton *>(QStringLiteral("drawerButton"));
        // A glyph alone: the button says what it does.
        QCOMPARE(button->toolTip(), QStringLiteral("Open menu"));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(drawer);
        QVERIFY(drawer->isVisible());
        QCOMPARE(drawer->mapTo(welcome.get(), QPoint(0, 0)), QPoint(0, 0));
        QCOMPARE(drawer->height(), welcome->height());

        QTest::keyClick(DrawerOverlay::on(welcome.get()), Qt::Key_Escape);
        // Retried because the drawer may be deleted only after control returns to the event loop.
        QTRY_VERIFY(!drawer);
        QVERIFY(!DrawerOverlay::on(welcome.get()));

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(built, 2);
        QVERIFY(drawer);
        // A click inside the drawer keeps it; one beside it closes it.
        DrawerOverlay *overlay = DrawerOverlay::on(welcome.get());
        // Both clicks go to the overlay itself, which tells inside from outside by position. On a
        // page 500 wide, x = 100 has to fall within the drawer and x = 450 beyond it.
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(100, 300));
        QVERIFY(DrawerOverlay::on(welcome.get()));
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(450, 300));
        QTRY_VERIFY(!drawer);
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("language");
        QTest::newRow("light") << false << QStringLiteral("en");
        QTest::newRow("dark") << true << QStringLiteral("en");
        QTest::newRow("arabic") << false << QStringLiteral("ar");
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(QString, language);
        auto settings = std::make_shared<MemorySettingsStore>();
        settings->put(settings_keys::darkMode, dark);
        // The theme is set up from in-memory settings and applied before the page is built, so the
        // page is created under it.
        MyTheme theme(settings);
        apptheme::applyTheme(theme);
        _prefs->set(pref_keys::createTime, QStringLiteral("2024-01-05 09:07:00"));
        QWidget host;
        // The language is installed on the host, and the page gets it by being placed inside that
        // host.
        l10n::LocalizationScope::install(&host, QLocale(language));
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        // Built directly and not through page(), because the host becomes its parent and deletes
        // it.
        auto *welcome = new WelcomePage([this] { return _name; }, _prefs);
        layout->addWidget(welcome);
        host.resize(420, 800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Checks only that the English greeting is gone, without fixing the wording of the
        // translation.
        if (language == QLatin1String("ar"))
            QVERIFY(!shownTexts(*welcome).contains(QStringLiteral("Welcome to Brevalo")));
        // The row's tag ends the name, as in welcome_dark, which keeps the three pictures apart.
        QVERIFY(testsupport::shoot(
            &host, QStringLiteral("welcome_%1").arg(QString::fromLatin1(QTest::currentDataTag()))));
    }
};

// Creates the application object that widgets need and runs the test slots. The moc include after
// it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(WelcomePageTest)
#include "test_welcome_page.moc"
