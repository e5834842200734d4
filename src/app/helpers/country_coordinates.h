#pragma once

// Where a country of the building list lies when the server sends it without
// coordinates: first a built-in table of 239 country centres (exact,
// case-sensitive names, in alphabetical order), then the platform geocoder.
// Coordinates travel as texts, as everywhere in the building list.

#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

namespace functions {

// {"latitude", "longitude"}: the table row's numbers in their shortest form
// ("33.93911"), or two empty texts when the table has no such name.
QMap<QString, QString> getCountryLatLng(const QString &name);

// The table, else the geocoder's first place for the name as sent ("25.0"
// for a whole number), else two empty texts. Never throws.
QCoro::Task<QMap<QString, QString>> getCoordinatesFromCountry(QString name);

// The table's rows, for checks: name, latitude, longitude.
struct CountryCentre {
    const char *name;
    double latitude;
    double longitude;
};
const CountryCentre *countryCentres(int *count);

// The shortest decimal text that reads back as the same number, with ".0"
// for a whole number.
QString coordinateText(double value);

} // namespace functions
