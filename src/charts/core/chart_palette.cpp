#include "charts/core/chart_palette.h"

namespace charts {

const QList<QColor> &defaultPalette()
{
    static const QList<QColor> palette{QColor::fromRgba(0xFF4B87B9), QColor::fromRgba(0xFFC06C84),
                                       QColor::fromRgba(0xFFF67280), QColor::fromRgba(0xFFF8B195),
                                       QColor::fromRgba(0xFF74B49B), QColor::fromRgba(0xFF00A8B5),
                                       QColor::fromRgba(0xFF494CA2), QColor::fromRgba(0xFFFFCD60),
                                       QColor::fromRgba(0xFFFFF0DB), QColor::fromRgba(0xFFEEEEEE)};
    return palette;
}

QColor paletteColor(const QList<QColor> &palette, int index)
{
    const QList<QColor> &p = palette.isEmpty() ? defaultPalette() : palette;
    return p.at(((index % p.size()) + p.size()) % p.size());
}

} // namespace charts
