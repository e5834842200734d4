/*
 * Gives buttons and text fields their shared look in two halves that meet at the value of one
 * widget property. applyTo() sets what belongs to the single widget, such as its minimum size or
 * hint, and then marks it; styleSheetRules() writes rules that select on that mark. The borders,
 * radii and padding in those rules come from structs built there with their defaults, not from the
 * instance that was applied. A mark therefore changes the drawing only while a style sheet holding
 * these rules is in force.
 */
#include "app/ui/style/my_style.h"

#include "app/ui/theme/color_scheme.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QStyle>

namespace mystyle {

namespace {

// Returns early when the mark is already there, so applying a style again costs no second polish.
void remark(QWidget *widget, const char *styleName)
{
    const QString name = QString::fromLatin1(styleName);
    if (widget->property(kStyleProperty).toString() == name)
        return;
    widget->setProperty(kStyleProperty, name);
    // A property selector is only re-read when the widget is polished again;
    // one not polished yet reads it when it is first shown.
    if (!widget->testAttribute(Qt::WA_WState_Polished))
        return;
    // Unpolishing first drops what the style worked out under the old mark; polishing then matches
    // the selectors against the new one.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

// HexRgb leaves out the alpha, so it serves opaque colours only. Qt::transparent becomes rgba(0,
// 0, 0, 0).
QString cssColor(const QColor &color)
{
    return color.alpha() == 255 ? color.name(QColor::HexRgb)
                                : QStringLiteral("rgba(%1, %2, %3, %4)")
                                      .arg(color.red())
                                      .arg(color.green())
                                      .arg(color.blue())
                                      .arg(color.alpha());
}

} // namespace

void ButtonStyle::applyTo(QAbstractButton *button) const
{
    button->setMinimumSize(minimumSize);
    remark(button, kButtonStyleName);
}

void InputDecoration::applyTo(QLineEdit *field) const
{
    field->setPlaceholderText(hint);
    field->setAccessibleName(label);
    // The room round the text is the padding of the style-sheet rule; margins here would add to
    // it.
    field->setTextMargins(0, 0, 0, 0);
    remark(field, kInputDecorationName);
}

ButtonStyle myButtonStyle(int width)
{
    ButtonStyle style;
    style.minimumSize = QSize(width, 40);
    return style;
}

InputDecoration myInputDecoration(const QString &label)
{
    InputDecoration decoration;
    decoration.label = label;
    decoration.hint = label;
    return decoration;
}

QString styleSheetRules(const ColorScheme &scheme)
{
    // Width 0 and the empty label below are never read: the rules take only borders, radii,
    // padding and fill.
    const ButtonStyle button = myButtonStyle(0);
    const InputDecoration input = myInputDecoration(QString());
    const QString buttonSelector =
        QStringLiteral("QAbstractButton[%1=\"%2\"]").arg(kStyleProperty, kButtonStyleName);
    const QString inputSelector =
        QStringLiteral("QLineEdit[%1=\"%2\"]").arg(kStyleProperty, kInputDecorationName);
    QString rules;
    rules += QStringLiteral("%1 { border: %2px solid %3; border-radius: %4px; padding: 0 16px; }\n")
                 .arg(buttonSelector)
                 .arg(button.borderWidth)
                 .arg(cssColor(button.borderColor))
                 .arg(button.cornerRadius);
    const QString inputBorder = QStringLiteral("border: %1px solid %2; border-radius: %3px;")
                                    .arg(input.borderWidth)
                                    .arg(cssColor(input.borderColor))
                                    .arg(input.cornerRadius);
    // Style sheets order padding top, right, bottom, left, while QMargins starts at the left: {10,
    // 5, 10, 5} becomes 5px 10px 5px 10px.
    rules += QStringLiteral("%1 { %2 padding: %3px %4px %5px %6px; background-color: %7; color: %8; }\n")
                 .arg(inputSelector, inputBorder)
                 .arg(input.contentPadding.top())
                 .arg(input.contentPadding.right())
                 .arg(input.contentPadding.bottom())
                 .arg(input.contentPadding.left())
                 .arg(cssColor(input.filled ? scheme.surfaceContainerHighest : QColor(Qt::transparent)))
                 .arg(cssColor(scheme.onSurface));
    // The outline stays the same when focused.
    rules += QStringLiteral("%1:focus { %2 }\n").arg(inputSelector, inputBorder);
    return rules;
}

} // namespace mystyle
