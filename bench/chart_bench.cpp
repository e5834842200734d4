// Lays out and paints dense charts into a 1600x900 image, with the same data
// drawn by QCustomPlot for comparison (benchmark only; never linked into the app).
#include "charts/cartesian/cartesian_layout.h"
#include "charts/cartesian/cartesian_renderer.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/financial_series.h"
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/scatter_series.h"

#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace {

// Generates repeatable chart data, times two libraries drawing it, and reports how their CPU times
// compare. The data builders fill function-local statics that both benchmarks of a pair share, so
// the libraries draw equal values. Each benchmark turns that data into a chart or plot once, then
// passes it to one of two draw loops, where the timing happens. The reporter collects the results
// by function name while the benchmarks run and prints the ratios after the last one.
constexpr int kWidth = 1600;
constexpr int kHeight = 900;
constexpr int kLinePoints = 1'000'000;
constexpr int kColumns = 10'000;
constexpr int kManyColumns = 1'000'000;
constexpr int kScatterPoints = 100'000;
constexpr int kCandles = 10'000;

// Parallel arrays: x[i] and y[i] form one point, so both must keep the same length.
struct Data {
    std::vector<double> x, y;
};

// A noisy wave: every pixel column holds many points with a real min/max spread.
Data makeData(int n)
{
    Data d;
    d.x.resize(n);
    d.y.resize(n);
    // A fixed seed makes each run draw the same points, which keeps timings comparable between
    // runs.
    uint32_t seed = 12345;
    for (int i = 0; i < n; ++i) {
        // Unsigned arithmetic wraps at 32 bits by definition, so the overflow here is intended and
        // portable.
        seed = seed * 1664525u + 1013904223u;
        d.x[i] = i;
        // The noise uses the upper 16 bits, giving 0 up to just under 20, so y stays between -50
        // and 170. One wave takes about 314,000 points: a million points show roughly three waves,
        // while 10,000 cover only the start of the first rise.
        d.y[i] = 100 * std::sin(i * 0.00002) + double(seed >> 16) / 65536.0 * 20 + 50;
    }
    return d;
}

const Data &lineData()
{
    // Built on the first call and then kept. The library may call a benchmark function several
    // times while it settles the iteration count, and this avoids generating the points again.
    static const Data d = makeData(kLinePoints);
    return d;
}

const Data &columnData()
{
    static const Data d = makeData(kColumns);
    return d;
}

const Data &manyColumnData()
{
    // makeData depends only on the count, so these are the same values as lineData() while both
    // counts are equal.
    static const Data d = makeData(kManyColumns);
    return d;
}

// A cloud: x and y both scattered over the plot.
const Data &scatterData()
{
    static const Data d = [] {
        Data out = makeData(kScatterPoints);
        // A second sequence replaces the ascending x values, and y keeps its wave and noise.
        uint32_t seed = 777;
        for (auto &x : out.x) {
            seed = seed * 1664525u + 1013904223u;
            // The upper 24 bits divided by 2^24 give 0 up to just under 1, so x lies in [0, 1000)
            // and is no longer sorted.
            x = double(seed >> 8) / double(1u << 24) * 1000;
        }
        return out;
    }();
    return d;
}

struct Prices {
    std::vector<double> x, open, high, low, close;
};

const Prices &priceData()
{
    static const Prices p = [] {
        Prices out;
        uint32_t seed = 99;
        double close = 100;
        for (int i = 0; i < kCandles; ++i) {
            seed = seed * 1664525u + 1013904223u;
            // Each candle opens at the previous close, so the prices form a random walk with steps
            // from -2 to just under 2.
            const double open = close;
            close = open + (double(seed >> 16) / 65536.0 - 0.5) * 4;
            out.x.push_back(i);
            out.open.push_back(open);
            out.close.push_back(close);
            // The wicks extend the body by 0 to 255/128, so high is never below the body and low
            // never above it. The first candle opens at 100, closes near 99.10, and gets a high
            // near 100.80 and a low near 98.27.
            out.high.push_back(std::max(open, close) + double(seed & 0xFF) / 128.0);
            out.low.push_back(std::min(open, close) - double((seed >> 8) & 0xFF) / 128.0);
        }
        return out;
    }();
    return p;
}

