/*
 * Sets a label's alignment from its layout direction and sets it again when the direction or
 * parent changes or the label shows. ReadingStart does this from outside through an event filter,
 * ReadingLabel through its own event handlers.
 */
#include "app/ui/widget/reading_label.h"

#include <QEvent>

namespace {

class ReadingStart : public QObject {
public:
    explicit ReadingStart(QLabel *label) : QObject(label), _label(label)
    {
        label->installEventFilter(this);
        align();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _label && (event->type() == QEvent::LayoutDirectionChange ||
                                  event->type() == QEvent::ParentChange || event->type() == QEvent::Show))
            align();
        return false;
    }

private:
    void align()
    {
        // Only the horizontal side is replaced; the label keeps the vertical alignment it was
        // given.
        const Qt::Alignment vertical = _label->alignment() & Qt::AlignVertical_Mask;
        _label->setAlignment(Qt::AlignAbsolute | vertical |
                             (_label->isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
    }

    QLabel *_label;
};

} // namespace

void keepToReadingStart(QLabel *label)
{
    // The label owns the filter as its parent, so nothing has to keep or delete it.
    if (label)
        new ReadingStart(label);
}

ReadingLabel::ReadingLabel(const QString &text, bool atEnd, QWidget *parent)
    : QLabel(text, parent), _atEnd(atEnd)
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
    // True means the left side: left to right at the start, or right to left at the end.
    // AlignAbsolute stops Qt from mirroring that side again.
    const bool start = isRightToLeft() == _atEnd;
    setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (start ? Qt::AlignLeft : Qt::AlignRight));
}
