#pragma once

// What a screen reader reads as a control's name, and the controls of a
// window part that the keyboard reaches without one.
//
//   const QStringList unnamed = testsupport::unnamedStops(page);
//   QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));

#include <QAccessible>
#include <QStringList>
#include <QWidget>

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

} // namespace testsupport
