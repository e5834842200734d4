// What a box owes (rows the server deleted whose removal a full disk
// refused) kept beside it across a restart: keys that run on fit the room
// as ranges; keys that do not fit, or a room that could not be taken, owe
// the box's whole list, so that the next opening shows none of its rows
// until the list is taken again. Whatever is found at the file's name (a
// pipe, a link, a second name of another box, a folder, a huge file) is
// neither read nor written through, and nothing of either box is lost.

#include "app/data/box/owed_removals.h"
#include "boxstore/box_store.h"
#include "support/disk_full.h"
#include "support/test_case.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A store over a folder, its box "rows" holding the keys given (each row's
// value is its key's text) and a second box "other" beside it.
struct Store {
    explicit Store(const QString &folder) : store(std::make_unique<boxstore::BoxStore>(folder))
    {
        box = store->openBox(QStringLiteral("rows"));
        other = store->openBox(QStringLiteral("other"));
    }

    // Closed and opened again, as a restart does.
    void restart(OwedRemovals &owed)
    {
        const QString folder = QFileInfo(box->path()).absolutePath();
        box.reset();
        other.reset();
        store = std::make_unique<boxstore::BoxStore>(folder);
        box = store->openBox(QStringLiteral("rows"));
        other = store->openBox(QStringLiteral("other"));
        owed.restore(box);
    }

    std::unique_ptr<boxstore::BoxStore> store;
    std::shared_ptr<boxstore::Box> box;
    std::shared_ptr<boxstore::Box> other;
};

std::vector<boxstore::Key> intKeys(quint32 first, int count, quint32 step = 1)
{
    std::vector<boxstore::Key> keys;
    for (int i = 0; i < count; ++i)
        keys.emplace_back(first + quint32(i) * step);
    return keys;
}

std::vector<boxstore::Key> textKeys(int count)
{
    std::vector<boxstore::Key> keys;
    for (int i = 0; i < count; ++i)
        keys.emplace_back(QStringLiteral("6f1c2a9e-41d7-4b8a-9c3e-%1").arg(i, 12, 10, QLatin1Char('0')));
    return keys;
}

void fill(boxstore::Box &box, const std::vector<boxstore::Key> &keys)
{
    std::vector<std::pair<boxstore::Key, boxstore::Value>> rows;
    for (const boxstore::Key &key : keys)
        rows.emplace_back(key, boxstore::Value(key.toDebugString()));
    box.putAll(rows);
}

// A store whose box holds the keys given, and what it owes, restored.
struct Owing {
    explicit Owing(std::vector<boxstore::Key> keys) : store(dir.path()), held(std::move(keys))
    {
        fill(*store.box, held);
        owed.restore(store.box);
    }

    QTemporaryDir dir;
    Store store;
    std::vector<boxstore::Key> held;
    OwedRemovals owed;
};

// The keys owed while the disk is full for the box and for the room beside
// it (its bytes cannot be written over either), and their removal refused.
void oweWithoutRoom(Store &store, OwedRemovals &owed, const std::vector<boxstore::Key> &keys)
{
    const testsupport::ScopedDiskFull boxFull(store.box->path());
    const testsupport::ScopedDiskFull roomFull(OwedRemovals::pathOf(*store.box));
    QVERIFY(boxFull.redirected() > 0 && roomFull.redirected() > 0);
    owed.add(store.box, keys);
    owed.pay(*store.box);
}

} // namespace

