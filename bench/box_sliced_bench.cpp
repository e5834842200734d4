// A sliced write of 10,000 rows of about 2.8 KB (28 MiB, the size of a
// history answer with charts), in the order an answer lists them (newest
// first: descending keys), into a box that holds 10,000 other rows: the
// longest turn of the event loop that the write takes (goal: under 50 ms in
// a Release build), and the turn that takes the keys at its end.
// Arguments: where the new keys lie against the stored ones (0: above them,
// as newer rows; 1: the same keys, stored again; 2: between them, one new
// key after each stored one; 3: above them, replacing them, so the stored
// rows are removed with the last slice), and whether a listener hears of
// the changes.
#include "boxstore/box_store.h"
#include "boxstore/prepared_frames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>

using namespace boxstore;

namespace {

constexpr int kRows = 10000;

Key newKey(int placement, int i)
{
    switch (placement) {
    case 0:
    case 3:
        return Key(2 * kRows - i);
    case 1:
        return Key(kRows - 1 - i);
    default:
        return Key(2 * (kRows - 1 - i) + 1);
    }
}

Key storedKey(int placement, int i)
{
    return Key(placement == 2 ? 2 * i : i);
}

Value row(int i)
{
    return Value(QString(2800, QChar('a' + i % 26)));
}

void BM_SlicedWriteOfAHistory(benchmark::State &state)
{
    const int placement = int(state.range(0));
    const bool listened = state.range(1) != 0;
    double longest = 0;
    double last = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        BoxStore store(dir.path());
        const std::shared_ptr<Box> box = store.openBox("history");
        std::vector<std::pair<Key, Value>> stored;
        for (int i = 0; i < kRows; ++i)
            stored.emplace_back(storedKey(placement, i), row(i));
        box->putAll(stored);
        stored.clear();
        int heard = 0;
        if (listened)
            QObject::connect(box.get(), &Box::changed, box.get(), [&heard](const BoxEvent &) { ++heard; });
        auto frames = std::make_shared<PreparedFrames>(box->registry());
        for (int i = 0; i < kRows; ++i)
            frames->put(newKey(placement, i), row(kRows + i));
        state.ResumeTiming();

        std::vector<Key> removed;
        for (int i = 0; placement == 3 && i < kRows; ++i)
            removed.push_back(storedKey(placement, i));
        bool done = false;
        box->replaceInSlices(std::move(removed), frames, [&done](std::exception_ptr) { done = true; });
        frames.reset();
        QElapsedTimer turn;
        double longestTurn = 0;
        double lastTurn = 0;
        while (box->isWritingSlices()) {
            turn.start();
            QCoreApplication::processEvents();
            lastTurn = double(turn.nsecsElapsed()) / 1e6;
            longestTurn = std::max(longestTurn, lastTurn);
        }
        while (!done)
            QCoreApplication::processEvents();

        state.PauseTiming();
        longest = std::max(longest, longestTurn);
        last = std::max(last, lastTurn);
        const int changes = placement == 3 ? 2 * kRows : kRows;
        if (box->length() != (placement == 0 || placement == 2 ? 2 * kRows : kRows) ||
            (listened && heard != changes))
            state.SkipWithError("the write did not put every row");
        box->close();
        state.ResumeTiming();
    }
    state.counters["longest_turn_ms"] = longest;
    state.counters["last_turn_ms"] = last;
}

} // namespace

BENCHMARK(BM_SlicedWriteOfAHistory)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"placement", "listened"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
