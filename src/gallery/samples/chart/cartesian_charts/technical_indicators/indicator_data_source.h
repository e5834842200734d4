#pragma once

#include "charts/cartesian/financial_series.h"
#include "charts/cartesian/technical_indicator.h"

#include <QDate>

#include <vector>

// The weekly prices that every indicator sample draws and computes from.
namespace indicator_data_source {

struct PriceRecord {
    QDate x; // the Monday that opens the week
    double open = 0;
    double high = 0;
    double low = 0;
    double close = 0;
    qint64 volume = 0;
};

// The 52 weeks of 2016, every Monday from 4 January to 26 December; a new list on every call.
std::vector<PriceRecord> getChartData();

// Hi-lo open-close bars that hand their whole prices, volume included, to the
// indicators computed from them.
class PriceBarSeries : public charts::HiloOpenCloseSeries, public charts::PriceSource {
public:
    std::vector<double> volume;

    charts::PriceColumns priceColumns() const override;
};

// The series "AAPL" over records: x the Monday, high, low, open and close, opacity 0.7,
// empty points as zero; with volume the record's volume is carried too.
std::shared_ptr<PriceBarSeries> priceSeries(const std::vector<PriceRecord> &records, bool withVolume = false);

} // namespace indicator_data_source
