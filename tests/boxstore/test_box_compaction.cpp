// Compaction: when it runs, what the file holds afterwards, and its failure.
#include "box_test_support.h"

#include "boxstore/box_error.h"
#include "boxstore/frame_loader.h"

#include <QTemporaryDir>
#include <QTest>

using namespace boxstore;

namespace {

// The frames point into the file's bytes.
std::vector<LoadedFrame> framesIn(const QByteArray &file)
{
    AdapterRegistry registry;
    std::vector<LoadedFrame> frames;
    const qint64 end = loadFrames(file, registry, [&](LoadedFrame &&f) { frames.push_back(std::move(f)); });
    if (end != file.size())
        qWarning("file has a bad frame");
    return frames;
}

QString longText(int key)
{
    return QString(300, QChar('a' + key % 26));
}

} // namespace

class TestBoxCompaction : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<BoxStore> _store;

private slots:
    void init()
    {
        _dir = std::make_unique<QTemporaryDir>();
        _store = std::make_unique<BoxStore>(_dir->path());
    }
    void cleanup()
    {
        _store.reset();
        _dir.reset();
    }

    void thresholds_data()
    {
        QTest::addColumn<int>("overwrites");
        QTest::addColumn<bool>("compacted");
        QTest::newRow("60 of 400: not due") << 60 << false;
        QTest::newRow("61 of 400: due") << 61 << true;
    }

    void thresholds()
    {
        QFETCH(int, overwrites);
        QFETCH(bool, compacted);
        auto box = _store->openBox("big");
        std::vector<std::pair<Key, Value>> entries;
        for (int key = 0; key < 400; ++key)
            entries.emplace_back(key, longText(key));
        box->putAll(entries);
        const QByteArray original = boxtest::readFile(box->path());
        for (int key = 0; key < overwrites; ++key)
            box->put(key, QStringLiteral("new %1").arg(key));

        const QByteArray file = boxtest::readFile(box->path());
        const std::vector<LoadedFrame> frames = framesIn(file);
        QCOMPARE(int(frames.size()), compacted ? 400 : 400 + overwrites);
        QCOMPARE(box->supersededCount(), compacted ? 0 : overwrites);
        QCOMPARE(box->writeOffset(), file.size());
        if (compacted) {
            // Former file order: the untouched frames first, then the rewritten ones.
            for (int i = 0; i < 400; ++i)
                QCOMPARE(frames[i].body.key.toInt(),
                         quint32(i < 400 - overwrites ? i + overwrites : i - (400 - overwrites)));
            // Frames are copied byte for byte.
            const qint64 untouchedStart = frames[0].length * qint64(overwrites);
            QCOMPARE(file.left(original.size() - untouchedStart), original.mid(untouchedStart));
        }
        box->put(1000, "after");
        _store = std::make_unique<BoxStore>(_dir->path());
        box = _store->openBox("big");
        QCOMPARE(box->length(), 401);
        QCOMPARE(box->get(0).toText(), QStringLiteral("new 0"));
        QCOMPARE(box->get(399).toText(), longText(399));
        QCOMPARE(box->get(1000).toText(), QStringLiteral("after"));
        QVERIFY(!QFile::exists(_dir->path() + "/big" + kCompactionFileExtension));
    }

    void emptyBoxWithManySupersededIsDue()
    {
        auto box = _store->openBox("churn");
        for (int i = 0; i < 61; ++i) {
            box->put("k", i);
            box->remove("k");
        }
        QCOMPARE(box->supersededCount(), 0);
        QCOMPARE(QFileInfo(box->path()).size(), 0);
        box->put("k", 1);
        QCOMPARE(_store->openBox("churn")->get("k").toInt(), 1);
    }

    void manualCompaction()
    {
        auto box = _store->openBox("manual");
        box->put(2, "b");
        box->put(1, "a");
        const QByteArray before = boxtest::readFile(box->path());
        box->compact(); // nothing superseded: nothing to do
        QCOMPARE(boxtest::readFile(box->path()), before);
        box->put(2, "c");
        box->compact();
        const QByteArray file = boxtest::readFile(box->path());
        const std::vector<LoadedFrame> frames = framesIn(file); // they point into file
        QCOMPARE(frames.size(), size_t(2));
        QCOMPARE(frames[0].body.key.toInt(), 1u);
        QCOMPARE(frames[1].body.decodeValue(AdapterRegistry()).toText(), QStringLiteral("c"));
        QCOMPARE(frames[1].offset, qint64(frames[0].length));
    }

    void fileEndingEarlyFailsCompaction()
    {
        auto box = _store->openBox("short");
        for (int key = 0; key < 10; ++key)
            box->put(key, longText(key));
        box->put(0, "again");
        QFile::resize(box->path(), box->writeOffset() - 400);
        try {
            box->compact();
            QFAIL("no error");
        } catch (const BoxError &error) {
            QCOMPARE(error.message(), QStringLiteral("Could not compact box: Unexpected EOF."));
        }
        QVERIFY(!QFile::exists(_dir->path() + "/short" + kCompactionFileExtension));
        QCOMPARE(box->supersededCount(), 1);
        QCOMPARE(box->get(9).toText(), longText(9));
    }
};

QTEST_GUILESS_MAIN(TestBoxCompaction)
#include "test_box_compaction.moc"
