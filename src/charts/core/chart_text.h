#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

namespace charts {

// Style of one chart text. An invalid colour means the theme's text colour.
struct TextStyle {
    TextStyle() = default;
    explicit TextStyle(double size, bool isBold = false) : fontSize(size), bold(isBold) {}

    double fontSize = 10;
    bool bold = false;
    QColor color;
    QString fontFamily;

    QFont font() const;
};

enum class ChartAlignment { Near, Center, Far };

// A one-line text that fits width: cut at its end with "…" when it is wider
// (a centred title would otherwise lose both of its ends at the chart's sides).
QString fittedText(const QString &text, const QFont &font, double width);

// One line cut at its logical end with "…" when it is wider than width. The "…"
// stays beside the last character kept in either layout direction: a cut line
// is framed by marks of its own direction (left to right unless its first
// letter is right to left), since a bare "…" at the end of a Latin label in a
// right-to-left chart would take the chart's direction and show at the start.
// A line that fits comes back unchanged.
QString elidedLine(const QString &line, const QFontMetricsF &metrics, double width);

// Widths of texts in one font, remembered across layouts on this thread: a chart
// lays out the same labels again at every frame, and Qt shapes a text anew each
// time it measures it.
class TextWidths {
public:
    explicit TextWidths(const QFont &font);
    const QFontMetricsF &metrics() const { return _metrics; }
    double of(const QString &text) const;

private:
    QFontMetricsF _metrics;
    QHash<QString, double> *_known;
};

} // namespace charts
