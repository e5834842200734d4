/*
 * Keeps a message both as given and in its English form, and derives the shown text from the
 * English one, so a locale change only repeats that last step.
 */
#include "app/ui/widget/message_label.h"

#include "app/ui/widget/localized_texts.h"

#include <QEvent>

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
    _english = knownTextInEnglish(localizedTexts(this), message);
    showMessage();
}

void MessageLabel::showMessage()
{
    const QString shown = translatedKnownText(localizedTexts(this), _english);
    // A text of 2,001 characters becomes its first 2,000 plus an ellipsis, while message() still
    // returns it whole.
    setText(shown.size() > kMaxChars ? shown.left(kMaxChars) + QChar(0x2026) : shown);
}

void MessageLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        showMessage();
}

QSize MessageLabel::minimumSizeHint() const
{
    return QSize(0, QLabel::minimumSizeHint().height());
}
