/*
 * Drives small interface widgets (an icon button, a refresh button, a count badge, a sheet, a chip
 * selector and a shimmer box) as a user or caller would and checks what they report. Qt Test runs
 * the private slots as separate tests, and a slot ending in _data fills the rows for the slot it
 * is named after. Widgets are built inside the test, so no state passes from one test to the next.
 * Results that must hold as soon as a call returns use QCOMPARE or QVERIFY; those that need turns
 * of the event loop, such as animation, layout or deferred deletion, use the QTRY forms.
 */
#include "app/ui/widget/bottom_sheet.h"
#include "app/ui/widget/chip_multi_select.h"
#include "app/ui/widget/count_badge.h"
#include "app/ui/widget/material_icon.h"
#include "app/ui/widget/shimmer.h"
#include "app/ui/widget/spinning_icon_button.h"
#include "support/test_case.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

class AppBarWidgetsTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void iconTurnsOnlyWhileWorkRuns()
    {
        SpinningIconButton sync(MaterialGlyph::sync);
        sync.show();
        QVERIFY(!sync.isSpinning());
        QCOMPARE(sync.angle(), 0.0);
        sync.setSpinning(true);
        // The angle moves only while the event loop runs, so this waits; stopping must bring it
        // back to 0 within the call itself, so the check after it does not.
        QTRY_VERIFY(sync.angle() > 0.0);
        sync.setSpinning(false);
        QCOMPARE(sync.angle(), 0.0);
        QVERIFY(!sync.isSpinning());
    }

    void countStandsBeforeTheIconAndDotAtItsEnd()
    {
        SpinningIconButton button(MaterialGlyph::refresh);
        const int plain = button.sizeHint().width();
        button.setCount(12);
        QVERIFY(button.sizeHint().width() > plain);
        button.resize(button.sizeHint());
        // QRect::right() is the last pixel inside, hence the - 1 before the margin of 6: in a
        // button 60 wide the icon ends at pixel 53.
        QCOMPARE(button.iconRect().right(), button.width() - 1 - 6);
        button.setDotVisible(true);
        QCOMPARE(button.dotRect().width(), 2.0 * SpinningIconButton::kDotRadius);
        // The dot's rectangle is in floating point, where right() is the true edge, one past the
        // last pixel: with the icon's right() at 53 the dot ends at 54. On the left both kinds of
        // rectangle agree, so the mirrored check below needs no + 1.
        QCOMPARE(int(button.dotRect().right()), button.iconRect().right() + 1); // the icon's outer edge
        button.setLayoutDirection(Qt::RightToLeft);
        QCOMPARE(button.iconRect().left(), 6);
        QCOMPARE(int(button.dotRect().left()), button.iconRect().left());
    }

    void refreshComesFromF5AndTheButton()
    {
        QWidget page;
        auto *field = new QLineEdit(&page);
        auto *refresh = new RefreshButton(&page, &page);
        auto *layout = new QVBoxLayout(&page);
        layout->addWidget(field);
        layout->addWidget(refresh);
        page.show();
        // Key focus goes to a widget only in an active window, so the window must be active before
        // the field takes the focus.
        QVERIFY(QTest::qWaitForWindowActive(&page));
        QSignalSpy spy(refresh, &RefreshButton::refreshRequested);
        field->setFocus();
        // The key goes to the text field, not to the button, which shows that F5 works while
        // another widget of the page has the focus.
        QTest::keyClick(field, Qt::Key_F5);
        QCOMPARE(spy.size(), 1);
        QTest::mouseClick(refresh, Qt::LeftButton);
        QCOMPARE(spy.size(), 2);
    }

    void badgeHidesAtZeroAndCapsItsText_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << false << "0";
        QTest::newRow("one") << 1 << true << "1";
        QTest::newRow("99") << 99 << true << "99";
        QTest::newRow("100") << 100 << true << "99+";
        // A count below zero is treated as zero, in the text as well as in being hidden.
        QTest::newRow("negative") << -4 << false << "0";
    }
    void badgeHidesAtZeroAndCapsItsText()
    {
        QFETCH(int, count);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        QWidget host;
        auto *badge = new CountBadge(&host);
        // A child of a hidden parent is never visible, so without this the rows that expect a
        // shown badge would fail.
        host.show();
        badge->setCount(count);
        QCOMPARE(badge->isVisible(), shown);
        QCOMPARE(badge->text(), text);
    }

    void sidePanelStandsAtTheEndEdgeAndLeavesThePageUsable()
    {
        QWidget window;
        window.resize(1000, 700);
        window.show();
        auto *content = new QLabel(QStringLiteral("filters"));
        QPointer<BottomSheet> sheet = BottomSheet::open(content, &window);
        QCOMPARE(sheet->mode(), BottomSheet::Mode::SidePanel);
        // The panel takes the full height and ends at the right edge; after the resize it must
        // have followed to x = 1200 - kPanelWidth.
        QCOMPARE(sheet->geometry(), QRect(1000 - BottomSheet::kPanelWidth, 0, BottomSheet::kPanelWidth, 700));
        window.resize(1200, 800);
        QCOMPARE(sheet->geometry(), QRect(1200 - BottomSheet::kPanelWidth, 0, BottomSheet::kPanelWidth, 800));
        QSignalSpy closed(sheet.data(), &BottomSheet::closed);
        QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        QCOMPARE(closed.size(), 1);
        // The sheet is deleted after it has closed, in a later turn; the QPointer turns null then,
        // where a plain pointer would dangle.
        QTRY_VERIFY(sheet.isNull());
    }

    void modalSheetCoversThePageAndClosesOutside()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        QPointer<BottomSheet> sheet =
            BottomSheet::open(new QLabel(QStringLiteral("filters")), &window, BottomSheet::Mode::ModalSheet);
        QCOMPARE(sheet->geometry(), window.rect());
        const QRect panel = sheet->panel()->geometry();
        QCOMPARE(panel.bottom(), 599);
        // At most nine tenths of the page, here 540 pixels. With its bottom at 599 the panel
        // starts at y = 60 or lower, so the click at y = 5 is sure to miss it.
        QVERIFY(panel.height() <= 600 * 9 / 10);
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(400, 5)); // on the dimmed page
        QTRY_VERIFY(sheet.isNull());

        sheet = BottomSheet::open(new QLabel(QStringLiteral("x")), &window, BottomSheet::Mode::ModalSheet);
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_VERIFY(sheet.isNull());
    }

    // The dimmed page takes no focus: a click on it closes the sheet as a
    // click on the close button or Escape does, and each gives the focus
    // back to the widget that had it when the sheet opened, with its mark
    // shown as after a Tab. A click on the panel's empty space moves nothing.
    void theSheetGivesTheFocusBackWithItsMark_data()
    {
        QTest::addColumn<QString>("closing");
        for (const char *closing : {"close button", "dimmed page", "Escape"})
            QTest::newRow(closing) << QString::fromLatin1(closing);
    }
    void theSheetGivesTheFocusBackWithItsMark()
    {
        QFETCH(QString, closing);
        QWidget window;
        window.resize(800, 600);
        // A second field that could take the focus: without it, a sheet that gave the focus to
        // just the first field would pass.
        auto *first = new QLineEdit(&window);
        auto *opener = new QLineEdit(&window);
        opener->move(0, 40);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        opener->setFocus(Qt::MouseFocusReason);
        // Cleared so that the mark found at the end cannot be left over from the setup.
        window.setAttribute(Qt::WA_KeyboardFocusChange, false);
        QPointer<BottomSheet> sheet =
            BottomSheet::open(new QLabel(QStringLiteral("filters")), &window, BottomSheet::Mode::ModalSheet);
        QCOMPARE(sheet->focusPolicy(), Qt::NoFocus);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(sheet->closeButton()));
        QCOMPARE(sheet->closeButton()->toolTip(), QStringLiteral("Close this sheet"));
        QTest::mouseClick(sheet->panel(), Qt::LeftButton, {}, QPoint(sheet->panel()->width() / 2, 4));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(sheet->closeButton()));
        window.setAttribute(Qt::WA_KeyboardFocusChange, false); // as a click leaves it
        // The row's name is also its value. Any name not matched here falls through to Escape, so
        // a new way of closing needs its own branch.
        if (closing == QLatin1String("close button"))
            QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        else if (closing == QLatin1String("dimmed page"))
            QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(400, 5));
        else
            QTest::keyClick(sheet->closeButton(), Qt::Key_Escape);
        QTRY_VERIFY(sheet.isNull());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(opener));
        QVERIFY(window.testAttribute(Qt::WA_KeyboardFocusChange));
        QVERIFY(first != QApplication::focusWidget());
    }

    void chipsFollowTheChoice()
    {
        ChipMultiSelect select(QStringLiteral("Select Devices"));
        select.setOptions({{"d1", "Meter 1"}, {"d2", "Meter 2"}});
        QCOMPARE(select.listHeight(), 80);
        select.setOptions({{"d1", "Meter 1"}, {"d2", "Meter 2"}, {"d3", "<b>Meter 3</b>"}});
        // The height is not in proportion to the options: two give 80, three give 200.
        QCOMPARE(select.listHeight(), 200);
        select.resize(400, 44);
        select.show();
        QSignalSpy changed(&select, &ChipMultiSelect::selectionChanged);

        // No option has the id "gone", so it is dropped and only d3 stays selected.
        select.setSelected({QStringLiteral("d3"), QStringLiteral("gone")});
        QCOMPARE(select.selected(), QStringList{"d3"});
        QCOMPARE(select.chipLabels(), QStringList{"<b>Meter 3</b>"}); // plain text, as sent
        QCOMPARE(changed.size(), 0);                                  // set from outside: not announced

        select.openList();
        QVERIFY(select.isListOpen());
        QCOMPARE(select.list()->count(), 3);
        select.list()->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(changed.size(), 1);
        // d1 comes first although d3 was selected before it: the order is not that of choosing.
        QCOMPARE(changed.last().first().toStringList(), (QStringList{"d1", "d3"}));
        QCOMPARE(select.chipLabels(), (QStringList{"Meter 1", "<b>Meter 3</b>"}));
        select.closeList();

        // A simulated click aims at the button's centre, which means nothing until the new chip
        // has a size.
        QTRY_VERIFY(select.chipRemoveButton(QStringLiteral("d1"))->width() > 0); // laid out
        QTest::mouseClick(select.chipRemoveButton(QStringLiteral("d1")), Qt::LeftButton);
        QCOMPARE(select.selected(), QStringList{"d3"});
        QCOMPARE(changed.last().first().toStringList(), QStringList{"d3"});
        // The selection changes within the click, but the chip may take a later turn to go, so
        // only the labels are waited for.
        QTRY_COMPARE(select.chipLabels(), QStringList{"<b>Meter 3</b>"});
        select.openList();
        // Removing a chip must also untick its row when the list is opened again.
        QCOMPARE(select.list()->item(0)->checkState(), Qt::Unchecked);
    }

    void shimmerSweepsOnlyWhileShown()
    {
        QWidget host;
        auto *box = new ShimmerBox(&host);
        box->setText(QStringLiteral("No Image"));
        QVERIFY(!box->isSweeping());
        host.show();
        // Showing or hiding the parent shows or hides the box within the same call, so the sweep
        // is checked without waiting.
        QVERIFY(box->isSweeping());
        const QLinearGradient start = shimmerGradient(0.0, QSizeF(200, 100));
        const QLinearGradient middle = shimmerGradient(0.5, QSizeF(200, 100));
        // The gradient's start moves to the right as the phase goes from 0 to 0.5.
        QVERIFY(start.start().x() < middle.start().x());
        QCOMPARE(middle.stops().at(2).second, QColor::fromRgba(kShimmerHighlight));
        host.hide();
        QVERIFY(!box->isSweeping());
    }
};

// Makes the main function that runs the slots. The moc include after it is needed because a class
// with Q_OBJECT is defined in a .cpp file; without it the class's meta-object code would not be
// linked.
QTEST_MAIN(AppBarWidgetsTest)
#include "test_app_bar_widgets.moc"
