// The box's key map, held in sorted chunks: against std::map for keys that
// come in order, backwards, at random, with overwrites and removals that split
// and join chunks, and with every entry destroyed exactly once.
#include "boxstore/chunked_map.h"
#include "boxstore/key.h"
#include "support/test_case.h"

#include <QTest>

#include <map>
#include <memory>
#include <random>

using namespace boxstore;

namespace {

// A value that counts its live copies through a shared counter.
struct Counted {
    std::shared_ptr<int> alive;
    int value = 0;
};

using Map = ChunkedMap<Key, Counted>;
using Model = std::map<Key, int>;

constexpr int kChunk = int(Map::kChunkEntries);

enum class Order { ascending, descending, random, middleFirst, textAndNumbers };

Key keyFor(Order order, int i, int count, std::mt19937 &random)
{
    switch (order) {
    case Order::ascending:
        return Key(i);
    case Order::descending:
        return Key(count - i);
    case Order::random:
        return Key(int(random() % quint32(count))); // with repeats: overwrites
    case Order::middleFirst:
        // The even keys fill every chunk, then each odd key lands inside a
        // full one.
        return Key(i < count / 2 ? 2 * i : 2 * (i - count / 2) + 1);
    case Order::textAndNumbers:
        return i % 3 == 0 ? Key(QString::number(random() % 5000)) : Key(int(random() % 5000));
    }
    return Key(0);
}

// Compares every entry, in order, with the model.
bool sameAs(const Map &map, const Model &model, QString &why)
{
    if (map.size() != model.size()) {
        why = QStringLiteral("size %1, expected %2").arg(map.size()).arg(model.size());
        return false;
    }
    auto expected = model.begin();
    bool same = true;
    map.forEach([&](const Map::value_type &entry) {
        if (!same)
            return;
        if (!(entry.first == expected->first) || entry.second.value != expected->second) {
            why = QStringLiteral("at %1: %2 = %3, expected %4 = %5")
                      .arg(std::distance(model.begin(), expected))
                      .arg(entry.first.toDebugString())
                      .arg(entry.second.value)
                      .arg(expected->first.toDebugString())
                      .arg(expected->second);
            same = false;
        }
        ++expected;
    });
    return same;
}

} // namespace

