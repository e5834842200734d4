// Box operations: reads, writes, listeners, names, types, locking and
// the undo of a failed write.
#include "box_test_support.h"

#include "boxstore/box_error.h"
#include "boxstore/prepared_frames.h"
#include "support/disk_full.h"
#include "support/test_case.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <map>
#include <optional>
#include <random>
#include <thread>

using namespace boxstore;
using boxtest::FileSizeLimit;
using boxtest::sameEntries;
using boxtest::Sample;
using boxtest::SampleAdapter;

// These tests drive BoxStore and Box through their public calls and check each result from up to
// three sides: what the open box serves, the bytes and write offset of its file, and what a new
// store reads back from the same folder. Write failures are provoked for a limited scope, and the
// checks follow once that scope has ended. Sliced writes and compactions move on only while the
// event loop turns, so those tests call processEvents() or the QTRY macros between steps. BoxEvent
// is declared as a metatype so that the arguments a QSignalSpy recorded can be taken out as events
// again.
Q_DECLARE_METATYPE(boxstore::BoxEvent)

namespace {

// A record type without an adapter in any store made here. It gives a value that cannot be
// encoded, and a type that differs from the one a typed box was opened for.
struct Other {};

// The sample adapter, counting the records it encodes on the test's own thread.
class CountingSampleAdapter : public SampleAdapter {
public:
    // Shared by all instances, since newStore() makes an adapter for each store. It also counts
    // what the tests' own setup encodes, so a test sets it to zero just before the call it
    // measures. It is atomic because stores may encode on other threads.
    static inline std::atomic<int> onTestThread{0};
    void write(BinaryWriter &writer, const Sample &value) const override
    {
        // The tests run on the application's thread, so this separates the box's own encoding from
        // encoding done ahead on a worker.
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            ++onTestThread;
        // The base adapter writes the record either way, so counting leaves the bytes in the file
        // unchanged.
        SampleAdapter::write(writer, value);
    }
};

// Runs the action and hands back the message of the BoxError it threw, or a null string when it
// threw none. An exception of another type passes through and fails the test, so an empty result
// means that the action went through.
QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const BoxError &error) {
        return error.message();
    }
    return QString();
}

// Writes to a box file that fail while it lives: "disk full" (the file on
// /dev/full) or "size limit" (the file may not grow past limitBytes); any
// other failure name fails nothing.
class FailingWrites {
public:
    // The box must be open already when the disk is to be full, since unavailable() goes by how
    // many descriptors were redirected. The path matters to "disk full" only and the limit to
    // "size limit" only; callers pass both and let the name choose. Destroying the object gives
    // the file its room back.
    FailingWrites(const QString &failure, const QString &path, rlim_t limitBytes)
    {
        if (failure == QLatin1String("disk full"))
            _full.emplace(path);
        else if (failure == QLatin1String("size limit"))
            _limit.emplace(limitBytes);
    }
    // No /dev/full to stand in for a full disk here.
    bool unavailable() const { return _full && _full->redirected() == 0; }

private:
    // At most one of the two is engaged, and neither for a name that fails nothing. In that case
    // unavailable() is false and the test runs normally.
    std::optional<testsupport::ScopedDiskFull> _full;
    std::optional<FileSizeLimit> _limit;
};

} // namespace

// Qt Test calls init() and cleanup() around every row of a data-driven test, so each row starts
// with an empty folder and a new store. A slot ending in _data supplies the rows for the slot of
// the same name without that ending.
class TestBoxOperations : public testsupport::TestCase {
    Q_OBJECT

private:
    // Declared before _store so that it is also destroyed after it: the store's box and lock files
    // lie in this folder.
    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<BoxStore> _store;

    // Each call makes an independent store over the same folder, which lets
    // secondOpenerFailsAtOnce() set two against each other. The adapter is registered before the
    // store is handed out, because Sample records can be neither written nor read back without it.
    std::unique_ptr<BoxStore> newStore()
    {
        auto store = std::make_unique<BoxStore>(_dir->path() + "/boxes/");
        store->registerAdapter(std::make_shared<CountingSampleAdapter>());
        return store;
    }
    // Without the trailing slash that the store is given. namesAreCaseInsensitive() compares box
    // paths with this form, so the store must not let a doubled slash into them.
    QString folder() const { return _dir->path() + "/boxes"; }
    void reopenStore()
    {
        // The old store goes first, so the two never stand over the folder together. A test may
        // still hold a box of the old store here; opening the same name again has to work all the
        // same, so ending the store must release the lock whoever still holds the box.
        _store.reset();
        _store = newStore();
    }

private slots:
    void init()
    {
        _dir = std::make_unique<QTemporaryDir>();
        _store = newStore();
    }
    void cleanup()
    {
        // The store ends before its folder is removed, since its boxes still have files open
        // there. The base cleanup has to be called by name: this slot takes its place, and it
        // would not run otherwise.
        _store.reset();
        _dir.reset();
        TestCase::cleanup();
    }

    void valuesSurviveReopening()
    {
        auto box = _store->openBox("data");
        box->put(1, "one");
        // The list holds an integer, a null and a text, so the comparison after reopening also
        // covers a null inside a list.
        box->put("list", ValueList{1, Value(), "x"});
        box->put(2, IntList{4, 5});
        QCOMPARE(box->get(1).toText(), QStringLiteral("one")); // visible at once
        reopenStore();
        box = _store->openBox("data");
        QCOMPARE(box->length(), 3);
        QCOMPARE(box->get(1).toText(), QStringLiteral("one"));
        QCOMPARE(box->get(2).toIntList(), (IntList{4, 5}));
        QVERIFY(box->get("list") == Value(ValueList{1, Value(), "x"}));
        // Key 99 was never written: the second argument comes back for an absent key.
        QCOMPARE(box->get(99, "fallback").toText(), QStringLiteral("fallback"));
    }

    void namesAreCaseInsensitive()
    {
        auto box = _store->openBox("Settings");
        // These compare pointers: each spelling must lead to the one open Box object, not to a
        // second one over the same file.
        QCOMPARE(_store->box("settings"), box);
        QCOMPARE(_store->openBox("SETTINGS"), box);
        QVERIFY(_store->isBoxOpen("sEttings"));
        QCOMPARE(box->path(), folder() + "/settings" + kBoxFileExtension);
        // The extension is spelled out here, while the line above uses the constant. A changed
        // constant would leave existing files unfound, and this check would show it.
        QVERIFY(QFile::exists(folder() + "/settings.box"));
        QVERIFY(QFile::exists(folder() + "/settings.lock"));
    }

    void listingFollowsKeyOrder()
    {
        auto box = _store->openBox("order");
        box->put(7, "seven");
        box->put("b", "bee");
        box->put(3, "three");
        box->put("a", "ay");
        // Integer keys come first in ascending order, then text keys: 3, 7, "a", "b". The writes
        // came as 7, "b", 3, "a", so neither insertion order nor file order would give this list.
        const auto expected = QStringList{"three", "seven", "ay", "bee"};
        auto texts = [](const std::vector<Value> &values) {
            QStringList result;
            for (const Value &value : values)
                result << value.toText();
            return result;
        };
        // Checked before reopening as well, because the order must hold in the live box and not
        // only in one built from a file.
        QCOMPARE(texts(box->values()), expected);
        reopenStore();
        QCOMPARE(texts(_store->openBox("order")->values()), expected);
    }

    void nullValueIsNotDeletion()
    {
        auto box = _store->openBox("nulls");
        box->put("kept", Value());
        box->put("gone", 1);
        box->remove("gone");
        QVERIFY(box->containsKey("kept"));
        // The fallback 5 is for absent keys only. A stored null is an entry, so it must come back
        // as null.
        QVERIFY(box->get("kept", 5).isNull());
        QVERIFY(!box->containsKey("gone"));
        QCOMPARE(box->get("gone", 5).toInt(), 5);
        reopenStore();
        box = _store->openBox("nulls");
        QVERIFY(box->containsKey("kept"));
        QVERIFY(!box->containsKey("gone"));
        // The file holds three frames: the put of "kept", the put of "gone" and the removal of
        // "gone". Only the put of "gone" counts as superseded; the removal's own frame is not
        // counted.
        QCOMPARE(box->supersededCount(), 1);
    }

