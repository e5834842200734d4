#pragma once

// The user's countries, cities and buildings with their map coordinates, as
// "/list-buildings-map" answers them. Coordinates stay texts; they become
// numbers only where a map position is needed. Nothing of it is stored.
//
// Each reader fails with record::JsonError on a value of the wrong JSON type
// (a text key holding a number, a "building_id" that is a number, a missing
// or non-list "buildings", "cities" or "countries").

#include <QString>

#include <boost/json/object.hpp>
#include <qcoro/qcorotask.h>

#include <vector>

struct Building {
    // "building_id" is a text of decimal digits; any other text, or none, gives 0.
    qint64 buildingId = 0;
    QString buildingName;
    QString latitude = QStringLiteral("0");
    QString longitude = QStringLiteral("0");
    QString cityName;
    QString countryName;

    static Building fromJson(const boost::json::object &json);
};

struct City {
    QString cityName;
    QString countryName;
    QString latitude;
    QString longitude;
    // A number or a numeric text; anything else gives 0.
    qint64 buildingCount = 0;

    static City fromJson(const boost::json::object &json);
};

struct Country {
    QString countryName;
    QString latitude;
    QString longitude;
    qint64 buildingCount = 0;

    // A country sent without one of its coordinates gets both from the
    // country table or the geocoder (functions::getCoordinatesFromCountry),
    // or two empty texts.
    static QCoro::Task<Country> createAsyncFromJson(boost::json::object json);
};

struct BuildingListData {
    std::vector<Building> buildings;
    std::vector<City> cities;
    std::vector<Country> countries;

    // The countries' look-ups run side by side; the lists keep the answer's order.
    static QCoro::Task<BuildingListData> createAsyncFromJson(boost::json::object json);
};
