// The application's style as a keyboard user meets it: Return and Enter
// press the focused push or tool button wherever it stands (a page, one of
// the application's own dialogs), once per press, and leave every other
// widget to itself; the focused button is framed in the highlight colour,
// in the light and the dark theme, once the keyboard has moved the focus.

#include "app/ui/style/app_style.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/theme/settings_store.h"
#include "app/ui/widget/app_bar_button.h"
#include "app/ui/widget/choice_dialog.h"
#include "app/ui/widget/material_icon.h"
#include "support/focus_mark.h"
#include "support/screenshot.h"
#include "support/test_case.h"
#include "support/wheel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

enum class Kind { pageButton, flatButton, dialogChoice, toolButton, appBarButton };

// A window holding one button of the kind, and a field before it.
struct Stage {
    explicit Stage(Kind kind)
    {
        if (kind == Kind::dialogChoice) {
            auto *dialog = new ChoiceDialog(QStringLiteral("Resending code"), true);
            button = dialog->addChoice(QStringLiteral("Yes Please"), 1, QStringLiteral("yesPlease"));
            dialog->addChoice(QStringLiteral("Cancel"), 0, QStringLiteral("cancel"));
            window.reset(dialog);
        } else {
            window = std::make_unique<QWidget>();
            auto *row = new QHBoxLayout(window.get());
            row->addWidget(field = new QLineEdit);
            switch (kind) {
            case Kind::pageButton:
                button = new QPushButton(QStringLiteral("History (8)"));
                break;
            case Kind::flatButton: {
                auto *flat = new QPushButton(QStringLiteral("Go to server"));
                flat->setFlat(true);
                button = flat;
                break;
            }
            case Kind::toolButton: {
                auto *tool = new QToolButton;
                tool->setAutoRaise(true);
                tool->setIcon(materialIcon(MaterialGlyph::star, Qt::gray, 20));
                tool->setIconSize(QSize(20, 20));
                tool->setFixedSize(24, 24);
                button = tool;
                break;
            }
            case Kind::appBarButton:
                button = appBarButton(QStringLiteral("refresh"), MaterialGlyph::refresh);
                break;
            case Kind::dialogChoice:
                break;
            }
            row->addWidget(button);
        }
        window->resize(360, 120);
        window->show();
        window->activateWindow();
    }

    std::unique_ptr<QWidget> window;
    QLineEdit *field = nullptr;
    QAbstractButton *button = nullptr;
};

// A page that scrolls, a drop-down and a spin box in it between tall fillers.
struct ScrollingPage {
    ScrollingPage()
    {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->addSpacing(300);
        column->addWidget(field = new QLineEdit);
        column->addWidget(box = new QComboBox);
        box->addItems(
            {QStringLiteral("Select Building Part"), QStringLiteral("HVAC"), QStringLiteral("Lifts")});
        column->addWidget(spin = new QSpinBox);
        spin->setRange(2020, 2030);
        spin->setValue(2026);
        column->addSpacing(900);
        scroll = new QScrollArea(&window);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setWidget(content);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(scroll);
        window.resize(300, 400);
        window.show();
        window.activateWindow();
    }

    QWidget window;
    QScrollArea *scroll;
    QLineEdit *field;
    QComboBox *box;
    QSpinBox *spin;
};

void kinds()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("push button of a page") << int(Kind::pageButton);
    QTest::newRow("flat push button") << int(Kind::flatButton);
    QTest::newRow("choice of an own dialog") << int(Kind::dialogChoice);
    QTest::newRow("tool button (a star)") << int(Kind::toolButton);
    QTest::newRow("app bar button") << int(Kind::appBarButton);
}

} // namespace

class TestAppStyle : public testsupport::TestCase {
    Q_OBJECT

    std::shared_ptr<MyTheme> _theme;

private slots:
    void initTestCase()
    {
        _theme = std::make_shared<MyTheme>(std::make_shared<MemorySettingsStore>());
        apptheme::applyTheme(*_theme);
    }