    void removingAbsentKeyWritesNothing()
    {
        auto box = _store->openBox("absent");
        box->put(1, true);
        const QByteArray before = boxtest::readFile(box->path());
        QSignalSpy spy(box.get(), &Box::changed);
        box->remove(2);
        // Covers an integer and a text key, both absent, in one batch. If removals of absent keys
        // wrote frames, the file would grow without anything having changed.
        box->removeAll({3, "x"});
        QCOMPARE(boxtest::readFile(box->path()), before);
        QCOMPARE(spy.count(), 0);
    }

    void sameKeyTwiceLastWins()
    {
        auto box = _store->openBox("twice");
        box->put("k", 1);
        const qint64 firstEnd = box->writeOffset();
        box->put("k", 2);
        // Both frames have a key and a value of the same kind and size, so they are equally long.
        // Twice the first end shows that the second put was appended and that the first frame
        // still stands in the file.
        QCOMPARE(box->writeOffset(), 2 * firstEnd);
        QCOMPARE(QFileInfo(box->path()).size(), 2 * firstEnd);
        reopenStore();
        box = _store->openBox("twice");
        QCOMPARE(box->get("k").toInt(), 2);
        QCOMPARE(box->supersededCount(), 1);
    }

    void putAllKeepsOrderInFile()
    {
        auto box = _store->openBox("batch");
        box->putAll({{5, "a"}, {1, "b"}, {5, "c"}});
        QCOMPARE(box->get(5).toText(), QStringLiteral("c"));
        // Three frames are written for two keys. The first frame of key 5 is superseded by the
        // third within the same batch, which makes one.
        QCOMPARE(box->supersededCount(), 1);
        // The expected file is encoded frame by frame in the order given, duplicates included. The
        // comparison also fixes that the file begins with its first frame, without a header before
        // it.
        BinaryWriter expected;
        expected.writeFrame(Frame{5, Value("a")});
        expected.writeFrame(Frame{1, Value("b")});
        expected.writeFrame(Frame{5, Value("c")});
        QCOMPARE(boxtest::readFile(box->path()), expected.toByteArray());
        box->removeAll({1, 5});
        QVERIFY(box->isEmpty());
    }

    void readsShareTheStoredRecord()
    {
        auto box = _store->openTypedBox<Sample>("records");
        auto record = boxtest::sample(1, "first");
        box.put(10, record);
        QCOMPARE(box.get(10), record);
        QCOMPARE(box.values().front(), record);
        // The change is made through the box and seen through the test's own pointer, so both must
        // be the same object. It writes nothing: only put() does, as the check after reopening
        // shows.
        box.get(10)->name = "changed";
        QCOMPARE(record->name, QStringLiteral("changed"));
        QCOMPARE(box.get(11), nullptr);
        // The file holds what was written, not the later in-memory change.
        reopenStore();
        QCOMPARE(_store->openTypedBox<Sample>("records").get(10)->name, QStringLiteral("first"));
    }

    // Opening checks the stored records and builds each one at its first
    // read; every later read hands out that same record.
    void loadedRecordsAreBuiltOnceAndShared()
    {
        {
            // The inner scope drops this handle before the store is reopened, so the reads below
            // come from records loaded from the file.
            auto box = _store->openTypedBox<Sample>("loaded");
            for (int key = 0; key < 100; ++key)
                box.put(key, boxtest::sample(key, QStringLiteral("record %1").arg(key)));
        }
        reopenStore();
        auto box = _store->openTypedBox<Sample>("loaded");
        const auto first = box.get(5);
        QCOMPARE(first->name, QStringLiteral("record 5"));
        QCOMPARE(box.get(5), first);
        // Keys 0 to 99 are all present and integer keys are listed in ascending order, so index 5
        // holds key 5.
        QCOMPARE(box.values()[5], first);
        // Here the list reads key 6 before get() does. Whichever call comes first builds the
        // record, and the other must hand out the same one.
        QCOMPARE(box.values()[6], box.get(6));

        // A compaction moves frames that were never read: they still read
        // back right, and records read before stay the same objects.
        for (int key = 50; key < 90; ++key)
            box.put(key, boxtest::sample(-key, "overwritten"));
        // The loop above wrote 40 overwrites, keys 50 to 89, and these are 21 more, keys 50 to 70,
        // which makes 61. Keys written twice count twice, since it is superseded frames that are
        // counted.
        for (int key = 50; key <= 70; ++key) // the 61st overwrite compacts
            box.put(key, boxtest::sample(-key, "overwritten"));
        QVERIFY(box.box().isCompacting());
        // The wait turns the event loop, which the box needs to take over the finished copy.
        QTRY_VERIFY(!box.box().isCompacting());
        QCOMPARE(box.box().supersededCount(), 0);
        QCOMPARE(box.get(5), first);
        // Key 7 was never read before the compaction, so its record is built from a frame that has
        // moved since opening. A stale offset would show here.
        QCOMPARE(box.get(7)->name, QStringLiteral("record 7"));
        QCOMPARE(box.get(60)->id, -60);
        QCOMPARE(box.get(99)->name, QStringLiteral("record 99"));
        // Removes an entry that was never read, so a removal must work for a record that has not
        // been built.
        box.box().remove(98);
        QVERIFY(!box.box().containsKey(98));

        reopenStore();
        auto again = _store->openTypedBox<Sample>("loaded");
        // 100 keys less the removed 98. The 61 overwrites replaced entries and added none.
        QCOMPARE(again.box().length(), 99);
        QCOMPARE(again.get(97)->name, QStringLiteral("record 97"));
        QCOMPARE(again.get(70)->name, QStringLiteral("overwritten"));
        QCOMPARE(again.box().clear(), 99);
        QCOMPARE(again.get(97), nullptr);
    }

    void listenersSeeEveryChange()
    {
        auto box = _store->openBox("listened");
        box->put(1, "a");
        box->put(2, "b");
        reopenStore();
        box = _store->openBox("listened");
        QSignalSpy spy(box.get(), &Box::changed);
        QCOMPARE(spy.count(), 0); // opening reports nothing
        box->put(3, "c");
        box->remove(1);
        QCOMPARE(box->clear(), 2);
        // One event for the put, one for the removal and one for each of the two entries the clear
        // removed.
        QCOMPARE(spy.count(), 4);
        // Each recorded signal is a list of its arguments. The event is the first and only one
        // used.
        auto event = [&](int i) { return spy.at(i).at(0).value<BoxEvent>(); };
        QVERIFY(event(0).key == Key(3) && event(0).value.toText() == "c" && !event(0).deleted);
        QVERIFY(event(1).key == Key(1) && event(1).deleted);
        QVERIFY(event(2).key == Key(2) && event(2).deleted);
        QVERIFY(event(3).key == Key(3) && event(3).deleted);
        // Clearing cuts the file to nothing instead of appending a removal for each key, so the
        // write offset and the superseded count start again from zero.
        QCOMPARE(QFileInfo(box->path()).size(), 0);
        QCOMPARE(box->writeOffset(), 0);
        QCOMPARE(box->supersededCount(), 0);
    }

