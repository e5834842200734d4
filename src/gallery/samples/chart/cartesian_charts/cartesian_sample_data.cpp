/*
 * Turns short lists into series data with exactly one y value per x value. The year and counting
 * helpers build their x values and pass them to the two basic ones, which adjust the length of y.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"

#include <QDateTime>

namespace sample_data {

charts::SeriesData categories(const QStringList &x, std::vector<double> y)
{
    charts::SeriesData data;
    data.categories = x;
    data.y = std::move(y);
    // Three names with two values get kEmpty as the third; surplus values are cut off.
    data.y.resize(size_t(x.size()), charts::kEmpty);
    return data;
}

charts::SeriesData numbers(std::vector<double> x, std::vector<double> y)
{
    charts::SeriesData data;
    data.x = std::move(x);
    data.y = std::move(y);
    data.y.resize(data.x.size(), charts::kEmpty);
    return data;
}

charts::SeriesData years(std::initializer_list<int> x, std::vector<double> y)
{
    std::vector<double> dates;
    for (int year : x)
        dates.push_back(charts::SeriesData::fromDateTime(QDateTime(QDate(year, 1, 1), QTime(0, 0))));
    return numbers(std::move(dates), std::move(y));
}

charts::SeriesData counted(std::vector<double> y)
{
    QStringList x;
    for (size_t i = 1; i <= y.size(); ++i)
        x.append(QString::number(i));
    // The loop has to finish first, because y gives up its contents here.
    return categories(x, std::move(y));
}

} // namespace sample_data
