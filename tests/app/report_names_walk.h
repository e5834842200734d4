#pragma once

// The names walk of a report screen: what a screen reader reads of every
// control the user reaches on it, by Tab and by the mouse, and where a click
// on empty space leaves the focus.
//
//   const QStringList faults = reporttest::namesWalk(env.app->window());
//   QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
//
// The walk presses Tab round the window (up to kMostStops), and checks each
// stop it lands on; then it clicks every drop-down (reads the list it opens,
// and closes it again) and every spot of empty space (a label, a panel, a frame: one
// click per widget under the mouse, charts and controls left alone, as a
// click on them acts), each of which must leave the focus where it was;
// last, it checks every control of the window that takes the focus
// (spokenFaults) and the names the keyboard reaches twice (duplicateNames).

#include "support/spoken_names.h"

#include "charts/core/chart_view.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QTest>

namespace reporttest {

inline constexpr int kMostStops = 80;

namespace walk_detail {

inline QString placeOrNothing(QWidget *widget)
{
    return widget ? testsupport::placeOf(widget) : QStringLiteral("nothing");
}

// Whether a click at the widget would act (a control, a chart) rather than
// land on empty space: it or what holds it is a control that takes the
// focus, a chart, a scroll bar or a list's rows.
inline bool underAControl(QWidget *widget, QWidget *root)
{
    for (QWidget *w = widget; w && w != root->parentWidget(); w = w->parentWidget()) {
        if (qobject_cast<charts::ChartView *>(w) || qobject_cast<QAbstractButton *>(w) ||
            qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSlider *>(w) ||
            qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractItemView *>(w))
            return true;
        if (testsupport::takesFocus(w) && !testsupport::isContainer(w))
            return true;
        // A scroll area's viewport passes its clicks to the area.
        if (w->parentWidget() && qobject_cast<QAbstractScrollArea *>(w->parentWidget()) &&
            w != static_cast<QAbstractScrollArea *>(w->parentWidget())->viewport())
            return true;
    }
    return false;
}

inline void pressTab(QWidget *window)
{
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    QCoreApplication::processEvents();
}

} // namespace walk_detail

// Tab round the window: the fault of each stop reached, or of a stop that is
// no control (a container) or lies outside the window.
inline QStringList tabWalk(QWidget *window)
{
    QStringList faults;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return {QStringLiteral("the window did not become active")};
    QList<QWidget *> visited;
    for (int press = 0; press < kMostStops; ++press) {
        walk_detail::pressTab(window);
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            continue;
        if (visited.size() > 1 && focus == visited.first())
            break; // round once
        visited << focus;
        if (const QString fault = testsupport::spokenFault(focus); !fault.isEmpty())
            faults << QStringLiteral("Tab %1 reached %2: %3")
                          .arg(press + 1)
                          .arg(testsupport::placeOf(focus), fault);
    }
    if (visited.isEmpty())
        faults << QStringLiteral("Tab reached nothing");
    return faults;
}

// Every drop-down clicked (its list shut again), and a click on each widget
// of empty space: the focus a click leaves on a container, or the focus a
// click on empty space moves.
inline QStringList clickWalk(QWidget *window)
{
    QStringList faults;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return {QStringLiteral("the window did not become active")};
    for (QComboBox *box : window->findChildren<QComboBox *>()) {
        if (!box->isVisible() || !box->isEnabled())
            continue;
        QTest::mouseClick(box, Qt::LeftButton);
        // Its list is read by the drop-down's name.
        if (QWidget *popup = QApplication::activePopupWidget())
            for (const QString &fault : testsupport::spokenFaults(popup))
                faults << QStringLiteral("the list of %1: %2").arg(testsupport::placeOf(box), fault);
        box->hidePopup();
        QCoreApplication::processEvents();
        // The list was a window of its own: the keys go to the screen's window again.
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return faults << QStringLiteral("the window did not become active again");
        QWidget *focus = QApplication::focusWidget();
        if (focus && testsupport::isContainer(focus))
            faults << QStringLiteral("a click on %1 left the focus on the container %2")
                          .arg(testsupport::placeOf(box), testsupport::placeOf(focus));
    }
    // From a control with the focus, as the user would be: the window gives
    // the focus back late after a list closed.
    walk_detail::pressTab(window);
    // One spot per widget under the mouse, found on a grid over the window.
    QSet<QWidget *> clicked;
    constexpr int kStep = 12;
    for (int y = kStep / 2; y < window->height(); y += kStep)
        for (int x = kStep / 2; x < window->width(); x += kStep) {
            QWidget *under = window->childAt(x, y);
            if (!under || clicked.contains(under) || walk_detail::underAControl(under, window))
                continue;
            clicked << under;
            QWidget *before = QApplication::focusWidget();
            QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(window, QPoint(x, y)));
            QCoreApplication::processEvents();
            QWidget *after = QApplication::focusWidget();
            if (after != before)
                faults << QStringLiteral("a click on empty space in %1 moved the focus from %2 to %3")
                              .arg(testsupport::placeOf(under), walk_detail::placeOrNothing(before),
                                   walk_detail::placeOrNothing(after));
        }
    return faults;
}

// The whole walk: Tab, clicks, then every control's name and the names
// shared.
inline QStringList namesWalk(QWidget *window)
{
    QStringList faults = tabWalk(window);
    faults << clickWalk(window);
    faults << testsupport::spokenFaults(window);
    for (const QString &shared : testsupport::duplicateNames(window))
        faults << QStringLiteral("shared name: ") + shared;
    return faults;
}

} // namespace reporttest

// Fails the test with the walk's faults, each on a line of the log.
#define REPORT_VERIFY_NO_FAULTS(faults)                                                                      \
    do {                                                                                                     \
        const QStringList found_ = (faults);                                                                 \
        for (const QString &fault_ : found_)                                                                 \
            qWarning().noquote() << fault_;                                                                  \
        QVERIFY2(                                                                                            \
            found_.isEmpty(),                                                                                \
            qPrintable(QStringLiteral("%1 faults, the first: %2").arg(found_.size()).arg(found_.value(0)))); \
    } while (false)
