#pragma once

// Whether a widget that draws its own focus mark shows it: the pixel at a
// point on the mark is in the palette's highlight colour.

#include <QImage>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace testsupport {

inline bool drawnInHighlight(QWidget *widget, QPoint onMark)
{
    const QImage drawn = widget->grab().toImage();
    return drawn.pixelColor(onMark * drawn.devicePixelRatio()) ==
           widget->palette().color(QPalette::Highlight);
}

// A widget as it is seen: cut from a picture of its window, so a flat
// widget shows what lies under it.
inline QImage seenAs(QWidget *widget)
{
    QWidget *window = widget->window();
    return window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())).toImage();
}

// Whether a picture of a widget with the focus shows a mark of it against
// a picture without: some pixel changed to a colour that stands out from
// what was there by 3:1 or more (the least contrast of a focus mark, so a
// faint fill does not count).
inline bool showsFocusMark(const QImage &focused, const QImage &unfocused)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    if (focused.size() != unfocused.size())
        return false;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x) {
            const double a = luminance(focused.pixelColor(x, y));
            const double b = luminance(unfocused.pixelColor(x, y));
            if ((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) >= 3.0)
                return true;
        }
    return false;
}

// Whether the widget that holds the focus shows it: a picture of it as it
// is against one without the focus (given back to it after).
inline bool showsTheFocus(QWidget *focus)
{
    const QImage with = seenAs(focus);
    focus->clearFocus();
    const QImage without = seenAs(focus);
    focus->setFocus(Qt::OtherFocusReason);
    return showsFocusMark(with, without);
}

} // namespace testsupport
