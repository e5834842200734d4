// Box store speed and memory, for boxes of 10k, 100k and 1M records of about
// 200 bytes (mostly texts and numbers):
// - opening a box next to the floor: a plain read of the same file with its
//   CRC-32 (goal: opening at most 3 times the floor), and the memory the open
//   box holds (goal: at most twice the file);
// - putAll of all records as one batch next to writing the same bytes with
//   one write and an fsync, with the peak memory of the batch;
// - 10,000 puts, one call each;
// - opening a box of the app's snapshot records (UserNotificationModel, each
//   holding widgets with their data rows and one list of chart points per
//   widget, lists of lists of records as the snapshot and alert records
//   hold them), about 5 KB each, at 2,000, 20,000 and 200,000 records (10 MB
//   to 1 GB), next to the plain read and CRC-32 of the same file (goal:
//   opening at most 3 times the floor, whatever the records' shape).
// One run ends with a table of these figures (the medians, when run with
// --benchmark_repetitions; on a busy machine add
// --benchmark_enable_random_interleaving=true).
#include "app/helpers/box_functions.h"
#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box_store.h"
#include "snapshot_records.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <map>
#include <memory>
#include <unistd.h>

// Heap bytes in use and their peak, counted by wrapping the C allocator of
// this process (Qt allocates through malloc, C++ through operator new,
// which calls malloc). Only inside a Counting scope: the count costs two
// atomic updates per call, which timed runs would pay too (about a tenth of
// an open), so the memory is taken in a run of its own.
extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *pointer, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
void __libc_free(void *pointer);
}

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long long> g_heapInUse{0};
std::atomic<long long> g_heapPeak{0};

void *counted(void *pointer)
{
    if (pointer && g_counting.load(std::memory_order_relaxed)) {
        const long long now = g_heapInUse += (long long)malloc_usable_size(pointer);
        long long peak = g_heapPeak.load();
        while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
        }
    }
    return pointer;
}

void uncount(void *pointer)
{
    if (pointer && g_counting.load(std::memory_order_relaxed))
        g_heapInUse -= (long long)malloc_usable_size(pointer);
}

} // namespace

extern "C" {
void *malloc(size_t size)
{
    return counted(__libc_malloc(size));
}
void *calloc(size_t count, size_t size)
{
    return counted(__libc_calloc(count, size));
}
void *realloc(void *pointer, size_t size)
{
    uncount(pointer);
    return counted(__libc_realloc(pointer, size));
}
void *memalign(size_t alignment, size_t size)
{
    return counted(__libc_memalign(alignment, size));
}
void *aligned_alloc(size_t alignment, size_t size)
{
    return counted(__libc_memalign(alignment, size));
}
int posix_memalign(void **out, size_t alignment, size_t size)
{
    void *pointer = counted(__libc_memalign(alignment, size));
    if (!pointer)
        return ENOMEM;
    *out = pointer;
    return 0;
}
void free(void *pointer)
{
    uncount(pointer);
    __libc_free(pointer);
}
}

