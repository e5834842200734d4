#pragma once

// Icons of the Material Design icon font, drawn in a given colour.
//
// \code
//   button->setIcon(materialIcon(MaterialGlyph::refresh, palette().color(QPalette::ButtonText)));
// \endcode

#include <QColor>
#include <QIcon>

namespace MaterialGlyph {
inline constexpr char16_t search = 0xe8b6;
inline constexpr char16_t refresh = 0xe5d5;
inline constexpr char16_t sync = 0xe627;
inline constexpr char16_t deleteIcon = 0xe872;
inline constexpr char16_t close = 0xe5cd;
inline constexpr char16_t expandMore = 0xe5cf;
inline constexpr char16_t expandLess = 0xe5ce;
inline constexpr char16_t arrowDropDown = 0xe5c5;
inline constexpr char16_t chevronLeft = 0xe5cb;
inline constexpr char16_t chevronRight = 0xe5cc;
} // namespace MaterialGlyph

// The glyph as an icon of size logical pixels, sharp at high pixel ratios.
QIcon materialIcon(char16_t glyph, const QColor &colour, int size = 24);
// The glyph as a pixmap at the given pixel ratio.
QPixmap materialPixmap(char16_t glyph, const QColor &colour, int size, qreal pixelRatio = 2.0);
