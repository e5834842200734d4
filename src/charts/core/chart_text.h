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

} // namespace charts
