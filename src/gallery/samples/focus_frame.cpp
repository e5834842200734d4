/*
 * Builds Qt controls that paint a coloured frame round themselves while they have the focus. The
 * factory functions pick one of two templates: FramedButton reserves room and draws the check box
 * or radio button itself, while Framed lets the control paint first and adds the frame on top.
 * Both end in draw, which other widgets can call from their own paintEvent.
 */
#include "gallery/samples/focus_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>

namespace focus_frame {

namespace {

QColor frameColour(const QWidget *control, const QColor &colour)
{
    // A default-constructed QColor is invalid, so leaving the colour out selects the palette's,
    // looked up at each paint.
    return colour.isValid() ? colour : control->palette().color(QPalette::Highlight);
}

template <class Button, QStyle::ControlElement element> class FramedButton : public Button {
public:
    FramedButton(const QString &text, const QColor &colour) : Button(text), _colour(colour) {}

    // Adds the room that paintEvent takes off again: 8 pixels in width and 4 in height with kWidth
    // at 2.
    QSize sizeHint() const override { return Button::sizeHint() + QSize(2 * kSideRoom, 2 * kEndRoom); }
    QSize minimumSizeHint() const override
    {
        return Button::minimumSizeHint() + QSize(2 * kSideRoom, 2 * kEndRoom);
    }

protected:
    bool hitButton(const QPoint &pos) const override { return this->rect().contains(pos); }

    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        this->initStyleOption(&option);
        option.rect = this->rect().marginsRemoved(QMargins(kSideRoom, kEndRoom, kSideRoom, kEndRoom));
        option.state &= ~QStyle::State_HasFocus; // the frame is the mark
        painter.drawControl(element, option);
        if (this->hasFocus())
            draw(painter, this->rect(), frameColour(this, _colour));
    }

private:
    // Beside the box and the text, a gap between them and the frame; above
    // and below, the text's own leading is the gap.
    static constexpr int kSideRoom = kWidth + 2;
    static constexpr int kEndRoom = kWidth;

    QColor _colour;
};

// A control drawn as the style draws it, with the frame over its edge.
template <class Control> class Framed : public Control {
public:
    explicit Framed(const QColor &colour) : _colour(colour) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        Control::paintEvent(event);
        if (this->hasFocus()) {
            // The base class has finished with its own painter by now; only one may be active on a
            // widget at a time.
            QPainter painter(this);
            draw(painter, this->rect(), frameColour(this, _colour));
        }
    }

private:
    QColor _colour;
};

} // namespace

void draw(QPainter &painter, const QRect &area, const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, kWidth));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on its path, so half its width is taken off: with width 2 the path lies 1
    // pixel in and the stroke reaches from the edge to 2 pixels inside.
    const qreal inset = kWidth / 2.0;
    painter.drawRoundedRect(QRectF(area).adjusted(inset, inset, -inset, -inset), 4, 4);
    painter.restore();
}

QCheckBox *checkBox(const QString &text, const QColor &colour)
{
    return new FramedButton<QCheckBox, QStyle::CE_CheckBox>(text, colour);
}

QRadioButton *radioButton(const QString &text, const QColor &colour)
{
    return new FramedButton<QRadioButton, QStyle::CE_RadioButton>(text, colour);
}

QComboBox *comboBox(const QColor &colour)
{
    return new Framed<QComboBox>(colour);
}

QPushButton *pushButton(const QString &text, const QColor &colour)
{
    auto *button = new Framed<QPushButton>(colour);
    button->setText(text);
    return button;
}

QToolButton *toolButton(const QColor &colour)
{
    return new Framed<QToolButton>(colour);
}

} // namespace focus_frame
