// Values a box has not built yet (after it was opened), built on another
// thread and handed back: the box keeps each one whose entry is still
// unbuilt, which holds the same value; an entry changed meanwhile keeps its
// change. The bytes are read from what the box holds of its file, or from
// the file as it was when they were taken, whatever replaces it meanwhile.
#include "box_test_support.h"

#include "boxstore/unbuilt_values.h"
#include "support/test_case.h"

#include <QTemporaryDir>
#include <QTest>

#include <thread>

using namespace boxstore;
using boxtest::Sample;

namespace {

constexpr int kRows = 300;

QString nameOf(int id)
{
    return QStringLiteral("sample %1 ").arg(id).repeated(8);
}

// Built where a worker would build them.
UnbuiltValues::Built builtElsewhere(const UnbuiltValues &unbuilt)
{
    UnbuiltValues::Built built;
    std::thread worker([&] { built = unbuilt.build(); });
    worker.join();
    return built;
}

} // namespace

class TestUnbuiltValues : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void init()
    {
        _folder = std::make_unique<QTemporaryDir>();
        _store = std::make_unique<BoxStore>(_folder->path());
        _store->registerAdapter(std::make_shared<boxtest::SampleAdapter>());
        auto box = _store->openBox("samples");
        std::vector<std::pair<Key, Value>> rows;
        for (int id = 1; id <= kRows; ++id)
            rows.emplace_back(id, Value(boxtest::sample(id, nameOf(id), id / 4.0)));
        box->putAll(rows);
        // Superseded frames: the kept value is the last one.
        box->put(7, Value(boxtest::sample(7, QStringLiteral("seven again"))));
        box->close();
    }

    void cleanup()
    {
        _store.reset();
        _folder.reset();
        TestCase::cleanup();
    }

    // Opened again, the box has built nothing: built elsewhere and handed
    // back, every value is there, as it reads on the box's own thread.
    void valuesBuiltElsewhereAreTheBoxValues_data()
    {
        QTest::addColumn<bool>("fromTheFile"); // else from the bytes the box holds
        QTest::newRow("bytes held") << false;
        QTest::newRow("from the file") << true;
    }

    void valuesBuiltElsewhereAreTheBoxValues()
    {
        QFETCH(bool, fromTheFile);
        auto box = _store->openBox("samples");
        if (fromTheFile)
            box->compact(); // the file is new, and its bytes are no longer held
        QCOMPARE(box->unbuiltCount(), qsizetype(kRows));
        UnbuiltValues unbuilt = box->unbuiltValues();
        QCOMPARE(unbuilt.size(), size_t(kRows));
        UnbuiltValues::Built built = builtElsewhere(unbuilt);
        QCOMPARE(box->adoptBuilt(built), size_t(kRows));
        QCOMPARE(box->unbuiltCount(), qsizetype(0));
        for (int id = 1; id <= kRows; ++id) {
            const auto sample = box->get(id).as<Sample>();
            QVERIFY(sample);
            QCOMPARE(sample->id, id);
            QCOMPARE(sample->name, id == 7 ? QStringLiteral("seven again") : nameOf(id));
        }
    }

    // Only the keys asked for, present and unbuilt, are taken out.
    void onlyTheUnbuiltKeysAskedForAreTakenOut()
    {
        auto box = _store->openBox("samples");
        box->get(5); // built now
        UnbuiltValues unbuilt = box->unbuiltValues({Key(9), Key(5), Key(3), Key(kRows + 1)});
        QCOMPARE(unbuilt.keys(), (std::vector<Key>{Key(3), Key(9)}));
        UnbuiltValues::Built built = builtElsewhere(unbuilt);
        QCOMPARE(box->adoptBuilt(built), size_t(2));
        QCOMPARE(box->unbuiltCount(), qsizetype(kRows - 3));
    }

    // What changed while the values were built keeps its change: a put and a
    // removal.
    void anEntryChangedMeanwhileKeepsItsChange()
    {
        auto box = _store->openBox("samples");
        UnbuiltValues unbuilt = box->unbuiltValues();
        box->put(2, Value(boxtest::sample(2, QStringLiteral("changed"))));
        box->remove(3);
        UnbuiltValues::Built built = builtElsewhere(unbuilt);
        QCOMPARE(box->adoptBuilt(built), size_t(kRows - 2));
        QCOMPARE(box->get(2).as<Sample>()->name, QStringLiteral("changed"));
        QVERIFY(!box->containsKey(3));
        QCOMPARE(box->unbuiltCount(), qsizetype(0));
    }

    // The file replaced meanwhile (a compaction moves every frame): the
    // values were read from the file as it was, and are the same values.
    void aCompactionMeanwhileChangesNothing()
    {
        auto box = _store->openBox("samples");
        box->compact(); // read from the file from now on
        UnbuiltValues unbuilt = box->unbuiltValues();
        box->put(1, Value(boxtest::sample(1, nameOf(1))));
        box->compact();
        UnbuiltValues::Built built = builtElsewhere(unbuilt);
        QCOMPARE(box->adoptBuilt(built), size_t(kRows - 1));
        QCOMPARE(box->get(kRows).as<Sample>()->name, nameOf(kRows));
        QCOMPARE(box->get(7).as<Sample>()->name, QStringLiteral("seven again"));
    }

    // Values built for a box are kept by that box only, and by no box once
    // it is closed.
    void anotherBoxOrAClosedOneKeepsNothing()
    {
        auto box = _store->openBox("samples");
        UnbuiltValues::Built built = builtElsewhere(box->unbuiltValues());
        auto other = _store->openBox("others");
        QCOMPARE(other->adoptBuilt(built), size_t(0));
        box->close();
        QCOMPARE(box->adoptBuilt(built), size_t(0));
    }

    // The stored bytes themselves, for a reader of a few fields.
    void theStoredBytesAreTheValues()
    {
        auto box = _store->openBox("samples");
        const UnbuiltValues unbuilt = box->unbuiltValues({Key(10)});
        int seen = 0;
        unbuilt.forEachStored([&](const Key &key, QByteArrayView bytes) {
            ++seen;
            QCOMPARE(key, Key(10));
            BinaryReader reader(bytes.data(), bytes.size(), unbuilt.registry());
            QCOMPARE(reader.readValue().as<Sample>()->name, nameOf(10));
        });
        QCOMPARE(seen, 1);
        QCOMPARE(box->unbuiltCount(), qsizetype(kRows));
    }

private:
    std::unique_ptr<QTemporaryDir> _folder;
    std::unique_ptr<BoxStore> _store;
};

QTEST_GUILESS_MAIN(TestUnbuiltValues)
#include "test_unbuilt_values.moc"