class TestOwedRemovals : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // Keys owed on a full disk, the process ended, started again with room:
    // the keys are read back (exactly, where they fit the room) and paid at
    // the opening, the other rows stay; where they do not fit, the box's
    // whole list is owed: every row goes and none is shown until the list
    // is taken again.
    void whatIsOwedOutlivesARestart_data()
    {
        QTest::addColumn<std::vector<boxstore::Key>>("held");
        QTest::addColumn<std::vector<boxstore::Key>>("owedKeys");
        QTest::addColumn<bool>("wholeList");
        // 10,000 alert ids that run on: one range.
        QTest::newRow("10,000 keys in a run") << intKeys(5001, 10200) << intKeys(5101, 10000) << false;
        // Every other id: 2,000 ranges of one still fit.
        QTest::newRow("2,000 keys apart") << intKeys(1, 4000) << intKeys(1, 2000, 2) << false;
        QTest::newRow("a few texts") << textKeys(300) << textKeys(200) << false;
        // 10,000 ids apart, or 10,000 message ids: more than the room holds.
        QTest::newRow("10,000 keys apart") << intKeys(1, 20000) << intKeys(1, 10000, 2) << true;
        QTest::newRow("10,000 texts") << textKeys(10200) << textKeys(10000) << true;
    }
    void whatIsOwedOutlivesARestart()
    {
        QFETCH(std::vector<boxstore::Key>, held);
        QFETCH(std::vector<boxstore::Key>, owedKeys);
        QFETCH(bool, wholeList);
        QTemporaryDir dir;
        Store store(dir.path());
        fill(*store.box, held);
        OwedRemovals owed;
        owed.restore(store.box);
        QCOMPARE(QFileInfo(OwedRemovals::pathOf(*store.box)).size(), OwedRemovals::kReservedBytes);
        {
            const testsupport::ScopedDiskFull full(store.box->path());
            QVERIFY(full.redirected() > 0);
            owed.add(store.box, owedKeys);
            owed.pay(*store.box); // refused
        }
        QCOMPARE(store.box->length(), qsizetype(held.size()));
        // This run still knows them one by one.
        QVERIFY(!owed.listOwed(*store.box));
        QVERIFY(owed.of(*store.box)->contains(owedKeys.front()));
        QVERIFY(!owed.of(*store.box)->contains(held.back()));
        QCOMPARE(QFileInfo(OwedRemovals::pathOf(*store.box)).size(), OwedRemovals::kReservedBytes);

        OwedRemovals again;
        store.restart(again);
        QCOMPARE(again.listOwed(*store.box), wholeList);
        QVERIFY(!QFileInfo::exists(OwedRemovals::listMarkOf(*store.box)));
        if (!wholeList) {
            QCOMPARE(store.box->length(), qsizetype(held.size() - owedKeys.size()));
            for (const boxstore::Key &key : owedKeys)
                QVERIFY2(!store.box->containsKey(key), qPrintable(key.toDebugString()));
            QVERIFY(store.box->containsKey(held.back()));
            QVERIFY(!again.of(*store.box));
            return;
        }
        // Every row goes, and whatever is written before the list is taken is not shown.
        QCOMPARE(store.box->length(), 0);
        QVERIFY(again.of(*store.box)->contains(held.back()));
        store.box->put(held.back(), boxstore::Value(QStringLiteral("again")));
        QVERIFY(again.of(*store.box)->contains(held.back()));
        again.listTaken(*store.box);
        QVERIFY(!again.of(*store.box));
        QVERIFY(!again.listOwed(*store.box));
        // And it stays taken.
        OwedRemovals third;
        store.restart(third);
        QVERIFY(!third.of(*store.box));
        QCOMPARE(store.box->length(), 1);
    }

    // The disk was full before the room could be taken (the file is empty
    // and takes no byte): an empty mark, which needs no room, says that the
    // box's list is owed, and the next opening with room shows none of its rows.
    void aRoomNotTakenOwesTheWholeList()
    {
        Owing owing(intKeys(1, 10));
        Store &store = owing.store;
        const std::vector<boxstore::Key> &held = owing.held;
        OwedRemovals &owed = owing.owed;
        const QString path = OwedRemovals::pathOf(*store.box);
        QVERIFY(QFile::resize(path, 0));
        oweWithoutRoom(store, owed, {held[2], held[3]});
        QCOMPARE(QFileInfo(path).size(), 0);
        QVERIFY(QFileInfo(OwedRemovals::listMarkOf(*store.box)).isFile());
        QCOMPARE(store.box->length(), qsizetype(held.size()));

        OwedRemovals again;
        store.restart(again);
        QVERIFY(again.listOwed(*store.box));
        QCOMPARE(store.box->length(), 0);
        // The room is taken now that the disk has some.
        QCOMPARE(QFileInfo(path).size(), OwedRemovals::kReservedBytes);
        again.listTaken(*store.box);
        QVERIFY(!QFileInfo::exists(OwedRemovals::listMarkOf(*store.box)));
        OwedRemovals third;
        store.restart(third);
        QVERIFY(!third.of(*store.box));
    }

    // Paid in this run: the mark a full room left goes, and nothing is owed
    // after a restart.
    void paidKeysLeaveNoMark()
    {
        Owing owing(intKeys(1, 10));
        Store &store = owing.store;
        const std::vector<boxstore::Key> &held = owing.held;
        OwedRemovals &owed = owing.owed;
        oweWithoutRoom(store, owed, {held[2]});
        QVERIFY(QFileInfo::exists(OwedRemovals::listMarkOf(*store.box)));
        owed.pay(*store.box);
        QVERIFY(!owed.of(*store.box));
        QVERIFY(!QFileInfo::exists(OwedRemovals::listMarkOf(*store.box)));
        OwedRemovals again;
        store.restart(again);
        QVERIFY(!again.of(*store.box));
        QCOMPARE(store.box->length(), qsizetype(held.size() - 1));
    }

    // A torn write of the file (its CRC does not match) could have owed
    // anything: the whole list is owed.
    void aTornFileOwesTheWholeList()
    {
        QTemporaryDir dir;
        Store store(dir.path());
        fill(*store.box, intKeys(1, 10));
        {
            OwedRemovals owed;
            owed.restore(store.box);
            owed.add(store.box, {boxstore::Key(3)});
        }
        const QString path = OwedRemovals::pathOf(*store.box);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(file.readAll().indexOf('\n') + 3) && file.write("9") == 1);
        file.close();
        OwedRemovals again;
        store.restart(again);
        QVERIFY(again.listOwed(*store.box));
    }

    // Whatever stands at the file's name is never read nor written through:
    // no hang, the other box and the file a link names keep every byte,
    // the owed keys are kept across a restart and the box loses no row.
    void aFoundFileIsNeverWrittenThrough_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("the store's own") << "own";
        QTest::newRow("pipe") << "fifo";
        QTest::newRow("link to the other box") << "symlink";
        QTest::newRow("second name of the other box") << "hardlink";
        QTest::newRow("folder") << "folder";
        QTest::newRow("8 GB sparse file") << "huge";
        QTest::newRow("larger than the room") << "large";
    }
    void aFoundFileIsNeverWrittenThrough()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        Store store(dir.path());
        const std::vector<boxstore::Key> held = intKeys(1, 50);
        fill(*store.box, held);
        fill(*store.other, intKeys(1, 20));
        const QString otherPath = store.other->path();
        const QByteArray otherBefore = bytesOf(otherPath);
        const QString path = OwedRemovals::pathOf(*store.box);
        const QByteArray name = QFile::encodeName(path);
        if (kind == QLatin1String("own")) {
            OwedRemovals first;
            first.restore(store.box);
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == QLatin1String("symlink")) {
            QCOMPARE(::symlink(QFile::encodeName(otherPath).constData(), name.constData()), 0);
        } else if (kind == QLatin1String("hardlink")) {
            QCOMPARE(::link(QFile::encodeName(otherPath).constData(), name.constData()), 0);
        } else if (kind == QLatin1String("folder")) {
            QCOMPARE(::mkdir(name.constData(), 0700), 0);
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(kind == QLatin1String("huge") ? (qint64(8) << 30)
                                                              : OwedRemovals::kReservedBytes + 1));
        }

        OwedRemovals owed;
        owed.restore(store.box);
        owed.add(store.box, {held[4], held[5]});
        QCOMPARE(bytesOf(otherPath), otherBefore);
        OwedRemovals again;
        store.restart(again);
        QCOMPARE(bytesOf(otherPath), otherBefore);
        QCOMPARE(store.other->length(), 20);
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(otherPath).constData(), &status), 0);
        QCOMPARE(status.st_nlink, nlink_t(1));
        // What was owed was paid at the opening, and no other row went.
        QVERIFY(!again.of(*store.box));
        QCOMPARE(store.box->length(), qsizetype(held.size() - 2));
        QVERIFY(!store.box->containsKey(held[4]) && !store.box->containsKey(held[5]));
        // The room is the store's own file now.
        QCOMPARE(::lstat(name.constData(), &status), 0);
        QVERIFY(S_ISREG(status.st_mode));
        QCOMPARE(status.st_nlink, nlink_t(1));
        QCOMPARE(qint64(status.st_size), OwedRemovals::kReservedBytes);
        QCOMPARE(status.st_mode & 0777, mode_t(0600));
    }
};

QTEST_MAIN(TestOwedRemovals)
#include "test_owed_removals.moc"
