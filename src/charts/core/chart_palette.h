#pragma once

#include <QColor>
#include <QList>

namespace charts {

// The palette that series (and points of circular charts) take in turn when they
// have no colour of their own.
const QList<QColor> &defaultPalette();

// Entry i of the palette, wrapping around.
QColor paletteColor(const QList<QColor> &palette, int index);

// A shape filled with a colour that hardly stands out from the background (the
// near-white palette entries on a white chart) gets this outline so that it
// stays visible; an invalid colour when the fill stands out by itself or is
// mostly transparent.
QColor faintFillOutline(const QColor &fill, const QColor &background);

// Black or white, whichever stands out more from fill (a translucent fill is
// taken as laid over background): for lines and marks drawn on a shape.
QColor inkOn(const QColor &fill, const QColor &background);

// preferred when it reads well on fill (laid over background), else inkOn().
QColor readableOn(const QColor &preferred, const QColor &fill, const QColor &background);

} // namespace charts
