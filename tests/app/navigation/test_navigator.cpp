// Snackbars and dialogs of the navigator as the user meets them: server text
// shown as plain text, huge messages cut to a few lines, red and green
// titles on a background that stands out in both themes, snackbars that
// stay inside the window beside or inside the dialog that caused them and
// move with it, and dialogs that a click outside
// closes; snackbars that stay above every page change; the ways back
// (Escape, Alt+Left, the mouse back button) for pages and dialogs; and the
// frame and dimmed backdrop of every dialog.

#include "app/core/registry.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/language_follower.h"
#include "app/l10n/localization_scope.h"
#include "app/navigation/dialog_frame.h"
#include "app/navigation/navigator.h"
#include "app/navigation/snackbar.h"
#include "app/ui/view/userauth/login_dialogs.h"
#include "app/ui/widget/menu_page_scaffold.h"
#include "platform/saved_to_dialog.h"
#include "platform/share_service.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using navigation::Navigator;
using navigation::Snackbar;
using navigation::SnackbarKind;

namespace {

// Light and dark palettes as the themes build them: a page colour, its text,
// and the inverse pair.
QPalette themePalette(bool dark)
{
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(0x121316) : QColor(0xFAF9FD));
    palette.setColor(QPalette::WindowText, dark ? QColor(0xE3E2E6) : QColor(0x1A1B1F));
    palette.setColor(QPalette::ToolTipBase, dark ? QColor(0xE3E2E6) : QColor(0x2F3033));
    palette.setColor(QPalette::ToolTipText, dark ? QColor(0x2F3033) : QColor(0xF1F0F4));
    return palette;
}

QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

QString describe(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// No snackbar is a window of its own.
bool noSnackbarWindow()
{
    const auto windows = QApplication::topLevelWidgets();
    return std::none_of(windows.begin(), windows.end(),
                        [](QWidget *window) { return qobject_cast<Snackbar *>(window) != nullptr; });
}

// A screen reader finds the snackbar below the window it shows in, as an
// alert named by its title with its message as description. (The offscreen
// platform has no accessibility bridge, so the alert it sends as it shows,
// as a message box does, cannot be heard here.)
bool readAsAlert(Snackbar *snackbar, QWidget *window, const QString &title, const QString &message)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(snackbar);
    if (!face || face->role() != QAccessible::AlertMessage || face->text(QAccessible::Name) != title ||
        face->text(QAccessible::Description) != message) {
        qWarning("snackbar read as role %d, \"%s\", \"%s\"", face ? int(face->role()) : -1,
                 face ? qPrintable(face->text(QAccessible::Name)) : "",
                 face ? qPrintable(face->text(QAccessible::Description)) : "");
        return false;
    }
    // Listed by its parent, whose parents lead to the window.
    if (!face->parent() || face->parent()->indexOfChild(face) < 0) {
        qWarning("the snackbar is not among its parent's children for a screen reader");
        return false;
    }
    QAccessibleInterface *top = QAccessible::queryAccessibleInterface(window);
    for (QAccessibleInterface *up = face->parent(); up; up = up->parent())
        if (up == top)
            return true;
    qWarning("the snackbar is not below its window for a screen reader");
    return false;
}

// Perceived distance between two colours, 0..255.
int contrast(const QColor &a, const QColor &b)
{
    return qAbs(a.lightness() - b.lightness());
}

} // namespace

class NavigatorTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void init()
    {
        _window = std::make_unique<QWidget>();
        _window->resize(900, 640);
        auto *layout = new QVBoxLayout(_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        _stack = new QStackedWidget;
        layout->addWidget(_stack);
        _navigator = std::make_unique<Navigator>(_stack);
        auto *page = new QWidget;
        _pageButton = new QPushButton(QStringLiteral("On the page"), page);
        _pageButton->setGeometry(20, 20, 200, 40);
        _navigator->replaceAll(page);
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
    }

    void cleanup()
    {
        _navigator->closeDialogs();
        _navigator.reset();
        _window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TestCase::cleanup();
    }

    // Server text never reaches the screen as HTML.
    void serverTextIsPlainText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("bold") << QStringLiteral("<b>Wrong</b> password");
        QTest::newRow("heading") << QStringLiteral("<h1>Down</h1>");
        QTest::newRow("local picture") << QStringLiteral("<img src=\"/etc/hostname\" width=4000>");
        QTest::newRow("link") << QStringLiteral("<a href=\"https://example.com\">here</a>");
    }

    void serverTextIsPlainText()
    {
        QFETCH(QString, message);
        _navigator->showSnackbar(QStringLiteral("<i>Failed!</i>"), message);
        Snackbar *snackbar = _navigator->visibleSnackbar();
        QVERIFY(snackbar);
        QCOMPARE(snackbar->messageLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(snackbar->titleLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(snackbar->messageLabel()->text(), message);
        QCOMPARE(snackbar->titleLabel()->text(), QStringLiteral("<i>Failed!</i>"));
        // A picture would make it as tall as the picture.
        QVERIFY(snackbar->height() < 120);
    }

    // 20 MB of message: a few lines with an ellipsis, and only a few KB kept.
    void hugeMessageIsCut()
    {
        const QString huge(20 * 1024 * 1024, QLatin1Char('w'));
        _navigator->showSnackbar(QStringLiteral("Failed!"), huge);
        Snackbar *snackbar = _navigator->visibleSnackbar();
        QVERIFY(snackbar);
        const QString shown = snackbar->messageLabel()->text();
        const qsizetype characters = QString(shown).remove(QLatin1Char('\n')).size();
        QVERIFY2(characters <= Snackbar::kMaxCharacters + 1, qPrintable(QString::number(characters)));
        QVERIFY(shown.endsWith(QChar(0x2026)));
        // Broken into lines where it must, even inside one long word.
        QCOMPARE(shown.count(QLatin1Char('\n')), Snackbar::kMaxLines - 1);
        const int lineHeight = snackbar->messageLabel()->fontMetrics().lineSpacing();
        QVERIFY2(snackbar->messageLabel()->height() <= Snackbar::kMaxLines * lineHeight + 4,
                 qPrintable(QString::number(snackbar->messageLabel()->height())));
        QVERIFY(snackbar->height() < _stack->height() / 2);
        QVERIFY(_navigator->lastSnackbarMessage().size() <= 4096);
        testsupport::shoot(_window.get(), QStringLiteral("navigator_huge_message"));
    }

    void fitTextKeepsShortTextsAndBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << QStringLiteral("Not found") << 4 << QStringLiteral("Not found");
        QTest::newRow("two lines kept") << QStringLiteral("one\ntwo") << 4 << QStringLiteral("one\ntwo");
        QTest::newRow("lines over the cap")
            << QStringLiteral("1\n2\n3\n4\n5\n6") << 4 << QStringLiteral("1\n2\n3\n4\u2026");
        QTest::newRow("one line") << QStringLiteral("a\nb") << 1 << QStringLiteral("a\u2026");
    }

    void fitTextKeepsShortTextsAndBreaks()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        QFETCH(QString, shown);
        QCOMPARE(Snackbar::fitText(text, QApplication::font(), 400, lines), shown);
    }

    // "Failed!" is red and "Success!" green in every language, readable on a
    // background that stands out from the page in both themes.
    void coloursInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("kind");
        const auto german = lookupAppLocalizations(QLocale(QLocale::German));
        for (bool dark : {false, true}) {
            const char *theme = dark ? "dark" : "light";
            QTest::addRow("%s failed", theme)
                << dark << QStringLiteral("Failed!") << int(SnackbarKind::failure);
            QTest::addRow("%s success", theme)
                << dark << QStringLiteral("Success!") << int(SnackbarKind::success);
            QTest::addRow("%s german failed", theme)
                << dark << german->failed() << int(SnackbarKind::failure);
            QTest::addRow("%s other", theme) << dark << QStringLiteral("Note") << int(SnackbarKind::plain);
        }
    }

    void coloursInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, title);
        QFETCH(int, kind);
        _stack->setPalette(themePalette(dark));
        _navigator->showSnackbar(title, QStringLiteral("The message"));
        Snackbar *snackbar = _navigator->visibleSnackbar();
        QVERIFY(snackbar);
        QCOMPARE(int(snackbar->kind()), kind);
        const QColor page = _stack->palette().color(QPalette::Window);
        const QColor background = snackbar->palette().color(QPalette::Window);
        QVERIFY2(contrast(page, background) >= 96,
                 qPrintable(page.name() + QLatin1Char(' ') + background.name()));
        const QColor title_ = snackbar->titleLabel()->palette().color(QPalette::WindowText);
        QVERIFY2(contrast(title_, background) >= 60,
                 qPrintable(title_.name() + QLatin1Char(' ') + background.name()));
        switch (SnackbarKind(kind)) {
        case SnackbarKind::failure:
            QVERIFY(title_.red() > title_.green() + 60 && title_.red() > title_.blue() + 60);
            break;
        case SnackbarKind::success:
            QVERIFY(title_.green() > title_.red() + 60 && title_.green() > title_.blue() + 40);
            break;
        case SnackbarKind::plain:
            QVERIFY(qAbs(title_.red() - title_.green()) < 40);
            break;
        }
        // What is painted is what the palette says.
        const QImage shot = snackbar->grab().toImage();
        QCOMPARE(shot.pixelColor(2, 2).rgb(), background.rgb());
        testsupport::shoot(_window.get(),
                           QStringLiteral("navigator_%1_%2").arg(dark ? "dark" : "light").arg(kind));
    }

    void durations()
    {
        _navigator->showSnackbar(QStringLiteral("Failed!"), QStringLiteral("default"));
        QCOMPARE(_navigator->snackbars().last().durationMs, Navigator::kSnackbarMs);
        _navigator->showSnackbar(QStringLiteral("Failed!"), QStringLiteral("longer"), 5000);
        QCOMPARE(_navigator->snackbars().last().durationMs, 5000);
        _navigator->showSnackbar(QStringLiteral("Failed!"), QStringLiteral("short"), 50);
        QVERIFY(_navigator->visibleSnackbar());
        QTRY_VERIFY_WITH_TIMEOUT(!_navigator->visibleSnackbar(), 3000);
    }

    // A snackbar caused inside a dialog shows inside the window: beside a
    // small dialog, in the window's own area and above its dimmed backdrop;
    // inside the dialog where the dialog leaves no room. It is never a
    // window of its own (which would hang past the window's edge and over
    // other applications), and a screen reader finds it there as an alert.
    void snackbarOverAnOpenDialog_data()
    {
        QTest::addColumn<QSize>("dialogSize");
        QTest::addColumn<bool>("inTheDialog");
        QTest::newRow("small dialog") << QSize(320, 200) << false;
        QTest::newRow("dialog as large as the window") << QSize(880, 620) << true;
    }

    void snackbarOverAnOpenDialog()
    {
        QFETCH(QSize, dialogSize);
        QFETCH(bool, inTheDialog);
        auto *dialog = new QDialog;
        dialog->setFixedSize(dialogSize);
        _navigator->showDialog(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const QString message = QStringLiteral("The code could not be sent.");
        _navigator->showSnackbar(QStringLiteral("Failed!"), message);
        Snackbar *snackbar = _navigator->visibleSnackbar();
        QVERIFY(snackbar);
        QVERIFY(!snackbar->isWindow());
        QVERIFY(noSnackbarWindow());
        QWidget *host = inTheDialog ? static_cast<QWidget *>(dialog) : _window.get();
        QCOMPARE(snackbar->window(), host);
        const QRect shown = globalRect(snackbar);
        QVERIFY2(globalRect(host).contains(shown),
                 qPrintable(describe(shown) + " " + describe(globalRect(host))));
        if (inTheDialog) {
            // Over the dialog's controls, a click goes through to them.
            QVERIFY(snackbar->testAttribute(Qt::WA_TransparentForMouseEvents));
        } else {
            QVERIFY2(!shown.intersects(dialog->frameGeometry()),
                     qPrintable(describe(shown) + " " + describe(dialog->frameGeometry())));
            // Above the backdrop that dims the window, not dimmed with it.
            QWidget *hit = _window->childAt(snackbar->geometry().center());
            QVERIFY(hit == snackbar || snackbar->isAncestorOf(hit));
        }
        QVERIFY(readAsAlert(snackbar, host, QStringLiteral("Failed!"), message));
    }

    // The snackbar moves with the window it shows in, dialog or not.
    void snackbarMovesWithItsWindow_data()
    {
        QTest::addColumn<QSize>("dialogSize");
        QTest::addColumn<bool>("inTheDialog");
        QTest::newRow("no dialog") << QSize() << false;
        QTest::newRow("beside a small dialog") << QSize(320, 200) << false;
        QTest::newRow("inside a dialog as large as the window") << QSize(880, 620) << true;
    }

    void snackbarMovesWithItsWindow()
    {
        QFETCH(QSize, dialogSize);
        QFETCH(bool, inTheDialog);
        QDialog *dialog = nullptr;
        if (dialogSize.isValid()) {
            dialog = new QDialog;
            dialog->setFixedSize(dialogSize);
            _navigator->showDialog(dialog);
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
        }
        _navigator->showSnackbar(QStringLiteral("Success!"), QStringLiteral("Saved"), 60000);
        Snackbar *snackbar = _navigator->visibleSnackbar();
        QVERIFY(snackbar);
        QWidget *moved = snackbar->window();
        QCOMPARE(moved, inTheDialog ? static_cast<QWidget *>(dialog) : _window.get());
        const QPoint before = snackbar->mapToGlobal(QPoint(0, 0));
        const QPoint offset(37, 23);
        moved->move(moved->pos() + offset);
        QTRY_COMPARE(snackbar->mapToGlobal(QPoint(0, 0)), before + offset);
        QVERIFY(_navigator->visibleSnackbar() == snackbar);
        QVERIFY(noSnackbarWindow());
    }

    // The dialog the snackbar shows in closes before the snackbar's time is
    // up: the snackbar shows on at the bottom of the page.
    void snackbarOutlivesTheDialogItShowsIn()
    {
        auto *dialog = new QDialog;
        dialog->setFixedSize(880, 620);
        _navigator->showDialog(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        _navigator->showSnackbar(QStringLiteral("Success!"), QStringLiteral("The code is right."), 60000);
        QVERIFY(_navigator->visibleSnackbar());
        QCOMPARE(_navigator->visibleSnackbar()->window(), dialog);
        QPointer<QDialog> gone(dialog);
        dialog->accept();
        QTRY_VERIFY(gone.isNull());
        Snackbar *snackbar = _navigator->visibleSnackbar();
        QVERIFY(snackbar);
        QCOMPARE(snackbar->window(), _window.get());
        QVERIFY(globalRect(_stack).contains(globalRect(snackbar)));
        QVERIFY(!snackbar->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(snackbar->titleLabel()->text(), QStringLiteral("Success!"));
    }

    // What the user sees, in both themes and right to left: the snackbar
    // beside a small dialog and inside a large one.
    void snackbarOverADialogLooks_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QSize>("dialogSize");
        for (const bool dark : {false, true})
            for (const bool arabic : {false, true})
                for (const QSize size : {QSize(320, 200), QSize(880, 620)})
                    QTest::addRow("%s%s %dx%d", dark ? "dark" : "light", arabic ? " arabic" : "",
                                  size.width(), size.height())
                        << dark << arabic << size;
    }

    void snackbarOverADialogLooks()
    {
        QFETCH(bool, dark);
        QFETCH(bool, arabic);
        QFETCH(QSize, dialogSize);
        std::unique_ptr<l10n::LocalizationScope> scope(l10n::LocalizationScope::install(
            _window.get(), QLocale(arabic ? QLocale::Arabic : QLocale::English)));
        _window->setPalette(themePalette(dark));
        auto *dialog = new QDialog;
        dialog->setPalette(themePalette(dark));
        dialog->setFixedSize(dialogSize);
        auto *text = new QLabel(QStringLiteral("Dialog"), dialog);
        text->move(20, 20);
        _navigator->showDialog(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        _navigator->showSnackbar(QStringLiteral("Failed!"),
                                 QStringLiteral("Something went wrong : Connection Error"));
        Snackbar *snackbar = _navigator->visibleSnackbar();
        QVERIFY(snackbar);
        QCOMPARE(snackbar->isRightToLeft(), arabic);
        QCOMPARE(
            snackbar->messageLabel()->text(),
            lookupAppLocalizations(QLocale(arabic ? QLocale::Arabic : QLocale::English))->connectionError());
        QVERIFY(globalRect(snackbar->window()).contains(globalRect(snackbar)));
        // The window with the dialog over it, as on screen.
        QImage screen = _window->grab().toImage();
        QPainter painter(&screen);
        painter.drawPixmap(dialog->mapToGlobal(QPoint(0, 0)) - _window->mapToGlobal(QPoint(0, 0)),
                           dialog->grab());
        painter.end();
        QVERIFY(testsupport::shootImage(screen, QStringLiteral("snackbar_over_dialog_%1%2_%3")
                                                    .arg(dark ? "dark" : "light", arabic ? "_arabic" : "")
                                                    .arg(dialogSize.width())));
        _navigator->closeDialogs();
    }

    // Dialogs that a tap outside may close: a click outside rejects them and
    // does not reach the page; dialogs closed by their buttons stay.
    void clickOutside_data()
    {
        QTest::addColumn<bool>("dismissible");
        QTest::newRow("closes on a click outside") << true;
        QTest::newRow("closes by its buttons only") << false;
    }

    void clickOutside()
    {
        QFETCH(bool, dismissible);
        auto *dialog = new ChoiceDialog(QStringLiteral("Resending code?"), dismissible);
        dialog->addChoice(QStringLiteral("Yes Please"), 1, QStringLiteral("yesPlease"));
        dialog->addChoice(QStringLiteral("Cancel"), 0, QStringLiteral("cancel"));
        QSignalSpy finished(dialog, &QDialog::finished);
        QSignalSpy pageClicks(_pageButton, &QPushButton::clicked);
        _navigator->showDialog(dialog, dismissible ? Navigator::Dismiss::byOutsideClick
                                                   : Navigator::Dismiss::byButtons);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY(!dialog->frameGeometry().contains(_pageButton->mapToGlobal(QPoint(10, 10))));

        // Through the window system, as a real click: modality and popups apply.
        QTest::mouseClick(_window->windowHandle(), Qt::LeftButton, {},
                          _pageButton->mapTo(_window.get(), QPoint(10, 10)));
        QCoreApplication::processEvents();
        QCOMPARE(pageClicks.size(), 0);
        if (dismissible) {
            QTRY_COMPARE(finished.size(), 1);
            QCOMPARE(finished.first().first().toInt(), 0);
            QVERIFY(_navigator->openDialogs().isEmpty());
        } else {
            QCOMPARE(finished.size(), 0);
            QCOMPARE(_navigator->openDialogs().size(), 1);
        }
    }

    // A shared widget's question reaches the navigator through the platform
    // layer's dialog host, not by finding the navigator itself: it is framed
    // and counted among the open dialogs, window-modal when only its buttons
    // close it, and its answer comes back to the caller.
    void askShowsTheDialogThroughTheNavigator_data()
    {
        QTest::addColumn<bool>("dismissible");
        QTest::newRow("closes on a click outside") << true;
        QTest::newRow("closes by its buttons only") << false;
    }

    void askShowsTheDialogThroughTheNavigator()
    {
        QFETCH(bool, dismissible);
        auto *dialog = new ChoiceDialog(QStringLiteral("Resending code?"), dismissible);
        QPushButton *yes = dialog->addChoice(QStringLiteral("Yes Please"), 1, QStringLiteral("yesPlease"));
        std::optional<int> answer;
        QObject context;
        QCoro::connect(ChoiceDialog::ask(dialog), &context, [&answer](int result) { answer = result; });
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(_navigator->openDialogs(), QList<QDialog *>{dialog});
        QVERIFY(dialog->findChild<navigation::DialogFrame *>());
        QCOMPARE(dialog->isModal(), !dismissible);
        QCOMPARE(dialog->parentWidget(), _window.get());
        QTest::mouseClick(yes, Qt::LeftButton);
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, 1);
        QTRY_VERIFY(_navigator->openDialogs().isEmpty());
    }

    // A click inside the dialog works as usual.
    void clickInsideKeepsTheDialog()
    {
        auto *dialog = new ChoiceDialog(QStringLiteral("Cancel verification?"), true);
        QPushButton *yes = dialog->addChoice(QStringLiteral("Yes"), 1, QStringLiteral("yes"));
        QSignalSpy finished(dialog, &QDialog::finished);
        _navigator->showDialog(dialog, Navigator::Dismiss::byOutsideClick);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();
        QCOMPARE(finished.size(), 0);
        QTest::mouseClick(yes, Qt::LeftButton);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), 1);
    }

    // A snackbar raised just before a page change stays on top for its
    // whole duration, whatever the change.
    void snackbarStaysAbovePageChanges()
    {
        _navigator->showSnackbar(QStringLiteral("Success!"), QStringLiteral("Successed"), 60000);
        auto topmostAtSnackbar = [this] {
            Snackbar *snackbar = _navigator->visibleSnackbar();
            if (!snackbar)
                return false;
            const QPoint centre = snackbar->geometry().center();
            QWidget *hit = _stack->childAt(centre);
            return hit == snackbar || snackbar->isAncestorOf(hit);
        };
        QVERIFY(topmostAtSnackbar());
        const QList<std::function<void()>> changes = {
            [this] { _navigator->push(filledPage()); },       [this] { _navigator->push(filledPage()); },
            [this] { _navigator->replaceTop(filledPage()); }, [this] { _navigator->pop(); },
            [this] { _navigator->replaceAll(filledPage()); },
        };
        for (const auto &change : changes) {
            change();
            QCoreApplication::processEvents();
            QVERIFY(_navigator->visibleSnackbar());
            QVERIFY(topmostAtSnackbar());
        }
        QCOMPARE(_navigator->visibleSnackbar()->titleLabel()->text(), QStringLiteral("Success!"));
    }

    // "Failed!" and "Success!" that controllers name in English read in the
    // interface language; other titles stay as given.
    void snackbarTitlesReadInTheInterfaceLanguage()
    {
        auto *scope = l10n::LocalizationScope::install(_window.get(), QLocale(QLocale::German));
        _navigator->showSnackbar(QStringLiteral("Failed!"), QStringLiteral("x"));
        QCOMPARE(_navigator->visibleSnackbar()->titleLabel()->text(),
                 lookupAppLocalizations(QLocale(QLocale::German))->failed());
        QCOMPARE(_navigator->visibleSnackbar()->kind(), SnackbarKind::failure);
        _navigator->showSnackbar(QStringLiteral("Success!"), QStringLiteral("x"));
        QCOMPARE(_navigator->visibleSnackbar()->titleLabel()->text(),
                 lookupAppLocalizations(QLocale(QLocale::German))->success());
        _navigator->showSnackbar(QStringLiteral("Server"), QStringLiteral("x"));
        QCOMPARE(_navigator->visibleSnackbar()->titleLabel()->text(), QStringLiteral("Server"));
        delete scope;
    }

    // A dialog open during a language switch reads the new language at once,
    // whichever way it is dismissed.
    void openDialogsFollowTheLanguage_data()
    {
        QTest::addColumn<bool>("dismissible");
        QTest::newRow("outside click") << true;
        QTest::newRow("buttons") << false;
    }
    void openDialogsFollowTheLanguage()
    {
        QFETCH(bool, dismissible);
        auto *scope = l10n::LocalizationScope::install(_window.get(), QLocale(QLocale::English));
        auto *dialog = new QDialog;
        auto *label = new QLabel(dialog);
        const auto retranslate = [label] { label->setText(AppLocalizations::of(label)->cancel()); };
        l10n::followLanguage(dialog, retranslate);
        _navigator->showDialog(dialog, dismissible ? Navigator::Dismiss::byOutsideClick
                                                   : Navigator::Dismiss::byButtons);
        retranslate();
        QCOMPARE(label->text(), QStringLiteral("Cancel"));
        QCOMPARE(dialog->locale().language(), QLocale::English);
        scope->setLocale(QLocale(QLocale::German));
        QCOMPARE(dialog->locale().language(), QLocale::German);
        QCOMPARE(label->text(), lookupAppLocalizations(QLocale(QLocale::German))->cancel());
        scope->setLocale(QLocale(QLocale::Arabic));
        QCOMPARE(label->text(), lookupAppLocalizations(QLocale(QLocale::Arabic))->cancel());
        _navigator->closeDialogs();
        delete scope;
    }

    // A failure's message the client makes in English reads in the interface
    // language on the snackbar; the record keeps the message as it came.
    void aFailuresMessageReadsInTheInterfaceLanguage_data()
    {
        QTest::addColumn<QLocale::Language>("language");
        QTest::newRow("German") << QLocale::German;
        QTest::newRow("Arabic") << QLocale::Arabic;
    }

    void aFailuresMessageReadsInTheInterfaceLanguage()
    {
        QFETCH(QLocale::Language, language);
        std::unique_ptr<l10n::LocalizationScope> scope(
            l10n::LocalizationScope::install(_window.get(), QLocale(language)));
        const QString english = QStringLiteral("Something went wrong : Connection Error");
        _navigator->showSnackbar(QStringLiteral("Failed!"), english);
        const auto texts = lookupAppLocalizations(QLocale(language));
        QVERIFY(_navigator->visibleSnackbar());
        QCOMPARE(_navigator->visibleSnackbar()->titleLabel()->text(), texts->failed());
        QCOMPARE(_navigator->visibleSnackbar()->messageLabel()->text(), texts->connectionError());
        QCOMPARE(_navigator->lastSnackbarMessage(), english);
        testsupport::shoot(_window.get(), QStringLiteral("snackbar_connection_error_%1").arg(int(language)));
        // The server's own text stays as it is.
        const QString server = QStringLiteral("Locked by the administrator (case 7)");
        _navigator->showSnackbar(QStringLiteral("Failed!"), server);
        QCOMPARE(_navigator->visibleSnackbar()->messageLabel()->text(), server);
    }

    // Escape, Alt+Left and the mouse back button leave a page opened on top
    // of another; on the first page they do nothing.
    void waysBackLeaveAPushedPage_data()
    {
        QTest::addColumn<QString>("gesture");
        for (const char *gesture : {"escape", "alt+left", "mouse back"})
            QTest::newRow(gesture) << QString::fromLatin1(gesture);
    }

    void waysBackLeaveAPushedPage()
    {
        QFETCH(QString, gesture);
        QWidget *first = _navigator->current();
        back(gesture, first);
        QCOMPARE(_navigator->current(), first);
        QCOMPARE(_navigator->depth(), 1);

        QWidget *second = filledPage();
        _navigator->push(second);
        QWidget *third = filledPage();
        _navigator->push(third);
        back(gesture, third->findChild<QPushButton *>());
        QCOMPARE(_navigator->current(), second);
        back(gesture, second);
        QCOMPARE(_navigator->current(), first);
    }

    // A page's own back arrow decides what back means: the gestures press it.
    void waysBackPressThePagesOwnBackArrow()
    {
        auto *page = new QWidget;
        auto *arrow = new QPushButton(QStringLiteral("<"), page);
        arrow->setObjectName(QStringLiteral("backButton"));
        QSignalSpy pressed(arrow, &QPushButton::clicked);
        _navigator->push(page);
        QTest::keyClick(page, Qt::Key_Escape);
        QCOMPARE(pressed.size(), 1);
        QCOMPARE(_navigator->current(), page); // the arrow here does nothing more
        arrow->hide();
        QTest::keyClick(page, Qt::Key_Escape);
        QCOMPARE(pressed.size(), 1);
        QVERIFY(_navigator->current() != page);
    }

    // A menu page opened on top of another shows a back arrow, whoever
    // opened it, and the arrow leads back.
    void menuPagesOnTopShowABackArrow()
    {
        core::Registry::replace<Navigator>(std::shared_ptr<Navigator>(_navigator.get(), [](Navigator *) {}));
        auto *root = new MenuPageScaffold(QStringLiteral("Root"));
        _navigator->replaceAll(root);
        auto *modules = new MenuPageScaffold(QStringLiteral("Modules"));
        _navigator->push(modules);
        QTRY_VERIFY(modules->leadingButton()->isVisible());
        QCOMPARE(modules->leadingButton()->objectName(), QStringLiteral("backButton"));
        QVERIFY(root->leadingButton()->objectName() != QStringLiteral("backButton"));
        QTest::mouseClick(modules->leadingButton(), Qt::LeftButton);
        QCOMPARE(_navigator->current(), root);
        core::Registry::unregister<Navigator>();
    }

    // Every dialog gets a frame and dims the window behind it; Escape and the
    // mouse back button close it as its Close or Cancel would.
    void dialogsCloseByTheWaysBack_data()
    {
        QTest::addColumn<bool>("dismissible");
        QTest::addColumn<QString>("gesture");
        for (bool dismissible : {true, false})
            for (const char *gesture : {"escape", "mouse back"})
                QTest::addRow("%s, %s", dismissible ? "outside click" : "buttons", gesture)
                    << dismissible << QString::fromLatin1(gesture);
    }

    void dialogsCloseByTheWaysBack()
    {
        QFETCH(bool, dismissible);
        QFETCH(QString, gesture);
        auto *dialog = new QDialog;
        auto *cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
        connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
        dialog->resize(300, 160);
        QSignalSpy finished(dialog, &QDialog::finished);
        QWidget *page = _navigator->current();
        _navigator->showDialog(dialog, dismissible ? Navigator::Dismiss::byOutsideClick
                                                   : Navigator::Dismiss::byButtons);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY(dialog->findChild<navigation::DialogFrame *>());
        QVERIFY(_navigator->backdrop());
        QCOMPARE(_navigator->backdrop()->geometry(), _window->rect());
        back(gesture, cancel);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
        QTRY_VERIFY(!_navigator->backdrop());
        QCOMPARE(_navigator->current(), page); // the page stays
    }

    // A dialog that a click outside closes stays open while a window of its
    // own is used (the "Saved to" dialog of a share): the chart drill-down
    // keeps its place after sharing.
    void aDialogStaysWhileItsShareDialogIsUsed()
    {
        auto *dialog = new QDialog;
        auto *share = new QPushButton(QStringLiteral("Share"), dialog);
        dialog->resize(320, 200);
        QTemporaryDir folder;
        platform::DesktopShareService service(folder.path());
        connect(share, &QPushButton::clicked, dialog, [&service] {
            service.shareFile(QStringLiteral("chart.png"), QByteArray("png"), QString(), {});
        });
        QSignalSpy finished(dialog, &QDialog::finished);
        _navigator->showDialog(dialog, Navigator::Dismiss::byOutsideClick);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, share->geometry().center());
        platform::SavedToDialog *saved = nullptr;
        QTRY_VERIFY((saved = savedToDialog()));
        QVERIFY(QTest::qWaitForWindowExposed(saved));
        QVERIFY(saved->closeButton()->isVisible());
        QTest::mouseClick(saved->windowHandle(), Qt::LeftButton, {},
                          saved->closeButton()->mapTo(saved, saved->closeButton()->rect().center()));
        QTRY_VERIFY(!savedToDialog());
        QCoreApplication::processEvents();
        QCOMPARE(finished.size(), 0);
        QVERIFY(dialog->isVisible());
    }

private:
    // A page with a button that can take the focus.
    static QWidget *filledPage()
    {
        auto *page = new QWidget;
        auto *button = new QPushButton(QStringLiteral("Field"), page);
        button->setGeometry(10, 10, 120, 30);
        return page;
    }

    static platform::SavedToDialog *savedToDialog()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<platform::SavedToDialog *>(window); dialog && dialog->isVisible())
                return dialog;
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *dialog = qobject_cast<platform::SavedToDialog *>(widget); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }

    // One of the user's ways back, aimed at a widget as the window system
    // would deliver it.
    static void back(const QString &gesture, QWidget *target)
    {
        if (gesture == QLatin1String("escape"))
            QTest::keyClick(target, Qt::Key_Escape);
        else if (gesture == QLatin1String("alt+left"))
            QTest::keyClick(target, Qt::Key_Left, Qt::AltModifier);
        else
            QTest::mouseClick(target, Qt::BackButton, {}, QPoint(2, 2));
    }

    std::unique_ptr<QWidget> _window;
    QStackedWidget *_stack = nullptr;
    QPushButton *_pageButton = nullptr;
    std::unique_ptr<Navigator> _navigator;
};

QTEST_MAIN(NavigatorTest)
#include "test_navigator.moc"
