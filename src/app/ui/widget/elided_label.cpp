#include "app/ui/widget/elided_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextLayout>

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

// The text on one line, cut with an ellipsis to the width: also when only
// what lies beyond the longest shown part is cut.
QString elidedLine(const QString &text, const QFontMetrics &metrics, int width)
{
    const QString line = oneLine(text);
    QString shown = metrics.elidedText(line, Qt::ElideRight, qMax(0, width));
    if (shown == line && text.size() > kLongestShown)
        shown += QChar(0x2026);
    return shown;
}

// The least a label of any of these kinds can show: an ellipsis.
QSize ellipsisSize(const QFont &font, const QMargins &margins)
{
    const QFontMetrics metrics(font);
    return QSize(metrics.horizontalAdvance(QChar(0x2026)), metrics.height()).grownBy(margins);
}

// The height QLabel itself measures a wrapped text in.
constexpr int kMeasureHeight = 2000;

// The text wrapped in lines of the width, at most the given number: the
// last one cut with an ellipsis where the text goes on.
QString firstLines(const QString &text, const QFont &font, int width, int lines)
{
    QString laid = text;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList kept;
    int lastFrom = -1;
    bool more = false;
    layout.beginLayout();
    for (int number = 0;; ++number) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        if (number == lines) {
            more = true;
            break;
        }
        line.setLineWidth(width);
        if (number == lines - 1)
            lastFrom = line.textStart();
        else
            kept << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    if (!more)
        return text;
    kept << elidedLine(text.mid(lastFrom), QFontMetrics(font), width);
    return kept.join(QLatin1Char('\n'));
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
    return ellipsisSize(font(), contentsMargins());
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
    const QString shown = elidedLine(_fullText, QFontMetrics(font()), contentsRect().width());
    if (shown != text())
        QLabel::setText(shown);
}

WrappedElidedLabel::WrappedElidedLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFullText(text);
}

void WrappedElidedLabel::setFullText(const QString &text)
{
    _fullText = text;
    QLabel::setText(text);
    fit();
}

QString WrappedElidedLabel::fitted(int width) const
{
    if (width <= 0)
        return _fullText;
    const QFontMetrics metrics(font());
    if (metrics.horizontalAdvance(QChar(0x2026)) > width)
        return _fullText; // nothing but a cut fits
    QString shown;
    shown.reserve(_fullText.size());
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, _fullText);
    qsizetype from = 0;
    while (from < _fullText.size()) {
        qsizetype to = breaks.toNextBoundary();
        if (to < 0)
            to = _fullText.size();
        // A piece is what lies between two places a line may break, with
        // the blanks after it.
        const QString piece = _fullText.mid(from, to - from);
        qsizetype blanks = piece.size();
        while (blanks > 0 && piece.at(blanks - 1).isSpace())
            --blanks;
        const QString word = piece.left(blanks);
        if (metrics.horizontalAdvance(word) > width)
            shown += metrics.elidedText(word, Qt::ElideRight, width) + piece.mid(blanks);
        else
            shown += piece;
        from = to;
    }
    return _maxLines > 0 ? firstLines(shown, font(), width, _maxLines) : shown;
}

void WrappedElidedLabel::setMaximumLines(int lines)
{
    _maxLines = qMax(0, lines);
    fit();
    updateGeometry();
}

int WrappedElidedLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int inner = width - margins.left() - margins.right() - 2 * margin();
    const int flags = Qt::AlignLeft | Qt::TextWordWrap;
    const QRect bounds =
        QFontMetrics(font()).boundingRect(0, 0, qMax(0, inner), kMeasureHeight, flags, fitted(inner));
    return bounds.height() + margins.top() + margins.bottom() + 2 * margin();
}

QSize WrappedElidedLabel::sizeHint() const
{
    // Never wider than a line of eighty characters, whatever word it holds.
    const QMargins margins = contentsMargins();
    const int width = qMin(QLabel::sizeHint().width(),
                           QFontMetrics(font()).averageCharWidth() * 80 + margins.left() + margins.right());
    return {width, heightForWidth(width)};
}

QSize WrappedElidedLabel::minimumSizeHint() const
{
    return ellipsisSize(font(), contentsMargins());
}

void WrappedElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

void WrappedElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fit();
}

void WrappedElidedLabel::fit()
{
    const QString shown = fitted(contentsRect().width() - 2 * margin());
    if (shown != text())
        QLabel::setText(shown);
    if (_maxLines > 0)
        setToolTip(shown == _fullText ? QString() : _fullText);
}

ElidedTitleLabel::ElidedTitleLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QString ElidedTitleLabel::shownText() const
{
    return elidedLine(text(), fontMetrics(), contentsRect().width());
}

QSize ElidedTitleLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(oneLine(text())), metrics.height()).grownBy(contentsMargins());
}

QSize ElidedTitleLabel::minimumSizeHint() const
{
    return ellipsisSize(font(), contentsMargins());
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
