// The keyboard on the navigator's pages and dialogs: a page opens with its
// first stop focused and marked; the reading keys scroll a page whatever
// holds the focus, unless the focused widget uses them itself; a page with a
// scrolling part inside another reads down the outer one first; and Space
// or Return never press a button that shows no mark; whatever takes the
// focus but a click comes into view, on a page as in a dialog.

#include "app/navigation/navigator.h"
#include "app/navigation/page_keys.h"
#include "app/ui/style/return_presses.h"
#include "support/test_case.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using navigation::Navigator;
using navigation::PageKeys;

namespace {

// A frameless scroll area, as a page's body is: not a stop of its own.
QScrollArea *frameless(QWidget *content)
{
    auto *area = new QScrollArea;
    area->setObjectName(QStringLiteral("body"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::ClickFocus);
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

// Lines of text, as many as asked, the last one named "lastLine".
QWidget *lines(int count, const QString &prefix = QStringLiteral("line"))
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    for (int i = 0; i < count; ++i) {
        auto *line = new QLabel(QStringLiteral("%1 %2").arg(prefix).arg(i + 1));
        line->setFixedHeight(24);
        if (i == count - 1)
            line->setObjectName(QStringLiteral("lastLine"));
        column->addWidget(line);
    }
    return content;
}

// A page as the menu opens one: a back arrow over a body of text that is
// longer than the window, with what the test adds to the body at its start.
QWidget *readingPage(QWidget *extra = nullptr)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *back = new QToolButton;
    back->setObjectName(QStringLiteral("backButton"));
    back->setText(QStringLiteral("Back"));
    column->addWidget(back);
    QWidget *text = lines(60);
    if (extra)
        static_cast<QVBoxLayout *>(text->layout())->insertWidget(0, extra);
    column->addWidget(frameless(text), 1);
    return page;
}

// The widgets one under the other in a widget of their own.
QWidget *column(const QList<QWidget *> &widgets)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    return holder;
}

// Whether the widget lies wholly inside the viewport of the area.
bool inView(const QAbstractScrollArea *area, const QWidget *widget)
{
    const QRect shown(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
    return area->viewport()->rect().contains(shown);
}

QToolButton *namedButton(const QString &name)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(name);
    return button;
}

// A back arrow over a body longer than the window: a button at its top,
// an inner part that scrolls (its own button at its end), a strip of
// buttons that scrolls sideways, and a button at its bottom.
QWidget *focusPage()
{
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    outer->addWidget(namedButton(QStringLiteral("backButton")));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->addWidget(namedButton(QStringLiteral("top")));
    column->addWidget(lines(20));
    QWidget *innerLines = lines(20);
    innerLines->layout()->addWidget(namedButton(QStringLiteral("innerLast")));
    QScrollArea *inner = frameless(innerLines);
    inner->setObjectName(QStringLiteral("inner"));
    inner->setFixedHeight(100);
    column->addWidget(inner);
    auto *row = new QWidget;
    auto *buttons = new QHBoxLayout(row);
    for (int i = 0; i < 30; ++i)
        buttons->addWidget(
            namedButton(i == 29 ? QStringLiteral("stripLast") : QStringLiteral("strip%1").arg(i)));
    QScrollArea *strip = frameless(row);
    strip->setObjectName(QStringLiteral("strip"));
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setFixedHeight(row->sizeHint().height() + 20);
    column->addWidget(strip);
    column->addWidget(lines(20));
    column->addWidget(namedButton(QStringLiteral("bottom")));
    outer->addWidget(frameless(content), 1);
    return page;
}

QScrollBar *barOf(QWidget *page, const QString &name = QStringLiteral("body"))
{
    return page->findChild<QScrollArea *>(name)->verticalScrollBar();
}

} // namespace

class TestPageKeys : public testsupport::TestCase {
    Q_OBJECT

    std::unique_ptr<QStackedWidget> _window;
    std::unique_ptr<Navigator> _navigator;