class TestChunkedMap : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void followsAnOrderedMap_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("removeEvery"); // every n-th step removes a key instead; 0 for none
        QTest::newRow("ascending") << int(Order::ascending) << 20 * kChunk << 0;
        QTest::newRow("descending") << int(Order::descending) << 20 * kChunk << 0;
        QTest::newRow("random with overwrites") << int(Order::random) << 30 * kChunk << 0;
        QTest::newRow("into full chunks") << int(Order::middleFirst) << 20 * kChunk << 0;
        QTest::newRow("into full chunks, removing every fifth")
            << int(Order::middleFirst) << 20 * kChunk << 5;
        QTest::newRow("text and number keys") << int(Order::textAndNumbers) << 30 * kChunk << 0;
        QTest::newRow("random, removing every third") << int(Order::random) << 30 * kChunk << 3;
        QTest::newRow("ascending, removing every second") << int(Order::ascending) << 20 * kChunk << 2;
    }

    void followsAnOrderedMap()
    {
        QFETCH(int, order);
        QFETCH(int, count);
        QFETCH(int, removeEvery);
        const auto alive = std::make_shared<int>(0);
        std::mt19937 random(7);
        Model model;
        {
            Map map;
            QString why;
            for (int i = 0; i < count; ++i) {
                const Key key = keyFor(Order(order), i, count, random);
                if (removeEvery && i % removeEvery == removeEvery - 1) {
                    // A key already present, so removals really happen.
                    const Key gone =
                        model.empty() ? key : std::next(model.begin(), random() % model.size())->first;
                    QCOMPARE(map.erase(gone), model.erase(gone) == 1);
                    QVERIFY(!map.contains(gone));
                } else {
                    const auto [entry, added] = map.tryEmplace(key, Counted{alive, i});
                    const bool modelAdded = model.try_emplace(key, i).second;
                    QCOMPARE(added, modelAdded);
                    if (!added) {
                        entry->value = i;
                        model[key] = i;
                    }
                }
                if (i % kChunk == 0)
                    QVERIFY2(sameAs(map, model, why), qPrintable(why));
            }
            QVERIFY2(sameAs(map, model, why), qPrintable(why));
            for (const auto &[key, value] : model) {
                const Counted *found = map.find(key);
                QVERIFY(found);
                QCOMPARE(found->value, value);
            }
            QVERIFY(!map.find(Key(1u << 30)));
            QVERIFY(!map.find(Key(QStringLiteral("absent"))));
            // One live value per entry: moves between chunks leave no copies behind.
            QCOMPARE(alive.use_count(), qsizetype(model.size()) + 1);

            // Emptied in random order: chunks thin out and join.
            std::vector<Key> keys;
            for (const auto &entry : model)
                keys.push_back(entry.first);
            std::shuffle(keys.begin(), keys.end(), random);
            for (size_t i = 0; i < keys.size() / 2; ++i) {
                QVERIFY(map.erase(keys[i]));
                model.erase(keys[i]);
            }
            QVERIFY2(sameAs(map, model, why), qPrintable(why));
            QCOMPARE(alive.use_count(), qsizetype(model.size()) + 1);
        }
        // Destroying the map destroys every value.
        QCOMPARE(alive.use_count(), 1);
    }

    // A full chunk splits wherever the new key goes: before its first key,
    // at each place between two keys, after its last one.
    void insertIntoAFullChunkAtEveryPlace()
    {
        const auto alive = std::make_shared<int>(0);
        for (int place = 0; place <= kChunk; ++place) {
            Map map;
            Model model;
            // Three full chunks of even keys; the new odd key goes into the middle one.
            for (int i = 0; i < 3 * kChunk; ++i) {
                map.tryEmplace(Key(2 * i), Counted{alive, i});
                model.emplace(Key(2 * i), i);
            }
            const int key = 2 * (kChunk + place) - 1;
            QVERIFY(map.tryEmplace(Key(key), Counted{alive, -1}).second);
            model.emplace(Key(key), -1);
            QString why;
            QVERIFY2(sameAs(map, model, why), qPrintable(QStringLiteral("place %1: %2").arg(place).arg(why)));
            QCOMPARE(map.find(Key(key))->value, -1);
            QCOMPARE(alive.use_count(), qsizetype(model.size()) + 1);
        }
        QCOMPARE(alive.use_count(), 1);
    }

    // A batch of ascending keys put at once, over a map of stored keys:
    // new keys between, before and after them, into full and thin chunks,
    // stored keys updated in place; afterwards single insertions and
    // removals still find every key, and every value lives once.
    void putSortedFollowsAnOrderedMap_data()
    {
        QTest::addColumn<int>("stored"); // keys 0, step, 2 * step, ...
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("first"); // the batch's keys: first, first + stride, ...
        QTest::addColumn<int>("stride");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("thinEvery"); // removes every n-th stored key first (thin chunks); 0 for none
        QTest::newRow("into an empty map") << 0 << 1 << 5 << 3 << 10 * kChunk << 0;
        QTest::newRow("after every stored key") << 10 * kChunk << 1 << 10 * kChunk << 1 << 10 * kChunk << 0;
        QTest::newRow("before every stored key") << 10 * kChunk << 1 << 0 << 0 << 3 * kChunk << 0;
        QTest::newRow("the stored keys again") << 10 * kChunk << 1 << 0 << 1 << 10 * kChunk << 0;
        QTest::newRow("one between each two") << 10 * kChunk << 2 << 1 << 2 << 10 * kChunk << 0;
        QTest::newRow("stored and new ones, spanning it all")
            << 10 * kChunk << 3 << 2 << 2 << 20 * kChunk << 0;
        QTest::newRow("a run into one full chunk") << 10 * kChunk << 1000 << 3001 << 1 << 5 * kChunk << 0;
        QTest::newRow("into thin chunks") << 20 * kChunk << 2 << 1 << 4 << 5 * kChunk << 2;
        QTest::newRow("before, between and after") << 5 * kChunk << 10 << 0 << 7 << 20 * kChunk << 0;
    }
    void putSortedFollowsAnOrderedMap()
    {
        QFETCH(int, stored);
        QFETCH(int, step);
        QFETCH(int, first);
        QFETCH(int, stride);
        QFETCH(int, count);
        QFETCH(int, thinEvery);
        const auto alive = std::make_shared<int>(0);
        Model model;
        {
            Map map;
            // "Before every stored key": the stored keys start high.
            const int base = stride == 0 ? 1000 : 0;
            for (int i = 0; i < stored; ++i) {
                map.tryEmplace(Key(base + i * step), Counted{alive, i});
                model.emplace(Key(base + i * step), i);
            }
            for (int i = 0; thinEvery && i < stored; i += thinEvery) {
                map.erase(Key(base + i * step));
                model.erase(Key(base + i * step));
            }
            std::vector<Key> keys;
            for (int i = 0; i < count; ++i)
                keys.emplace_back(first + i * (stride == 0 ? 1 : stride));
            int updated = 0;
            map.putSorted(
                keys.size(), [&](size_t i) -> const Key & { return keys[i]; },
                [&](size_t i) {
                    return Counted{alive, -int(i) - 1};
                },
                [&](size_t i, Counted &entry) {
                    QCOMPARE(entry.value, model.at(keys[i]));
                    entry.value = -int(i) - 1;
                    ++updated;
                });
            int expectUpdated = 0;
            for (size_t i = 0; i < keys.size(); ++i) {
                expectUpdated += model.contains(keys[i]) ? 1 : 0;
                model[keys[i]] = -int(i) - 1;
            }
            QCOMPARE(updated, expectUpdated);
            QString why;
            QVERIFY2(sameAs(map, model, why), qPrintable(why));
            for (const auto &[key, value] : model)
                QCOMPARE(map.find(key)->value, value);
            QCOMPARE(alive.use_count(), qsizetype(model.size()) + 1);
            // The chunks it left take single changes as any others.
            std::mt19937 random(11);
            for (int i = 0; i < 4 * kChunk; ++i) {
                const Key key(int(random() % quint32(2 * (stored * step + count * stride) + 100)));
                if (i % 2 == 0) {
                    QCOMPARE(map.erase(key), model.erase(key) == 1);
                } else {
                    map.insertOrAssign(key, Counted{alive, i});
                    model[key] = i;
                }
            }
            QVERIFY2(sameAs(map, model, why), qPrintable(why));
            QCOMPARE(alive.use_count(), qsizetype(model.size()) + 1);
        }
        QCOMPARE(alive.use_count(), 1);
    }

    // Keys removed at once, ascending, absent ones among them: chunks
    // close up, emptied ones go and thin ones join; afterwards single
    // changes still find every key, and every value lives once.
    void eraseSortedFollowsAnOrderedMap_data()
    {
        QTest::addColumn<int>("stored"); // keys 0 .. stored - 1
        QTest::addColumn<int>("first");  // the removed keys: first, first + stride, ...
        QTest::addColumn<int>("stride");
        QTest::addColumn<int>("count");
        QTest::newRow("every key") << 10 * kChunk << 0 << 1 << 10 * kChunk;
        QTest::newRow("every other key") << 10 * kChunk << 0 << 2 << 5 * kChunk;
        QTest::newRow("three of four, thin chunks joining") << 10 * kChunk << 0 << 1 << 0;
        QTest::newRow("one run inside a chunk") << 10 * kChunk << 3 * kChunk + 5 << 1 << kChunk / 2;
        QTest::newRow("the first and last chunks") << 10 * kChunk << 0 << 9 * kChunk + 1 << 2;
        QTest::newRow("absent keys among them") << 10 * kChunk << -7 * kChunk << 3 << 10 * kChunk;
        QTest::newRow("from an empty map") << 0 << 0 << 1 << kChunk;
    }
    void eraseSortedFollowsAnOrderedMap()
    {
        QFETCH(int, stored);
        QFETCH(int, first);
        QFETCH(int, stride);
        QFETCH(int, count);
        const auto alive = std::make_shared<int>(0);
        Model model;
        {
            Map map;
            // Keys shifted up so that "absent keys" may lie below them.
            const int base = 10 * kChunk;
            for (int i = 0; i < stored; ++i) {
                map.tryEmplace(Key(base + i), Counted{alive, i});
                model.emplace(Key(base + i), i);
            }
            std::vector<Key> keys;
            if (count == 0) {
                for (int i = 0; i < stored; ++i) {
                    if (i % 4 != 0)
                        keys.emplace_back(base + i);
                }
            }
            for (int i = 0; i < count; ++i)
                keys.emplace_back(base + first + i * stride);
            std::vector<int> erased;
            map.eraseSorted(
                keys.size(), [&](size_t i) -> const Key & { return keys[i]; },
                [&](size_t i, Counted &entry) {
                    QCOMPARE(entry.value, model.at(keys[i]));
                    erased.push_back(int(i));
                });
            std::vector<int> expected;
            for (size_t i = 0; i < keys.size(); ++i) {
                if (model.erase(keys[i]) == 1)
                    expected.push_back(int(i));
            }
            QCOMPARE(erased, expected);
            QString why;
            QVERIFY2(sameAs(map, model, why), qPrintable(why));
            for (const Key &key : keys)
                QVERIFY(!map.contains(key));
            QCOMPARE(alive.use_count(), qsizetype(model.size()) + 1);
            std::mt19937 random(13);
            for (int i = 0; i < 4 * kChunk; ++i) {
                const Key key(base + int(random() % quint32(stored + 100)));
                if (i % 3 == 0) {
                    QCOMPARE(map.erase(key), model.erase(key) == 1);
                } else {
                    map.insertOrAssign(key, Counted{alive, i});
                    model[key] = i;
                }
            }
            QVERIFY2(sameAs(map, model, why), qPrintable(why));
            QCOMPARE(alive.use_count(), qsizetype(model.size()) + 1);
        }
        QCOMPARE(alive.use_count(), 1);
    }

    void insertOrAssignReplacesOrAdds()
    {
        const auto alive = std::make_shared<int>(0);
        ChunkedMap<Key, Counted> map;
        for (int i = 0; i < 3 * kChunk; ++i)
            map.tryEmplace(Key(i * 2), Counted{alive, i});
        map.insertOrAssign(Key(10), Counted{alive, -1});
        map.insertOrAssign(Key(11), Counted{alive, -2});
        QCOMPARE(map.size(), size_t(3 * kChunk + 1));
        QCOMPARE(map.find(Key(10))->value, -1);
        QCOMPARE(map.find(Key(11))->value, -2);
        QCOMPARE(alive.use_count(), qsizetype(map.size()) + 1);
        map.clear();
        QVERIFY(map.empty());
        QCOMPARE(alive.use_count(), 1);
        // Usable again after a clear.
        map.tryEmplace(Key(1), Counted{alive, 1});
        QCOMPARE(map.find(Key(1))->value, 1);
    }
};

QTEST_GUILESS_MAIN(TestChunkedMap)
#include "test_chunked_map.moc"
