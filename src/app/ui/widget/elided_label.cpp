#include "app/ui/widget/elided_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace {

// Beyond this many characters nothing more can be seen in one line.
constexpr qsizetype kLongestShown = 512;

// The text on one line: line breaks would make a second one.
QString oneLine(const QString &text)
{
    QString line = text.left(kLongestShown);
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line;
}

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
    const QString line = oneLine(_fullText);
    QString shown = QFontMetrics(font()).elidedText(line, Qt::ElideRight, qMax(0, contentsRect().width()));
    if (shown == line && _fullText.size() > kLongestShown)
        shown += QChar(0x2026);
    if (shown != text())
        QLabel::setText(shown);
}

ElidedTitleLabel::ElidedTitleLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QString ElidedTitleLabel::shownText() const
{
    const QString line = oneLine(text());
    QString shown = fontMetrics().elidedText(line, Qt::ElideRight, qMax(0, contentsRect().width()));
    if (shown == line && text().size() > kLongestShown)
        shown += QChar(0x2026);
    return shown;
}

QSize ElidedTitleLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(oneLine(text())), metrics.height()).grownBy(contentsMargins());
}

QSize ElidedTitleLabel::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(QChar(0x2026)), metrics.height()).grownBy(contentsMargins());
}

void ElidedTitleLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The text reads in its own direction (a Latin name in the Arabic
    // interface keeps its ellipsis at its end); where it sits follows the label.
    const QString shown = shownText();
    painter.setLayoutDirection(shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    Qt::Alignment align = alignment();
    if (!(align & Qt::AlignAbsolute))
        align = QStyle::visualAlignment(layoutDirection(), align) | Qt::AlignAbsolute;
    style()->drawItemText(&painter, contentsRect(), int(align), palette(), isEnabled(), shown,
                          foregroundRole());
}