namespace {

using namespace boxstore;

constexpr int kPuts = 10000;

struct Reading {
    qint64 id = 0;
    QString name;
    QString description;
    double value = 0.0;
    bool active = false;
};

class ReadingAdapter : public TypeAdapterFor<Reading> {
public:
    int typeId() const override { return 1; }
    void write(BinaryWriter &writer, const Reading &r) const override
    {
        writer.writeFieldCount(5);
        writer.writeField(0, r.id);
        writer.writeField(1, r.name);
        writer.writeField(2, r.description);
        writer.writeField(3, r.value);
        writer.writeField(4, r.active);
    }
    Reading read(BinaryReader &reader) const override
    {
        const FieldTable f = reader.readFields();
        return Reading{f.intOr(0), f.textOr(1), f.textOr(2), f.realOr(3), f.boolOr(4)};
    }
    // read() takes any field: only the layout can fail.
    void skipObject(BinaryReader &reader) const override
    {
        StoredFields fields;
        reader.readStoredFields(fields);
    }
};

std::shared_ptr<Reading> reading(int i)
{
    return std::make_shared<Reading>(
        Reading{i, QStringLiteral("Meter %1 / Tower B / Floor 12").arg(i, 6, 10, QChar('0')),
                QStringLiteral("Main supply, active power reading taken every quarter "
                               "hour at %1, in kilowatts, with the tariff of the period")
                    .arg(i),
                i * 0.25, i % 2 == 0});
}

std::vector<std::pair<Key, Value>> readings(int from, int to)
{
    std::vector<std::pair<Key, Value>> entries;
    entries.reserve(size_t(to - from));
    for (int i = from; i < to; ++i)
        entries.emplace_back(i, reading(i));
    return entries;
}

std::unique_ptr<BoxStore> newStore(const QString &folder)
{
    auto store = std::make_unique<BoxStore>(folder);
    store->registerAdapter(std::make_shared<ReadingAdapter>());
    return store;
}

std::unique_ptr<BoxStore> newSnapshotStore(const QString &folder)
{
    auto store = std::make_unique<BoxStore>(folder);
    for (auto &adapter : box_functions::recordAdapters())
        store->registerAdapter(std::move(adapter));
    return store;
}

long long heapInUse()
{
    return g_heapInUse.load();
}

// Heap calls are counted while one lives; what is in use is counted from
// what was counted before (the figures taken are differences).
struct Counting {
    Counting() { g_counting = true; }
    ~Counting() { g_counting = false; }
    Counting(const Counting &) = delete;
    Counting &operator=(const Counting &) = delete;
};

// Resident memory of this process in bytes: "VmRSS" now, or "VmHWM", its
// peak since the last resetPeak().
long long residentMemory(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray wanted = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(wanted))
            return line.mid(wanted.size()).trimmed().split(' ').front().toLongLong() * 1024;
    }
    return 0;
}