charts::CartesianChartDescription description(std::shared_ptr<charts::CartesianSeries> series,
                                              const Data &data)
{
    // The points are copied into the series here, before the draw loop starts, so the copy is not
    // timed. The series must be filled before it is moved into the chart below.
    series->data.x = data.x;
    series->data.y = data.y;
    charts::CartesianChartDescription chart;
    chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::Numeric);
    chart.series = {std::move(series)};
    return chart;
}

void drawBrevalo(benchmark::State &state, const charts::CartesianChartDescription &chart)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    const charts::ChartTheme theme = charts::ChartTheme::light();
    charts::CartesianLayoutOptions options;
    options.size = QSizeF(kWidth, kHeight);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Layout runs again in each iteration, so the measured time covers both geometry and
        // painting.
        const auto geometry = charts::layoutCartesianChart(chart, options);
        charts::paintCartesianChart(painter, chart, geometry, theme, false);
        // Ending the painter completes the drawing before the pixels are handed to DoNotOptimize.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void drawQCustomPlot(benchmark::State &state, QCustomPlot &plot)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QCPPainter painter(&image);
        // Rescaling finds the data range again in each pass, so this loop also pays for fitting
        // the axes to the data.
        plot.rescaleAxes();
        plot.toPainter(&painter, kWidth, kHeight);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_Brevalo_Line1M(benchmark::State &state)
{
    const auto chart = description(std::make_shared<charts::LineSeries>(), lineData());
    drawBrevalo(state, chart);
}

void BM_QCustomPlot_Line1M(benchmark::State &state)
{
    QCustomPlot plot;
    auto *graph = plot.addGraph();
    graph->setPen(QPen(QColor(0x4B, 0x87, 0xB9), 2));
    // The final true says the keys are already ascending, which lets QCustomPlot skip sorting.
    // That holds because makeData sets x to the index.
    graph->setData(QVector<double>(lineData().x.begin(), lineData().x.end()),
                   QVector<double>(lineData().y.begin(), lineData().y.end()), true);
    drawQCustomPlot(state, plot);
}

void BM_Brevalo_Column10k(benchmark::State &state)
{
    const auto chart = description(std::make_shared<charts::ColumnSeries>(), columnData());
    drawBrevalo(state, chart);
}

void BM_QCustomPlot_Column10k(benchmark::State &state)
{
    QCustomPlot plot;
    // The plot takes ownership of the bars through its axes, so nothing deletes them here.
    auto *bars = new QCPBars(plot.xAxis, plot.yAxis);
    // The width is in key units: with columns one unit apart, 0.7 leaves a gap of 0.3.
    bars->setWidth(0.7);
    bars->setPen(Qt::NoPen);
    bars->setBrush(QColor(0x4B, 0x87, 0xB9));
    bars->setData(QVector<double>(columnData().x.begin(), columnData().x.end()),
                  QVector<double>(columnData().y.begin(), columnData().y.end()), true);
    drawQCustomPlot(state, plot);
}

void BM_Brevalo_Column1M(benchmark::State &state)
{
    const auto chart = description(std::make_shared<charts::ColumnSeries>(), manyColumnData());
    drawBrevalo(state, chart);
}

void BM_QCustomPlot_Column1M(benchmark::State &state)
{
    QCustomPlot plot;
    auto *bars = new QCPBars(plot.xAxis, plot.yAxis);
    bars->setWidth(0.7);
    bars->setPen(Qt::NoPen);
    bars->setBrush(QColor(0x4B, 0x87, 0xB9));
    bars->setData(QVector<double>(manyColumnData().x.begin(), manyColumnData().x.end()),
                  QVector<double>(manyColumnData().y.begin(), manyColumnData().y.end()), true);
    drawQCustomPlot(state, plot);
}

void BM_Brevalo_Scatter100k(benchmark::State &state)
{
    auto series = std::make_shared<charts::ScatterSeries>();
    // Matches the disc size of 6 given to QCustomPlot below, so both sides paint markers of the
    // same size.
    series->markerSettings.width = series->markerSettings.height = 6;
    const auto chart = description(series, scatterData());
    drawBrevalo(state, chart);
}

