#pragma once

// Weekly price bars for the tooltip and trackball tests: a candle, hi-lo or
// hi-lo-open-close series named "AAPL" of up to four weeks from Monday
// 4 January 2016.

#include "charts/cartesian/financial_series.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace pricebars {

using namespace charts;

inline std::shared_ptr<FinancialSeries> weekly(const QString &kind, int weeks = 4)
{
    std::shared_ptr<FinancialSeries> series;
    if (kind == QLatin1String("candle"))
        series = std::make_shared<CandleSeries>();
    else if (kind == QLatin1String("hilo"))
        series = std::make_shared<HiloSeries>();
    else
        series = std::make_shared<HiloOpenCloseSeries>();
    series->name = QStringLiteral("AAPL");
    const QDate monday(2016, 1, 4);
    for (int i = 0; i < weeks; ++i)
        series->data.x.push_back(SeriesData::fromDateTime(QDateTime(monday.addDays(7 * i), QTime(0, 0))));
    const auto first = [weeks](std::initializer_list<double> values) {
        return std::vector<double>(values.begin(), values.begin() + weeks);
    };
    series->data.open = first({102.61, 98.97, 98.41, 101.52});
    series->data.y = first({105.85, 101.19, 101.46, 101.53});
    series->data.low = first({96.43, 95.36, 93.42, 92.39});
    series->data.close = first({96.96, 97.13, 101.42, 97.34});
    return series;
}

} // namespace pricebars
