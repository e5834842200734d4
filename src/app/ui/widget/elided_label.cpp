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

// The room a label keeps beside its text (the indent: the application's
// style keeps some at the reading start of right-to-left labels).
int indentRoom(const QLabel *label)
{
    return qMax(0, label->indent());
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

// A word too wide for the width, with a zero-width space wherever the line
// it is on would end: it wraps there, between two of its letters.
QString brokenWord(const QString &word, const QFontMetrics &metrics, int width)
{
    QString broken;
    QString line;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word);
    qsizetype from = 0;
    for (qsizetype to = graphemes.toNextBoundary(); to != -1; to = graphemes.toNextBoundary()) {
        const QString letter = word.mid(from, to - from);
        if (!line.isEmpty() && metrics.horizontalAdvance(line + letter) > width) {
            broken += line + QChar(0x200B);
            line.clear();
        }
        line += letter;
        from = to;
    }
    return broken + line;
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

void ElidedLabel::setKeptEnd(const QString &end)
{
    _keptEnd = end;
    updateGeometry();
    elide();
}

QString ElidedLabel::keptEnd() const
{
    return !_keptEnd.isEmpty() && _fullText.endsWith(_keptEnd) ? _keptEnd : QString();
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(_fullText.left(kLongestShown)) + indentRoom(this);
    return QSize(width, metrics.height()).grownBy(contentsMargins());
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Room for the kept end after the ellipsis.
    return ellipsisSize(font(), contentsMargins()) +
           QSize(QFontMetrics(font()).horizontalAdvance(oneLine(keptEnd())) + indentRoom(this), 0);
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        elide();
}

void ElidedLabel::elide()
{
    const QFontMetrics metrics(font());
    const int width = contentsRect().width() - indentRoom(this);
    QString shown = elidedLine(_fullText, metrics, width);
    if (const QString end = oneLine(keptEnd()); !end.isEmpty() && shown != oneLine(_fullText)) {
        // Only the text before the end is cut.
        const QString head = _fullText.chopped(keptEnd().size());
        shown = elidedLine(head, metrics, width - metrics.horizontalAdvance(end));
        if (shown == oneLine(head))
            shown += QChar(0x2026); // nothing of the head could go, yet the whole did not fit
        shown += end;
    }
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
        if (metrics.horizontalAdvance(word) <= width)
            shown += piece;
        else if (_breakLongWords)
            shown += brokenWord(word, metrics, width) + piece.mid(blanks);
        else
            shown += metrics.elidedText(word, Qt::ElideRight, width) + piece.mid(blanks);
        from = to;
    }
    return _maxLines > 0 ? firstLines(shown, font(), width, _maxLines) : shown;
}

void WrappedElidedLabel::setBreakLongWords(bool breaks)
{
    _breakLongWords = breaks;
    fit();
    updateGeometry();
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
    const int inner = width - margins.left() - margins.right() - 2 * margin() - indentRoom(this);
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
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        fit();
}

void WrappedElidedLabel::fit()
{
    const QString shown = fitted(contentsRect().width() - 2 * margin() - indentRoom(this));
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
    return elidedLine(text(), fontMetrics(), contentsRect().width() - indentRoom(this));
}

QSize ElidedTitleLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(oneLine(text())) + indentRoom(this), metrics.height())
        .grownBy(contentsMargins());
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
    // The room beside the text is kept at the side it keeps to, as QLabel does.
    QRect area = contentsRect();
    if (align & Qt::AlignLeft)
        area.setLeft(area.left() + indentRoom(this));
    else if (align & Qt::AlignRight)
        area.setRight(area.right() - indentRoom(this));
    style()->drawItemText(&painter, area, int(align), palette(), isEnabled(), shown, foregroundRole());
}