// From now on the peaks are counted from what is in use now.
void resetPeak()
{
    g_heapPeak = g_heapInUse.load();
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

constexpr double kMiB = 1024.0 * 1024.0;

// One box file per size, written in batches so that the records of the whole
// box are never in memory at once.
struct Fixture {
    QTemporaryDir dir;
    QString path;
    qint64 size = 0;

    explicit Fixture(int records)
    {
        auto store = newStore(dir.path());
        auto box = store->openBox("readings");
        for (int from = 0; from < records; from += 10000)
            box->putAll(readings(from, std::min(records, from + 10000)));
        path = box->path();
        size = box->writeOffset();
        box->close();
    }
};

Fixture &fixture(int records)
{
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto &slot = fixtures[records];
    if (!slot)
        slot = std::make_unique<Fixture>(records);
    return *slot;
}

// One box of snapshots per size, written in batches of 1,000.
struct SnapshotFixture {
    QTemporaryDir dir;
    QString path;
    qint64 size = 0;

    explicit SnapshotFixture(int records)
    {
        auto store = newSnapshotStore(dir.path());
        auto box = store->openBox("snapshots");
        for (int from = 0; from < records; from += 1000) {
            std::vector<std::pair<Key, Value>> entries;
            for (int i = from; i < std::min(records, from + 1000); ++i)
                entries.emplace_back(i, bench_records::snapshot(i));
            box->putAll(entries);
        }
        path = box->path();
        size = box->writeOffset();
        box->close();
    }
};

SnapshotFixture &snapshotFixture(int records)
{
    static std::map<int, std::unique_ptr<SnapshotFixture>> fixtures;
    auto &slot = fixtures[records];
    if (!slot)
        slot = std::make_unique<SnapshotFixture>(records);
    return *slot;
}

// The plain read of a file and its CRC-32, the floor of an opening.
void readAndCrc(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32_z(crc, reinterpret_cast<const Bytef *>(bytes.constData()), z_size_t(bytes.size()));
    benchmark::DoNotOptimize(crc);
}

void BM_OpenSnapshots(benchmark::State &state)
{
    const int records = int(state.range(0));
    SnapshotFixture &f = snapshotFixture(records);
    for (auto _ : state) {
        auto store = newSnapshotStore(f.dir.path());
        auto box = store->openBox("snapshots");
        if (box->length() != records)
            state.SkipWithError("wrong record count");
        benchmark::DoNotOptimize(box.get());
        state.PauseTiming();
        box = {};
        store = {};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * f.size);
    state.counters["bytes_per_record"] = double(f.size) / records;
}

// The floor of a large box: the file read in pieces of 1 MB into one buffer,
// as the store reads it, with the CRC-32 of each piece. (Reading a file of a
// gigabyte whole costs more than its read: every fresh page of the buffer
// is a page fault, on this virtual machine some 3 ms a megabyte.)
void readAndCrcInPieces(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QByteArray piece(1 << 20, Qt::Uninitialized);
    uLong crc = crc32(0L, Z_NULL, 0);
    qint64 n = 0;
    while ((n = file.read(piece.data(), piece.size())) > 0)
        crc = crc32_z(crc, reinterpret_cast<const Bytef *>(piece.constData()), z_size_t(n));
    benchmark::DoNotOptimize(crc);
}

void BM_PlainReadAndCrcSnapshots(benchmark::State &state)
{
    SnapshotFixture &f = snapshotFixture(int(state.range(0)));
    for (auto _ : state)
        readAndCrcInPieces(f.path);
    state.SetBytesProcessed(state.iterations() * f.size);
}

void BM_OpenBox(benchmark::State &state)
{
    const int records = int(state.range(0));
    Fixture &f = fixture(records);
    const auto open = [&] {
        auto store = newStore(f.dir.path());
        auto box = store->openBox("readings");
        if (box->length() != records)
            state.SkipWithError("wrong record count");
        return std::pair(std::move(store), std::move(box));
    };
    for (auto _ : state) {
        auto opened = open();
        benchmark::DoNotOptimize(opened.second.get());
        // Only the opening is measured, not freeing the records afterwards.
        state.PauseTiming();
        opened = {};
        state.ResumeTiming();
    }
    // Heap memory the open box holds, from one more open, counted.
    double memory = 0;
    {
        const Counting counting;
        const long long before = heapInUse();
        auto opened = open();
        memory = double(heapInUse() - before);
    }
    state.SetBytesProcessed(state.iterations() * f.size);
    state.counters["bytes_per_record"] = double(f.size) / records;
    state.counters["open_MiB"] = memory / kMiB;
    state.counters["open_per_file"] = memory / double(f.size);
}

// The floor: the file read whole and its CRC-32 computed.
void BM_PlainReadAndCrc(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    for (auto _ : state)
        readAndCrc(f.path);
    state.SetBytesProcessed(state.iterations() * f.size);
}

void BM_PutAll(benchmark::State &state)
{
    const int records = int(state.range(0));
    // One batch into a new box; `around` is handed the call and makes it.
    const auto batch = [&](const auto &around) {
        QTemporaryDir dir;
        auto store = newStore(dir.path());
        auto box = store->openBox("puts");
        const auto entries = readings(0, records);
        around([&] { box->putAll(entries); });
    };
    for (auto _ : state) {
        state.PauseTiming();
        batch([&](const auto &call) {
            state.ResumeTiming();
            call();
            state.PauseTiming();
        });
        state.ResumeTiming();
    }
    // The batch's peak memory beyond the records it was given, from one more
    // batch, counted: heap (allocated, including buffer capacity never
    // touched) and resident.
    double peak = 0;
    double residentPeak = 0;
    batch([&](const auto &call) {
        const Counting counting;
        const long long before = heapInUse();
        const long long residentBefore = residentMemory("VmRSS");
        resetPeak();
        call();
        peak = double(g_heapPeak.load() - before);
        residentPeak = double(residentMemory("VmHWM") - residentBefore);
    });
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["peak_MiB"] = peak / kMiB;
    state.counters["peak_rss_MiB"] = residentPeak / kMiB;
}

// The floor of putAll: the bytes it writes, written with one write and
// made durable with fsync.
void BM_WriteAndFsync(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    QFile source(f.path);
    source.open(QIODevice::ReadOnly);
    const QByteArray bytes = source.readAll();
    QTemporaryDir dir;
    const QByteArray target = QFile::encodeName(dir.filePath(QStringLiteral("copy")));
    for (auto _ : state) {
        const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() ||
            ::fsync(fd) != 0)
            state.SkipWithError("write failed");
        if (fd >= 0)
            ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * f.size);
}

void BM_PutOneCallEach(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto store = newStore(dir.path());
        auto box = store->openBox("puts");
        state.ResumeTiming();
        for (int i = 0; i < kPuts; ++i)
            box->put(i, reading(i));
    }
    state.SetItemsProcessed(state.iterations() * kPuts);
}

