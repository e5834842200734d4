#pragma once

#include <QColor>
#include <QHash>
#include <QRandomGenerator>
#include <QString>

// Colour parsing and the chart colours of data points and series.
namespace colors_funciton {

// "#RRGGBB" or "RRGGBB" -> opaque colour; other lengths are the whole ARGB
// value ("803366CC"; "#FFF" is 0x00000FFF, fully transparent). A text that is
// not one to eight hexadecimal digits gives an invalid QColor.
QColor hexToColor(const QString &text);

// The chart colours of one widget (or one series of it), by position: the
// palette entry below 20, a colour near a palette colour from there on. A
// generated colour is made once and kept, so a repaint shows the same colour.
class PaletteColors {
public:
    explicit PaletteColors(QRandomGenerator *generator = nullptr);

    QString textAt(int position);
    QColor colorAt(int position) { return hexToColor(textAt(position)); }

private:
    QRandomGenerator *_generator;
    QHash<int, QString> _generated;
};

} // namespace colors_funciton
