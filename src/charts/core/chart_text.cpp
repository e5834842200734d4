#include "charts/core/chart_text.h"

#include <QFontMetricsF>

#include <algorithm>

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
