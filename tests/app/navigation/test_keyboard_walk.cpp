// Every page read to its end by the keys alone. Each page of the page
// tables, and the card reader's table pop-up, opens with its first stop
// focused and showing its mark; then End, or Page Down, pressed into the
// window brings every scrolling part of the page to its end, its last line
// in view. Tab and Shift+Tab, from the first stop round the whole window
// and back to it, bring every stop they reach into view, whether the page
// stands at its end (Tab) or at its start (Shift+Tab).
//
// A 1366x768 screen at a scale factor of 2 (683x384 for the application);
// a second run (BREVALO_TEST_SCALE=1) reads every page in a 1024x720 window.

#include "app/alert/alert_env.h"
#include "app/navigation/every_table_page.h"
#include "app/root/offscreen_screen.h"
#include "support/focus_mark.h"
#include "support/in_view.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include "app/app_root.h"
#include "app/binding/base_binding.h"
#include "app/navigation/menu_page.h"
#include "app/ui/view/access_reporting/table_report_popup.h"
#include "app/ui/widget/localized_texts.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

using everypage::everyTablePage;

Q_DECLARE_METATYPE(MenuPage)

namespace {

qreal scale()
{
    return offscreenscreen::scaleOr(2);
}

QString nameOf(const QWidget *widget)
{
    return widget ? QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('#') +
                        widget->objectName()
                  : QStringLiteral("nothing");
}

// The application signed in as user 1 against the local server: at the
// size it chose for the scaled screen, or in a 1024x720 window.
class WalkEnv : public alerttest::AlertEnv {
public:
    WalkEnv() : AlertEnv(false)
    {
        if (scale() == 1) {
            showApp(QSize(1024, 720));
        } else {
            app = std::make_unique<App>();
            app->show();
        }
        app->window()->activateWindow();
    }

    // Opens the page as the menu does (on top of another where it opens
    // so); once its opening is over, its first stop has the window's focus
    // and the window has the keyboard again. What went wrong, or empty.
    QString open(const MenuPage &page)
    {
        if (!QTest::qWaitForWindowActive(app->window()))
            return QStringLiteral("the window did not take the keyboard");
        const bool onTop = page.kind == MenuPage::Kind::settings || page.kind == MenuPage::Kind::features ||
                           page.kind == MenuPage::Kind::passwordChange ||
                           page.kind == MenuPage::Kind::notifications;
        if (onTop) {
            openMenuPage(MenuPage::placeholder(QStringLiteral("Start")));
            pushMenuPage(page);
        } else {
            openMenuPage(page);
        }
        QWidget *shown = current();
        if (!settled())
            return QStringLiteral("the opening's requests and works did not end");
        if (!QTest::qWaitFor([this] { return app->window()->testAttribute(Qt::WA_KeyboardFocusChange); }))
            return QStringLiteral("the window shows no mark");
        // The page gave the window's focus to its first stop (the offscreen
        // platform may have taken the keyboard from the window meanwhile).
        QWidget *first = app->window()->focusWidget();
        if (!first || !shown->isAncestorOf(first))
            return QStringLiteral("the page's focus is on ") + nameOf(first);
        app->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(app->window()))
            return QStringLiteral("the window did not take the keyboard again");
        if (QApplication::focusWidget() != first)
            return QStringLiteral("the focus is on ") + nameOf(QApplication::focusWidget());
        return {};
    }

    // Every request the opening sent is answered and handed over, and
    // every work it gave the worker is back (the lists read their boxes there).
    [[nodiscard]] bool settled()
    {
        const auto *client = app->binding().client().get();
        for (int round = 0; round < 3; ++round) {
            if (!testsupport::waitForAllAnswers(ops.server, client) ||
                !QTest::qWaitFor([] { return testsupport::TestCase::unfinishedWorks() == 0; }))
                return false;
            QCoreApplication::processEvents();
        }
        return true;
    }
};

// A key into the window that has the keyboard, as a user presses it.
void press(int key)
{
    if (QWindow *window = QGuiApplication::focusWindow())
        QTest::keyClick(window, Qt::Key(key));
    else
        QTest::keyClick(QApplication::activeWindow(), Qt::Key(key));
    QCoreApplication::processEvents();
}

// The parts of a page that scroll up and down, as the user sees them.
QList<QAbstractScrollArea *> scrollingParts(QWidget *page)
{
    QList<QAbstractScrollArea *> parts;
    for (QAbstractScrollArea *area : page->findChildren<QAbstractScrollArea *>()) {
        const auto *text = qobject_cast<QTextEdit *>(area);
        const auto *plain = qobject_cast<QPlainTextEdit *>(area);
        if ((text && !text->isReadOnly()) || (plain && !plain->isReadOnly()))
            continue; // a field to type in
        if (area->isVisible() && !area->visibleRegion().isEmpty() &&
            area->verticalScrollBar()->maximum() > area->verticalScrollBar()->minimum())
            parts << area;
    }
    return parts;
}

