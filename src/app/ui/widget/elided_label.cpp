#include "app/ui/widget/elided_label.h"

#include <QEvent>
#include <QFontMetrics>

namespace {

// Beyond this many characters nothing more can be seen in one line.
constexpr qsizetype kLongestShown = 512;

} // namespace

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFullText(text);
}

void ElidedLabel::setFullText(const QString &text)
{
    _fullText = text;
    elide();
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(_fullText.left(kLongestShown));
    return QSize(width, metrics.height()).grownBy(contentsMargins());
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(QChar(0x2026)), metrics.height()).grownBy(contentsMargins());
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        elide();
}

void ElidedLabel::elide()
{
    // Line breaks of the text would make a second line: shown as blanks.
    QString line = _fullText.left(kLongestShown);
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    QString shown = QFontMetrics(font()).elidedText(line, Qt::ElideRight, qMax(0, contentsRect().width()));
    if (shown == line && _fullText.size() > kLongestShown)
        shown += QChar(0x2026);
    if (shown != text())
        QLabel::setText(shown);
}
