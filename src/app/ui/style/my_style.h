#pragma once

// The shared button style and text-field decoration of server set-up, sign-in and
// password change. Each is a value describing the look plus applyTo(), which marks
// the widget; the application style sheet (app_theme) draws the marked widgets with
// the current colours, so they follow theme changes like everything else.

#include <QColor>
#include <QMargins>
#include <QSize>
#include <QString>

class QAbstractButton;
class QLineEdit;
struct ColorScheme;

namespace mystyle {

struct ButtonStyle {
    QSize minimumSize;
    int cornerRadius = 18;
    QColor borderColor = Qt::black;
    int borderWidth = 1;

    void applyTo(QAbstractButton *button) const;
};

struct InputDecoration {
    QString label;
    QString hint;
    bool labelFloats = false;
    QMargins contentPadding{10, 5, 10, 5};
    bool filled = true;
    QColor borderColor = Qt::black;
    int borderWidth = 1;
    int cornerRadius = 10;
    int gapPadding = 4;

    void applyTo(QLineEdit *field) const;
};

// A button of at least width by 40, a rectangle with corners of radius 18 and a black 1-pixel border.
ButtonStyle myButtonStyle(int width);
// A filled field with the label as its hint (the label never floats), padding 10 by 5 and a
// black 1-pixel outline with corner radius 10, the same whether focused or not.
InputDecoration myInputDecoration(const QString &label);

// The widget property that marks a styled widget, and its values.
inline constexpr char kStyleProperty[] = "brevaloStyle";
inline constexpr char kButtonStyleName[] = "myButton";
inline constexpr char kInputDecorationName[] = "myInput";

// The style-sheet rules that draw the marked widgets in the given colours.
QString styleSheetRules(const ColorScheme &scheme);

} // namespace mystyle
