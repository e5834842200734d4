#pragma once

// What a screen reader reads as a control's name, and the controls of a
// window part that the keyboard reaches without one.
//
//   const QStringList unnamed = testsupport::unnamedStops(page);
//   QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
//
// Stricter, for every control that takes the focus by keys or by the mouse:
// a name that says what it is (words, not a glyph; not a drop-down's current
// value; on one line), and no container (a pane, a scroll area, a plain
// widget) among them.
//
//   const QStringList faults = testsupport::spokenFaults(page);
//   QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));

#include <QAccessible>
#include <QComboBox>
#include <QHash>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace testsupport {

// The name the accessibility interface gives the widget, without the glyphs
// of the icon font (the private use area), which a screen reader cannot say.
inline QString spokenName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    QString name = face ? face->text(QAccessible::Name) : QString();
    name.removeIf([](QChar c) { return c.category() == QChar::Other_PrivateUse; });
    return name.trimmed();
}

// Whether Tab can bring the focus to the widget as it stands.
inline bool reachedByKeys(const QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
           !widget->focusProxy();
}

// "Class#objectName in Class#objectName", to find it by.
inline QString placeOf(const QWidget *widget)
{
    const auto name = [](const QWidget *w) {
        return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + w->objectName();
    };
    return widget->parentWidget() ? name(widget) + QStringLiteral(" in ") + name(widget->parentWidget())
                                  : name(widget);
}

// The widgets in root (root too) that the keyboard reaches and that have no name.
inline QStringList unnamedStops(QWidget *root)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    QStringList unnamed;
    for (QWidget *widget : std::as_const(widgets))
        if (reachedByKeys(widget) && spokenName(widget).isEmpty())
            unnamed << placeOf(widget);
    return unnamed;
}

// The roles of what holds controls rather than being one: a screen reader
// reads nothing useful when one of them has the focus.
inline bool isContainer(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    if (!face)
        return true;
    switch (face->role()) {
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Grouping:
    case QAccessible::Window:
    case QAccessible::LayeredPane:
    case QAccessible::Border:
    case QAccessible::Dialog:
    case QAccessible::NoRole:
        return true;
    default:
        return false;
    }
}

// Whether the widget itself can take the focus, by keys or by the mouse, as
// it stands.
inline bool takesFocus(const QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus &&
           !widget->focusProxy();
}

// Whether a name says something: a letter or a digit in it, not signs
// alone ("✕", "×", "…", "→"), which a screen reader reads as a symbol's
// name or not at all.
inline bool hasWords(const QString &name)
{
    const QList<uint> points = name.toUcs4();
    return std::any_of(points.cbegin(), points.cend(),
                       [](uint point) { return QChar::isLetterOrNumber(char32_t(point)); });
}

// What is wrong with what a screen reader reads of one control that takes
// the focus, or an empty text: no name, a name of signs alone, a drop-down
// named by its value, a name over several lines, a container.
inline QString spokenFault(QWidget *widget)
{
    if (isContainer(widget))
        return QStringLiteral("a container that takes the focus");
    const QString name = spokenName(widget);
    if (name.isEmpty())
        return QStringLiteral("no name");
    if (!hasWords(name))
        return QStringLiteral("a name of signs alone \"%1\"").arg(name);
    if (auto *combo = qobject_cast<QComboBox *>(widget);
        combo && !combo->currentText().isEmpty() && name == combo->currentText().trimmed())
        return QStringLiteral("named by its value \"%1\"").arg(name);
    for (const QChar c : name)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return QStringLiteral("a line break in its name \"%1\"").arg(name);
    return {};
}

// "<place>: <fault>" for every control in root (root too) that takes the
// focus and is read wrongly.
inline QStringList spokenFaults(QWidget *root)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    QStringList faults;
    for (QWidget *widget : std::as_const(widgets))
        if (takesFocus(widget))
            if (const QString fault = spokenFault(widget); !fault.isEmpty())
                faults << placeOf(widget) + QStringLiteral(": ") + fault;
    return faults;
}

// Names that two or more controls of root which the keyboard reaches share,
// with the role they share: a screen reader cannot tell them apart.
inline QStringList duplicateNames(QWidget *root)
{
    QHash<QString, QStringList> byName;
    for (QWidget *widget : root->findChildren<QWidget *>())
        if (reachedByKeys(widget)) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
            const QString key = spokenName(widget) + QStringLiteral(" (role %1)").arg(face ? int(face->role()) : -1);
            byName[key] << placeOf(widget);
        }
    QStringList shared;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        if (it.value().size() > 1)
            shared << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral("; "));
    return shared;
}

} // namespace testsupport
