#include "app/ui/widget/reading_label.h"

#include <QEvent>

ReadingLabel::ReadingLabel(const QString &text, bool atEnd, QWidget *parent) : QLabel(text, parent), _atEnd(atEnd)
{
    setTextFormat(Qt::PlainText);
    align();
}

void ReadingLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::ParentChange)
        align();
}

void ReadingLabel::showEvent(QShowEvent *event)
{
    align();
    QLabel::showEvent(event);
}

void ReadingLabel::align()
{
    const bool start = isRightToLeft() == _atEnd;
    setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (start ? Qt::AlignLeft : Qt::AlignRight));
}