    // Entries put back by a listener while the box empties stay readable,
    // in memory and after reopening; a cleared box takes new entries.
    void listenerPutsDuringClearKeepTheirEntries()
    {
        auto box = _store->openBox("refilled");
        for (int key = 1; key <= 500; ++key)
            box->put(key, QStringLiteral("value %1").arg(key));
        // The put runs inside clear(), while the box is still reporting its removals. It causes a
        // changed signal of its own, but not a deletion, so the listener ignores that one and does
        // not recurse. The connection belongs to this Box object, so the box opened later is not
        // listened to.
        connect(box.get(), &Box::changed, this, [&box](const BoxEvent &event) {
            if (event.deleted && event.key == Key(7))
                box->put(QStringLiteral("again"), QStringLiteral("from the listener"));
        });
        // The count covers the 500 entries that were there at the start; the one the listener
        // added is left out of it and stays.
        QCOMPARE(box->clear(), 500);
        QCOMPARE(box->length(), 1);
        QCOMPARE(box->get(QStringLiteral("again")).toText(), QStringLiteral("from the listener"));
        box->put(3, "three");
        QCOMPARE(box->get(3).toText(), QStringLiteral("three"));

        reopenStore();
        box = _store->openBox("refilled");
        // Integer keys sort before text keys. The listener's entry must also be in the file: if
        // clearing cut the file after the listener had written, the entry would be lost here.
        QCOMPARE(box->keys(), (std::vector<Key>{Key(3), Key(QStringLiteral("again"))}));
        QCOMPARE(box->clear(), 2);
        box->put(9, "nine");
        QCOMPARE(box->get(9).toText(), QStringLiteral("nine"));
    }

    void typedUseNeedsTheOpeningType()
    {
        _store->openTypedBox<Sample>("typed");
        QVERIFY(_store->box("typed")); // untyped use is fine
        // The check is on the type the box was opened for and not on its content, as this box is
        // empty.
        QCOMPARE(errorOf([&] { _store->typedBox<Other>("typed"); }),
                 QStringLiteral("Box \"typed\" is open for another record type."));
        // Opening a box that is open already goes through the same type check as looking it up.
        // The message carries the lower-case name whatever spelling was asked for.
        QCOMPARE(errorOf([&] { _store->openTypedBox<Other>("Typed"); }),
                 QStringLiteral("Box \"typed\" is open for another record type."));
        _store->openBox("plain");
        // An untyped opening does not admit typed use later, although untyped use of a typed box
        // is allowed above.
        QVERIFY(!errorOf([&] { _store->typedBox<Sample>("plain"); }).isEmpty());
        QCOMPARE(errorOf([&] { _store->box("Missing"); }), QStringLiteral("Box \"missing\" is not open."));
    }

    void closedBoxRefusesWork()
    {
        auto box = _store->openBox("closing");
        box->put(1, 1);
        box->close();
        QVERIFY(!box->isOpen());
        QVERIFY(!_store->isBoxOpen("closing"));
        QVERIFY(!QFile::exists(folder() + "/closing.lock"));
        const QString closed = QStringLiteral("Box \"closing\" is closed.");
        QCOMPARE(errorOf([&] { box->get(1); }), closed);
        QCOMPARE(errorOf([&] { box->put(2, 2); }), closed);
        QCOMPARE(errorOf([&] { box->clear(); }), closed);
        auto again = _store->openBox("closing");
        // A closed Box stays closed; opening the name again makes a new object. The old one is
        // still held here, so the two addresses cannot coincide by reuse.
        QVERIFY(again != box);
        QCOMPARE(again->get(1).toInt(), 1);
    }

    void secondOpenerFailsAtOnce()
    {
        auto box = _store->openBox("shared");
        box->put(1, "mine");
        const QByteArray before = boxtest::readFile(box->path());
        // The second store lives in the same process, so the lock must tell two openers apart even
        // there. The message speaks of another process all the same.
        auto other = newStore();
        const QString error = errorOf([&] { other->openBox("Shared"); });
        QVERIFY2(error.contains("open in another process"), qPrintable(error));
        QVERIFY(!other->isBoxOpen("shared"));
        // The failed opener touched nothing and left the holder's lock file.
        QVERIFY(QFile::exists(folder() + "/shared.lock"));
        QCOMPARE(boxtest::readFile(box->path()), before);
        box->put(2, "still mine");
        // Closing gives up the lock, and the other store can open the box at once. It finds both
        // entries, including the one written after its failed attempt.
        box->close();
        QCOMPARE(other->openBox("shared")->length(), 2);
    }

    void lockIsVisibleToOtherProcesses()
    {
        const QString lock = folder() + "/proc.lock";
        auto box = _store->openBox("proc");
        // flock with -n does not wait: it exits with 1 when the lock is held, and otherwise runs
        // "true" and exits with 0. The command has to be installed, since a failed start gives a
        // negative result.
        QCOMPARE(QProcess::execute("flock", {"-n", lock, "true"}), 1);
        box->close();
        QVERIFY(!QFile::exists(lock));
        // A leftover lock file with nobody holding a lock on it. What counts is the lock, not
        // whether the file exists, so a crashed process cannot keep a box shut.
        boxtest::writeFile(lock, "stale");
        QCOMPARE(QProcess::execute("flock", {"-n", lock, "true"}), 0);
        QVERIFY(_store->openBox("proc")->isOpen()); // a stale lock file does not block
    }

    void unwritableValueChangesNothing()
    {
        auto box = _store->openBox("unknown");
        box->put(1, "a");
        QSignalSpy spy(box.get(), &Box::changed);
        // Key 1 comes first and could be written, but key 2 cannot be encoded. The batch must fail
        // as a whole, so the new value of key 1 must not appear either.
        const QString error = errorOf([&] { box->putAll({{1, "b"}, {2, std::make_shared<Other>()}}); });
        QVERIFY(error.startsWith("Cannot write, unknown type: "));
        QCOMPARE(box->get(1).toText(), QStringLiteral("a"));
        QVERIFY(!box->containsKey(2));
        QCOMPARE(spy.count(), 0);
        // The limit counts encoded bytes, and 300 letters of one byte each exceed it.
        QCOMPARE(errorOf([&] { box->put(QString(300, 'k'), 1); }),
                 QStringLiteral("Text keys hold at most 255 UTF-8 bytes."));
    }

    void failedWriteIsUndone()
    {
        auto box = _store->openBox("full");
        box->put(1, "a");
        box->put(2, "b");
        const QByteArray before = boxtest::readFile(box->path());
        QSignalSpy spy(box.get(), &Box::changed);
        QString error;
        {
            // Ten bytes of room are too few for the first frame, whose text alone is 100
            // characters. The write may therefore stop inside a frame, and the undo has to remove
            // that part too. The limit ends with this scope so that the later put can be written.
            FileSizeLimit limit(rlim_t(before.size() + 10));
            error = errorOf([&] { box->putAll({{1, QString(100, 'x')}, {3, "new"}, {1, "again"}}); });
        }
        QVERIFY2(error.startsWith("Could not write to box \"full\""), qPrintable(error));
        QCOMPARE(box->get(1).toText(), QStringLiteral("a"));
        QVERIFY(!box->containsKey(3));
        QCOMPARE(box->supersededCount(), 0);
        // The partial frame is cut off again.
        QCOMPARE(boxtest::readFile(box->path()), before);
        QCOMPARE(box->writeOffset(), before.size());
        // The batch names key 1 twice, but each touched key is reported once: keys 1 and 3.
        QCOMPARE(spy.count(), 2);
        const auto first = spy.at(0).at(0).value<BoxEvent>();
        const auto second = spy.at(1).at(0).value<BoxEvent>();
        // These events tell the state after the undo. Key 1 is reported with its old value, and
        // key 3 as deleted because it did not exist before the batch.
        QVERIFY(first.key == Key(1) && !first.deleted && first.value.toText() == "a");
        QVERIFY(second.key == Key(3) && second.deleted);

        // This put must start exactly where the old frames end. The reopened box then holds keys
        // 1, 2 and 4; leftovers of the failed frame in between would break the reading of key 4.
        box->put(4, "after");
        reopenStore();
        box = _store->openBox("full");
        QCOMPARE(box->length(), 3);
        QCOMPARE(box->get(1).toText(), QStringLiteral("a"));
        QCOMPARE(box->get(4).toText(), QStringLiteral("after"));
    }

