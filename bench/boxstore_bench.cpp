// Box store speed: opening a box of 100,000 records of about 200 bytes, next
// to a plain read of the same file with its CRC-32; and 10,000 puts, one call
// each and as one batch. Goal: opening at least a third as fast as the plain
// read and check.
#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box_store.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <memory>

namespace {

using namespace boxstore;

constexpr int kRecords = 100000;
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

std::unique_ptr<BoxStore> newStore(const QString &folder)
{
    auto store = std::make_unique<BoxStore>(folder);
    store->registerAdapter(std::make_shared<ReadingAdapter>());
    return store;
}

// One prepared box file shared by the reading benchmarks.
struct Fixture {
    QTemporaryDir dir;
    QString path;
    qint64 size = 0;

    Fixture()
    {
        auto store = newStore(dir.path());
        auto box = store->openBox("readings");
        std::vector<std::pair<Key, Value>> entries;
        entries.reserve(kRecords);
        for (int i = 0; i < kRecords; ++i)
            entries.emplace_back(i, reading(i));
        box->putAll(entries);
        path = box->path();
        size = box->writeOffset();
        box->close();
    }
};

Fixture &fixture()
{
    static Fixture instance;
    return instance;
}

void BM_OpenBox(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        auto store = newStore(f.dir.path());
        auto box = store->openBox("readings");
        if (box->length() != kRecords)
            state.SkipWithError("wrong record count");
        benchmark::DoNotOptimize(box.get());
        // Only the opening is measured, not freeing the records afterwards.
        state.PauseTiming();
        box.reset();
        store.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * f.size);
    state.counters["bytes_per_record"] = double(f.size) / kRecords;
}

void BM_PlainReadAndCrc(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        QFile file(f.path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        uLong crc = crc32(0L, Z_NULL, 0);
        crc = crc32(crc, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size()));
        benchmark::DoNotOptimize(crc);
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

void BM_PutOneBatch(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto store = newStore(dir.path());
        auto box = store->openBox("puts");
        state.ResumeTiming();
        std::vector<std::pair<Key, Value>> entries;
        entries.reserve(kPuts);
        for (int i = 0; i < kPuts; ++i)
            entries.emplace_back(i, reading(i));
        box->putAll(entries);
    }
    state.SetItemsProcessed(state.iterations() * kPuts);
}

} // namespace

BENCHMARK(BM_OpenBox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadAndCrc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PutOneCallEach)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PutOneBatch)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
