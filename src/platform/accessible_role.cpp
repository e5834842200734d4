#include "platform/accessible_role.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char *kRole = "_accessibleRole";
constexpr const char *kChecked = "_accessibleChecked";
constexpr const char *kExpanded = "_accessibleExpanded";
constexpr const char *kSelected = "_accessibleSelected";

// A tap, as the pointer gives one: pressed and let go at the widget's middle,
// on what is drawn there (a picture inside a tile takes it, a label passes it
// on to the widget).
void tap(QWidget *widget)
{
    const QPoint middle = widget->rect().center();
    QWidget *target = widget->childAt(middle);
    if (!target)
        target = widget;
    const QPointF at = target->mapFrom(widget, middle);
    const QPointF global = widget->mapToGlobal(middle);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

class RoleInterface : public QAccessibleWidget {
public:
    RoleInterface(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (const QVariant checked = widget()->property(kChecked); checked.isValid()) {
            state.checkable = true;
            state.checked = checked.toBool();
        }
        if (const QVariant expanded = widget()->property(kExpanded); expanded.isValid()) {
            state.expandable = true;
            state.expanded = expanded.toBool();
            state.collapsed = !expanded.toBool();
        }
        if (const QVariant selected = widget()->property(kSelected); selected.isValid()) {
            state.selectable = true;
            state.selected = selected.toBool();
        }
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->property(kChecked).isValid())
            names << toggleAction();
        else
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction() || action == toggleAction()) {
            if (widget()->isEnabled())
                tap(widget());
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

// A drop-down read by its name, its current entry as its value (Qt reads a
// drop-down on Linux by its value alone).
class ComboInterface : public QAccessibleWidget {
public:
    explicit ComboInterface(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            // Its accessible name or the label it is the buddy of; a drop-down
            // nobody named says at least what it holds.
            const QString name = QAccessibleWidget::text(t);
            return name.isEmpty() ? value() : name;
        }
        case QAccessible::Value:
            return value();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    int childCount() const override
    {
        if (!combo()->view())
            return 0;
        return combo()->isEditable() && combo()->lineEdit() ? 2 : 1;
    }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0 && combo()->view())
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable() && combo()->lineEdit())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface *focusChild() const override { return combo()->isEditable() ? child(1) : nullptr; }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.hasPopup = true;
        const bool open = combo()->view() && combo()->view()->isVisible();
        state.expanded = open;
        state.collapsed = !open;
        state.editable = combo()->isEditable();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == showMenuAction() || action == pressAction()) {
            if (combo()->view() && combo()->view()->isVisible())
                combo()->hidePopup();
            else if (combo()->isEnabled())
                combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    // What names the drop-down: its accessible name or the text of the label
    // it is the buddy of; empty where nothing does.
    QString ownName() const { return QAccessibleWidget::text(QAccessible::Name); }

private:
    QString value() const
    {
        if (combo()->isEditable() && combo()->lineEdit())
            return combo()->lineEdit()->text();
        return combo()->currentText();
    }
};

QAccessibleInterface *interfaceFor(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (const QVariant role = widget->property(kRole); role.isValid())
        return new RoleInterface(widget, static_cast<QAccessible::Role>(role.toInt()));
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return new ComboInterface(combo);
    return nullptr;
}

// The drop-down whose list the view is, or null.
QComboBox *comboOfList(QWidget *view)
{
    // The list lies in the drop-down's popup, a child of the drop-down.
    QWidget *popup = view->parentWidget();
    auto *combo = popup ? qobject_cast<QComboBox *>(popup->parentWidget()) : nullptr;
    return combo && combo->view() == view ? combo : nullptr;
}

// Names the list a drop-down opens after the drop-down, each time it opens,
// in whatever language the drop-down reads then: Qt leaves it unnamed, and
// a screen reader then reads a bare list of entries.
class DropDownListName : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *view = qobject_cast<QAbstractItemView *>(watched))
                if (QComboBox *combo = comboOfList(view)) {
                    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(combo);
                    const auto *read = dynamic_cast<const ComboInterface *>(face);
                    view->setAccessibleName(read ? read->ownName() : QString());
                }
        return false;
    }
};

// Tells a running screen reader that a state of the widget changed.
void tellChanged(QWidget *widget, void (*mark)(QAccessible::State &))
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    mark(changed);
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace

namespace accessible_role {

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
    // Once per application object (a test's lives for the whole program).
    static QPointer<QObject> lists;
    if (QCoreApplication *application = QCoreApplication::instance(); application && !lists) {
        lists = new DropDownListName(application);
        application->installEventFilter(lists);
    }
}

void set(QWidget *widget, QAccessible::Role role)
{
    install();
    widget->setProperty(kRole, int(role));
    // An interface made before the role was known (Qt keeps one per widget
    // once asked) is dropped, so that the next question makes ours.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
        made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void setChecked(QWidget *widget, bool checked)
{
    const QVariant before = widget->property(kChecked);
    widget->setProperty(kChecked, checked);
    if (before.isValid() && before.toBool() != checked)
        tellChanged(widget, [](QAccessible::State &state) { state.checked = true; });
}

void setExpanded(QWidget *widget, bool expanded)
{
    const QVariant before = widget->property(kExpanded);
    widget->setProperty(kExpanded, expanded);
    if (before.isValid() && before.toBool() != expanded)
        tellChanged(widget, [](QAccessible::State &state) { state.expanded = state.collapsed = true; });
}

void setSelected(QWidget *widget, bool selected)
{
    const QVariant before = widget->property(kSelected);
    widget->setProperty(kSelected, selected);
    if (before.isValid() && before.toBool() != selected)
        tellChanged(widget, [](QAccessible::State &state) { state.selected = true; });
}

} // namespace accessible_role
