/*
 * Takes a fixture's JSON answer for a handful of report endpoints and rewrites its figures, titles
 * and rows to suit the request's months, years, space or filters. fit() is the entry: it picks one
 * fit function by endpoint, parses the body, lets that function edit the parsed object in place
 * and serialises it again. There is no random source and no state kept between calls: variation
 * comes from hashing a text seed built from the request's parameters and ids, so the same request
 * gets the same answer. Seeds are therefore part of the output, and changing how one is put
 * together changes the figures served. When the parameters or the JSON shape don't suit, the fit
 * functions leave what they can't use as the fixture has it.
 */
#include "ops_server/report_variants.h"

#include <QDate>
#include <QLocale>
#include <QStringList>

#include <boost/json.hpp>

#include <cmath>
#include <optional>

namespace ops::report_variants {
namespace {

namespace json = boost::json;

// Indexed by month - 1, so a month must be checked to lie in 1 to 12 before it gets here.
const QStringList kMonths = {"January", "February", "March",     "April",   "May",      "June",
                             "July",    "August",   "September", "October", "November", "December"};
// Summer cooling lifts the load; winter a little heating.
constexpr double kSeason[12] = {0.84, 0.8, 0.86, 0.95, 1.08, 1.2, 1.28, 1.26, 1.14, 1.0, 0.9, 0.86};

// A stable number in [0, 1) for a text.
double unit(const QString &text)
{
    // An FNV-1a hash taken over whole UTF-16 units. Unlike qHash, which may be seeded per process,
    // it gives the same number in every run. The unsigned arithmetic wraps on purpose.
    quint32 h = 2166136261u;
    for (const QChar c : text) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    // The remainder is at most 99999, so the result tops out at 0.99999 and never reaches 1.
    // Callers rely on that when they turn it into an index or a count.
    return (h % 100000) / 100000.0;
}

// How much of its usual amount a meter uses in one month of one year.
double monthFactor(const QString &seed, int year, int month)
{
    // Growth is linear around 2026: 2024 gives 0.93, 2026 gives 1 and 2028 gives 1.07.
    const double drift = 1 + 0.035 * (year - 2026);
    // Year and month are part of the hashed text, so each month of each year has its own noise,
    // from 0.93 up to just under 1.07.
    const double noise = 0.93 + 0.14 * unit(seed + QStringLiteral("/%1/%2").arg(year).arg(month));
    return kSeason[(month - 1 + 12) % 12] * drift * noise;
}

double round2(double v)
{
    // Halves round away from zero, which matters for negative differences.
    return std::round(v * 100) / 100;
}

// The parser stores a number as a double, a signed or an unsigned integer depending on how it is
// written, so all three kinds are tried. Anything else, such as a string or null, counts as 0.
double number(const json::value &value)
{
    if (value.is_double())
        return value.get_double();
    if (value.is_int64())
        return double(value.get_int64());
    if (value.is_uint64())
        return double(value.get_uint64());
    return 0;
}

double number(const json::object &object, const char *key)
{
    // if_contains gives a null pointer for a missing key, which then reads as 0 like a value that
    // isn't a number.
    const json::value *value = object.if_contains(key);
    return value ? number(*value) : 0;
}

QString text(const json::object &object, const char *key)
{
    // A missing key gives an empty text, so callers can't tell it from an empty string.
    const json::value *value = object.if_contains(key);
    if (!value)
        return {};
    if (value->is_string())
        return QString::fromStdString(std::string(value->get_string()));
    // Other kinds are written as JSON, so the number 3 and the string "3" both read as 3. Strings
    // must be handled before this, because serialising one would add quotes.
    return QString::fromStdString(json::serialize(*value));
}

json::string jsonText(const QString &text)
{
    return json::string(text.toStdString());
}

// A parameter as a whole number, or nothing when it is missing, not a number or 0. Zero means "not
// chosen" to the callers, so they need only one test.
std::optional<int> whole(const QHash<QString, QString> &parameters, const QString &key)
{
    bool ok = false;
    const int value = parameters.value(key).toInt(&ok);
    return ok && value != 0 ? std::optional<int>(value) : std::nullopt;
}

// One calendar month; name() needs a month from 1 to 12, which fitMonthlyUsage checks first.
// days() follows the calendar, so February 2024 has 29 days and February 2025 has 28.
struct Month {
    int year = 0;
    int month = 0;
    QString name() const { return kMonths[month - 1] + QLatin1Char(' ') + QString::number(year); }
    int days() const { return QDate(year, month, 1).daysInMonth(); }
};

// The device table, the daily and the hourly comparison of two months.
void fitMonthlyUsage(json::object &answer, const QHash<QString, QString> &parameters)
{
    const auto year1 = whole(parameters, QStringLiteral("year1"));
    const auto month1 = whole(parameters, QStringLiteral("month1"));
    const auto year2 = whole(parameters, QStringLiteral("year2"));
    const auto month2 = whole(parameters, QStringLiteral("month2"));
    // Both months must be complete and in range, or the fixture's answer stays untouched. A
    // request with a nonzero notification_alert_id also keeps the fixture's figures.
    if (!year1 || !month1 || !year2 || !month2 || *month1 > 12 || *month2 > 12 || *month1 < 1 ||
        *month2 < 1 || whole(parameters, QStringLiteral("notification_alert_id")))
        return;
    const Month first{*year1, *month1};
    const Month second{*year2, *month2};
    const QString building = parameters.value(QStringLiteral("building"));
    const QString months = first.name() + QStringLiteral(" against ") + second.name();

    // Each device's usual month is the mean of the two months the fixture holds.
    if (json::array *table = answer.contains("table_data") ? answer["table_data"].if_array() : nullptr) {
        for (json::value &row : *table) {
            json::object *device = row.if_object();
            // Rows without the first month's figure aren't usage rows and stay as they are.
            if (!device || !device->contains("first_month_kwh"))
                continue;
            const double usual =
                (number(*device, "first_month_kwh") + number(*device, "second_month_kwh")) / 2;
            // The seed names building and device but neither month, so a device shows the same
            // figure for a given month whichever month it is compared with.
            const QString seed = building + QLatin1Char('/') + text(*device, "device_id");
            // With a usual 100 kWh, January 2024 gives 100 * 0.84 * 0.93 * noise, between about
            // 72.65 and 83.59.
            const double a = round2(usual * monthFactor(seed, first.year, first.month));
            // The difference and percentage below use the rounded figures, so they agree with what
            // is shown. The percentage is relative to the second month: 110 against 100 gives
            // "10.0%", and a second month of 0 gives "0.0%" instead of a division by zero.
            const double b = round2(usual * monthFactor(seed, second.year, second.month));
            (*device)["first_month_kwh"] = a;
            (*device)["second_month_kwh"] = b;
            (*device)["difference_kwh"] = round2(a - b);
            (*device)["percentage_diff"] =
                jsonText(QString::number(b != 0 ? (a - b) / b * 100 : 0, 'f', 1) + '%');
        }
        // Only the part before the dash is kept, followed by the new months. A title without a
        // dash, or with nothing before it, is left alone.
        const QString title = text(answer, "title");
        const qsizetype dash = title.indexOf(QStringLiteral(" — "));
        if (!table->empty() && dash > 0)
            answer["title"] = jsonText(title.left(dash) + QStringLiteral(" — device usage, ") + months);
    }

    // The outer chart_data lists widgets, and each widget has a chart_data of its own with the
    // rows. contains() comes first because operator[] would insert a null entry for a missing key.
    json::array *widgets = answer.contains("chart_data") ? answer["chart_data"].if_array() : nullptr;
    if (!widgets)
        return;
    const QString device = building + QLatin1Char('/') + parameters.value(QStringLiteral("device_id"));
    // A day switches the widgets from the daily to the hourly comparison; a missing day or 0 means
    // daily.
    const auto day = whole(parameters, QStringLiteral("day"));
    for (json::value &element : *widgets) {
        json::object *widget = element.if_object();
        json::array *rows =
            widget && widget->contains("chart_data") ? (*widget)["chart_data"].if_array() : nullptr;
        // The daily branch takes a remainder by the number of rows, so an empty list must be
        // skipped here.
        if (!rows || rows->empty())
            continue;
        // The usual amount per row is the mean of its two series. A row that isn't an object adds
        // 0 instead of being left out, which keeps the indexes in step with the rows.
        std::vector<double> usual;
        for (const json::value &row : *rows)
            usual.push_back(row.is_object()
                                ? (number(row.get_object(), "value") + number(row.get_object(), "average")) /
                                      2
                                : 0);
        // Rows are built apart and swapped in at the end, since the hourly branch still reads the
        // old ones.
        json::array fitted;
        if (day) {
            // One value per hour of the same day of each month.
            for (size_t h = 0; h < rows->size(); ++h) {
                // Starts from a copy, so the row's other members, such as its label, survive; only
                // the two figures change.
                json::object row = (*rows)[h].is_object() ? (*rows)[h].get_object() : json::object();
                const QString hour = QStringLiteral("/%1/%2").arg(*day).arg(h);
                // "value" carries the first month and "average" the second, here and in the daily
                // rows.
                row["value"] = round2(usual[h] * monthFactor(device + hour, first.year, first.month));
                row["average"] = round2(usual[h] * monthFactor(device + hour, second.year, second.month));
                fitted.push_back(std::move(row));
            }
            (*widget)["title"] = jsonText(QStringLiteral("Hourly usage — %1 %2 against %1 %3")
                                              .arg(*day)
                                              .arg(first.name(), second.name()));
        } else {
            // One value per day of the month; the shorter month has no value after its end.
            const int days = std::max(first.days(), second.days());
            // February against March 2025 gives 31 rows; rows 29 to 31 have a null "value" and an
            // empty "name1".
            for (int d = 1; d <= days; ++d) {
                // Fixture rows are reused from the start when there are fewer than days: with 30
                // rows, day 31 takes index 30 % 30 = 0.
                const double base = usual[size_t(d - 1) % usual.size()];
                const QString ofDay = QStringLiteral("/%1").arg(d);
                // Unlike the hourly rows, these are built from nothing, because the number of days
                // can differ from the fixture's. Members not set here are lost.
                json::object row;
                row["xaxis_title"] = jsonText(QString::number(d));
                // Null marks a day that doesn't exist, as distinct from a day with a usage of 0.
                row["value"] =
                    d <= first.days()
                        ? json::value(round2(base * monthFactor(device + ofDay, first.year, first.month)))
                        : json::value(nullptr);
                row["average"] =
                    d <= second.days()
                        ? json::value(round2(base * monthFactor(device + ofDay, second.year, second.month)))
                        : json::value(nullptr);
                row["name1"] = d <= first.days()
                                   ? jsonText(QDate(first.year, first.month, d).toString(Qt::ISODate))
                                   : json::string();
                row["name2"] = d <= second.days()
                                   ? jsonText(QDate(second.year, second.month, d).toString(Qt::ISODate))
                                   : json::string();
                fitted.push_back(std::move(row));
            }
            (*widget)["title"] = jsonText(QStringLiteral("Daily usage — ") + months);
        }
        *rows = std::move(fitted);
        (*widget)["month1"] = jsonText(first.name());
        (*widget)["month2"] = jsonText(second.name());
        // A lone widget speaks for the whole answer, so its title replaces any title set for the
        // table above.
        if (widgets->size() == 1)
            answer["title"] = (*widget)["title"];
    }
}

// The three years up to the chosen one, each year the same wherever it shows.
void fitThreeYears(json::object &answer, const QHash<QString, QString> &parameters)
{
    const int year = whole(parameters, QStringLiteral("year")).value_or(2026);
    json::array *graphs = answer.contains("graphs") ? answer["graphs"].if_array() : nullptr;
    json::array *rows = answer.contains("chart_data") ? answer["chart_data"].if_array() : nullptr;
    // The rows have one value per graph, value1 to value3, so any other number of graphs leaves
    // the fixture as it is.
    if (!graphs || !rows || graphs->size() != 3)
        return;
    // For 2026 the titles become 2024, 2025 and 2026, in the order of value1 to value3.
    for (size_t i = 0; i < 3; ++i)
        if (json::object *graph = (*graphs)[i].if_object())
            (*graph)["title"] = jsonText(QString::number(year - 2 + int(i)));
    // The year is left out of the seed, which is what lets 2025 show the same figures whether 2025
    // or 2026 is asked for. The slash after each value keeps 1 then 12 apart from 11 then 2.
    QString seed;
    for (const char *key : {"building_id", "purpose_id", "property_id", "tower_id", "floor_id", "room_id",
                            "building_part_id", "general_distribution_id"})
        seed += parameters.value(QLatin1String(key)) + QLatin1Char('/');
    int month = 0;
    for (json::value &element : *rows) {
        json::object *row = element.if_object();
        if (!row)
            continue;
        // Only object rows count as months, starting with January; a thirteenth would wrap round
        // to January.
        ++month;
        // Dividing by the season gives a level without it, since monthFactor multiplies it in
        // again. A July mean of 128 becomes 128 / 1.28 = 100, then is scaled for each year.
        const double usual = (number(*row, "value1") + number(*row, "value2") + number(*row, "value3")) / 3 /
                             kSeason[(month - 1) % 12];
        for (int i = 0; i < 3; ++i)
            (*row)["value" + std::to_string(i + 1)] =
                round2(usual * monthFactor(seed, year - 2 + i, (month - 1) % 12 + 1));
    }
}

// The devices of one space with their shares of its usage.
void fitSpaceDevices(json::object &answer, const QHash<QString, QString> &parameters)
{
    const QString space = parameters.value(QStringLiteral("space_id"));
    json::array *devices = answer.contains("datapoints") ? answer["datapoints"].if_array() : nullptr;
    if (space.isEmpty() || !devices || devices->empty())
        return;
    const bool total = parameters.value(QStringLiteral("is_total")) == QLatin1String("1");
    const size_t all = devices->size();
    // The hash picks 3 to 7 devices, or 7 to 11 for a total, but no more than the list holds. That
    // cap also keeps the wrapping walk below from taking a device twice.
    const size_t count =
        std::min(all, size_t(3 + int(unit(QStringLiteral("count/") + space) * 5)) + (total ? 4 : 0));
    // unit() stays below 1, so the start is a valid index from 0 to all - 1.
    const size_t start = size_t(unit(QStringLiteral("start/") + space) * double(all));
    std::vector<double> weights;
    double sum = 0;
    for (size_t i = 0; i < count; ++i) {
        // The 0.2 floor gives every chosen device a visible share; weights run from 0.2 to just
        // under 1.2.
        weights.push_back(0.2 + unit(space + QStringLiteral("/%1").arg(i)));
        sum += weights.back();
    }
    json::array chosen;
    double given = 0;
    for (size_t i = 0; i < count; ++i) {
        // Walks round the end of the list: 10 devices, start 8 and count 4 take 8, 9, 0 and 1.
        // Entries must be objects, as as_object throws on any other kind.
        json::object device = (*devices)[(start + i) % all].as_object();
        // The last share takes what rounding left, so the shares add up to 100.
        const double share = i + 1 < count ? std::round(weights[i] / sum * 1000) / 10 : 100 - given;
        // Sums the rounded shares, not the exact ones. Three equal weights give 33.3, 33.3 and
        // then 100 - 66.6 = 33.4.
        given += share;
        device["percentage"] = jsonText(QString::number(share, 'f', 1) + '%');
        device["ids"] = jsonText(QString::number(i));
        chosen.push_back(std::move(device));
    }
    *devices = std::move(chosen);
}

// The filters of the interactive dashboard's reports, as one text: each answer is a share of
// the building's own figures that depends on every filter given.
QString filterSeed(const QHash<QString, QString> &parameters)
{
    // A missing filter still adds its slash, so the same id under tower_id and under floor_id
    // gives different seeds.
    QString seed;
    for (const char *key : {"building_id", "year", "property_id", "tower_id", "floor_id", "room_id",
                            "building_part_id", "general_distribution_id"})
        seed += parameters.value(QLatin1String(key)) + QLatin1Char('/');
    return seed;
}

// How much of the building's figure a selection holds: the whole building (with its year's
// drift) when only building and year are given, a smaller share for each narrower level.
double selectionFactor(const QHash<QString, QString> &parameters, const QString &what)
{
    const int year = whole(parameters, QStringLiteral("year")).value_or(2026);
    // Besides the drift, the figure varies between 0.9 and 1.1 by seed and by "what", the part,
    // label or meter being scaled. Without it everything in a report would move by one factor.
    double factor = (1 + 0.035 * (year - 2026)) *
                    (0.9 + 0.2 * unit(filterSeed(parameters) + QStringLiteral("year/") + what));
    // Building and year are in the seed but don't narrow the selection, so they are absent from
    // this list.
    for (const char *key :
         {"property_id", "tower_id", "floor_id", "room_id", "building_part_id", "general_distribution_id"}) {
        const QString value = parameters.value(QLatin1String(key));
        // Each level given multiplies by 0.2 to 0.7, so two levels leave 0.04 to 0.49 before the
        // factor above. The seed holds all the filters, so changing one draws new factors for
        // every level. An empty value or "0" means the level isn't chosen.
        if (!value.isEmpty() && value != QLatin1String("0"))
            factor *= 0.2 + 0.5 * unit(filterSeed(parameters) + QLatin1String(key) + QLatin1Char('/') + what);
    }
    return factor;
}

// Monthly energy by building part: every value scaled for the selection.
void fitAnnualEnergy(json::object &answer, const QHash<QString, QString> &parameters)
{
    json::array *rows = answer.contains("chart_data") ? answer["chart_data"].if_array() : nullptr;
    if (!rows)
        return;
    int month = 0;
    for (json::value &element : *rows) {
        // Counted before the checks, so a row that is skipped still uses up its month.
        ++month;
        json::object *row = element.if_object();
        // The index within val_i stands for the part in the seed, so the order of the values must
        // be the same in every row. An entry that isn't a number becomes 0.
        json::array *values = row && row->contains("val_i") ? (*row)["val_i"].if_array() : nullptr;
        if (!values)
            continue;
        // A part keeps its share of the selection all year; each month varies a little.
        for (size_t i = 0; i < values->size(); ++i)
            (*values)[i] = round2(
                number((*values)[i]) * selectionFactor(parameters, QString::number(i)) *
                (0.95 + 0.1 * unit(filterSeed(parameters) + QStringLiteral("%1/%2").arg(month).arg(i))));
    }
}

// Energy by building part or by general distribution: one value per label.
void fitDistribution(json::object &answer, const QHash<QString, QString> &parameters)
{
    json::array *rows = answer.contains("chart_data") ? answer["chart_data"].if_array() : nullptr;
    if (!rows)
        return;
    // The label seeds the factor, so rows with the same label are scaled alike; rows without a
    // value are left alone.
    for (json::value &element : *rows)
        if (json::object *row = element.if_object(); row && row->contains("value"))
            (*row)["value"] =
                round2(number(*row, "value") * selectionFactor(parameters, text(*row, "label")));
}

// The meter totals: texts such as "743,055.89", scaled and written back the same way.
void fitMeterTotals(json::object &answer, const QHash<QString, QString> &parameters)
{
    for (const char *group : {"total_usage", "total_usage_by_area"}) {
        json::object *totals = answer.contains(group) ? answer[group].if_object() : nullptr;
        if (!totals)
            continue;
        // The entry's key seeds the factor and the group doesn't, so a meter listed in both groups
        // is scaled by the same factor in each.
        for (auto &entry : *totals) {
            json::object *meter = entry.value().if_object();
            if (!meter || !meter->contains("total"))
                continue;
            bool ok = false;
            const double total = text(*meter, "total").remove(QLatin1Char(',')).toDouble(&ok);
            if (!ok)
                continue;
            // The English locale is named outright so that the separators don't depend on the
            // machine's settings.
            const double fitted =
                total * selectionFactor(parameters, QString::fromStdString(std::string(entry.key())));
            (*meter)["total"] = jsonText(QLocale(QLocale::English).toString(fitted, 'f', 2));
        }
    }
}

// The meters of a complex or property: only those of the chosen building part.
void fitDevicesOfPart(json::object &answer, const QHash<QString, QString> &parameters)
{
    const auto part = whole(parameters, QStringLiteral("building_part_id"));
    json::array *devices = answer.contains("datapoints") ? answer["datapoints"].if_array() : nullptr;
    // Without a chosen part, or with part 0, the full list is served.
    if (!part || !devices)
        return;
    json::array chosen;
    // Compared as texts, so a purpose_id of 3 matches whether the fixture holds a number or a
    // string. When nothing matches, the answer is an empty list.
    for (const json::value &device : *devices)
        if (device.is_object() && text(device.get_object(), "purpose_id") == QString::number(*part))
            chosen.push_back(device);
    *devices = std::move(chosen);
}

} // namespace

// Returns the body fitted to the parameters. Bodies of other endpoints, and bodies that aren't a
// JSON object, come back byte for byte.
QByteArray fit(const QString &endpoint, const QHash<QString, QString> &parameters, const QByteArray &body)
{
    const bool monthly = endpoint == QLatin1String("/monthly-power-usage");
    const bool threeYears = endpoint == QLatin1String("/three-year-report");
    const bool spaceDevices = endpoint == QLatin1String("/space-device-list");
    const bool annualEnergy = endpoint == QLatin1String("/annual-energy-report");
    const bool distribution = endpoint == QLatin1String("/distribution-energy-report") ||
                              endpoint == QLatin1String("/distribution-general-report");
    const bool meterTotals = endpoint == QLatin1String("/meters-period-report");
    const bool partDevices = endpoint == QLatin1String("/complex-device-list") ||
                             endpoint == QLatin1String("/property-device-list");
    // Tested before parsing, so other endpoints cost no JSON work and keep their exact bytes.
    if (!monthly && !threeYears && !spaceDevices && !annualEnergy && !distribution && !meterTotals &&
        !partDevices)
        return body;
    boost::system::error_code error;
    // The overload with an error code reports malformed JSON through it instead of throwing.
    json::value parsed = json::parse(std::string_view(body.constData(), size_t(body.size())), error);
    if (error || !parsed.is_object())
        return body;
    // A reference into parsed, so what the fit functions change is what gets serialised at the
    // end.
    json::object &answer = parsed.get_object();
    if (monthly)
        fitMonthlyUsage(answer, parameters);
    else if (threeYears)
        fitThreeYears(answer, parameters);
    else if (spaceDevices)
        fitSpaceDevices(answer, parameters);
    else if (annualEnergy)
        fitAnnualEnergy(answer, parameters);
    else if (distribution)
        fitDistribution(answer, parameters);
    else if (meterTotals)
        fitMeterTotals(answer, parameters);
    else
        fitDevicesOfPart(answer, parameters);
    // The output is compact JSON, so the fixture's spacing is lost even when the fit function
    // changed nothing.
    return QByteArray::fromStdString(json::serialize(parsed));
}

} // namespace ops::report_variants
