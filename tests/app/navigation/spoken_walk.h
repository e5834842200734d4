#pragma once

// A screen as a screen reader user meets it: every control that takes the
// focus read right (spokenFaults: a name, not a drop-down's value, on one
// line, no container), no two controls the keyboard reaches read alike
// (duplicateNames), and the focus never on a container, as the screen
// stands, after Tab has gone round it, and after the mouse has pressed each
// of its controls and some of its empty space. A press is let go beside
// the control, so that nothing is opened or changed: the focus moves on
// the press alone.
//
//   QStringList faults = spokenwalk::asItStands(page);
//   faults << spokenwalk::byTab(page) << spokenwalk::byMouse(page);
//   QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));

#include "support/spoken_names.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QWindow>

namespace spokenwalk {

// Tab stops at most, round a screen and its window.
constexpr int kMostStops = 160;
// Points of empty space pressed on a screen at most.
constexpr int kMostEmptyPresses = 12;
// The distance between the points tried as empty space.
constexpr int kGrid = 24;

inline QString placeOf(QWidget *widget)
{
    return widget ? testsupport::placeOf(widget) : QStringLiteral("nothing");
}

// The keyboard to root's window, as the user's click on it gives it; false
// when the window did not take it.
[[nodiscard]] inline bool keyboardTo(QWidget *root)
{
    root->window()->activateWindow();
    return QTest::qWaitForWindowActive(root->window());
}

// A key into the window that has the keyboard, as a user presses it.
inline void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWindow *window = QGuiApplication::focusWindow();
    if (!window && QApplication::activeWindow())
        window = QApplication::activeWindow()->windowHandle();
    if (window)
        QTest::keyClick(window, Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
}

// What is wrong with the widget that holds the focus, or an empty text.
inline QString focusFault(QWidget *focus)
{
    if (!focus)
        return {};
    if (testsupport::isContainer(focus))
        return QStringLiteral("the focus on a container, ") + placeOf(focus);
    if (const QString fault = testsupport::spokenFault(focus); !fault.isEmpty())
        return QStringLiteral("the focus on ") + placeOf(focus) + QStringLiteral(": ") + fault;
    return {};
}

// What a screen reader reads wrongly in root as it stands.
inline QStringList asItStands(QWidget *root)
{
    QStringList faults = testsupport::spokenFaults(root);
    for (const QString &shared : testsupport::duplicateNames(root))
        faults << QStringLiteral("a name shared: ") + shared;
    QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == root || root->isAncestorOf(focus)))
        if (const QString fault = focusFault(focus); !fault.isEmpty())
            faults << fault;
    faults.removeDuplicates();
    return faults;
}

// Tab round the window from where the focus is, each stop read as it
// takes the focus, then root as it stands.
inline QStringList byTab(QWidget *root)
{
    QStringList faults;
    if (!keyboardTo(root))
        return {QStringLiteral("the window did not take the keyboard")};
    QList<QPointer<QWidget>> visited;
    for (int i = 0; i < kMostStops; ++i) {
        press(Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        if (!focus) {
            faults << QStringLiteral("Tab took the focus nowhere");
            break;
        }
        if (visited.contains(focus))
            break;
        visited << focus;
        if (const QString fault = focusFault(focus); !fault.isEmpty())
            faults << QStringLiteral("Tab: ") + fault;
    }
    faults << asItStands(root);
    faults.removeDuplicates();
    return faults;
}

// Presses the left button on widget at point and lets it go beside the
// widget, where no click is taken.
inline void pressAndSlipOff(QWidget *widget, QPoint at)
{
    QWidget *window = widget->window();
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
    QPoint aside = widget->mapFrom(window, QPoint(1, 1));
    if (widget->rect().contains(aside))
        aside = widget->mapFrom(window, QPoint(window->width() - 2, window->height() - 2));
    if (widget)
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, aside);
    QCoreApplication::processEvents();
}

// Closes what a press opened: a drop-down's list, a menu.
inline void closePopups()
{
    for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i) {
        QApplication::activePopupWidget()->close();
        QCoreApplication::processEvents();
    }
}

// The widget under a point of root, or root.
inline QWidget *under(QWidget *root, QPoint at)
{
    QWidget *hit = root->childAt(at);
    return hit ? hit : root;
}

// Whether a press at the point reaches nothing that acts or takes the
// focus: the widget there and all above it up to root take no focus.
inline bool emptyAt(QWidget *root, QPoint at)
{
    for (QWidget *widget = under(root, at); widget; widget = widget->parentWidget()) {
        if (widget->focusPolicy() != Qt::NoFocus || widget->focusProxy())
            return false;
        if (widget == root)
            return true;
    }
    return false;
}

// The mouse pressed on every control of root that takes the focus by a
// click (the focus on it after, read right, and the list it opens) and on
// some of root's empty space (the focus where it was).
inline QStringList byMouse(QWidget *root)
{
    QStringList faults;
    QList<QPointer<QWidget>> controls;
    for (QWidget *widget : root->findChildren<QWidget *>())
        if (testsupport::takesFocus(widget) && (widget->focusPolicy() & Qt::ClickFocus))
            controls << widget;
    for (const QPointer<QWidget> &control : std::as_const(controls)) {
        if (!control || !control->isVisible() || control->visibleRegion().isEmpty() || !root->isVisible())
            continue;
        pressAndSlipOff(control, control->visibleRegion().boundingRect().center());
        // What the press opened (a drop-down's list) is read too.
        if (QWidget *popup = QApplication::activePopupWidget())
            for (const QString &fault : testsupport::spokenFaults(popup))
                faults << QStringLiteral("the list a press on %1 opened: %2").arg(placeOf(control), fault);
        closePopups();
        if (const QString fault = focusFault(QApplication::focusWidget()); !fault.isEmpty())
            faults << QStringLiteral("a press on ") + placeOf(control) + QStringLiteral(": ") + fault;
    }
    int pressed = 0;
    for (int y = kGrid / 2; y < root->height() && pressed < kMostEmptyPresses; y += 3 * kGrid)
        for (int x = kGrid / 2; x < root->width() && pressed < kMostEmptyPresses; x += 5 * kGrid) {
            if (!root->isVisible() || !emptyAt(root, QPoint(x, y)))
                continue;
            ++pressed;
            QWidget *before = QApplication::focusWidget();
            QWidget *target = under(root, QPoint(x, y));
            pressAndSlipOff(target, target->mapFrom(root, QPoint(x, y)));
            closePopups();
            if (QWidget *after = QApplication::focusWidget(); after != before)
                faults << QStringLiteral("a press on empty space in %1 took the focus from %2 to %3")
                              .arg(placeOf(target), placeOf(before), placeOf(after));
        }
    faults << asItStands(root);
    faults.removeDuplicates();
    return faults;
}

} // namespace spokenwalk
