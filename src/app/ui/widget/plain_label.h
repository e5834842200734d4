#pragma once

// A label of plain text (server names and numbers come here unchanged) in a
// given pixel size, bold or not.

#include <QLabel>

inline QLabel *plainLabel(const QString &text, int pixelSize, bool bold = false)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}