void BM_QCustomPlot_Scatter100k(benchmark::State &state)
{
    QCustomPlot plot;
    auto *graph = plot.addGraph();
    // Without this the graph would also join the points with lines, adding work the scatter chart
    // does not have.
    graph->setLineStyle(QCPGraph::lsNone);
    graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, QColor(0x4B, 0x87, 0xB9), 6));
    // False, because scatter x values are unordered and QCustomPlot needs its data sorted by key.
    // The sort happens before timing begins.
    graph->setData(QVector<double>(scatterData().x.begin(), scatterData().x.end()),
                   QVector<double>(scatterData().y.begin(), scatterData().y.end()), false);
    drawQCustomPlot(state, plot);
}

void BM_Brevalo_Candle10k(benchmark::State &state)
{
    auto series = std::make_shared<charts::CandleSeries>();
    const Prices &p = priceData();
    series->data.x = p.x;
    // The high price travels in y, with the other three in fields of their own. description()
    // fills only x and y, so this chart is put together by hand.
    series->data.y = p.high;
    series->data.low = p.low;
    series->data.open = p.open;
    series->data.close = p.close;
    charts::CartesianChartDescription chart;
    chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::Numeric);
    chart.series = {series};
    drawBrevalo(state, chart);
}

void BM_QCustomPlot_Candle10k(benchmark::State &state)
{
    QCustomPlot plot;
    auto *candles = new QCPFinancial(plot.xAxis, plot.yAxis);
    candles->setChartStyle(QCPFinancial::csCandlestick);
    candles->setWidth(0.7);
    candles->setTwoColored(true);
    const Prices &p = priceData();
    // The order is keys, open, high, low, close; swapping two arrays would still compile but draw
    // wrong candles.
    candles->setData(QVector<double>(p.x.begin(), p.x.end()), QVector<double>(p.open.begin(), p.open.end()),
                     QVector<double>(p.high.begin(), p.high.end()),
                     QVector<double>(p.low.begin(), p.low.end()),
                     QVector<double>(p.close.begin(), p.close.end()), true);
    drawQCustomPlot(state, plot);
}

// RatioReporter finds results by these function names. Both halves of a pair must share the suffix
// after the library name, and the same time unit, or the ratio is missing or wrong.
BENCHMARK(BM_Brevalo_Line1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QCustomPlot_Line1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Brevalo_Column10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QCustomPlot_Column10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Brevalo_Column1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QCustomPlot_Column1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Brevalo_Scatter100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QCustomPlot_Scatter100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Brevalo_Candle10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QCustomPlot_Candle10k)->Unit(benchmark::kMillisecond);

// Prints the runs as they come, then each Brevalo figure against QCustomPlot's
// in the same run, with its goal, on a line of its own.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // Skips aggregates such as mean or median, and failed runs. With repetitions, the last
            // one overwrites the earlier ones.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // CPU time: less disturbed than wall time on a busy machine.
            _cpu[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        struct Goal {
            const char *name, *what, *goal;
        };
        // The goals are only printed as text; nothing compares them with the measured ratio or
        // changes the exit code.
        const Goal goals[] = {{"Line1M", "line, 1M points", "at most 0.04x"},
                              {"Column1M", "columns, 1M", "at most 0.1x"},
                              {"Candle10k", "candles, 10k", "at most 0.5x"},
                              {"Column10k", "columns, 10k", "hold 0.08x"},
                              {"Scatter100k", "scatter, 100k", "hold 0.08x"}};
        std::printf("\nCPU time against QCustomPlot in the same run\n");
        for (const Goal &g : goals) {
            const auto own = _cpu.find(std::string("BM_Brevalo_") + g.name);
            const auto other = _cpu.find(std::string("BM_QCustomPlot_") + g.name);
            // A pair is left out when a filter excluded either half, and a zero time never becomes
            // a divisor. For example, 2 ms against 50 ms prints 0.040x.
            if (own == _cpu.end() || other == _cpu.end() || other->second <= 0)
                continue;
            std::printf("%s against QCustomPlot: %.3fx (goal %s)\n", g.what, own->second / other->second,
                        g.goal);
        }
    }

private:
    // CPU time per iteration, in the benchmark's own unit, keyed by the benchmark's function name.
    std::map<std::string, double> _cpu;
};

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin on construction. A value
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // QCustomPlot is a widget
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