bool atEnd(const QAbstractScrollArea *area)
{
    return area->verticalScrollBar()->value() == area->verticalScrollBar()->maximum();
}

// The lowest widget with nothing shown inside it, in the part's viewport, or null.
QWidget *lastLine(QAbstractScrollArea *area)
{
    QWidget *lowest = nullptr;
    int bottom = -1;
    for (QWidget *widget : area->viewport()->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(area->viewport()) || widget->height() <= 0)
            continue;
        bool leaf = true;
        for (const QWidget *child : widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            leaf = leaf && !child->isVisibleTo(widget);
        const int itsBottom = widget->mapTo(area->viewport(), QPoint(0, widget->height())).y();
        if (leaf && itsBottom > bottom) {
            bottom = itsBottom;
            lowest = widget;
        }
    }
    return lowest;
}

// What keeps the page from being read to its end, after pressing the key
// (at most 300 times) until every part is at its end; empty when nothing.
QStringList readToTheEnd(QWidget *page, int key)
{
    for (int i = 0; i < 300; ++i) {
        const QList<QAbstractScrollArea *> parts = scrollingParts(page);
        if (std::all_of(parts.begin(), parts.end(), atEnd))
            break;
        press(key);
    }
    QStringList faults;
    for (QAbstractScrollArea *area : scrollingParts(page)) {
        if (!atEnd(area))
            faults << nameOf(area) + QStringLiteral(" stops before its end");
        else if (QWidget *last = lastLine(area);
                 last &&
                 last->mapTo(area->viewport(), QPoint(0, last->height())).y() > area->viewport()->height())
            faults << nameOf(area) + QStringLiteral(": ") + nameOf(last) +
                          QStringLiteral(" is below the view");
    }
    return faults;
}

// The stops the key reaches from where the focus is, round the window until
// it comes back (at most 80 presses), each of them out of view named.
QStringList stopsOutOfView(int key)
{
    QStringList faults;
    QWidget *from = QApplication::focusWidget();
    for (int i = 0; i < 80; ++i) {
        press(key);
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus == from)
            break;
        if (!testsupport::inView(focus))
            faults << nameOf(focus) + QStringLiteral(" at ") +
                          QString::number(focus->mapTo(focus->window(), QPoint(0, 0)).y());
    }
    return faults;
}

QString shotName(apptest::AppEnv &env)
{
    return QStringLiteral("%1_%2x%3")
        .arg(QString::fromLatin1(QTest::currentDataTag()))
        .arg(env.app->window()->width())
        .arg(env.app->window()->height());
}

// The page (or dialog) read to its end again in the light theme and in
// Arabic, as the switches build it anew; pictures of each look when asked
// for (BREVALO_SHOTS). Ends in the dark theme and English.
bool readInEveryLook(QWidget *root, QWidget *window, int key, const QString &name)
{
    const auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    bool read = true;
    testsupport::shoot(window, name + QStringLiteral("_dark"));
    core::Locator::get<MyTheme>().switchTheme(false);
    settle();
    read = read && readToTheEnd(root, key).isEmpty();
    testsupport::shoot(window, name + QStringLiteral("_light"));
    core::Registry::find<navigation::Navigator>().switchLanguage(QStringLiteral("Arabic"));
    settle();
    read = read && readToTheEnd(root, key).isEmpty();
    testsupport::shoot(window, name + QStringLiteral("_arabic_light"));
    core::Registry::find<navigation::Navigator>().switchLanguage(QStringLiteral("English"));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    core::Locator::get<MyTheme>().switchTheme(true);
    settle();
    return read;
}

// The focus is on a widget of the page (or dialog) that shows its mark.
QString firstStopFault(QWidget *root)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || (focus != root && !root->isAncestorOf(focus)))
        return QStringLiteral("the focus is on ") + nameOf(focus);
    if (!testsupport::showsTheFocus(focus))
        return nameOf(focus) + QStringLiteral(" shows no mark");
    return {};
}

} // namespace

class TestKeyboardWalk : public testsupport::TestCase {
    Q_OBJECT

    static void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("End") << int(Qt::Key_End);
        QTest::newRow("Page Down") << int(Qt::Key_PageDown);
    }

    // A row per page of the tables and per key.
    static void everyPageWith(std::initializer_list<std::pair<const char *, int>> keys)
    {
        QTest::addColumn<MenuPage>("page");
        QTest::addColumn<int>("key");
        for (const MenuPage &page : everyTablePage())
            for (const auto &[name, key] : keys)
                QTest::addRow("%s, %s", qPrintable(describe(page)), name) << page << key;
    }

