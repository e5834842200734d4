/*
 * Turns the map answer into buildings, cities and countries, with field tables for the plain
 * values and two lenient number readers for ids and counts. Buildings and cities are read straight
 * away, while a country may need a coordinate look-up and is therefore a task. BuildingListData
 * checks the whole answer before it starts the country tasks, then gathers their results in order.
 */
#include "app/data/model/location/building_list.h"

#include "app/data/record/record_description.h"
#include "app/helpers/country_coordinates.h"

namespace {

using namespace record;

// A text holding a decimal integer; another text gives 0. Any other JSON
// type is wrong.
struct DigitsOrZero {
    // Names the accepted form; read() reports a mismatch by its outcome and does not throw itself.
    template <class M> static constexpr const char *expected() { return "a text"; }
    static json::Outcome read(const boost::json::value &value, qint64 &out)
    {
        if (!value.is_string())
            return json::Outcome::wrong;
        bool ok = false;
        // "12" gives 12; "12a", the empty text and a number too large for 64 bits give 0.
        const qint64 number = json::toQString(value.get_string()).toLongLong(&ok, 10);
        out = ok ? number : 0;
        return json::Outcome::value;
    }
    // Writes a text again, since read() refuses a JSON number.
    static boost::json::value write(qint64 v) { return boost::json::string(std::to_string(v)); }
};

// The value's text form read as a decimal integer: 5 and "5" give 5,
// anything else 0.
struct CountOrZero {
    template <class M> static constexpr const char *expected() { return "a count"; }
    static json::Outcome read(const boost::json::value &value, qint64 &out)
    {
        // Set before the type tests, so true, 2.5 or a list leaves 0; the outcome is a value in
        // each case, so a bad count does not fail the answer.
        out = 0;
        if (value.is_int64())
            out = value.get_int64();
        else if (value.is_uint64())
            out = qint64(value.get_uint64());
        else if (value.is_string())
            out = json::toQString(value.get_string()).toLongLong();
        return json::Outcome::value;
    }
    static boost::json::value write(qint64 v) { return v; }
};

using B = Building;
// A building without coordinates gets "0" for them, whereas cities and countries get empty texts.
// For a country the empty text matters: it is what triggers the look-up.
constexpr auto kBuildingFields = describe<B>(
    "Building",
    jsonField(&B::buildingId,   "building_id",   json::orEmpty<DigitsOrZero>()),
    jsonField(&B::buildingName, "building_name", json::orEmpty()),
    jsonField(&B::latitude,     "latitude",      json::orDefault("0")),
    jsonField(&B::longitude,    "longitude",     json::orDefault("0")),
    jsonField(&B::cityName,     "city_name",     json::orEmpty()),
    jsonField(&B::countryName,  "country_name",  json::orEmpty()));

using C = City;
constexpr auto kCityFields = describe<C>(
    "City",
    jsonField(&C::cityName,      "city_name",      json::orEmpty()),
    jsonField(&C::countryName,   "country_name",   json::orEmpty()),
    jsonField(&C::latitude,      "latitude",       json::orEmpty()),
    jsonField(&C::longitude,     "longitude",      json::orEmpty()),
    jsonField(&C::buildingCount, "building_count", json::orEmpty<CountOrZero>()));

using K = Country;
constexpr auto kCountryFields = describe<K>(
    "Country",
    jsonField(&K::countryName,   "country_name",   json::orEmpty()),
    jsonField(&K::latitude,      "latitude",       json::orEmpty()),
    jsonField(&K::longitude,     "longitude",      json::orEmpty()),
    jsonField(&K::buildingCount, "building_count", json::orEmpty<CountOrZero>()));

// Checks every element up front, so callers can use get_object() without a test of their own. An
// empty list passes, a missing key throws. The result refers into json, which must outlive it.
const boost::json::array &items(const boost::json::object &json, const char *key)
{
    const boost::json::value *list = json.if_contains(key);
    if (!list || !list->is_array())
        throw JsonError(std::string("BuildingListData: \"") + key + "\" is not a list");
    for (const boost::json::value &item : list->get_array())
        if (!item.is_object())
            throw JsonError(std::string("BuildingListData: \"") + key + "\" holds an item that is not an object");
    return list->get_array();
}

} // namespace

Building Building::fromJson(const boost::json::object &json)
{
    return kBuildingFields.fromJson(json);
}

City City::fromJson(const boost::json::object &json)
{
    return kCityFields.fromJson(json);
}

// Takes the object by value so that the coroutine owns its copy while suspended. With both
// coordinates sent it finishes without a look-up.
QCoro::Task<Country> Country::createAsyncFromJson(boost::json::object json)
{
    Country country = kCountryFields.fromJson(json);
    if (country.latitude.isEmpty() || country.longitude.isEmpty()) {
        // Both texts are replaced even when one was sent: latitude "1.3" with an empty longitude
        // loses the "1.3". A key absent from the found map gives an empty text.
        const QMap<QString, QString> found = co_await functions::getCoordinatesFromCountry(country.countryName);
        country.latitude = found.value(QStringLiteral("latitude"));
        country.longitude = found.value(QStringLiteral("longitude"));
    }
    co_return country;
}

QCoro::Task<BuildingListData> BuildingListData::createAsyncFromJson(boost::json::object json)
{
    BuildingListData data;
    for (const boost::json::value &item : items(json, "buildings"))
        data.buildings.push_back(Building::fromJson(item.get_object()));
    for (const boost::json::value &item : items(json, "cities"))
        data.cities.push_back(City::fromJson(item.get_object()));
    const boost::json::array &countryItems = items(json, "countries");
    // The flag is checked but not kept; a missing or null one is accepted.
    if (const boost::json::value *status = json.if_contains("status"); status && !status->is_null() &&
                                                                       !status->is_bool())
        throw JsonError("BuildingListData: \"status\" is not a boolean");
    // Every item is read first, so no look-up is left running when one fails;
    // then every look-up starts before the first is awaited.
    for (const boost::json::value &item : countryItems)
        kCountryFields.fromJson(item.get_object());
    std::vector<QCoro::Task<Country>> countries;
    for (const boost::json::value &item : countryItems)
        countries.push_back(Country::createAsyncFromJson(item.get_object()));
    // Awaited in list order, so a look-up that ends early does not move its country forward.
    for (auto &country : countries)
        data.countries.push_back(co_await std::move(country));
    co_return data;
}
