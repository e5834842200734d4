#pragma once

// What a user sees of a window, checked the way a user would look at it:
// every button, field and link on show lies whole inside the window, neither
// cut off by the widget it sits in nor squashed below the least size it can
// be read at; and the window holds still once a page shows.

#include "app/ui/view/userauth/otp_code_field.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace windowcheck {

inline QString describe(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

inline QString describe(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3").arg(rect.x()).arg(rect.y()).arg(describe(rect.size()));
}

// What the user acts on: buttons, fields, lists, the code boxes and links.
inline bool isControl(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->cursor().shape() == Qt::PointingHandCursor;
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget) ||
           qobject_cast<const QComboBox *>(widget) || qobject_cast<const OtpCodeField *>(widget);
}

inline bool isScrollViewport(const QWidget *widget)
{
    const auto *area = widget ? qobject_cast<const QAbstractScrollArea *>(widget->parentWidget()) : nullptr;
    return area && area->viewport() == widget;
}

// A scroll area's viewport, and what it scrolls, show part of what they hold;
// the rest is a scroll away. (A list that builds only the cards in view holds
// them in a widget one view tall, with cards half a view beyond it.)
inline bool scrolls(const QWidget *widget)
{
    return isScrollViewport(widget) || isScrollViewport(widget->parentWidget());
}

// The least size the layouts give the widget, as Qt's own layouts work it out.
inline QSize leastSize(const QWidget *widget)
{
    const QSizePolicy policy = widget->sizePolicy();
    const QSize hint = widget->sizeHint();
    const QSize minimumHint = widget->minimumSizeHint();
    QSize least(0, 0);
    if (policy.horizontalPolicy() != QSizePolicy::Ignored)
        least.setWidth(policy.horizontalPolicy() & QSizePolicy::ShrinkFlag
                           ? minimumHint.width()
                           : qMax(hint.width(), minimumHint.width()));
    if (policy.verticalPolicy() != QSizePolicy::Ignored)
        least.setHeight(policy.verticalPolicy() & QSizePolicy::ShrinkFlag
                            ? minimumHint.height()
                            : qMax(hint.height(), minimumHint.height()));
    least = least.boundedTo(widget->maximumSize());
    if (widget->minimumWidth() > 0)
        least.setWidth(widget->minimumWidth());
    if (widget->minimumHeight() > 0)
        least.setHeight(widget->minimumHeight());
    return least.expandedTo(QSize(0, 0));
}

// What is wrong with one control on show: cut off by a widget it sits in (the
// window included; a scroll area's viewport may hide part of what it holds),
// or squashed below its least size. Empty when nothing is.
inline QString faultOf(QWidget *control, QWidget *window)
{
    const QRect whole(control->mapTo(window, QPoint(0, 0)), control->size());
    QRect seen = whole;
    for (QWidget *parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
        const QRect clip(parent->mapTo(window, QPoint(0, 0)), parent->size());
        if (scrolls(parent)) {
            seen &= clip;
            if (seen.isEmpty())
                return {}; // scrolled out of view
        } else if (!clip.contains(seen)) {
            return QStringLiteral("cut by %1 %2 at %3")
                .arg(QString::fromLatin1(parent->metaObject()->className()), parent->objectName(),
                     describe(clip));
        }
        if (parent == window)
            break;
    }
    const QSize least = leastSize(control);
    if (control->width() < least.width() || control->height() < least.height())
        return QStringLiteral("squashed below %1").arg(describe(least));
    return {};
}

// The controls on show in a window that are not shown whole, with why.
inline QStringList faults(QWidget *window)
{
    QStringList out;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!isControl(widget) || !widget->isVisible() || widget->window() != window)
            continue;
        const QString fault = faultOf(widget, window);
        if (!fault.isEmpty())
            out << QStringLiteral("%1 %2 at %3: %4")
                       .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
                            describe(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())), fault);
    }
    return out;
}

// The window after two seconds of events: size and minimum as before, the
// least size within the given screen, every control shown whole.
inline void holdsStill(QWidget *window, const QString &where, QSize smallestScreen)
{
    QCoreApplication::processEvents();
    const QSize size = window->size();
    const QSize minimum = window->minimumSize();
    QTest::qWait(2000);
    QVERIFY2(window->size() == size, qPrintable(QStringLiteral("%1: the window went from %2 to %3")
                                                    .arg(where, describe(size), describe(window->size()))));
    QVERIFY2(window->minimumSize() == minimum,
             qPrintable(QStringLiteral("%1: the minimum went from %2 to %3")
                            .arg(where, describe(minimum), describe(window->minimumSize()))));
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    QVERIFY2(
        least.width() <= smallestScreen.width() && least.height() <= smallestScreen.height(),
        qPrintable(QStringLiteral("%1: the window cannot be smaller than %2").arg(where, describe(least))));
    const QStringList out = faults(window);
    QVERIFY2(out.isEmpty(),
             qPrintable(where + QStringLiteral(": not shown whole: ") + out.join(QStringLiteral("; "))));
    testsupport::shoot(window, QStringLiteral("holds_still_%1_%2").arg(where, describe(window->size())));
}

} // namespace windowcheck

// Stops the test at the first page that does not hold still.
#define HOLDS_STILL(window, where, smallest)                                                                 \
    do {                                                                                                     \
        windowcheck::holdsStill(window, where, smallest);                                                    \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (false)
