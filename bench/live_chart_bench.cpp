// A live line of 1,000 points whose whole list is replaced every 5 ms, drawn by a
// chart widget on the offscreen platform: how many frames it paints a second, and
// how many replacements it takes. Then the gallery's live samples in the gallery's
// window at its default size (1280x820): the share of a core each takes while it
// runs, and how long the vertical sample takes to draw its 350 points.
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/series_controller.h"
#include "gallery/model/sample_view.h"
#include "sample_gallery/gallery_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <utility>

namespace {

constexpr int kPoints = 1000;
constexpr int kIntervalMs = 5;
constexpr int kRunMs = 1000;

class PaintCounter : public QObject {
public:
    int frames = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++frames;
        return QObject::eventFilter(watched, event);
    }
};

std::vector<charts::ChartPoint> wave(int tick)
{
    std::vector<charts::ChartPoint> points;
    points.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i)
        points.push_back({QVariant(i), 50 + 40 * std::sin((i + tick) * 0.02)});
    return points;
}

void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs a 5 ms timer that hands tick 1, 2, ... to replace for kRunMs per
// iteration, and reports frames painted and replacements made per second.
void measureTicks(benchmark::State &state, PaintCounter &counter, const std::function<void(int)> &replace)
{
    int tick = 0;
    QTimer timer;
    timer.setInterval(kIntervalMs);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] { replace(++tick); });
    double frames = 0;
    double updates = 0;
    double seconds = 0;
    for (auto _ : state) {
        counter.frames = 0;
        const int startTick = tick;
        QElapsedTimer clock;
        clock.start();
        timer.start();
        runEventsFor(kRunMs);
        timer.stop();
        frames += counter.frames;
        updates += tick - startTick;
        seconds += clock.elapsed() / 1000.0;
    }
    state.counters["frames_per_s"] = frames / seconds;
    state.counters["replacements_per_s"] = updates / seconds;
}

void BM_LiveLine1000Every5ms(benchmark::State &state)
{
    charts::CartesianChart chart;
    charts::CartesianChartDescription d;
    d.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::Numeric);
    auto line = std::make_shared<charts::LineSeries>();
    line->animationDuration = 0;
    line->data.setPoints(wave(0));
    d.series.push_back(line);
    chart.setDescription(d);
    chart.resize(800, 400);
    chart.show();
    chart.setAnimationsEnabled(false);
    PaintCounter counter;
    chart.installEventFilter(&counter);
    charts::SeriesController controller(&chart, 0);
    measureTicks(state, counter, [&](int tick) { controller.updateDataSource(wave(tick)); });
}

BENCHMARK(BM_LiveLine1000Every5ms)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same line handed over as a whole new description every 5 ms (a screen rebuilt
// on every tick), data animation off as the live samples have it.
void BM_LiveLine1000DescriptionEvery5ms(benchmark::State &state)
{
    charts::CartesianChart chart;
    const auto describe = [](int tick) {
        charts::CartesianChartDescription d;
        d.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::Numeric);
        auto line = std::make_shared<charts::LineSeries>();
        line->data.setPoints(wave(tick));
        d.series.push_back(line);
        return d;
    };
    chart.setDescription(describe(0));
    chart.setAnimateDataChanges(false);
    chart.resize(800, 400);
    chart.show();
    chart.finishAnimations();
    PaintCounter counter;
    chart.installEventFilter(&counter);
    measureTicks(state, counter, [&](int tick) { chart.setDescription(describe(tick)); });
}

BENCHMARK(BM_LiveLine1000DescriptionEvery5ms)->Unit(benchmark::kMillisecond)->Iterations(3);

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The gallery's window at the size it opens at where the screen has room. The
// offscreen screen is smaller, so the window is sized again once shown, as a user
// would.
constexpr QSize kGallerySize(1280, 820);

// Runs the event loop until done() holds or timeoutMs pass; false on the
// time-out. The loop sleeps between checks (every 5 ms), so that the process's
// CPU time stays what the sample spends.
bool pollUntil(const std::function<bool()> &done, int timeoutMs)
{
    QEventLoop loop;
    QTimer check;
    check.setInterval(5);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.exit(0);
    });
    QTimer::singleShot(timeoutMs, &loop, [&] { loop.exit(1); });
    check.start();
    return done() || loop.exec() == 0;
}

