/*
 * Reads dated price rows from a JSON asset and plots them as two lines. initState starts the read
 * as a coroutine, so a build can come first and draw a chart without points. Once the bytes
 * arrive, readSalesData parses them, setState stores the rows and the rebuild draws them. A bad
 * row throws only as far as readSalesData, which turns the exception into a text kept beside the
 * good rows.
 */
#include "gallery/samples/chart/cartesian_charts/data_source/data_source_chart.h"
#include "gallery/samples/chart/cartesian_charts/data_source/data_source_samples.h"

#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/sample_assets.h"

#include "charts/cartesian/trackball_behavior.h"

#include <QCoroFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QPointer>

#include <stdexcept>

namespace json_data {

namespace {

const QString kAsset = QStringLiteral("assets/chart_data.json");

// Marked noreturn, so callers can go on after a failed check without an else. The text is stored
// as UTF-8, which is how readSalesData reads it back.
[[noreturn]] void badRow(const QString &why)
{
    throw std::runtime_error(why.toStdString());
}

double number(const QJsonObject &row, const QString &key)
{
    // A missing key yields an undefined value, which is not a double either, so an absent price
    // and a quoted one such as "76" fail alike.
    const QJsonValue value = row.value(key);
    if (!value.isDouble())
        badRow(QStringLiteral("\"%1\" is not a number").arg(key));
    return value.toDouble();
}

} // namespace

_SampleData _SampleData::fromJson(const QJsonValue &element)
{
    if (!element.isObject())
        badRow(QStringLiteral("the row is not an object"));
    const QJsonObject row = element.toObject();
    const QJsonValue x = row.value(QStringLiteral("x"));
    if (!x.isString())
        badRow(QStringLiteral("\"x\" is not a date text"));
    const QString text = x.toString();
    // A plain date is midnight of that day, wall-clock, like the other samples' dates.
    QDateTime date;
    // startOfDay picks the first moment that exists on that day, which matters in zones where a
    // clock change skips midnight.
    if (const QDate day = QDate::fromString(text, Qt::ISODate); day.isValid())
        date = day.startOfDay();
    else
        date = QDateTime::fromString(text, Qt::ISODate);
    // At most 40 characters of the value are quoted, which keeps the message short.
    if (!date.isValid())
        badRow(QStringLiteral("\"x\" is not an ISO 8601 date: %1").arg(text.left(40)));
    // Braces evaluate from left to right, so when both prices are bad the error names "y1".
    return {date, number(row, QStringLiteral("y1")), number(row, QStringLiteral("y2"))};
}

SalesDataRead readSalesData(const QByteArray &text)
{
    SalesDataRead read;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        read.error = QStringLiteral("not valid JSON (%1 at offset %2)")
                         .arg(parseError.errorString())
                         .arg(parseError.offset);
        return read;
    }
    // Valid JSON can still be a single object, which is turned down here before any row is read.
    if (!document.isArray()) {
        read.error = QStringLiteral("not an array of rows");
        return read;
    }
    const QJsonArray rows = document.array();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        try {
            read.rows.push_back(_SampleData::fromJson(rows.at(i)));
        } catch (const std::runtime_error &error) {
            // Rows are counted from 1 in the message. If the third element has a text for "y1",
            // two rows are kept and the error reads: row 3: "y1" is not a number.
            read.error = QStringLiteral("row %1: %2").arg(i + 1).arg(QString::fromUtf8(error.what()));
            break;
        }
    }
    return read;
}

namespace {

class _JsonDataState : public SampleViewState {
public:
    void initState() override
    {
        SampleViewState::initState();
        chartData.clear();
        QCoro::Task<> load = loadSalesData(QPointer<SampleView>(view()));
        runTask(std::move(load));
        trackballBehavior = cartesian_sample::makeTrackball();
    }

    QWidget *build() override { return _buildDefaultLineChart(); }

private:
    // A new chart on every build: the lines draw in again once the rows arrive.
    charts::CartesianChart *_buildDefaultLineChart() const
    {
        data_source_chart::Columns columns;
        for (const _SampleData &row : chartData) {
            // One entry goes into each column per row, so an index names the same row in all
            // three.
            columns.dates.push_back(charts::SeriesData::fromDateTime(row.x));
            columns.productA.push_back(row.y1);
            columns.productB.push_back(row.y2);
        }
        return cartesian_sample::newChart(data_source_chart::describe(columns), {trackballBehavior});
    }

    // Reads the asset once and hands the rows to the chart in one state update.
    // The rows read are shown even when a later one is bad; the failure is then
    // reported over the chart, after that update's rebuild (also when the read
    // finished at once, before the first build).
    QCoro::Task<> loadSalesData(QPointer<SampleView> guard)
    {
        QFuture<std::optional<QByteArray>> reading = _loadSalesDataAsset();
        const std::optional<QByteArray> text = co_await reading;
        // The sample may have closed during the wait. guard is tested first because it lives in
        // the coroutine's own frame, while mounted() needs a live state.
        if (!guard || !mounted())
            co_return;
        SalesDataRead read;
        // No value means the read failed. An empty asset does have a value and is reported as
        // invalid JSON instead.
        if (text)
            read = readSalesData(*text);
        else
            read.error = QStringLiteral("the asset cannot be read");
        // Only the rows are moved out of read; its error is still needed below.
        setState([&] {
            for (_SampleData &row : read.rows)
                chartData.push_back(std::move(row));
        });
        if (!read.error.isEmpty()) {
            const QString message = QStringLiteral("%1: %2").arg(kAsset, read.error);
            // The queued call runs after this coroutine's locals are gone, so guard and message
            // are captured by copy. Qt drops the call if the view is deleted before then.
            QMetaObject::invokeMethod(
                guard.data(),
                [guard, message] {
                    if (guard)
                        guard->showFailure(message);
                },
                Qt::QueuedConnection);
        }
    }

    static QFuture<std::optional<QByteArray>> _loadSalesDataAsset()
    {
        return sample_assets::readAsync(kAsset);
    }

    // Empty until the asset has been read, then filled by a single state update.
    std::vector<_SampleData> chartData;
    std::shared_ptr<charts::TrackballBehavior> trackballBehavior;
};

} // namespace

} // namespace json_data

std::unique_ptr<ViewState> JsonData::createState() const
{
    return std::make_unique<json_data::_JsonDataState>();
}
