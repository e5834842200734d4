#pragma once

#include "charts/cartesian/chart_axis.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"

#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

// What the cartesian feature samples share beyond the common chart look of
// cartesian_sample::description(): the catalogue of their keys and a state that
// owns its timers.
//
//     class _TickingState : public FeatureSampleState {
//         void initState() override
//         {
//             _data = firstData();
//             SampleViewState::initState();
//             startTimer(2000, [this] { setState([this] { _data = nextData(); }); });
//         }
//         void dispose() override { _data.clear(); FeatureSampleState::dispose(); }
//     };
namespace feature_sample {

// One feature sample: its registry key, view class, the state class it creates
// (file::Class where several files have a state class of that name) and its
// source file under samples/chart/cartesian_charts/, without extension.
struct CatalogueRow {
    const char *key;
    const char *viewClass;
    const char *stateClass;
    const char *sourceFile;
};

// The 67 feature samples, by key.
const std::vector<CatalogueRow> &catalogue();

// An axis with the chart component's own settings rather than the gallery's:
// line 1 wide, major ticks 5 long and 1 wide, major grid lines 0.7 wide.
charts::ChartAxis standardAxis(charts::AxisKind kind = charts::AxisKind::Numeric);

} // namespace feature_sample

// A cartesian sample state whose timers live and die with it: they run their tick
// only while the state is mounted and are stopped by dispose.
class FeatureSampleState : public CartesianSampleState {
public:
    void dispose() override;

    // The timers the state made, running or not.
    std::vector<QTimer *> timers() const;

protected:
    // Starts a timer of intervalMs that runs tick at the state's boundary; call
    // it at the end of initState, after the data the tick changes is made.
    QTimer *startTimer(int intervalMs, std::function<void()> tick, bool singleShot = false);
    void stopTimers();
    // content on a white screen, inset sideInset at the left and right; the screen
    // is made once and kept.
    QWidget *whiteScreen(QWidget *content, int sideInset);

private:
    std::vector<std::unique_ptr<QTimer>> _timers;
    QPointer<QWidget> _screen;
};
