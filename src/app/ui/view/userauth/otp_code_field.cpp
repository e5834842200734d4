#include "app/ui/view/userauth/otp_code_field.h"

#include <QKeyEvent>
#include <QPainter>

namespace {
const QColor kAccent = QColor::fromRgba(0xFF17AB90);
} // namespace

OtpCodeField::OtpCodeField(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("otpCodeField"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setInputMethodHints(Qt::ImhDigitsOnly);
    // The code reads left to right whatever the interface language.
    setLayoutDirection(Qt::LeftToRight);
    setFixedSize(sizeHint());
}

QSize OtpCodeField::sizeHint() const
{
    return {kLength * kBoxWidth + (kLength - 1) * kGap, kBoxHeight};
}

void OtpCodeField::clear()
{
    if (_text.isEmpty())
        return;
    _text.clear();
    setErrorState(false);
    update();
    emit textChanged(_text);
}

void OtpCodeField::setErrorState(bool error)
{
    if (_error == error)
        return;
    _error = error;
    update();
}

void OtpCodeField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace) {
        if (!_text.isEmpty()) {
            _text.chop(1);
            setErrorState(false);
            update();
            emit textChanged(_text);
        }
        return;
    }
    // The sixth digit sends the entry; Enter sends a complete one again.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && _text.size() == kLength) {
        emit completed(_text);
        return;
    }
    const QString typed = event->text();
    if (typed.size() != 1 || typed.at(0) < u'0' || typed.at(0) > u'9') {
        QWidget::keyPressEvent(event);
        return;
    }
    if (_text.size() >= kLength)
        return;
    _text += typed;
    update();
    emit textChanged(_text);
    if (_text.size() == kLength) {
        clearFocus();
        emit completed(_text);
    }
}

void OtpCodeField::mousePressEvent(QMouseEvent *)
{
    setFocus(Qt::MouseFocusReason);
}

void OtpCodeField::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void OtpCodeField::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

void OtpCodeField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(22);
    painter.setFont(font);
    const int focused = hasFocus() ? qMin<int>(_text.size(), kLength - 1) : -1;
    for (int i = 0; i < kLength; ++i) {
        const QRectF box(i * (kBoxWidth + kGap) + 1, 1, kBoxWidth - 2, kBoxHeight - 2);
        const bool filled = i < _text.size();
        // The text colour of the theme: light on the dark theme, dark on the light one.
        const QColor ink = palette().color(QPalette::WindowText);
        QColor border = ink;
        qreal radius = 0;
        if (i == focused) {
            border = kAccent;
            radius = 8;
        } else if (filled) {
            border = kAccent;
            radius = 19;
        }
        if (_error)
            border = Qt::red;
        painter.setPen(QPen(border, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, radius, radius);
        if (filled) {
            painter.setPen(ink);
            painter.drawText(box, Qt::AlignCenter, _text.mid(i, 1));
        }
    }
}
