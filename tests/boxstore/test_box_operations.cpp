// Box operations: reads, writes, listeners, names, types, locking and
// the undo of a failed write.
#include "box_test_support.h"

#include "boxstore/box_error.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace boxstore;
using boxtest::Sample;
using boxtest::SampleAdapter;

Q_DECLARE_METATYPE(boxstore::BoxEvent)

namespace {

struct Other {};

QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const BoxError &error) {
        return error.message();
    }
    return QString();
}

// Lets the next writes fail once the file would grow past `bytes`, as on a
// full disk: the kernel refuses (EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

} // namespace

class TestBoxOperations : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<BoxStore> m_store;

    std::unique_ptr<BoxStore> newStore()
    {
        auto store = std::make_unique<BoxStore>(m_dir->path() + "/boxes/");
        store->registerAdapter(std::make_shared<SampleAdapter>());
        return store;
    }
    QString folder() const { return m_dir->path() + "/boxes"; }
    void reopenStore()
    {
        m_store.reset();
        m_store = newStore();
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_store = newStore();
    }
    void cleanup()
    {
        m_store.reset();
        m_dir.reset();
    }

    void valuesSurviveReopening()
    {
        auto box = m_store->openBox("data");
        box->put(1, "one");
        box->put("list", ValueList{1, Value(), "x"});
        box->put(2, IntList{4, 5});
        QCOMPARE(box->get(1).toText(), QStringLiteral("one")); // visible at once
        reopenStore();
        box = m_store->openBox("data");
        QCOMPARE(box->length(), 3);
        QCOMPARE(box->get(1).toText(), QStringLiteral("one"));
        QCOMPARE(box->get(2).toIntList(), (IntList{4, 5}));
        QVERIFY(box->get("list") == Value(ValueList{1, Value(), "x"}));
        QCOMPARE(box->get(99, "fallback").toText(), QStringLiteral("fallback"));
    }

    void namesAreCaseInsensitive()
    {
        auto box = m_store->openBox("Settings");
        QCOMPARE(m_store->box("settings"), box);
        QCOMPARE(m_store->openBox("SETTINGS"), box);
        QVERIFY(m_store->isBoxOpen("sEttings"));
        QCOMPARE(box->path(), folder() + "/settings" + kBoxFileExtension);
        QVERIFY(QFile::exists(folder() + "/settings.box"));
        QVERIFY(QFile::exists(folder() + "/settings.lock"));
    }

    void listingFollowsKeyOrder()
    {
        auto box = m_store->openBox("order");
        box->put(7, "seven");
        box->put("b", "bee");
        box->put(3, "three");
        box->put("a", "ay");
        const auto expected = QStringList{"three", "seven", "ay", "bee"};
        auto texts = [](const std::vector<Value> &values) {
            QStringList result;
            for (const Value &value : values)
                result << value.toText();
            return result;
        };
        QCOMPARE(texts(box->values()), expected);
        reopenStore();
        QCOMPARE(texts(m_store->openBox("order")->values()), expected);
    }

    void nullValueIsNotDeletion()
    {
        auto box = m_store->openBox("nulls");
        box->put("kept", Value());
        box->put("gone", 1);
        box->remove("gone");
        QVERIFY(box->containsKey("kept"));
        QVERIFY(box->get("kept", 5).isNull());
        QVERIFY(!box->containsKey("gone"));
        QCOMPARE(box->get("gone", 5).toInt(), 5);
        reopenStore();
        box = m_store->openBox("nulls");
        QVERIFY(box->containsKey("kept"));
        QVERIFY(!box->containsKey("gone"));
        QCOMPARE(box->supersededCount(), 1);
    }

    void removingAbsentKeyWritesNothing()
    {
        auto box = m_store->openBox("absent");
        box->put(1, true);
        const QByteArray before = boxtest::readFile(box->path());
        QSignalSpy spy(box.get(), &Box::changed);
        box->remove(2);
        box->removeAll({3, "x"});
        QCOMPARE(boxtest::readFile(box->path()), before);
        QCOMPARE(spy.count(), 0);
    }

    void sameKeyTwiceLastWins()
    {
        auto box = m_store->openBox("twice");
        box->put("k", 1);
        const qint64 firstEnd = box->writeOffset();
        box->put("k", 2);
        QCOMPARE(box->writeOffset(), 2 * firstEnd);
        QCOMPARE(QFileInfo(box->path()).size(), 2 * firstEnd);
        reopenStore();
        box = m_store->openBox("twice");
        QCOMPARE(box->get("k").toInt(), 2);
        QCOMPARE(box->supersededCount(), 1);
    }

    void putAllKeepsOrderInFile()
    {
        auto box = m_store->openBox("batch");
        box->putAll({{5, "a"}, {1, "b"}, {5, "c"}});
        QCOMPARE(box->get(5).toText(), QStringLiteral("c"));
        QCOMPARE(box->supersededCount(), 1);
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
        auto box = m_store->openTypedBox<Sample>("records");
        auto record = boxtest::sample(1, "first");
        box.put(10, record);
        QCOMPARE(box.get(10), record);
        QCOMPARE(box.values().front(), record);
        box.get(10)->name = "changed";
        QCOMPARE(record->name, QStringLiteral("changed"));
        QCOMPARE(box.get(11), nullptr);
        // The file holds what was written, not the later in-memory change.
        reopenStore();
        QCOMPARE(m_store->openTypedBox<Sample>("records").get(10)->name, QStringLiteral("first"));
    }

    void listenersSeeEveryChange()
    {
        auto box = m_store->openBox("listened");
        box->put(1, "a");
        box->put(2, "b");
        reopenStore();
        box = m_store->openBox("listened");
        QSignalSpy spy(box.get(), &Box::changed);
        QCOMPARE(spy.count(), 0); // opening reports nothing
        box->put(3, "c");
        box->remove(1);
        QCOMPARE(box->clear(), 2);
        QCOMPARE(spy.count(), 4);
        auto event = [&](int i) { return spy.at(i).at(0).value<BoxEvent>(); };
        QVERIFY(event(0).key == Key(3) && event(0).value.toText() == "c" && !event(0).deleted);
        QVERIFY(event(1).key == Key(1) && event(1).deleted);
        QVERIFY(event(2).key == Key(2) && event(2).deleted);
        QVERIFY(event(3).key == Key(3) && event(3).deleted);
        QCOMPARE(QFileInfo(box->path()).size(), 0);
        QCOMPARE(box->writeOffset(), 0);
        QCOMPARE(box->supersededCount(), 0);
    }

    void typedUseNeedsTheOpeningType()
    {
        m_store->openTypedBox<Sample>("typed");
        QVERIFY(m_store->box("typed")); // untyped use is fine
        QCOMPARE(errorOf([&] { m_store->typedBox<Other>("typed"); }),
                 QStringLiteral("Box \"typed\" is open for another record type."));
        QCOMPARE(errorOf([&] { m_store->openTypedBox<Other>("Typed"); }),
                 QStringLiteral("Box \"typed\" is open for another record type."));
        m_store->openBox("plain");
        QVERIFY(!errorOf([&] { m_store->typedBox<Sample>("plain"); }).isEmpty());
        QCOMPARE(errorOf([&] { m_store->box("Missing"); }), QStringLiteral("Box \"missing\" is not open."));
    }

    void closedBoxRefusesWork()
    {
        auto box = m_store->openBox("closing");
        box->put(1, 1);
        box->close();
        QVERIFY(!box->isOpen());
        QVERIFY(!m_store->isBoxOpen("closing"));
        QVERIFY(!QFile::exists(folder() + "/closing.lock"));
        const QString closed = QStringLiteral("Box \"closing\" is closed.");
        QCOMPARE(errorOf([&] { box->get(1); }), closed);
        QCOMPARE(errorOf([&] { box->put(2, 2); }), closed);
        QCOMPARE(errorOf([&] { box->clear(); }), closed);
        auto again = m_store->openBox("closing");
        QVERIFY(again != box);
        QCOMPARE(again->get(1).toInt(), 1);
    }

    void secondOpenerFailsAtOnce()
    {
        auto box = m_store->openBox("shared");
        box->put(1, "mine");
        const QByteArray before = boxtest::readFile(box->path());
        auto other = newStore();
        const QString error = errorOf([&] { other->openBox("Shared"); });
        QVERIFY2(error.contains("open in another process"), qPrintable(error));
        QVERIFY(!other->isBoxOpen("shared"));
        // The failed opener touched nothing and left the holder's lock file.
        QVERIFY(QFile::exists(folder() + "/shared.lock"));
        QCOMPARE(boxtest::readFile(box->path()), before);
        box->put(2, "still mine");
        box->close();
        QCOMPARE(other->openBox("shared")->length(), 2);
    }

    void lockIsVisibleToOtherProcesses()
    {
        const QString lock = folder() + "/proc.lock";
        auto box = m_store->openBox("proc");
        QCOMPARE(QProcess::execute("flock", {"-n", lock, "true"}), 1);
        box->close();
        QVERIFY(!QFile::exists(lock));
        boxtest::writeFile(lock, "stale");
        QCOMPARE(QProcess::execute("flock", {"-n", lock, "true"}), 0);
        QVERIFY(m_store->openBox("proc")->isOpen()); // a stale lock file does not block
    }

    void unwritableValueChangesNothing()
    {
        auto box = m_store->openBox("unknown");
        box->put(1, "a");
        QSignalSpy spy(box.get(), &Box::changed);
        const QString error = errorOf([&] { box->putAll({{1, "b"}, {2, std::make_shared<Other>()}}); });
        QVERIFY(error.startsWith("Cannot write, unknown type: "));
        QCOMPARE(box->get(1).toText(), QStringLiteral("a"));
        QVERIFY(!box->containsKey(2));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(errorOf([&] { box->put(QString(300, 'k'), 1); }),
                 QStringLiteral("Text keys hold at most 255 UTF-8 bytes."));
    }

    void failedWriteIsUndone()
    {
        auto box = m_store->openBox("full");
        box->put(1, "a");
        box->put(2, "b");
        const QByteArray before = boxtest::readFile(box->path());
        QSignalSpy spy(box.get(), &Box::changed);
        QString error;
        {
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
        QCOMPARE(spy.count(), 2);
        const auto first = spy.at(0).at(0).value<BoxEvent>();
        const auto second = spy.at(1).at(0).value<BoxEvent>();
        QVERIFY(first.key == Key(1) && !first.deleted && first.value.toText() == "a");
        QVERIFY(second.key == Key(3) && second.deleted);

        box->put(4, "after");
        reopenStore();
        box = m_store->openBox("full");
        QCOMPARE(box->length(), 3);
        QCOMPARE(box->get(1).toText(), QStringLiteral("a"));
        QCOMPARE(box->get(4).toText(), QStringLiteral("after"));
    }
};

QTEST_GUILESS_MAIN(TestBoxOperations)
#include "test_box_operations.moc"
