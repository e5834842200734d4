/*
 * Turns a list of points into parallel columns, where entry i of every filled column belongs to
 * point i. One pass fills them all, then x is settled as either numbers or category texts, and
 * optional columns that no point used are emptied. Dates become plain numbers through
 * fromDateTime, and toDateTime reads them back.
 */
#include "charts/cartesian/series_data.h"

#include <QDateTime>

#include <cmath>

namespace charts {

void SeriesData::setPoints(const std::vector<ChartPoint> &points)
{
    x.clear();
    categories.clear();
    y.clear();
    pointColors.clear();
    low.clear();
    open.clear();
    close.clear();
    sizes.clear();
    bool anyColor = false;
    bool anyLow = false, anyOpen = false, anyClose = false, anySize = false;
    // Unset, NaN and infinite values all become kEmpty, so later code has one empty value to test
    // for.
    const auto value = [](const std::optional<double> &v) { return v && std::isfinite(*v) ? *v : kEmpty; };
    x.reserve(points.size());
    y.reserve(points.size());
    pointColors.reserve(points.size());
    for (const auto &p : points) {
        const auto type = p.x.metaType().id();
        if (type == QMetaType::QString || type == QMetaType::QByteArray) {
            categories.append(p.x.toString());
        } else if (type == QMetaType::QDateTime) {
            x.push_back(fromDateTime(p.x.toDateTime()));
        } else if (type == QMetaType::QDate) {
            x.push_back(fromDateTime(p.x.toDate().startOfDay()));
        } else {
            x.push_back(p.x.toDouble());
        }
        y.push_back(p.y && std::isfinite(*p.y) ? *p.y : kEmpty);
        pointColors.push_back(p.color);
        anyColor = anyColor || p.color.isValid();
        low.push_back(value(p.low));
        open.push_back(value(p.open));
        close.push_back(value(p.close));
        sizes.push_back(value(p.size));
        anyLow = anyLow || p.low.has_value();
        anyOpen = anyOpen || p.open.has_value();
        anyClose = anyClose || p.close.has_value();
        anySize = anySize || p.size.has_value();
    }
    // A mix of texts and numbers: every x is read as a text.
    if (!categories.isEmpty() && !x.empty()) {
        // For "A" and 5 the loop left one category and one x, neither matching y's two entries;
        // rebuilding gives "A" and "5".
        categories.clear();
        for (const auto &p : points)
            categories.append(p.x.toString());
        x.clear();
    }
    // One coloured point keeps the whole column, so indexes still match.
    if (!anyColor)
        pointColors.clear();
    if (!anyLow)
        low.clear();
    if (!anyOpen)
        open.clear();
    if (!anyClose)
        close.clear();
    if (!anySize)
        sizes.clear();
}

bool SeriesData::xAscending() const
{
    if (hasCategories())
        return true;
    for (size_t i = 1; i < x.size(); ++i) {
        // Equal neighbours pass: 1, 2, 2 counts as ascending.
        if (x[i] < x[i - 1])
            return false;
    }
    return true;
}

// 09:00 in a UTC+2 zone is stored as 09:00 UTC, not 07:00.
double SeriesData::fromDateTime(const QDateTime &dateTime)
{
    // Wall-clock time: a date shows as the same day whatever the zone.
    return double(QDateTime(dateTime.date(), dateTime.time(), Qt::UTC).toMSecsSinceEpoch());
}

QDateTime SeriesData::toDateTime(double value)
{
    // Stays in UTC: converting to local time would shift the stored clock time.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(value)), Qt::UTC);
}

} // namespace charts
