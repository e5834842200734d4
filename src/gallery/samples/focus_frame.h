#pragma once

// The mark of the control that holds the focus, by mouse or keys, where the
// style's own is too faint to find (a dotted or pale line): a frame 2 pixels
// wide just inside the control's edge, in the colour given (the palette's
// highlight colour where none is). Pick a colour that stands out from what
// lies round the frame by 3:1.
//
//     QCheckBox *box = focus_frame::checkBox(QStringLiteral("Dark"));
//     QRadioButton *option = focus_frame::radioButton(label, QColor(0xFF0074E3));
//
//     void MyButton::paintEvent(QPaintEvent *event)   // a control of its own
//     {
//         QToolButton::paintEvent(event);
//         if (hasFocus()) {
//             QPainter painter(this);
//             focus_frame::draw(painter, rect(), palette().color(QPalette::Highlight));
//         }
//     }

#include <QColor>
#include <QRect>
#include <QString>

class QCheckBox;
class QComboBox;
class QPainter;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace focus_frame {

constexpr int kWidth = 2;

// The frame inside area.
void draw(QPainter &painter, const QRect &area, const QColor &colour);

// A check box and a radio button drawn with room round their box and text
// for the frame, which they draw while they hold the focus. Their whole area
// takes a click.
QCheckBox *checkBox(const QString &text = {}, const QColor &colour = {});
QRadioButton *radioButton(const QString &text, const QColor &colour = {});
// A drop-down and buttons whose own edge is covered by the focus frame while
// they hold the focus.
QComboBox *comboBox(const QColor &colour = {});
QPushButton *pushButton(const QString &text, const QColor &colour = {});
QToolButton *toolButton(const QColor &colour = {});

} // namespace focus_frame
