// Windows held inside the screen's available area, frame included, on a
// small screen at a scale factor of 2 (1366x768 leaves 683x384): the main
// window's first size, its size once the window system has framed it, a page
// larger than the screen, and dialogs larger than the screen or placed off it.

#include "app/core/registry.h"
#include "app/navigation/navigator.h"
#include "app/navigation/screen_fit.h"
#include "app/root/offscreen_screen.h"
#include "support/test_case.h"
#include "support/waits.h"

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr QSize kScreen(1366, 768);
constexpr qreal kScale = 2;

QRect area(const QWidget *window)
{
    return window->screen()->availableGeometry();
}

QString describe(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

#define VERIFY_INSIDE(window)                                                                                \
    QVERIFY2(area(window).contains((window)->frameGeometry()),                                               \
             qPrintable(describe((window)->frameGeometry()) + QStringLiteral(" is not inside ") +            \
                        describe(area(window))))

// A block of text that cannot be smaller than size.
QLabel *blockOf(QSize size)
{
    auto *block = new QLabel(QStringLiteral("block"));
    block->setMinimumSize(size);
    return block;
}

// A page that cannot be smaller than size.
QWidget *pageOfAtLeast(QSize size)
{
    auto *page = new QWidget;
    (new QVBoxLayout(page))->addWidget(blockOf(size));
    return page;
}

// A dialog whose content would like to be size, and that scrolls when it is smaller.
QDialog *dialogWanting(QSize size)
{
    auto *dialog = new QDialog;
    auto *scroll = new QScrollArea;
    scroll->setWidget(blockOf(size));
    (new QVBoxLayout(dialog))->addWidget(scroll);
    dialog->resize(size);
    return dialog;
}

} // namespace

class TestScreenFit : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void theScreenIsSmall()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), kScreen / kScale);
    }

    // 1024x720 opens inside the screen, and stays inside once the frame is known.
    void theFirstSizeFitsTheScreen()
    {
        QMainWindow window;
        window.setCentralWidget(new navigation::PageStack);
        window.resize(1024, 720);
        screen_fit::keepFitted(&window);
        QVERIFY(window.width() <= area(&window).width() && window.height() <= area(&window).height());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.frameGeometry() != window.geometry()); // framed
        QTRY_VERIFY2(area(&window).contains(window.frameGeometry()),
                     qPrintable(describe(window.frameGeometry())));
        QCOMPARE(window.size(), screen_fit::room(&window));
    }

    // A page wider than the screen, measured before a window manager framed
    // the window (as on X11, where the frame comes after the window is
    // mapped): once the frame is known the window gives up the room it
    // takes, the page's minimum (held to the room without a frame) with it.
    void aLargePageLeavesRoomForALateFrame()
    {
        QMainWindow window;
        auto *stack = new navigation::PageStack;
        window.setCentralWidget(stack);
        stack->addWidget(pageOfAtLeast(QSize(1200, 900)));
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.resize(1024, 720);
        screen_fit::keepFitted(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(window.size(), area(&window).size());
        // The window manager frames the window, and places it anew.
        window.setWindowFlag(Qt::FramelessWindowHint, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.move(4, 4);
        QTRY_VERIFY(window.frameGeometry() != window.geometry());
        QTRY_VERIFY2(area(&window).contains(window.frameGeometry()),
                     qPrintable(describe(window.frameGeometry()) + QStringLiteral(" is not inside ") +
                                describe(area(&window))));
        QCOMPARE(window.size(), screen_fit::room(&window));
    }

    // However large a page's minimum, the window never grows past the screen.
    void aLargePageDoesNotGrowTheWindow()
    {
        QMainWindow window;
        auto *stack = new navigation::PageStack;
        window.setCentralWidget(stack);
        screen_fit::keepFitted(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(area(&window).contains(window.frameGeometry()));
        const QSize minimumBefore = window.minimumSize();
        stack->addWidget(pageOfAtLeast(QSize(1200, 900)));
        stack->setCurrentIndex(0);
        // The window's layout has taken in the page, and the fit that its
        // resize asks for has run.
        QTRY_VERIFY(window.minimumSize() != minimumBefore);
        QVERIFY(testsupport::waitForQueuedCalls());
        VERIFY_INSIDE(&window);
        QVERIFY(window.minimumSize().width() <= screen_fit::room(&window).width());
        QVERIFY(window.minimumSize().height() <= screen_fit::room(&window).height());
    }

    // A size given after the application chose its own (the user's, a
    // test's) is left as it is.
    void aSizeGivenLaterIsLeftAlone()
    {
        QMainWindow window;
        window.resize(1024, 720);
        screen_fit::keepFitted(&window);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Framed, and the fits the show and the frame asked for have run.
        QTRY_VERIFY(window.frameGeometry() != window.geometry());
        QVERIFY(testsupport::waitForQueuedCalls());
        QCOMPARE(window.size(), QSize(400, 300));
    }

    // Dialogs shown by the navigator stay inside the screen however large
    // they want to be, and wherever they were placed.
    void dialogsStayInsideTheScreen_data()
    {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QPoint>("placed");
        QTest::addColumn<bool>("byButtons");
        QTest::newRow("larger, by buttons") << QSize(1500, 1200) << QPoint() << true;
        QTest::newRow("larger, outside click") << QSize(1500, 1200) << QPoint() << false;
        QTest::newRow("placed off the screen") << QSize(300, 200) << QPoint(600, 300) << true;
    }
    void dialogsStayInsideTheScreen()
    {
        QFETCH(QSize, wanted);
        QFETCH(QPoint, placed);
        QFETCH(bool, byButtons);
        QMainWindow window;
        auto *stack = new navigation::PageStack;
        window.setCentralWidget(stack);
        window.resize(1024, 720);
        screen_fit::keepFitted(&window);
        navigation::Navigator navigator(stack);
        stack->addWidget(new QLabel(QStringLiteral("page")));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(area(&window).contains(window.frameGeometry()));

        QDialog *dialog = dialogWanting(wanted);
        if (!placed.isNull())
            dialog->move(placed);
        navigator.showDialog(dialog, byButtons ? navigation::Navigator::Dismiss::byButtons
                                               : navigation::Navigator::Dismiss::byOutsideClick);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTRY_VERIFY2(area(dialog).contains(dialog->frameGeometry()),
                     qPrintable(describe(dialog->frameGeometry())));
        // Content that asks for more later does not grow it past the screen.
        dialog->adjustSize();
        // The fit that the resize asks for has run.
        QVERIFY(testsupport::waitForQueuedCalls());
        VERIFY_INSIDE(dialog);
        navigator.closeDialogs();
    }
};

SCREEN_TEST_MAIN(TestScreenFit, kScreen, kScale)
#include "test_screen_fit.moc"
