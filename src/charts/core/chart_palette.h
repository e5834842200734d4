#pragma once

#include <QColor>
#include <QList>

namespace charts {

// The palette that series (and points of circular charts) take in turn when they
// have no colour of their own.
const QList<QColor> &defaultPalette();

// Entry i of the palette, wrapping around.
QColor paletteColor(const QList<QColor> &palette, int index);

} // namespace charts
