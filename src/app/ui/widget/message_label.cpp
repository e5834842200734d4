#include "app/ui/widget/message_label.h"

MessageLabel::MessageLabel(const QString &message, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    // Never widen the window for a long text: take the width the layout gives.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMessage(message);
}

void MessageLabel::setMessage(const QString &message)
{
    _message = message;
    setText(message.size() > kMaxChars ? message.left(kMaxChars) + QChar(0x2026) : message);
}

QSize MessageLabel::minimumSizeHint() const
{
    return QSize(0, QLabel::minimumSizeHint().height());
}
