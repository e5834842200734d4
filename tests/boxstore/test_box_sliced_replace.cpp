// A sliced replace: rows removed and frames put in one change of the box,
// the frames' bytes written a slice per turn of the event loop and the
// deletions with the last slice. The box shows the old rows until then and
// all the new ones after; a change meanwhile completes it first; a failure
// at any slice, at the deletions, or a write given up leaves the file and
// memory as they were.
#include "box_test_support.h"

#include "boxstore/box_error.h"
#include "boxstore/prepared_frames.h"
#include "support/disk_full.h"
#include "support/test_case.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace boxstore;
using boxtest::FileSizeLimit;
using boxtest::Sample;
using boxtest::SampleAdapter;

Q_DECLARE_METATYPE(boxstore::BoxEvent)

namespace {

// The rows a replace finds: keys 0 .. kOldRows-1 are the ones it removes
// (with a key it does not find); the others stay, enough of them that no
// compaction is due after it, so that the reopened file is the one written.
constexpr int kOldRows = 1000;
constexpr int kOtherRows = 7000;
constexpr int kFirstOther = 100000;
// The frames put keys from kFirstPut on: half of the removed ones again,
// then new ones, over three slices.
constexpr int kFirstPut = kOldRows / 2;
constexpr int kPutRows = int(3 * Box::kSliceBytes / 1000);

QString nameOf(const Value &value)
{
    if (const auto sample = value.as<Sample>())
        return sample->name;
    return value.toText();
}

// Every key with its name or text, in key order ("key=name"; a long name
// by its first letters and length), so that a difference names the row.
QStringList contentOf(const Box &box)
{
    QStringList content;
    const std::vector<Key> keys = box.keys();
    const std::vector<Value> values = box.values();
    for (size_t i = 0; i < keys.size(); ++i) {
        const QString name = nameOf(values[i]);
        content << keys[i].toDebugString() + QLatin1Char('=') +
                       (name.size() > 16 ? name.left(8) + QLatin1Char('/') + QString::number(name.size())
                                         : name);
    }
    return content;
}

void fill(Box &box)
{
    std::vector<std::pair<Key, Value>> rows;
    for (int key = 0; key < kOldRows; ++key)
        rows.emplace_back(key, boxtest::sample(key, QStringLiteral("old")));
    for (int key = kFirstOther; key < kFirstOther + kOtherRows; ++key)
        rows.emplace_back(key, QStringLiteral("other"));
    rows.emplace_back("other-a", "stays");
    rows.emplace_back("other-b", boxtest::sample(-1, QStringLiteral("stays too")));
    box.putAll(rows);
}

std::vector<Key> removedKeys()
{
    std::vector<Key> keys;
    for (int key = 0; key < kOldRows; ++key)
        keys.emplace_back(key);
    keys.emplace_back("absent");
    return keys;
}

std::vector<std::pair<Key, Value>> putRows(int count)
{
    std::vector<std::pair<Key, Value>> rows;
    for (int i = 0; i < count; ++i)
        rows.emplace_back(kFirstPut + i, boxtest::sample(i, QString(1000, QChar('a' + i % 26))));
    return rows;
}

} // namespace

class TestBoxSlicedReplace : public testsupport::TestCase {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<BoxStore> _store;

    std::unique_ptr<BoxStore> newStore()
    {
        auto store = std::make_unique<BoxStore>(_dir->path() + "/boxes/");
        store->registerAdapter(std::make_shared<SampleAdapter>());
        return store;
    }
    void reopenStore()
    {
        _store.reset();
        _store = newStore();
    }

private slots:
    void init()
    {
        _dir = std::make_unique<QTemporaryDir>();
        QVERIFY(_dir->isValid());
        _store = newStore();
    }
    void cleanup()
    {
        _store.reset();
        _dir.reset();
        TestCase::cleanup();
    }