private slots:
    void initTestCase()
    {
        // A steady caret: a text field shows the focus by it, in every picture.
        QApplication::setCursorFlashTime(0);
    }

    void everyPageReadsToItsEnd_data()
    {
        everyPageWith({{"End", Qt::Key_End}, {"Page Down", Qt::Key_PageDown}});
    }
    void everyPageReadsToItsEnd()
    {
        QFETCH(MenuPage, page);
        QFETCH(int, key);
        WalkEnv env;
        const QString opened = env.open(page);
        QVERIFY2(opened.isEmpty(), qPrintable(opened));
        QWidget *shown = env.current();
        const QString fault = firstStopFault(shown);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QStringList faults = readToTheEnd(shown, key);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QCOMPARE(env.current(), shown);
        QTRY_COMPARE(testsupport::TestCase::unfinishedWorks(), 0);
        QVERIFY2(
            readInEveryLook(shown, env.app->window(), key, QStringLiteral("keyboard_walk_") + shotName(env)),
            "not read to its end in another look");
    }

    // From the first stop, Tab round the page read to its end, and
    // Shift+Tab round the page at its start: every stop comes into view.
    void everyStopComesIntoView_data()
    {
        everyPageWith({{"Tab", Qt::Key_Tab}, {"Shift+Tab", Qt::Key_Backtab}});
    }
    void everyStopComesIntoView()
    {
        QFETCH(MenuPage, page);
        QFETCH(int, key);
        WalkEnv env;
        const QString opened = env.open(page);
        QVERIFY2(opened.isEmpty(), qPrintable(opened));
        QWidget *shown = env.current();
        QWidget *first = QApplication::focusWidget();
        if (key == Qt::Key_Tab) {
            const QStringList unread = readToTheEnd(shown, Qt::Key_End);
            QVERIFY2(unread.isEmpty(), qPrintable(unread.join(QStringLiteral("; "))));
            QCOMPARE(QApplication::focusWidget(), first);
        }
        const QStringList faults = stopsOutOfView(key);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QCOMPARE(env.current(), shown);
        QTRY_COMPARE(testsupport::TestCase::unfinishedWorks(), 0);
    }

    // A start shows the first screen with its first stop focused and marked.
    void theFirstScreenOpensOnItsFirstStopMarked()
    {
        WalkEnv env;
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        QTRY_VERIFY(env.app->window()->testAttribute(Qt::WA_KeyboardFocusChange));
        QWidget *first = env.app->window()->focusWidget();
        QVERIFY2(first && env.current()->isAncestorOf(first), qPrintable(nameOf(first)));
        QCOMPARE(QApplication::focusWidget(), first);
        QVERIFY2(testsupport::showsTheFocus(first), qPrintable(nameOf(first)));
    }

    // The card reader's month table: from its close button, days 1 to 31.
    void theTablePopUpReadsToItsLastDay_data() { keys_data(); }
    void theTablePopUpReadsToItsLastDay()
    {
        QFETCH(int, key);
        WalkEnv env;
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        openMenuPage(MenuPage::of(MenuPage::Kind::accessReporting));
        QVERIFY(env.settled());
        const auto days = [] {
            QList<SummaryRow> rows;
            for (int day = 1; day <= 31; ++day)
                rows << SummaryRow{QString::number(day), QStringLiteral("40"), QStringLiteral("35"),
                                   QStringLiteral("5")};
            return rows;
        };
        auto *popup = new PopupDialogWidget(localizedTexts(env.current()).day(), days, env.current());
        popup->showPopup();
        QVERIFY(QTest::qWaitForWindowActive(popup));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(popup->closeButton()));
        const QString fault = firstStopFault(popup);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QWidget *lastDay = popup->data()->rows().last();
        QVERIFY(lastDay->visibleRegion().isEmpty());
        const QStringList faults = readToTheEnd(popup, key);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QVERIFY(!lastDay->visibleRegion().isEmpty());
        QVERIFY(popup->isVisible());
        QTRY_COMPARE(testsupport::TestCase::unfinishedWorks(), 0);
        QVERIFY2(readInEveryLook(popup, popup, key, QStringLiteral("keyboard_walk_table_") + shotName(env)),
                 "not read to its end in another look");
    }
};

SCREEN_TEST_MAIN(TestKeyboardWalk, QSize(1366, 768), offscreenscreen::scaleOr(2))
#include "test_keyboard_walk.moc"