    // The page pushed and shown, its opening done (the mark shows; the
    // tests check what they need of it).
    QWidget *open(QWidget *page)
    {
        _navigator->push(page);
        _window->activateWindow();
        [[maybe_unused]] const bool ready = QTest::qWaitFor([this] {
            return QApplication::activeWindow() == _window.get() &&
                   _window->testAttribute(Qt::WA_KeyboardFocusChange);
        });
        return page;
    }

    static void press(int key)
    {
        QWidget *to =
            QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QTest::keyClick(to, Qt::Key(key));
    }

private slots:
    void init()
    {
        _window = std::make_unique<QStackedWidget>();
        _window->resize(400, 300);
        _navigator = std::make_unique<Navigator>(_window.get());
        _window->show();
    }

    void cleanup()
    {
        _navigator.reset();
        _window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TestCase::cleanup();
    }

    // Opened by the menu or on top of another: the focus on the first stop, marked.
    void aPageOpensOnItsFirstStopMarked()
    {
        QWidget *first = open(readingPage());
        QCOMPARE(QApplication::focusWidget(), first->findChild<QToolButton *>(QStringLiteral("backButton")));
        QWidget *second = readingPage();
        _navigator->replaceAll(second);
        QTRY_COMPARE(QApplication::focusWidget(),
                     static_cast<QWidget *>(second->findChild<QToolButton *>(QStringLiteral("backButton"))));
        QVERIFY(_window->testAttribute(Qt::WA_KeyboardFocusChange));
    }

    // A page that puts the focus on a field of its own as it opens keeps it there.
    void aFocusThePageChoseStays()
    {
        auto *field = new QLineEdit;
        QWidget *page = readingPage(field);
        QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
        open(page);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
    }

    // Showing the window again takes its mark away; the first stop gets it back.
    void theMarkShowsAgainAfterTheWindowShows()
    {
        open(readingPage());
        _window->hide();
        _window->show();
        QVERIFY(!_window->testAttribute(Qt::WA_KeyboardFocusChange));
        QTRY_VERIFY(_window->testAttribute(Qt::WA_KeyboardFocusChange));
    }