std::unique_ptr<sample_gallery::GalleryWindow> galleryAtDefaultSize()
{
    auto window = std::make_unique<sample_gallery::GalleryWindow>();
    window->show();
    window->resize(kGallerySize);
    runEventsFor(200);
    return window;
}

// Reports the window and sample sizes once, so that a run shows what it measured.
void noteSizes(const sample_gallery::GalleryWindow &window, const char *key)
{
    const QSize area = window.sampleArea()->size();
    std::printf("%s: gallery window %dx%d, sample area %dx%d\n", key, window.width(), window.height(),
                area.width(), area.height());
}

// A live sample opened in the gallery's window at its default size and run for a
// few seconds: the CPU the whole process spends per second of wall time.
void BM_LiveSampleCpuShare(benchmark::State &state, const char *key, double goalPercent)
{
    const auto window = galleryAtDefaultSize();
    if (!window->openSample(QString::fromLatin1(key))) {
        state.SkipWithError("no such sample");
        return;
    }
    SampleView *view = window->currentSample();
    noteSizes(*window, key);
    PaintCounter counter;
    runEventsFor(1000); // past the entrance animation
    for (auto *chart : view->findChildren<charts::CartesianChart *>())
        chart->installEventFilter(&counter);
    double cpu = 0;
    double wall = 0;
    int builds = 0;
    QObject::connect(view, &SampleView::built, [&builds] { ++builds; });
    for (auto _ : state) {
        counter.frames = 0;
        const double cpuStart = processCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        runEventsFor(3000);
        cpu += processCpuSeconds() - cpuStart;
        wall += clock.elapsed() / 1000.0;
    }
    window->closeSample();
    const double share = 100 * cpu / wall;
    state.counters["cpu_percent"] = share;
    state.counters["builds_per_s"] = builds / wall;
    state.counters["frames_per_s"] = counter.frames / (wall / double(state.iterations()));
    std::printf("%s: %.1f%% of a core (goal at most %.0f%%)\n", key, share, goalPercent);
}

BENCHMARK_CAPTURE(BM_LiveSampleCpuShare, real_time_spline_chart, "real_time_spline_chart", 20.0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_LiveSampleCpuShare, real_time_line_chart, "real_time_line_chart", 20.0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The vertical live sample adds a point every 10 ms until it holds 351 (350 ticks,
// 3.5 s when every tick comes on time), opened in the gallery's window at its
// default size: how long it takes, and the share of a core the process spends meanwhile.
void BM_VerticalLiveChart(benchmark::State &state, double goalSeconds, double goalPercent)
{
    constexpr int kPointsAtEnd = 351;
    double seconds = 0;
    double cpu = 0;
    int frames = 0;
    bool noted = false;
    for (auto _ : state) {
        const auto window = galleryAtDefaultSize();
        const double cpuStart = processCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        if (!window->openSample(QStringLiteral("vertical_live_chart"))) {
            state.SkipWithError("no such sample");
            return;
        }
        SampleView *view = window->currentSample();
        auto *chart = view->findChild<charts::CartesianChart *>();
        if (!chart) {
            state.SkipWithError("no chart");
            return;
        }
        PaintCounter counter;
        chart->installEventFilter(&counter);
        const bool done = pollUntil(
            [chart] { return chart->description().series.at(0)->data.size() >= kPointsAtEnd; }, 30000);
        const double wall = clock.elapsed() / 1000.0;
        cpu += processCpuSeconds() - cpuStart;
        seconds += wall;
        frames += counter.frames;
        if (!done) {
            state.SkipWithError("the sample did not reach its last point within 30 s");
            return;
        }
        if (!std::exchange(noted, true))
            noteSizes(*window, "vertical_live_chart");
        window->closeSample();
    }
    const double n = double(state.iterations());
    const double share = 100 * cpu / seconds;
    state.counters["seconds"] = seconds / n;
    state.counters["cpu_percent"] = share;
    state.counters["frames_per_s"] = frames / seconds;
    std::printf("vertical_live_chart: 350 points in %.2f s (goal at most %.1f s)\n", seconds / n,
                goalSeconds);
    std::printf("vertical_live_chart: %.1f%% of a core (goal at most %.0f%%)\n", share, goalPercent);
}

BENCHMARK_CAPTURE(BM_VerticalLiveChart, vertical_live_chart, 3.7, 20.0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
