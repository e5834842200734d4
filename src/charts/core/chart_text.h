#pragma once

#include <QColor>
#include <QFont>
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

} // namespace charts
