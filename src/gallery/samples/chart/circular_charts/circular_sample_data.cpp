/*
 * Builds the point lists, one ready pie series and the sweep gradient that circular charts draw
 * from. Each point builder returns a fresh vector by value, so a caller may alter its own copy.
 * The country builders stack: countryRadiusPie() takes countryAreasByRadius(), which extends
 * countryAreas(). namesAndOthers() draws its names from firstName(), and SweepGradientSettings
 * passes its colours and stops on to sweepFromTop().
 */
#include "gallery/samples/chart/circular_charts/circular_sample_data.h"

#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/circular/sweep_gradient.h"

#include <QStringList>

#include <algorithm>

namespace circular_sample_data {

charts::CircularPoint labelled(const QString &x, double y, const QString &text, QRgb color)
{
    charts::CircularPoint point(x, y);
    point.text = text;
    // 0 marks "no colour", so fully transparent black cannot be asked for; opaque black,
    // 0xFF000000, still can.
    if (color != 0)
        point.color = QColor::fromRgba(color);
    return point;
}

std::vector<charts::CircularPoint> oceanWater(const QStringList &names)
{
    static constexpr double values[] = {55, 31, 7.7, 3.7, 1.2, 1.4};
    std::vector<charts::CircularPoint> points;
    // The bound repeats the length of values; change both together.
    for (int i = 0; i < 6; ++i) {
        const double y = values[i];
        // value() gives an empty name past the end of a short list, so six points come out
        // regardless. QString::number() writes no trailing zeros: 55 becomes "55%", 7.7 becomes
        // "7.7%".
        points.push_back(labelled(names.value(i), y, QString::number(y) + QLatin1Char('%')));
    }
    return points;
}

std::vector<charts::CircularPoint> countryAreas()
{
    return {{QStringLiteral("Argentina"), 505370},  {QStringLiteral("Belgium"), 551500},
            {QStringLiteral("Cuba"), 312685},       {QStringLiteral("Dominican Republic"), 350000},
            {QStringLiteral("Egypt"), 301000},      {QStringLiteral("Kazakhstan"), 300000},
            {QStringLiteral("Somalia"), 357022}};
}

std::vector<charts::CircularPoint> countryAreasByRadius()
{
    const QStringList radii{QStringLiteral("45%"),   QStringLiteral("53.7%"), QStringLiteral("59.6%"),
                            QStringLiteral("72.5%"), QStringLiteral("85.8%"), QStringLiteral("90.5%"),
                            QStringLiteral("95.6%")};
    std::vector<charts::CircularPoint> points = countryAreas();
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Radii and countries pair by index: Argentina gets "45%", Somalia "95.6%". at() needs a
        // valid index, so a country added to countryAreas() needs a radius here too.
        points[i].radiusPercent = charts::parsePercent(radii.at(qsizetype(i)));
        points[i].text = points[i].x;
    }
    return points;
}

charts::CircularSeries countryRadiusPie()
{
    charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
    series.startAngle = 100;
    series.endAngle = 100;
    series.points = countryAreasByRadius();
    series.dataLabels = ChartSampleDefaults::gallery().pointDataLabels();
    series.dataLabels.position = charts::LabelPosition::Outside;
    return series;
}

QString firstName(int index)
{
    static const QStringList names{QStringLiteral("David"), QStringLiteral("Steve"), QStringLiteral("Jack"),
                                   QStringLiteral("Peter")};
    // Outside 0 to 3 this is an empty string, not an error.
    return names.value(index);
}

std::vector<charts::CircularPoint> namesAndOthers(const std::vector<double> &values,
                                                  const std::function<QString(const QString &, double)> &label)
{
    std::vector<charts::CircularPoint> points;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The last value is named "Others", whatever the count: four values give David, Steve,
        // Jack, Others, and a single one gives just Others. From six values on, those between
        // Peter and the last have empty names.
        const QString name = i + 1 < values.size() ? firstName(int(i)) : QStringLiteral("Others");
        charts::CircularPoint point(name, values[i]);
        // label must hold a callable; an empty std::function throws when called.
        point.text = label(name, values[i]);
        points.push_back(point);
    }
    return points;
}

std::function<QBrush(const QRectF &)> sweepFromTop(QList<QColor> colors, QList<double> stops)
{
    QGradientStops gradientStops;
    // The shorter list sets the number of stops; surplus colours or stops are dropped.
    for (qsizetype i = 0; i < std::min(colors.size(), stops.size()); ++i)
        gradientStops.append({stops.at(i), colors.at(i)});
    // The stops are captured by value, so the returned function stays usable after this call ends.
    return [gradientStops](const QRectF &rect) {
        // A quarter turn back from three o'clock: the sweep begins at the top.
        return QBrush(charts::sweepGradient(rect.center(), -90, 360, gradientStops));
    };
}

SweepGradientSettings SweepGradientSettings::violetToYellow()
{
    SweepGradientSettings settings;
    settings.colors = {QColor::fromRgba(0xFF6057EA), QColor::fromRgba(0xFF3B8DEC), QColor::fromRgba(0xFF70C681),
                       QColor::fromRgba(0xFFEDF151)};
    settings.stops = {0.25, 0.5, 0.75, 1.0};
    settings.shaderTypes = {QStringLiteral("linear"), QStringLiteral("sweep"), QStringLiteral("radial")};
    settings.shaderType = QStringLiteral("sweep");
    return settings;
}

} // namespace circular_sample_data
