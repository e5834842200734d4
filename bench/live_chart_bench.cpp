// A live line of 1,000 points whose whole list is replaced every 5 ms, drawn by a
// chart widget on the offscreen platform: how many frames it paints a second, and
// how many replacements it takes. Then the gallery's live samples as the gallery
// shows them: the share of a core each takes while it runs.
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/series_controller.h"
#include "gallery/model/sample_view.h"
#include "gallery/sample_list/sample_list.h"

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
        QEventLoop loop;
        QTimer::singleShot(kRunMs, &loop, &QEventLoop::quit);
        loop.exec();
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

// A live sample opened through the gallery's registry and shown at 800x600 for a
// few seconds: the CPU the whole process spends per second of wall time.
void BM_LiveSampleCpuShare(benchmark::State &state, const char *key, double goalPercent)
{
    const sample_list::SampleRegistry registry = sample_list::getSampleWidget();
    std::unique_ptr<SampleView> view(registry.build(QString::fromLatin1(key), QString::fromLatin1(key)));
    if (!view) {
        state.SkipWithError("no such sample");
        return;
    }
    view->resize(800, 600);
    view->show();
    PaintCounter counter;
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit); // past the entrance animation
    settle.exec();
    for (auto *chart : view->findChildren<charts::CartesianChart *>())
        chart->installEventFilter(&counter);
    double cpu = 0;
    double wall = 0;
    int builds = 0;
    QObject::connect(view.get(), &SampleView::built, [&builds] { ++builds; });
    for (auto _ : state) {
        counter.frames = 0;
        const double cpuStart = processCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
        cpu += processCpuSeconds() - cpuStart;
        wall += clock.elapsed() / 1000.0;
    }
    view->dispose();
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

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