    void returnAndEnterPressTheFocusedButton_data() { kinds(); }
    void returnAndEnterPressTheFocusedButton()
    {
        QFETCH(int, kind);
        Stage stage{Kind(kind)};
        QVERIFY(QTest::qWaitForWindowActive(stage.window.get()));
        QSignalSpy clicks(stage.button, &QAbstractButton::clicked);
        stage.button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(stage.button, Qt::Key_Return);
        QCOMPARE(clicks.size(), 1);
        QTest::keyClick(stage.button, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(clicks.size(), 2);
        // Held down: the key repeats, the button is pressed once.
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(stage.button, &repeated);
        QCOMPARE(clicks.size(), 2);
        // With a modifier Return is someone else's (a shortcut).
        QTest::keyClick(stage.button, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(clicks.size(), 2);
        // A button that cannot be pressed is not.
        stage.button->setEnabled(false);
        QTest::keyClick(stage.button, Qt::Key_Return);
        QCOMPARE(clicks.size(), 2);
    }

    // Return keeps its own meaning elsewhere: a field sends it as before, a
    // check box is not ticked by it.
    void returnLeavesOtherWidgetsAlone()
    {
        QWidget window;
        auto *row = new QHBoxLayout(&window);
        auto *field = new QLineEdit;
        auto *box = new QCheckBox(QStringLiteral("Remember me"));
        row->addWidget(field);
        row->addWidget(box);
        window.show();
        QSignalSpy sent(field, &QLineEdit::returnPressed);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(sent.size(), 1);
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!box->isChecked());
    }

    // The wheel over a drop-down or spin box without the focus scrolls the
    // page and changes nothing, and gives it no focus; once it has the focus
    // (clicked or tabbed to) the wheel turns it.
    void theWheelTurnsOnlyTheFocusedControl()
    {
        ScrollingPage page;
        QVERIFY(QTest::qWaitForWindowActive(&page.window));
        QScrollBar *bar = page.scroll->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        page.field->setFocus(Qt::OtherFocusReason);
        QSignalSpy chosen(page.box, &QComboBox::activated);
        for (QWidget *control : std::initializer_list<QWidget *>{page.box, page.spin}) {
            const int stood = bar->value();
            testsupport::wheelOver(control, 1);
            QVERIFY2(bar->value() > stood, control->metaObject()->className());
            QCOMPARE(QApplication::focusWidget(), page.field);
        }
        QCOMPARE(page.box->currentIndex(), 0);
        QCOMPARE(chosen.size(), 0);
        QCOMPARE(page.spin->value(), 2026);

        page.box->setFocus(Qt::TabFocusReason);
        page.scroll->ensureWidgetVisible(page.box);
        int stood = bar->value();
        testsupport::wheelOver(page.box, 1);
        QCOMPARE(page.box->currentIndex(), 1);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(bar->value(), stood);
        page.spin->setFocus(Qt::MouseFocusReason);
        page.scroll->ensureWidgetVisible(page.spin);
        stood = bar->value();
        testsupport::wheelOver(page.spin, 1);
        QCOMPARE(page.spin->value(), 2025);
        QCOMPARE(bar->value(), stood);
    }

    // A frameless scroll area (a page's body) takes no focus: Tab goes from
    // the field before it to the first widget in it, and a click on its
    // empty space leaves the focus where it was. One with a frame (a box of
    // text to read) is a stop, and its frame shows the mark.
    void scrollAreasAreStopsOnlyWithAMark()
    {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *before = new QLineEdit;
        column->addWidget(before);
        auto *body = new QScrollArea;
        body->setFrameShape(QFrame::NoFrame);
        body->setWidgetResizable(true);
        auto *content = new QWidget;
        auto *rows = new QVBoxLayout(content);
        auto *inside = new QLineEdit;
        rows->addWidget(inside);
        rows->addStretch(1);
        body->setWidget(content);
        column->addWidget(body);
        auto *notes = new QScrollArea;
        notes->setWidgetResizable(true);
        notes->setWidget(new QLabel(QStringLiteral("Release notes")));
        column->addWidget(notes);
        window.resize(300, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), inside);
        QCOMPARE(body->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(content->width() / 2, content->height() - 4));
        QCOMPARE(QApplication::focusWidget(), inside);
        const QImage unfocused = testsupport::seenAs(notes);
        QTest::keyClick(inside, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), notes);
        QVERIFY(testsupport::showsFocusMark(testsupport::seenAs(notes), unfocused));
    }

    // Tabbed to, the button is framed in the highlight colour; with the
    // focus elsewhere, or given by a click (no keyboard yet), it is not.
    void theFocusedButtonShowsTheMark_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("dark");
        for (const bool dark : {false, true}) {
            const char *look = dark ? "dark" : "light";
            QTest::newRow(qPrintable(QStringLiteral("push button, %1").arg(look)))
                << int(Kind::pageButton) << dark;
            QTest::newRow(qPrintable(QStringLiteral("flat push button, %1").arg(look)))
                << int(Kind::flatButton) << dark;
            QTest::newRow(qPrintable(QStringLiteral("star, %1").arg(look))) << int(Kind::toolButton) << dark;
            QTest::newRow(qPrintable(QStringLiteral("app bar button, %1").arg(look)))
                << int(Kind::appBarButton) << dark;
        }
    }
    void theFocusedButtonShowsTheMark()
    {
        QFETCH(int, kind);
        QFETCH(bool, dark);
        _theme->switchTheme(dark);
        apptheme::applyTheme(*_theme);
        const auto light = qScopeGuard([this] {
            _theme->switchTheme(false);
            apptheme::applyTheme(*_theme);
        });
        Stage stage{Kind(kind)};
        QVERIFY(QTest::qWaitForWindowActive(stage.window.get()));
        stage.field->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        const QImage unfocused = testsupport::seenAs(stage.button);
        stage.button->setFocus(Qt::MouseFocusReason);
        QVERIFY(!testsupport::showsFocusMark(testsupport::seenAs(stage.button), unfocused));
        stage.field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), stage.button);
        testsupport::shoot(stage.window.get(), QStringLiteral("focus_mark_%1")
                                                   .arg(QString::fromLatin1(QTest::currentDataTag()))
                                                   .replace(QLatin1Char(' '), QLatin1Char('_')));
        QVERIFY(testsupport::showsFocusMark(testsupport::seenAs(stage.button), unfocused));
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), stage.field);
        QVERIFY(!testsupport::showsFocusMark(testsupport::seenAs(stage.button), unfocused));
    }
};

QTEST_MAIN(TestAppStyle)
#include "test_app_style.moc"
