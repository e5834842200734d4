#pragma once

// Where a widget's drawing stands in it: the room between its ink and its
// left and right edges (a text kept to the reading start of an Arabic page
// has less room at the right).

#include <QImage>
#include <QWidget>

namespace testsupport {

struct InkGaps {
    int left = -1; // -1 when nothing is drawn
    int right = -1;
};

inline InkGaps inkGaps(QWidget *widget)
{
    QImage ink(widget->size(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    widget->render(&ink, QPoint(), QRegion(), QWidget::DrawChildren);
    int first = -1;
    int last = -1;
    for (int x = 0; x < ink.width(); ++x)
        for (int y = 0; y < ink.height(); ++y)
            if (qAlpha(ink.pixel(x, y)) > 96) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    if (first < 0)
        return {};
    return {first, ink.width() - 1 - last};
}

} // namespace testsupport
