/*
 * Turns a fixed table of weekly prices into records, and records into a bar series that can also
 * act as the price source of an indicator. getChartData derives the dates from the row positions,
 * priceSeries spreads each record over parallel columns, and priceColumns later gathers those
 * columns for the calculation. An index therefore has to mean the same week in each filled column.
 */
#include "gallery/samples/chart/cartesian_charts/technical_indicators/indicator_data_source.h"

#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"

namespace indicator_data_source {

std::vector<PriceRecord> getChartData()
{
    // open, high, low, close, volume of each week in turn, from 4 January 2016.
    static const struct {
        // The rows below are filled by position, so the order of these fields must stay open,
        // high, low, close, volume.
        double open, high, low, close;
        qint64 volume;
    } weeks[] = {
    {102.61, 105.85, 96.43, 96.96, 343000960},
    {98.97, 101.19, 95.36, 97.13, 303375940},
    {98.41, 101.46, 93.42, 101.42, 242982970},
    {101.52, 101.53, 92.39, 97.34, 376481100},
    {97.82, 100.08, 91.93, 94.16, 162975080},
    {94.53, 95.01, 93.41, 94.36, 113981080},
    {94.33, 95.29, 91.8, 92.44, 150878370},
    {92.6, 93.9, 89.6, 90.8, 116721520},
    {92.6, 94.24, 89.6, 90.82, 299865550},
    {92.6, 93.95, 91.53, 92.53, 260802500},
    {92.6, 94.2, 91.13, 93.69, 103347720},
    {93.86, 96.32, 92.08, 95.25, 189643130},
    {95.03, 95.89, 92.99, 94.85, 191130450},
    {95.39, 96.35, 93.45, 93.89, 288296990},
    {94.02, 97.02, 91.91, 95.09, 276851480},
    {95.18, 96.7, 93.29, 94.73, 110775220},
    {93.87, 96.56, 92.31, 95.64, 346069750},
    {96.43, 98.27, 95.31, 96.6, 316355710},
    {96.86, 101.7, 95.72, 99.25, 126357120},
    {99.52, 101.18, 95.87, 98.3, 348051560},
    {97.51, 99.19, 95.62, 97.04, 188597140},
    {96.61, 100.72, 95.97, 98.34, 348920080},
    {99.02, 103.16, 98.34, 101.18, 242623150},
    {101.73, 103.28, 100.7, 101.02, 205301740},
    {100.35, 103.27, 99.0, 101.35, 269587380},
    {102.09, 104.86, 100.15, 104.19, 286381720},
    {104.01, 104.38, 102.14, 103.2, 342454860},
    {103.12, 104.57, 100.2, 102.18, 327592250},
    {102.65, 104.38, 101.04, 101.54, 249519750},
    {101.6, 103.36, 99.8, 102.24, 303533040},
    {101.27, 105.17, 98.99, 103.49, 326687560},
    {103.82, 107.86, 102.38, 106.77, 324806810},
    {107.03, 108.16, 105.38, 106.21, 155743770},
    {106.73, 110.05, 105.75, 108.31, 217451010},
    {107.37, 108.52, 104.67, 105.41, 160655530},
    {104.41, 106.36, 103.11, 104.63, 240982000},
    {104.79, 108.77, 103.39, 106.52, 263869800},
    {106.89, 108.06, 105.13, 105.74, 213317650},
    {105.68, 106.93, 102.78, 103.76, 336494260},
    {103.68, 105.73, 103.3, 104.02, 116452170},
    {103.92, 110.47, 101.82, 108.22, 343265470},
    {108.0, 110.05, 106.11, 108.88, 192388880},
    {109.21, 111.8, 108.88, 109.73, 188650200},
    {110.13, 114.36, 107.98, 111.87, 191816190},
    {111.74, 112.88, 108.79, 109.8, 163939640},
    {109.08, 110.23, 106.96, 108.84, 198062460},
    {108.55, 110.52, 107.92, 109.64, 156839300},
    {109.95, 111.56, 107.7, 109.47, 107531330},
    {110, 114.7, 108.25, 113.95, 151624650},
    {113.29, 116.73, 112.49, 115.97, 194003220},
    {115.8, 117.5, 115.59, 116.52, 113106370},
    {116.52, 118.0166, 115.43, 115.82, 84354060},
    };
    // The table is static and built once, while the list is new on each call, so a caller may
    // change its copy freely.
    std::vector<PriceRecord> records;
    records.reserve(std::size(weeks));
    const QDate first(2016, 1, 4);
    for (size_t i = 0; i < std::size(weeks); ++i) {
        const auto &w = weeks[i];
        // The row index sets the date: row 0 is 4 January, row 1 is 11 January and row 51 is 357
        // days later, 26 December. Inserting or removing a row shifts the dates of all rows after
        // it.
        records.push_back({first.addDays(qint64(7 * i)), w.open, w.high, w.low, w.close, w.volume});
    }
    return records;
}

charts::PriceColumns PriceBarSeries::priceColumns() const
{
    charts::PriceColumns columns;
    columns.x = data.x;
    // The bar series keeps its highs in data.y, as priceSeries fills it, so y is handed over as
    // the high column.
    columns.high = data.y;
    columns.low = data.low;
    columns.open = data.open;
    columns.close = data.close;
    // Empty unless the series was made with volume; a calculation that needs volumes must not
    // assume it is as long as x.
    columns.volume = volume;
    return columns;
}

std::shared_ptr<PriceBarSeries> priceSeries(const std::vector<PriceRecord> &records, bool withVolume)
{
    auto series = cartesian_sample::series<PriceBarSeries>(QStringLiteral("AAPL"));
    series->opacity = 0.7;
    series->emptyPointSettings.mode = charts::EmptyPointMode::Zero;
    for (const PriceRecord &record : records) {
        // One push per column and record keeps the columns aligned; skipping a value in one of
        // them would pair prices of different weeks.
        series->data.x.push_back(cartesian_sample::dateValue(record.x));
        series->data.y.push_back(record.high);
        series->data.low.push_back(record.low);
        series->data.open.push_back(record.open);
        series->data.close.push_back(record.close);
        // Volumes are whole numbers far below 2^53, so the conversion to double loses nothing.
        if (withVolume)
            series->volume.push_back(double(record.volume));
    }
    return series;
}

} // namespace indicator_data_source