    // A write that finds no room on the disk says so (its kind), apart from
    // other write failures, and changes nothing, in memory or in the file.
    void aFullDiskIsToldApart_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("no room left on the disk") << true;
        QTest::newRow("file size limit") << false;
    }
    void aFullDiskIsToldApart()
    {
        QFETCH(bool, diskFull);
        auto box = _store->openBox("room");
        box->put(1, "a");
        const QByteArray before = boxtest::readFile(box->path());
        std::optional<BoxError> failure;
        {
            // Both are empty until the row is known, and both end with this scope. The checks and
            // the second put then run with room again.
            std::optional<testsupport::ScopedDiskFull> full;
            std::optional<FileSizeLimit> limit;
            if (diskFull) {
                full.emplace(box->path());
                if (full->redirected() == 0)
                    QSKIP("no /dev/full to write into");
            } else {
                limit.emplace(rlim_t(before.size() + 4));
            }
            try {
                box->putAll({{1, "b"}, {2, QString(100, 'x')}});
            } catch (const BoxError &error) {
                // The error is copied out so that it can be checked after the scope has ended.
                failure = error;
            }
        }
        QVERIFY(failure);
        // Going past the process's file size limit is not a full disk, so it must get the general
        // kind even though both stop a write for lack of room.
        QCOMPARE(failure->kind(), diskFull ? BoxError::Kind::diskFull : BoxError::Kind::other);
        QVERIFY2(failure->message().startsWith("Could not write to box \"room\""),
                 qPrintable(failure->message()));
        QCOMPARE(box->get(1).toText(), QStringLiteral("a"));
        QVERIFY(!box->containsKey(2));
        QCOMPARE(boxtest::readFile(box->path()), before);
        // With room again, writes land.
        box->put(2, "c");
        reopenStore();
        QCOMPARE(_store->openBox("room")->get(2).toText(), QStringLiteral("c"));
    }

    // A replacement removes and puts in one write: after it the box holds the
    // new rows only; when the write fails (a full disk), the old ones, in
    // memory and on disk, byte for byte.
    void replaceIsOneWriteThatLeavesTheOldRowsOnFailure_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("written") << false;
        QTest::newRow("disk full") << true;
    }
    void replaceIsOneWriteThatLeavesTheOldRowsOnFailure()
    {
        QFETCH(bool, diskFull);
        auto box = _store->openBox("swap");
        box->putAll({{1, "one"}, {2, "two"}, {3, "three"}, {"other", "kept"}});
        const QByteArray before = boxtest::readFile(box->path());
        // Key 2 is removed here and also put again below, so the new value has to win. Key 9 does
        // not exist and must not disturb the write.
        const std::vector<Key> removed{1, 2, 3, 9};
        const std::vector<std::pair<Key, Value>> next{{2, "two again"}, {4, QString(300, 'x')}};
        std::optional<BoxError> failure;
        {
            std::optional<testsupport::ScopedDiskFull> full;
            if (diskFull) {
                full.emplace(box->path());
                if (full->redirected() == 0)
                    QSKIP("no /dev/full to write into");
            }
            try {
                box->replace(removed, next);
            } catch (const BoxError &error) {
                failure = error;
            }
        }
        if (diskFull) {
            QVERIFY(failure);
            QCOMPARE(failure->kind(), BoxError::Kind::diskFull);
            QCOMPARE(boxtest::readFile(box->path()), before);
        } else {
            QVERIFY(!failure);
        }
        // Rows in key order, cut to nine characters by the helper below: key 2 with "two again",
        // key 4 with nine of its 300 letters, then the text key that the replacement did not name.
        const QStringList expected = diskFull ? QStringList{"one", "two", "three", "kept"}
                                              : QStringList{"two again", "xxxxxxxxx", "kept"};
        const auto rows = [](const Box &in) {
            QStringList texts;
            for (const Key &key : in.keys())
                texts << in.get(key).toText().left(9);
            return texts;
        };
        // Memory first: what the open box serves, before a reopening reads
        // the file again.
        QCOMPARE(rows(*box), expected);
        // After a failure the offset must be back at the old end. After a success it must equal
        // the length of the file, or the next frame would land in the wrong place.
        QCOMPARE(box->writeOffset(), diskFull ? before.size() : boxtest::readFile(box->path()).size());
        reopenStore();
        QCOMPARE(rows(*_store->openBox("swap")), expected);
    }

    // A batch larger than one piece of the file's writes: pieces already in
    // the file are cut off again when a later value cannot be written or a
    // later piece cannot be, and memory is as before the call.
    void batchOfManyPiecesFailsWhole_data()
    {
        QTest::addColumn<bool>("unwritableLast");
        QTest::newRow("unwritable last value") << true;
        QTest::newRow("file full after the first piece") << false;
    }

    void batchOfManyPiecesFailsWhole()
    {
        QFETCH(bool, unwritableLast);
        auto box = _store->openBox("pieces");
        box->put(1, "a");
        const QByteArray before = boxtest::readFile(box->path());
        std::vector<std::pair<Key, Value>> entries;
        const QString text(1000, 'p');
        // With 1000 characters in each entry this makes about three pieces of text, so the batch
        // cannot go out in one write.
        for (int i = 0; i < int(3 * Box::kWritePieceBytes / 1000); ++i)
            entries.emplace_back(i, text);
        if (unwritableLast)
            entries.emplace_back(1000000, std::make_shared<Other>());
        QSignalSpy spy(box.get(), &Box::changed);
        QString error;
        {
            // There is room for one and a half pieces: the first piece fits and the second does
            // not. The undo then has a whole piece and part of another to cut off.
            FileSizeLimit limit(rlim_t(before.size() + Box::kWritePieceBytes + Box::kWritePieceBytes / 2));
            error = errorOf([&] { box->putAll(entries); });
        }
        QVERIFY2(error.startsWith(unwritableLast ? "Cannot write, unknown type: " : "Could not write to box"),
                 qPrintable(error));
        QCOMPARE(boxtest::readFile(box->path()), before);
        QCOMPARE(box->writeOffset(), before.size());
        // Only key 1 is left. The batch also contained a new value for it, which must not have
        // been taken.
        QCOMPARE(box->length(), 1);
        QCOMPARE(box->get(1).toText(), QStringLiteral("a"));
        QCOMPARE(box->supersededCount(), 0);
        // Only a failed write reports the keys it touched as they are again.
        QCOMPARE(spy.isEmpty(), unwritableLast);

        // Without the failure the same batch is written whole.
        if (unwritableLast)
            entries.pop_back();
        box->putAll(entries);
        reopenStore();
        box = _store->openBox("pieces");
        // The batch's keys run from 0 without gaps and include the stored key 1, so the box holds
        // exactly as many entries as the batch.
        QCOMPARE(box->length(), qsizetype(entries.size()));
        QCOMPARE(box->get(qint64(entries.size() - 1)).toText(), text);
    }

    // Thousands of keys, many per chunk of the key map: batches that
    // overwrite, add keys between others and remove keys keep the box equal
    // to an ordered map of the same changes, before and after reopening.
    void manyKeysFollowAnOrderedMap()
    {
        auto box = _store->openBox("many");
        std::map<Key, QString> model;
        // A fixed seed gives the same changes in every run, so a failing round can be repeated.
        std::mt19937 random(11);
        for (int round = 0; round < 6; ++round) {
            std::vector<std::pair<Key, Value>> batch;
            // Every fourth key is a text, 375 of the 1500, drawn from 3000 names; the rest are
            // integers below 6000. Repeats within a batch and across rounds provide the
            // overwrites.
            for (int i = 0; i < 1500; ++i) {
                const Key key =
                    i % 4 == 0 ? Key(QStringLiteral("k%1").arg(random() % 3000)) : Key(int(random() % 6000));
                // Round and index make every text unique, so a value left over from an earlier
                // write cannot pass for the right one.
                const QString text = QStringLiteral("%1/%2").arg(round).arg(i);
                batch.emplace_back(key, text);
                model[key] = text;
            }
            box->putAll(batch);
            // May contain absent keys and the same key twice. The box and the model must treat
            // both as nothing to remove.
            std::vector<Key> gone;
            for (int i = 0; i < 400; ++i)
                gone.push_back(Key(int(random() % 6000)));
            box->removeAll(gone);
            for (const Key &key : gone)
                model.erase(key);
            // Compared after each round without waiting for a compaction, so reads are also
            // checked while one may be under way.
            QVERIFY2(sameEntries(*box, model), qPrintable(QStringLiteral("round %1").arg(round)));
        }
        // The compaction the rounds started, with their writes since its start.
        QTRY_VERIFY(!box->isCompacting());
        QVERIFY(sameEntries(*box, model));
        reopenStore();
        box = _store->openBox("many");
        QVERIFY(sameEntries(*box, model));
    }

    // A failed batch over a box of many keys leaves every entry as it was:
    // overwritten keys, keys added between others, keys removed.
    void failedBatchOverManyKeysLeavesEveryEntry_data()
    {
        QTest::addColumn<bool>("removing");
        QTest::newRow("puts") << false;
        QTest::newRow("removals") << true;
    }
    void failedBatchOverManyKeysLeavesEveryEntry()
    {
        QFETCH(bool, removing);
        auto box = _store->openBox("undo");
        std::vector<std::pair<Key, Value>> first;
        std::map<Key, QString> model;
        // Only even keys from 0 to 5998 are stored. The random keys below are drawn from 0 to
        // 5999, so about half hit a stored entry and the others fall between two of them.
        for (int i = 0; i < 3000; ++i) {
            const QString text = QStringLiteral("v%1").arg(i);
            first.emplace_back(i * 2, text);
            model[Key(i * 2)] = text;
        }
        box->putAll(first);
        const int superseded = box->supersededCount();
        const QByteArray before = boxtest::readFile(box->path());
        std::mt19937 random(5);
        QString error;
        {
            // One hundred bytes of room for some two thousand changes: the write fails near its
            // start, while the undo has to cover the whole batch.
            FileSizeLimit limit(rlim_t(before.size() + 100));
            if (removing) {
                std::vector<Key> keys;
                // The odd keys are absent and the even ones may repeat, so the undo must put each
                // removed entry back once and add none.
                for (int i = 0; i < 2000; ++i)
                    keys.push_back(Key(int(random() % 6000)));
                error = errorOf([&] { box->removeAll(keys); });
            } else {
                std::vector<std::pair<Key, Value>> batch;
                for (int i = 0; i < 2000; ++i)
                    batch.emplace_back(int(random() % 6000), QString(100, QChar('a' + i % 26)));
                error = errorOf([&] { box->putAll(batch); });
            }
        }
        QVERIFY2(error.startsWith("Could not write to box \"undo\""), qPrintable(error));
        // The model has not changed since the first batch, so this compares every key and value
        // with the state before the failure.
        QVERIFY(sameEntries(*box, model));
        QCOMPARE(box->supersededCount(), superseded);
        QCOMPARE(boxtest::readFile(box->path()), before);
    }

    // Frames encoded ahead on another thread write the bytes putAll and
    // replace write, and the box takes the same records and tells the same
    // events; the write itself encodes nothing on the box's thread.
    void preparedFramesWriteWhatTheBoxEncodes_data()
    {
        QTest::addColumn<bool>("replacing");
        QTest::newRow("put") << false;
        QTest::newRow("replace") << true;
    }
    void preparedFramesWriteWhatTheBoxEncodes()
    {
        QFETCH(bool, replacing);
        std::vector<std::pair<Key, Value>> entries;
        // Several pieces of the file's writes, and keys written twice.
        for (int i = 0; i < int(3 * Box::kWritePieceBytes / 1000); ++i)
            entries.emplace_back(i % 700, boxtest::sample(i, QString(1000, QChar('a' + i % 26))));
        // The same list goes to both boxes. A text key closes it, so both kinds of key pass
        // through the prepared frames.
        entries.emplace_back("text key", boxtest::sample(-1));
        // Key 2 is removed and written again by the entries, 800 and 801 are removed for good, and
        // "absent" does not exist. This list matters only to the replacing row.
        const std::vector<Key> removed{2, 800, 801, "absent"};
        const auto fill = [&](Box &box) {
            box.putAll({{1, "one"}, {800, "gone"}, {801, boxtest::sample(801)}});
        };
        // The reference box: it encodes the same entries itself, in the ordinary way. Whatever the
        // prepared write gives is compared with it below.
        auto plain = _store->openBox("plain");
        fill(*plain);
        QSignalSpy plainSpy(plain.get(), &Box::changed);
        if (replacing)
            plain->replace(removed, entries);
        else
            plain->putAll(entries);

        auto box = _store->openBox("prepared");
        fill(*box);
        std::optional<PreparedFrames> frames;
        // The frames are both made and filled on the worker, using the registry of the box.
        // Joining before they are touched here is what makes the hand-over orderly without a lock.
        std::thread worker([&] {
            frames.emplace(box->registry());
            for (const auto &[key, value] : entries)
                frames->put(key, value);
        });
        worker.join();
        QCOMPARE(frames->size(), entries.size());
        // Makes sure that the frames span several pieces. With only one, the comparison would say
        // nothing about how pieces are put together.
        QVERIFY(frames->pieceCount() > 2);
        QSignalSpy spy(box.get(), &Box::changed);
        // Filling the boxes and writing to the reference box encoded records on this thread, so
        // the count starts afresh for the prepared write alone.
        CountingSampleAdapter::onTestThread = 0;
        if (replacing)
            box->replace(removed, *frames);
        else
            box->putPrepared(*frames);
        QCOMPARE(CountingSampleAdapter::onTestThread.load(), 0);

        QCOMPARE(boxtest::readFile(box->path()), boxtest::readFile(plain->path()));
        QCOMPARE(box->writeOffset(), plain->writeOffset());
        QCOMPARE(box->supersededCount(), plain->supersededCount());
        QCOMPARE(box->keys(), plain->keys());
        // The box keeps the records it was given, not copies.
        const auto &[lastKey, lastValue] = entries[entries.size() - 2];
        // Compares the pointers. This is the last entry before the text key, so no later entry can
        // have superseded its value.
        QCOMPARE(box->get(lastKey).as<Sample>(), lastValue.as<Sample>());
        QCOMPARE(spy.count(), plainSpy.count());
        for (int i = 0; i < spy.count(); ++i) {
            const auto event = spy.at(i).at(0).value<BoxEvent>();
            const auto plainEvent = plainSpy.at(i).at(0).value<BoxEvent>();
            QVERIFY(event.key == plainEvent.key && event.deleted == plainEvent.deleted);
        }
        reopenStore();
        box = _store->openBox("prepared");
        QCOMPARE(box->length(), _store->openBox("plain")->length());
        // After reopening, the records are new objects built from the file, so only their content
        // can be compared.
        QCOMPARE(box->get(lastKey).as<Sample>()->name, lastValue.as<Sample>()->name);
    }

    // A prepared write that fails leaves the box as it was, in memory (seen
    // before any reopening) and on disk, and reports the keys it touched as
    // they are again; frames made for another store are refused unwritten.
    void aFailedPreparedWriteLeavesTheBoxAsItWas_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("replacing");
        // Two ways of writing times three failures gives six rows. The row names tell them apart
        // in the output.
        for (const bool replacing : {false, true}) {
            const char *road = replacing ? "replace" : "put";
            QTest::addRow("%s, disk full", road) << QStringLiteral("disk full") << replacing;
            QTest::addRow("%s, full after the first piece", road)
                << QStringLiteral("size limit") << replacing;
            QTest::addRow("%s, another store's frames", road) << QStringLiteral("other store") << replacing;
        }
    }
    void aFailedPreparedWriteLeavesTheBoxAsItWas()
    {
        QFETCH(QString, failure);
        QFETCH(bool, replacing);
        auto box = _store->openBox("undo");
        box->putAll({{1, "one"}, {2, boxtest::sample(2, "two")}, {3, "three"}});
        const QByteArray before = boxtest::readFile(box->path());
        const auto sampleTwo = box->get(2).as<Sample>();
        // Declared before the frames, so it is destroyed after them: they are built with the
        // registry of one of its boxes.
        std::unique_ptr<BoxStore> other;
        std::optional<PreparedFrames> frames;
        if (failure == QLatin1String("other store")) {
            other = std::make_unique<BoxStore>(_dir->path() + "/other/");
            other->registerAdapter(std::make_shared<CountingSampleAdapter>());
            // The box has the same name as the one under test, so it must be the registry and not
            // the name that gives foreign frames away.
            frames.emplace(other->openBox("undo")->registry());
        } else {
            frames.emplace(box->registry());
        }
        // Five distinct keys, 2 to 6, are each written many times. Keys 2 and 3 are stored
        // already, and 4 to 6 are new.
        for (int i = 0; i < int(3 * Box::kWritePieceBytes / 1000); ++i)
            frames->put(i % 5 + 2, boxtest::sample(i, QString(1000, 'x')));
        QSignalSpy spy(box.get(), &Box::changed);
        std::optional<BoxError> error;
        {
            // For "other store" this fails nothing: the refusal has to come from the box itself,
            // before any byte is written.
            const FailingWrites failing(
                failure, box->path(),
                rlim_t(before.size() + Box::kWritePieceBytes + Box::kWritePieceBytes / 2));
            if (failing.unavailable())
                QSKIP("no /dev/full to write into");
            try {
                if (replacing)
                    box->replace({1, 2, 3}, *frames);
                else
                    box->putPrepared(*frames);
            } catch (const BoxError &caught) {
                error = caught;
            }
        }
        QVERIFY(error);
        if (failure == QLatin1String("other store"))
            QCOMPARE(error->message(),
                     QStringLiteral("Box \"undo\" cannot write frames prepared for another store."));
        else
            QVERIFY2(error->message().startsWith("Could not write to box \"undo\""),
                     qPrintable(error->message()));
        QCOMPARE(error->kind(),
                 failure == QLatin1String("disk full") ? BoxError::Kind::diskFull : BoxError::Kind::other);
        // Memory first, then the file.
        QCOMPARE(box->keys(), (std::vector<Key>{1, 2, 3}));
        QCOMPARE(box->get(1).toText(), QStringLiteral("one"));
        // Compares pointers: the undo must give back the very record that was there, not one built
        // again.
        QCOMPARE(box->get(2).as<Sample>(), sampleTwo);
        QCOMPARE(box->get(3).toText(), QStringLiteral("three"));
        QCOMPARE(box->supersededCount(), 0);
        QCOMPARE(box->writeOffset(), before.size());
        QCOMPARE(boxtest::readFile(box->path()), before);
        // A refused batch tells nothing; a failed one tells the touched keys as they are.
        if (failure == QLatin1String("other store")) {
            QCOMPARE(spy.count(), 0);
        } else {
            // Each touched key is reported once. A put touches keys 2 to 6, which is five; a
            // replacement also removes key 1, which makes six.
            QCOMPARE(spy.count(), replacing ? 6 : 5);
            const auto first = spy.at(0).at(0).value<BoxEvent>();
            QVERIFY(!first.deleted);
        }
        reopenStore();
        box = _store->openBox("undo");
        QCOMPARE(box->keys(), (std::vector<Key>{1, 2, 3}));
        QCOMPARE(box->get(2).as<Sample>()->name, QStringLiteral("two"));
    }

    // A sliced write: the box as before while its slices are written, then
    // the same bytes, records and events as putPrepared; another change
    // meanwhile completes it first; a failed slice or a closing leaves the
    // box as it was, in memory and on disk.
    void aSlicedWriteIsSeenWholeOrNotAtAll_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("nothing") << QStringLiteral("nothing");
        QTest::newRow("another put") << QStringLiteral("put");
        QTest::newRow("a full disk") << QStringLiteral("disk full");
        QTest::newRow("room for one slice") << QStringLiteral("size limit");
        QTest::newRow("the box closed") << QStringLiteral("closed");
    }
    void aSlicedWriteIsSeenWholeOrNotAtAll()
    {
        QFETCH(QString, meanwhile);
        auto plain = _store->openBox("plain");
        // The second box takes the sliced write, and the first gets the same rows through putAll()
        // as the measure for it. Both start from the same two rows.
        auto box = _store->openBox("sliced");
        for (Box *each : {plain.get(), box.get()})
            each->putAll({{1, "one"}, {2, boxtest::sample(2, "two")}});
        const QByteArray before = boxtest::readFile(box->path());
        const auto two = box->get(2).as<Sample>();
        std::vector<std::pair<Key, Value>> entries;
        // The keys run from 2 to 3001 and then repeat. Key 2 supersedes a stored row, and key 1 is
        // left alone.
        for (int i = 0; i < int(3 * Box::kSliceBytes / 1000); ++i)
            entries.emplace_back(i % 3000 + 2, boxtest::sample(i, QString(1000, QChar('a' + i % 26))));
        auto frames = std::make_shared<PreparedFrames>(box->registry());
        for (const auto &[key, value] : entries)
            frames->put(key, value);
        QSignalSpy spy(box.get(), &Box::changed);
        // Holds three states: empty while the write is unfinished, a null pointer once it has
        // succeeded, and an exception when it failed.
        std::optional<std::exception_ptr> outcome;
        // Kept in an optional so that the failure can be lifted once the outcome is known while
        // the test goes on. Room for one and a half slices lets the first slice in and stops the
        // second.
        std::optional<FailingWrites> failing(std::in_place, meanwhile, box->path(),
                                             rlim_t(before.size() + Box::kSliceBytes + Box::kSliceBytes / 2));
        if (failing->unavailable())
            QSKIP("no /dev/full to write into");
        box->putPreparedInSlices(frames, [&](std::exception_ptr error) { outcome = error; });
        QVERIFY(box->isWritingSlices());
        // A turn of the event loop writes a slice: readers see the box as before.
        if (meanwhile != QLatin1String("disk full")) {
            // On a full disk the first slice already fails, so that row has no state in the middle
            // to look at. In the others one turn leaves the write unfinished.
            QCoreApplication::processEvents();
            QVERIFY(box->isWritingSlices());
            QVERIFY(!outcome);
            QCOMPARE(box->keys(), (std::vector<Key>{1, 2}));
            QCOMPARE(box->get(2).as<Sample>(), two);
            // The file has grown, but the offset still marks the end of the old rows. The new
            // bytes count only when the write is complete.
            QCOMPARE(box->writeOffset(), before.size());
            const QByteArray during = boxtest::readFile(box->path());
            QVERIFY(during.size() > before.size() + Box::kSliceBytes);
            // The first frame's length field is held back: a crash now leaves
            // the old rows followed by a tail that reads as damaged.
            QCOMPARE(during.mid(before.size(), kFrameLengthBytes), QByteArray(kFrameLengthBytes, '\0'));
            QCOMPARE(spy.count(), 0);
        }
        if (meanwhile == QLatin1String("put")) {
            // The put cannot be appended while slices lie past the write offset, so it first
            // brings the sliced write to its end within this call. The reference box therefore
            // gets its changes in the same order.
            box->put("after", "later");
            QVERIFY(!box->isWritingSlices());
            plain->putAll(entries);
            plain->put("after", "later");
        } else if (meanwhile == QLatin1String("closed")) {
            box->close();
        } else if (meanwhile == QLatin1String("nothing")) {
            plain->putAll(entries);
        }
        QTRY_VERIFY(outcome);
        // Lifts the failure before the file is compared and opened again.
        failing.reset();
        QVERIFY(!box->isWritingSlices());
        if (meanwhile == QLatin1String("nothing") || meanwhile == QLatin1String("put")) {
            QVERIFY(!*outcome);
            // Both writes superseded keys: their compactions end before the files are compared.
            QTRY_VERIFY(!box->isCompacting() && !plain->isCompacting());
            QCOMPARE(boxtest::readFile(box->path()), boxtest::readFile(plain->path()));
            QCOMPARE(box->keys(), plain->keys());
            QCOMPARE(box->supersededCount(), plain->supersededCount());
            const auto &[lastKey, lastValue] = entries.back();
            QCOMPARE(box->get(lastKey).as<Sample>(), lastValue.as<Sample>());
            // One event for each entry, repeated keys included, and one more for the later put.
            QCOMPARE(spy.count(), int(entries.size()) + (meanwhile == QLatin1String("put") ? 1 : 0));
            return;
        }
        QVERIFY2(*outcome, "the write was taken");
        QString message;
        try {
            // An exception pointer cannot be looked into directly, so it is thrown again here to
            // reach the message and the kind.
            std::rethrow_exception(*outcome);
        } catch (const BoxError &error) {
            message = error.message();
            if (meanwhile == QLatin1String("disk full"))
                QCOMPARE(error.kind(), BoxError::Kind::diskFull);
        }
        QVERIFY2(message.startsWith(meanwhile == QLatin1String("closed")
                                        ? "Box \"sliced\" was closed"
                                        : "Could not write to box \"sliced\""),
                 qPrintable(message));
        QCOMPARE(boxtest::readFile(box->path()), before);
        // A closed box refuses to be read, so its memory is not checked; that row goes on to the
        // file after reopening.
        if (meanwhile != QLatin1String("closed")) {
            // Memory first: what the open box serves.
            QCOMPARE(box->keys(), (std::vector<Key>{1, 2}));
            QCOMPARE(box->get(2).as<Sample>(), two);
            QCOMPARE(box->writeOffset(), before.size());
            QCOMPARE(box->supersededCount(), 0);
            // Nothing changed: the listeners hear nothing.
            QCOMPARE(spy.count(), 0);
        }
        reopenStore();
        box = _store->openBox("sliced");
        QCOMPARE(box->keys(), (std::vector<Key>{1, 2}));
        QCOMPARE(box->get(2).as<Sample>()->name, QStringLiteral("two"));
    }

    // A sliced write can be given up while it runs (its rows were read for
    // a session that has ended): asked before each slice and once more
    // before the entries are taken, also when another change completes it.
    // Given up, it is a failed write: the box as before, in memory and on disk.
    void aSlicedWriteCanBeGivenUp_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("still wanted") << QStringLiteral("never");
        QTest::newRow("between slices") << QStringLiteral("slices");
        QTest::newRow("another change completes it") << QStringLiteral("put");
    }
    void aSlicedWriteCanBeGivenUp()
    {
        QFETCH(QString, when);
        auto box = _store->openBox("wanted");
        box->putAll({{1, "one"}, {2, boxtest::sample(2, "two")}});
        const QByteArray before = boxtest::readFile(box->path());
        auto frames = std::make_shared<PreparedFrames>(box->registry());
        for (int i = 0; i < int(3 * Box::kSliceBytes / 1000); ++i)
            frames->put(i % 3000 + 2, boxtest::sample(i, QString(1000, QChar('a' + i % 26))));
        // The box asks for this through the last argument. The lambda reads the variable itself,
        // so a change below takes effect at the next question.
        bool wanted = true;
        std::optional<std::exception_ptr> outcome;
        box->putPreparedInSlices(
            frames, [&](std::exception_ptr error) { outcome = error; }, [&] { return wanted; });
        QCoreApplication::processEvents(); // one slice
        QVERIFY(box->isWritingSlices());
        // For "put" the write is already unwanted when the put completes it. That exercises the
        // last question before the entries are taken.
        wanted = when == QLatin1String("never");
        if (when == QLatin1String("put"))
            box->put("after", "later");
        QTRY_VERIFY(outcome);
        QVERIFY(!box->isWritingSlices());
        if (when == QLatin1String("never")) {
            QVERIFY(!*outcome);
            // Keys 2 to 3001 from the write, with key 2 replaced, and the untouched key 1.
            QCOMPARE(box->length(), 3000 + 1);
            return;
        }
        QVERIFY2(*outcome, "the write was taken");
        QString message;
        try {
            std::rethrow_exception(*outcome);
        } catch (const BoxError &error) {
            message = error.message();
        }
        QCOMPARE(message,
                 QStringLiteral("The write to box \"wanted\" was given up: it was no longer wanted."));
        // Giving up the sliced write must not take the other change with it: in that row "after"
        // is stored although the write it completed was dropped. Without the put, the file must be
        // as before, byte for byte.
        std::vector<Key> keys{1, 2};
        if (when == QLatin1String("put")) {
            keys.emplace_back("after");
            QCOMPARE(box->get("after").toText(), QStringLiteral("later"));
        } else {
            QCOMPARE(boxtest::readFile(box->path()), before);
        }
        QCOMPARE(box->keys(), keys);
        QCOMPARE(box->get(2).as<Sample>()->name, QStringLiteral("two"));
        reopenStore();
        box = _store->openBox("wanted");
        QCOMPARE(box->keys(), keys);
        QCOMPARE(box->get(2).as<Sample>()->name, QStringLiteral("two"));
    }

    // A sliced write that fails, or is given up, over rows the box has not
    // read since it opened builds none of them: nothing changed, so its
    // listeners hear nothing (thousands of rows built to tell them held the
    // window for seconds).
    void aFailedSlicedWriteBuildsNoStoredRow_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("replacing");
        QTest::newRow("given up") << QStringLiteral("given up") << false;
        QTest::newRow("room for one slice") << QStringLiteral("size limit") << false;
        QTest::newRow("a replace given up") << QStringLiteral("given up") << true;
    }
    void aFailedSlicedWriteBuildsNoStoredRow()
    {
        QFETCH(QString, failure);
        QFETCH(bool, replacing);
        // Some slices' worth, also for the half a replace puts again.
        constexpr int kRows = int(6 * Box::kSliceBytes / 1000);
        // Some six slices of text. A replacement puts only the upper half again, which is still
        // about three, so the write cannot end within the single turn below.
        std::vector<std::pair<Key, Value>> stored;
        for (int key = 0; key < kRows; ++key)
            stored.emplace_back(key, boxtest::sample(key, QString(1000, QChar('a' + key % 26))));
        _store->openBox("unread")->putAll(stored);
        reopenStore();
        auto box = _store->openBox("unread");
        // Confirms the starting point: opening has built no record. The same count after the
        // failure is what shows that the undo built none either.
        QCOMPARE(box->unbuiltCount(), kRows);
        const QByteArray before = boxtest::readFile(box->path());
        // The same keys with new values; a replace removes the others.
        auto frames = std::make_shared<PreparedFrames>(box->registry());
        for (int key = replacing ? kRows / 2 : 0; key < kRows; ++key)
            frames->put(key, boxtest::sample(key, QString(1000, 'n')));
        // A replacement names all stored keys as removed, while the frames bring back the upper
        // half. Both removals and overwrites of unread rows are then undone.
        std::vector<Key> removed;
        if (replacing)
            for (int key = 0; key < kRows; ++key)
                removed.emplace_back(key);
        QSignalSpy spy(box.get(), &Box::changed);
        bool wanted = true;
        std::optional<std::exception_ptr> outcome;
        // For "given up" this fails nothing; there the answer of the lambda ends the write.
        std::optional<FailingWrites> failing(std::in_place, failure, box->path(),
                                             rlim_t(before.size() + Box::kSliceBytes + Box::kSliceBytes / 2));
        const auto done = [&](std::exception_ptr error) { outcome = error; };
        if (replacing)
            box->replaceInSlices(removed, frames, done, [&] { return wanted; });
        else
            box->putPreparedInSlices(frames, done, [&] { return wanted; });
        QCoreApplication::processEvents(); // one slice
        QVERIFY(box->isWritingSlices());
        wanted = failure != QLatin1String("given up");
        QTRY_VERIFY(outcome);
        failing.reset();
        QVERIFY2(*outcome, "the write was taken");
        // Checked before any row is read, since a read builds the row and would lower the count.
        // The get() at the end comes last for that reason.
        QCOMPARE(box->unbuiltCount(), kRows);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(boxtest::readFile(box->path()), before);
        QCOMPARE(box->length(), kRows);
        QCOMPARE(box->get(kRows - 1).as<Sample>()->name, stored.back().second.as<Sample>()->name);
    }

    // A sliced write takes its keys in whatever order they come (an answer
    // lists its rows newest first), between, before and after the stored
    // ones and over them, a key written twice keeping its last value: the
    // box then holds what putAll of the same rows gives, and reads so again.
    void aSlicedWriteTakesItsKeysInAnyOrder_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("descending, above the stored keys") << QStringLiteral("descending");
        QTest::newRow("ascending, between them") << QStringLiteral("ascending");
        QTest::newRow("descending, over and between them") << QStringLiteral("over");
        QTest::newRow("shuffled, keys written twice") << QStringLiteral("shuffled");
    }
    void aSlicedWriteTakesItsKeysInAnyOrder()
    {
        QFETCH(QString, order);
        auto plain = _store->openBox("plain");
        auto box = _store->openBox("sliced");
        std::vector<std::pair<Key, Value>> stored;
        // Even keys from 0 to 3998, so the odd keys in between are free for new rows.
        for (int key = 0; key < 4000; key += 2)
            stored.emplace_back(key, QStringLiteral("stored %1").arg(key));
        stored.emplace_back("text", "stored");
        plain->putAll(stored);
        box->putAll(stored);
        std::vector<std::pair<Key, Value>> rows;
        std::mt19937 random(5);
        for (int i = 0; i < 3000; ++i) {
            // "descending" runs from 10000 to 7001, above all stored keys. "ascending" takes the
            // odd keys from 1 to 5999, between the stored ones and then past them. "over" runs
            // from 4500 to 1501, hitting even keys and filling odd ones. "shuffled" draws 3000
            // times from 5000 keys, so some repeat.
            int key = 0;
            if (order == QLatin1String("descending"))
                key = 10000 - i;
            else if (order == QLatin1String("ascending"))
                key = 2 * i + 1;
            else if (order == QLatin1String("over"))
                key = 4500 - i;
            else
                key = int(random() % 5000);
            rows.emplace_back(key, boxtest::sample(i, QStringLiteral("row %1").arg(i)));
        }
        rows.emplace_back("text", "put");
        plain->putAll(rows);
        auto frames = std::make_shared<PreparedFrames>(box->registry());
        for (const auto &[key, value] : rows)
            frames->put(key, value);
        std::optional<std::exception_ptr> outcome;
        box->putPreparedInSlices(frames, [&](std::exception_ptr error) { outcome = error; });
        QTRY_VERIFY(outcome);
        QVERIFY(!*outcome);
        // The keys are compared first, so that the two value lists have the same length when they
        // are walked. A value is a record or a text, and a record is compared by its name because
        // the two boxes need not share objects.
        const auto sameAsPlain = [&](const Box &sliced) {
            QCOMPARE(sliced.keys(), plain->keys());
            const std::vector<Value> values = sliced.values();
            const std::vector<Value> expected = plain->values();
            for (size_t i = 0; i < values.size(); ++i) {
                const auto sample = values[i].as<Sample>();
                QCOMPARE(sample ? sample->name : values[i].toText(),
                         expected[i].as<Sample>() ? expected[i].as<Sample>()->name : expected[i].toText());
            }
        };
        sameAsPlain(*box);
        // A failed QCOMPARE inside the lambda returns from the lambda only. Without this check the
        // test would run on after a mismatch.
        if (QTest::currentTestFailed())
            return;
        // A compaction resets the superseded count, and the two boxes may finish theirs at
        // different times. The counts can be compared only when both are done.
        QTRY_VERIFY(!box->isCompacting() && !plain->isCompacting());
        QCOMPARE(box->supersededCount(), plain->supersededCount());
        reopenStore();
        // The lambda reads this variable by reference, so it has to point to the reopened box
        // before the comparison.
        plain = _store->openBox("plain");
        sameAsPlain(*_store->openBox("sliced"));
    }

    // The records a large sliced write supersedes are freed on another
    // thread: freeing 10,000 charts held the window some 100 ms.
    void aSlicedWriteFreesWhatItSupersedesElsewhere()
    {
        auto box = _store->openBox("freed");
        QThread *const boxThread = QThread::currentThread();
        std::atomic<int> freedHere{0};
        std::atomic<int> freedElsewhere{0};
        // Just above the number from which records are dropped on another thread, so the write
        // takes that path.
        const int count = int(Box::kDropElsewhereCount) + 44;
        {
            // The inner scope gives up the test's own references while the box still holds the
            // records. The box then owns the last ones, and the thread on which it lets go of them
            // is the thread that frees them.
            std::vector<std::pair<Key, Value>> old;
            for (int i = 0; i < count; ++i) {
                old.emplace_back(
                    i, std::shared_ptr<Sample>(new Sample{i, "old", 0.5}, [&, boxThread](Sample *s) {
                        // The deleter runs on whichever thread drops the last reference, so the
                        // comparison shows where each record was freed. It refers to the local
                        // counters, which must therefore outlive the records.
                        ++(QThread::currentThread() == boxThread ? freedHere : freedElsewhere);
                        delete s;
                    }));
            }
            box->putAll(old);
        }
        auto frames = std::make_shared<PreparedFrames>(box->registry());
        for (int i = 0; i < count; ++i)
            frames->put(i, boxtest::sample(i, "new"));
        std::optional<std::exception_ptr> outcome;
        box->putPreparedInSlices(frames, [&](std::exception_ptr error) { outcome = error; });
        QTRY_VERIFY(outcome);
        QVERIFY(!*outcome);
        QCOMPARE(box->get(count - 1).as<Sample>()->name, QStringLiteral("new"));
        // The records are freed on another thread, possibly after the outcome has been reported,
        // so the total is waited for. Only once all are accounted for does a zero on this side
        // prove anything.
        QTRY_COMPARE(freedHere.load() + freedElsewhere.load(), count);
        QCOMPARE(freedHere.load(), 0);
    }

    // Entries loaded at opening and never read get back their stored values.
    void failedWriteRestoresUnreadEntries()
    {
        {
            auto box = _store->openBox("unread");
            box->put(1, "a");
            box->put(2, boxtest::sample(2, "b"));
        }
        reopenStore();
        auto box = _store->openBox("unread");
        const qint64 size = box->writeOffset();
        QString error;
        {
            // Ten bytes of room are too few for the 100 letters of the first entry, so the batch
            // fails although both keys are still unread.
            FileSizeLimit limit(rlim_t(size + 10));
            error = errorOf([&] { box->putAll({{1, QString(100, 'x')}, {2, "c"}}); });
        }
        QVERIFY(!error.isEmpty());
        QCOMPARE(box->get(1).toText(), QStringLiteral("a"));
        // The first read of this record since opening, after the undo. It must still be built from
        // its old frame in the file.
        QCOMPARE(box->get(2).as<Sample>()->name, QStringLiteral("b"));
        // Two reads must give the same object, so an entry that was restored unread is built once
        // and then shared like any other.
        QCOMPARE(box->get(2).as<Sample>(), box->get(2).as<Sample>());
    }
};

// Runs the tests under a QCoreApplication, without a window system. Its event loop carries the
// sliced writes and the compactions. The include below brings in the code moc generates, as a
// Q_OBJECT class defined in a source file requires.
QTEST_GUILESS_MAIN(TestBoxOperations)
#include "test_box_operations.moc"