    // From the back arrow, from nothing focused and from a button in the
    // text, every reading key reads the page to its last line and back.
    void readingKeysScrollThePage_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("forward");
        QTest::addColumn<int>("backward");
        for (const char *focus : {"back arrow", "nothing", "button in the text"}) {
            QTest::addRow("%s, End and Home", focus)
                << QString::fromLatin1(focus) << int(Qt::Key_End) << int(Qt::Key_Home);
            QTest::addRow("%s, Page Down and Up", focus)
                << QString::fromLatin1(focus) << int(Qt::Key_PageDown) << int(Qt::Key_PageUp);
            QTest::addRow("%s, Down and Up", focus)
                << QString::fromLatin1(focus) << int(Qt::Key_Down) << int(Qt::Key_Up);
        }
    }
    void readingKeysScrollThePage()
    {
        QFETCH(QString, focus);
        QFETCH(int, forward);
        QFETCH(int, backward);
        auto *inText = new QPushButton(QStringLiteral("Open"));
        QWidget *page = open(readingPage(inText));
        if (focus == QLatin1String("nothing"))
            QApplication::focusWidget()->clearFocus();
        else if (focus == QLatin1String("button in the text"))
            inText->setFocus(Qt::TabFocusReason);
        QWidget *focused = QApplication::focusWidget();
        auto *body = page->findChild<QScrollArea *>(QStringLiteral("body"));
        const QWidget *last = page->findChild<QLabel *>(QStringLiteral("lastLine"));
        QVERIFY(!inView(body, last));
        for (int i = 0; i < 200 && !inView(body, last); ++i)
            press(forward);
        QVERIFY(inView(body, last));
        QCOMPARE(barOf(page)->value(), barOf(page)->maximum());
        // The focus stayed where it was: an arrow does not walk the buttons.
        QCOMPARE(QApplication::focusWidget(), focused);
        for (int i = 0; i < 200 && barOf(page)->value() > 0; ++i)
            press(backward);
        QCOMPARE(barOf(page)->value(), 0);
        QCOMPARE(QApplication::focusWidget(), focused);
    }

    // A list, a field and a grid of cards keep the keys they use.
    void widgetsThatUseTheKeysKeepThem()
    {
        auto *list = new QListWidget;
        list->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        // A grid of cards is a stop of its own that moves among its buttons.
        auto *firstCard = new QToolButton;
        auto *secondCard = new QToolButton;
        auto *grid = frameless(column({firstCard, secondCard}));
        grid->setObjectName(QStringLiteral("grid"));
        grid->setFocusPolicy(Qt::TabFocus);
        grid->setFixedHeight(60);
        QWidget *page = open(readingPage(column({list, grid})));

        list->setFocus(Qt::TabFocusReason);
        list->setCurrentRow(0);
        press(Qt::Key_Down);
        QCOMPARE(list->currentRow(), 1);
        press(Qt::Key_End);
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(barOf(page)->value(), 0);

        firstCard->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(secondCard));
        QCOMPARE(barOf(page)->value(), 0);
    }

    // A page that fits its window leaves the keys as they were: an arrow on
    // a button walks to the next one.
    void aPageThatFitsLeavesTheKeys()
    {
        auto *back = new QToolButton;
        auto *next = new QToolButton;
        open(column({back, next, frameless(lines(2))}));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(back));
        press(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(next));
    }

    // A list inside the scrolling body (the card reader's table): from the
    // back arrow the keys read the body to its end, then the list to its
    // last row; Home goes back the other way.
    void theOuterPartReadsBeforeTheInnerOne()
    {
        auto *page = new QWidget;
        auto *outer = new QVBoxLayout(page);
        auto *back = new QToolButton;
        outer->addWidget(back);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->addWidget(lines(4, QStringLiteral("heading")));
        auto *table = frameless(lines(31, QStringLiteral("day")));
        table->setObjectName(QStringLiteral("table"));
        table->setFixedHeight(200);
        column->addWidget(table);
        outer->addWidget(frameless(content), 1);
        open(page);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(back));

        QScrollBar *body = barOf(page);
        QScrollBar *rows = barOf(page, QStringLiteral("table"));
        QVERIFY(body->maximum() > 0 && rows->maximum() > 0);
        // The table shows in part from the start.
        QVERIFY(!table->visibleRegion().isEmpty());
        press(Qt::Key_End);
        QCOMPARE(body->value(), body->maximum());
        QCOMPARE(rows->value(), 0);
        press(Qt::Key_End);
        QCOMPARE(rows->value(), rows->maximum());
        QVERIFY(inView(table, table->findChild<QLabel *>(QStringLiteral("lastLine"))));
        press(Qt::Key_Home);
        QCOMPARE(rows->value(), 0);
        QCOMPARE(body->value(), body->maximum());
        press(Qt::Key_Home);
        QCOMPARE(body->value(), 0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(back));
    }

    // Space and Return on a button focused without its mark show the mark
    // and press nothing; once it shows, they press it.
    void anUnmarkedButtonIsNotPressed_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
    }
    void anUnmarkedButtonIsNotPressed()
    {
        QFETCH(int, key);
        QWidget *page = open(readingPage());
        auto *back = page->findChild<QToolButton *>(QStringLiteral("backButton"));
        // As the application's style has every button pressed by Return.
        back->installEventFilter(&ReturnPresses::instance());
        QSignalSpy clicks(back, &QToolButton::clicked);
        _window->setAttribute(Qt::WA_KeyboardFocusChange, false);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(back));
        press(key);
        QCOMPARE(clicks.size(), 0);
        QVERIFY(_window->testAttribute(Qt::WA_KeyboardFocusChange));
        press(key);
        QCOMPARE(clicks.size(), 1);
    }

    // Whatever takes the focus by Tab, Shift+Tab (round from the first stop
    // to the last) or the program comes into view, in each part it lies in,
    // right to left as left to right, on a page as in a dialog; a click
    // leaves every part where it stood.
    void theFocusComesIntoView_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("atEnd");
        QTest::addColumn<bool>("inDialog");
        QTest::addColumn<bool>("rightToLeft");
        for (const bool inDialog : {false, true}) {
            const char *where = inDialog ? "in a dialog" : "on a page";
            QTest::addRow("Tab from the back arrow, the body at its end, %s", where)
                << "Tab"
                << "top" << true << inDialog << false;
            QTest::addRow("Shift+Tab from the back arrow, %s", where)
                << "Shift+Tab"
                << "bottom" << false << inDialog << false;
            QTest::addRow("the program, into the inner part, %s", where)
                << "program"
                << "innerLast" << false << inDialog << false;
            QTest::addRow("a click, %s", where) << "click"
                                                << "bottom" << false << inDialog << false;
        }
        QTest::newRow("the program, at the end of a strip") << "program"
                                                            << "stripLast" << false << false << false;
        QTest::newRow("the program, at the end of a strip, right to left")
            << "program"
            << "stripLast" << false << false << true;
        QTest::newRow("the program, at the start of a strip, right to left, the strip at its end")
            << "program"
            << "strip0" << true << false << true;
    }
    void theFocusComesIntoView()
    {
        QFETCH(QString, how);
        QFETCH(QString, target);
        QFETCH(bool, atEnd);
        QFETCH(bool, inDialog);
        QFETCH(bool, rightToLeft);
        QWidget *page = focusPage();
        page->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        QWidget *root = page;
        if (inDialog) {
            _navigator->push(readingPage());
            auto *dialog = new QDialog;
            auto *layout = new QVBoxLayout(dialog);
            layout->addWidget(page);
            dialog->resize(300, 250);
            _navigator->showDialog(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            root = dialog;
        } else {
            open(page);
        }
        auto *back = page->findChild<QToolButton *>(QStringLiteral("backButton"));
        auto *wanted = page->findChild<QToolButton *>(target);
        QVERIFY(wanted);
        back->setFocus(Qt::OtherFocusReason);
        QList<QScrollBar *> bars;
        for (const char *name : {"body", "inner"})
            bars << barOf(page, QString::fromLatin1(name));
        bars << page->findChild<QScrollArea *>(QStringLiteral("strip"))->horizontalScrollBar();
        for (QScrollBar *bar : bars) {
            QVERIFY(bar->maximum() > 0);
            bar->setValue(atEnd ? bar->maximum() : bar->minimum());
        }
        const auto visibleInWindow = [root](QWidget *widget) {
            QRect shown(widget->mapTo(root, QPoint(0, 0)), widget->size());
            for (QWidget *up = widget->parentWidget(); up && up != root; up = up->parentWidget())
                if (auto *area = qobject_cast<QAbstractScrollArea *>(up))
                    shown &= QRect(area->viewport()->mapTo(root, QPoint(0, 0)), area->viewport()->size());
            return shown.size() == widget->size();
        };
        QVERIFY(!visibleInWindow(wanted));
        QList<int> before;
        for (QScrollBar *bar : bars)
            before << bar->value();

        if (how == QLatin1String("Tab"))
            press(Qt::Key_Tab);
        else if (how == QLatin1String("Shift+Tab"))
            press(Qt::Key_Backtab);
        else
            wanted->setFocus(how == QLatin1String("click") ? Qt::MouseFocusReason : Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(wanted));
        if (how == QLatin1String("click")) {
            QList<int> after;
            for (QScrollBar *bar : bars)
                after << bar->value();
            QCOMPARE(after, before);
        } else {
            QVERIFY(visibleInWindow(wanted));
        }
    }

    // The first stop is the first widget Tab reaches inside the page.
    void theFirstStopIsTheFirstTabStop()
    {
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        auto *hidden = new QToolButton;
        auto *disabled = new QToolButton;
        auto *mouseOnly = new QPushButton;
        auto *field = new QLineEdit;
        column->addWidget(hidden);
        column->addWidget(disabled);
        column->addWidget(mouseOnly);
        column->addWidget(field);
        hidden->hide();
        disabled->setEnabled(false);
        mouseOnly->setFocusPolicy(Qt::ClickFocus);
        QCOMPARE(PageKeys::firstStop(page), static_cast<QWidget *>(field));
        delete page;
    }
};

QTEST_MAIN(TestPageKeys)
#include "test_page_keys.moc"
