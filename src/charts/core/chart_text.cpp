#include "charts/core/chart_text.h"

#include <QFontMetricsF>

#include <algorithm>
#include <unordered_map>

namespace charts {

QFont TextStyle::font() const
{
    QFont f;
    if (!fontFamily.isEmpty())
        f.setFamily(fontFamily);
    f.setPointSizeF(fontSize);
    f.setBold(bold);
    return f;
}

namespace {

// A font's table is emptied when it grows past this (texts that keep changing).
constexpr qsizetype kWidthsKept = 4096;

} // namespace

TextWidths::TextWidths(const QFont &font) : _metrics(font)
{
    thread_local std::unordered_map<QString, QHash<QString, double>> known;
    _known = &known[font.key()];
    if (_known->size() > kWidthsKept)
        _known->clear();
}

double TextWidths::of(const QString &text) const
{
    const auto found = _known->constFind(text);
    if (found != _known->cend())
        return *found;
    const double width = _metrics.horizontalAdvance(text);
    _known->insert(text, width);
    return width;
}

QString fittedText(const QString &text, const QFont &font, double width)
{
    return elidedLine(text, QFontMetricsF(font), width);
}

QString elidedLine(const QString &line, const QFontMetricsF &metrics, double width)
{
    const QString cut = metrics.elidedText(line, Qt::ElideRight, std::max(0.0, width));
    if (cut == line)
        return line;
    // Zero-width marks: they take no room, so the cut still fits width.
    const QChar mark = line.isRightToLeft() ? QChar(0x200F) : QChar(0x200E);
    return mark + cut + mark;
}

} // namespace charts