    // Against the same replace in one go (Box::replace) on a box of the
    // same rows; a change meanwhile is made on both.
    void theOldRowsShowUntilTheNewOnesAreAllIn_data()
    {
        QTest::addColumn<int>("puts");
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("removes and puts") << kPutRows << QString();
        QTest::newRow("removes only") << 0 << QString();
        QTest::newRow("a removed key put again meanwhile") << kPutRows << QStringLiteral("put 0");
        QTest::newRow("a key it puts removed meanwhile") << kPutRows << QStringLiteral("remove put");
        QTest::newRow("a kept key removed meanwhile") << kPutRows << QStringLiteral("remove other-a");
    }
    void theOldRowsShowUntilTheNewOnesAreAllIn()
    {
        QFETCH(int, puts);
        QFETCH(QString, meanwhile);
        auto plain = _store->openBox("plain");
        auto box = _store->openBox("sliced");
        fill(*plain);
        fill(*box);
        const QStringList before = contentOf(*box);
        const qint64 sizeBefore = boxtest::readFile(box->path()).size();
        const std::vector<std::pair<Key, Value>> rows = putRows(puts);
        auto frames = std::make_shared<PreparedFrames>(box->registry());
        for (const auto &[key, value] : rows)
            frames->put(key, value);
        QSignalSpy spy(box.get(), &Box::changed);
        std::optional<std::exception_ptr> outcome;
        box->replaceInSlices(removedKeys(), frames, [&](std::exception_ptr error) { outcome = error; });
        QVERIFY(box->isWritingSlices());
        if (puts > 0) {
            // A turn of the event loop writes a slice: readers see the box as before.
            QCoreApplication::processEvents();
            QVERIFY(box->isWritingSlices());
            QVERIFY(!outcome);
            QCOMPARE(contentOf(*box), before);
            QVERIFY(boxtest::readFile(box->path()).size() > sizeBefore + Box::kSliceBytes);
            QCOMPARE(spy.count(), 0);
        }
        plain->replace(removedKeys(), rows);
        const auto change = [&](Box &target) {
            if (meanwhile == QLatin1String("put 0"))
                target.put(0, "later");
            else if (meanwhile == QLatin1String("remove put"))
                target.remove(kFirstPut + 7);
            else if (meanwhile == QLatin1String("remove other-a"))
                target.remove("other-a");
        };
        if (!meanwhile.isEmpty()) {
            change(*box);
            // The replace was completed first, the change made after it.
            QVERIFY(!box->isWritingSlices());
            change(*plain);
        }
        QTRY_VERIFY(outcome);
        QVERIFY(!*outcome);
        QVERIFY(!box->isWritingSlices());
        const QStringList after = contentOf(*plain);
        QCOMPARE(contentOf(*box), after);
        QVERIFY(!box->containsKey(1));
        QCOMPARE(box->get("other-b").as<Sample>()->name, QStringLiteral("stays too"));
        QVERIFY(!box->isCompacting());
        QCOMPARE(box->supersededCount(), plain->supersededCount());
        // One event per put and per removed key that was there and is not put again.
        QCOMPARE(spy.count(), puts + (puts > 0 ? kFirstPut : kOldRows) + (meanwhile.isEmpty() ? 0 : 1));
        reopenStore();
        QCOMPARE(contentOf(*_store->openBox("sliced")), after);
    }

    // A failed write leaves the file byte for byte and memory as they
    // were: at the first slice (a full disk), at the deletions after the
    // last slice (no room left for them), given up where another change
    // completes the write, or abandoned when the box closes.
    void aFailedReplaceLeavesTheBoxAsItWas_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("a full disk") << QStringLiteral("disk full");
        QTest::newRow("no room for the deletions") << QStringLiteral("size limit");
        QTest::newRow("given up") << QStringLiteral("given up");
        QTest::newRow("the box closed") << QStringLiteral("closed");
    }
    void aFailedReplaceLeavesTheBoxAsItWas()
    {
        QFETCH(QString, failure);
        auto box = _store->openBox("failing");
        fill(*box);
        const QStringList before = contentOf(*box);
        const QByteArray bytesBefore = boxtest::readFile(box->path());
        auto frames = std::make_shared<PreparedFrames>(box->registry());
        for (const auto &[key, value] : putRows(kPutRows))
            frames->put(key, value);
        std::optional<testsupport::ScopedDiskFull> full;
        std::optional<FileSizeLimit> limit;
        if (failure == QLatin1String("disk full")) {
            full.emplace(box->path());
            if (full->redirected() == 0)
                QSKIP("no /dev/full to write into");
        } else if (failure == QLatin1String("size limit")) {
            // Every frame fits; the deletion frames after them do not.
            limit.emplace(rlim_t(bytesBefore.size() + frames->byteSize() + 16));
        }
        bool wanted = true;
        QSignalSpy spy(box.get(), &Box::changed);
        std::optional<std::exception_ptr> outcome;
        box->replaceInSlices(
            removedKeys(), frames, [&](std::exception_ptr error) { outcome = error; },
            [&] { return wanted; });
        if (failure == QLatin1String("given up")) {
            QCoreApplication::processEvents();
            wanted = false;
            // Asked once more before the rows are taken.
            box->put("after", "later");
        } else if (failure == QLatin1String("closed")) {
            QCoreApplication::processEvents();
            box->close();
        }
        QTRY_VERIFY(outcome);
        QVERIFY2(*outcome, "the replace was taken");
        limit.reset();
        full.reset();
        QString message;
        BoxError::Kind kind = BoxError::Kind::other;
        try {
            std::rethrow_exception(*outcome);
        } catch (const BoxError &error) {
            message = error.message();
            kind = error.kind();
        }
        const QString expected =
            failure == QLatin1String("given up") ? QStringLiteral("The write to box \"failing\" was given up")
            : failure == QLatin1String("closed") ? QStringLiteral("Box \"failing\" was closed")
                                                 : QStringLiteral("Could not write to box");
        QVERIFY2(message.startsWith(expected), qPrintable(message));
        if (failure == QLatin1String("disk full"))
            QCOMPARE(kind, BoxError::Kind::diskFull);
        QStringList kept = before;
        if (failure == QLatin1String("given up")) {
            // Text keys after the numbers, in their order.
            kept.insert(kept.indexOf(QStringLiteral("other-a=stays")), QStringLiteral("after=later"));
        } else {
            QCOMPARE(boxtest::readFile(box->path()), bytesBefore);
        }
        if (failure != QLatin1String("closed")) {
            QCOMPARE(contentOf(*box), kept);
            QCOMPARE(box->supersededCount(), 0);
            // Nothing changed: the listeners hear of the later put alone.
            QCOMPARE(spy.count(), failure == QLatin1String("given up") ? 1 : 0);
        }
        reopenStore();
        QCOMPARE(contentOf(*_store->openBox("failing")), kept);
    }
};

QTEST_MAIN(TestBoxSlicedReplace)
#include "test_box_sliced_replace.moc"
