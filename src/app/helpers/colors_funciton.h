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

// The chart colour at a position of a widget (or of a series of it): the
// palette entry below 20; from there on a colour near a palette colour that
// is derived from the widget's key (its kind's server value) and the
// position, so the same data shows the same colours on every repaint and
// after a restart.
QString stableColorText(qint64 widgetKey, int position);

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