// Prints the runs as they come, then one table of the figures above.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // With --benchmark_repetitions, the median of the repetitions
            // stands for them (it is reported after them).
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            if (run.run_name.args.empty())
                continue;
            const int records = std::stoi(run.run_name.args);
            Row &row = _rows[records];
            Row &snapshots = _snapshotRows[records];
            const double toMs = 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            // CPU time: less disturbed than wall time on a busy machine.
            const double ms = run.GetAdjustedCPUTime() * toMs;
            auto counter = [&](const char *key) {
                auto it = run.counters.find(key);
                return it == run.counters.end() ? 0.0 : double(it->second);
            };
            if (name == "BM_OpenBox") {
                row.open = ms;
                row.openMiB = counter("open_MiB");
                row.openPerFile = counter("open_per_file");
            } else if (name == "BM_PlainReadAndCrc") {
                row.floor = ms;
            } else if (name == "BM_PutAll") {
                row.putAll = ms;
                row.putAllPeakMiB = counter("peak_MiB");
                row.putAllRssMiB = counter("peak_rss_MiB");
            } else if (name == "BM_WriteAndFsync") {
                row.write = ms;
            } else if (name == "BM_OpenSnapshots") {
                snapshots.open = ms;
            } else if (name == "BM_PlainReadAndCrcSnapshots") {
                snapshots.floor = ms;
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf(
            "\nCPU time per call; memory is heap in use (open) and peak beyond the records (putAll)\n");
        std::printf("%9s | %9s %9s %6s | %9s %7s | %9s %9s %6s %9s %9s\n", "records", "open ms", "floor ms",
                    "ratio", "open MiB", "x file", "putAll ms", "write ms", "ratio", "peak MiB", "peak RSS");
        for (const auto &[records, r] : _rows) {
            if (r.open == 0 && r.floor == 0 && r.putAll == 0)
                continue;
            std::printf("%9d | %9.2f %9.2f %6.2f | %9.1f %7.2f | %9.1f %9.1f %6.2f %9.1f %9.1f\n", records,
                        r.open, r.floor, r.floor > 0 ? r.open / r.floor : 0.0, r.openMiB, r.openPerFile,
                        r.putAll, r.write, r.write > 0 ? r.putAll / r.write : 0.0, r.putAllPeakMiB,
                        r.putAllRssMiB);
        }
        std::printf("\nsnapshots | %9s %9s %6s\n", "open ms", "floor ms", "ratio");
        for (const auto &[records, r] : _snapshotRows) {
            if (r.open > 0 || r.floor > 0)
                std::printf("%9d | %9.2f %9.2f %6.2f\n", records, r.open, r.floor,
                            r.floor > 0 ? r.open / r.floor : 0.0);
        }
        // The goals, each on a line of its own.
        for (const auto &[records, r] : _rows) {
            if (r.floor > 0)
                std::printf("open %d records against the plain read: %.2fx (goal at most 3x)\n", records,
                            r.open / r.floor);
        }
        for (const auto &[records, r] : _snapshotRows) {
            if (r.floor > 0)
                std::printf("open %d snapshots against the plain read: %.2fx (goal at most 3x)\n", records,
                            r.open / r.floor);
        }
        const auto tenth = _rows.find(100000), whole = _rows.find(1000000);
        if (tenth != _rows.end() && whole != _rows.end() && tenth->second.putAll > 0) {
            std::printf("putAll 1000000 records against ten times 100000: %.2fx (goal at most 1.5x)\n",
                        whole->second.putAll / (10 * tenth->second.putAll));
            // The same without the plain write of the bytes, whose cost in the
            // kernel may itself grow faster than the bytes.
            const double own = whole->second.putAll - whole->second.write;
            const double tenthOwn = tenth->second.putAll - tenth->second.write;
            if (whole->second.write > 0 && tenthOwn > 0)
                std::printf("putAll 1000000 records beyond the plain write against ten times 100000: %.2fx\n",
                            own / (10 * tenthOwn));
        }
    }

private:
    struct Row {
        double open = 0, floor = 0, openMiB = 0, openPerFile = 0, putAll = 0, write = 0, putAllPeakMiB = 0,
               putAllRssMiB = 0;
    };
    std::map<int, Row> _rows;
    std::map<int, Row> _snapshotRows;
};

} // namespace

BENCHMARK(BM_OpenBox)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->MinWarmUpTime(0.2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadAndCrc)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->MinWarmUpTime(0.2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSnapshots)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(200000)
    ->MinWarmUpTime(0.2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadAndCrcSnapshots)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(200000)
    ->MinWarmUpTime(0.2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PutAll)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAndFsync)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PutOneCallEach)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
