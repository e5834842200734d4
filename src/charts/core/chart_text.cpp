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
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, std::max(0.0, width));
}

} // namespace charts
