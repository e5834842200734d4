#pragma once

#include "charts/circular/circular_types.h"

#include <QBrush>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Demo data that several circular samples show alike.
namespace circular_sample_data {

// A point with its label text and, unless color is 0, a colour of its own.
charts::CircularPoint labelled(const QString &x, double y, const QString &text, QRgb color = 0);

// The composition of ocean water: six points named by names (chlorine,
// sodium, magnesium, sulfur, calcium, others) with the values 55, 31, 7.7,
// 3.7, 1.2, 1.4, labelled "55%" to "1.4%".
std::vector<charts::CircularPoint> oceanWater(const QStringList &names);

// Seven countries with their areas in square kilometres.
std::vector<charts::CircularPoint> countryAreas();
// countryAreas() with a radius of its own per slice, from "45%" to "95.6%" of
// the series radius, the largest last; each labelled with its name.
std::vector<charts::CircularPoint> countryAreasByRadius();
// The pie of countryAreasByRadius() from 100 degrees round to 100, its names
// outside the slices.
charts::CircularSeries countryRadiusPie();

// The first names the pie, doughnut and radial bar samples take for their
// first categories, in this order.
QString firstName(int index);

// Three first names, then "Others", with these values; each labelled with
// label(name, value).
std::vector<charts::CircularPoint> namesAndOthers(const std::vector<double> &values,
                                                  const std::function<QString(const QString &, double)> &label);

// One sweep gradient through colors at stops (fractions of the turn) for the
// whole circle of the given rectangle, starting at the top and running clockwise.
std::function<QBrush(const QRectF &)> sweepFromTop(QList<QColor> colors, QList<double> stops);

// What the gradient samples keep: four colours from violet to yellow at the
// stops 0.25, 0.5, 0.75 and 1, the shader kinds and the kind shown ("sweep").
struct SweepGradientSettings {
    QList<QColor> colors;
    QList<double> stops;
    QStringList shaderTypes;
    QString shaderType;

    static SweepGradientSettings violetToYellow();
    std::function<QBrush(const QRectF &)> shader() const { return sweepFromTop(colors, stops); }
};

} // namespace circular_sample_data
