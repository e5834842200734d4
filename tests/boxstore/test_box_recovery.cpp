// Opening damaged box files, and the states a cut-off compaction leaves.
#include "box_test_support.h"

#include "boxstore/box_error.h"
#include "boxstore/box_paths.h"
#include "support/owner_checks.h"
#include "support/test_case.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

using namespace boxstore;
using boxtest::SampleAdapter;

namespace {

// The owner, group and other rights of a file (not the "current user" ones,
// which Qt adds for the owner).
inline QFile::Permissions modeOf(const QString &path)
{
    constexpr QFile::Permissions kMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return QFile::permissions(path) & kMode;
}

QStringList g_messages;

void recordMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages << message;
}

// The bytes a file really takes on the disk (holes take none).
qint64 allocatedBytes(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return qint64(info.st_blocks) * 512;
}

// What a box holds, with each value in its encoded form so that records
// compare by content.
using Snapshot = std::vector<std::pair<QString, QByteArray>>;

Snapshot snapshotOf(const Box &box, const AdapterRegistry &registry)
{
    Snapshot result;
    const std::vector<Key> keys = box.keys();
    const std::vector<Value> values = box.values();
    for (size_t i = 0; i < keys.size(); ++i) {
        BinaryWriter writer(&registry);
        writer.writeValue(values[i]);
        result.emplace_back(keys[i].toDebugString() + (keys[i].isInt() ? "#" : "$"), writer.toByteArray());
    }
    return result;
}

} // namespace

class TestBoxRecovery : public testsupport::TestCase {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<BoxStore> _store;
    QtMessageHandler _previousHandler = nullptr;

    QString boxPath(const QString &name) const { return _dir->path() + "/" + name + kBoxFileExtension; }

    std::unique_ptr<BoxStore> newStore() const
    {
        auto store = std::make_unique<BoxStore>(_dir->path());
        store->registerAdapter(std::make_shared<SampleAdapter>());
        return store;
    }

    // Three frames; returns the end offset of each.
    std::vector<qint64> writeThreeFrames(const QString &name)
    {
        auto box = _store->openBox(name);
        std::vector<qint64> ends;
        box->put(1, "first");
        ends.push_back(box->writeOffset());
        box->put(2, "second");
        ends.push_back(box->writeOffset());
        box->put(3, "third");
        ends.push_back(box->writeOffset());
        box->close();
        return ends;
    }

    // The "<name>.box.cut-<time>" files beside a box.
    QStringList cutFiles(const QString &name) const { return boxtest::cutFiles(_dir->path(), name); }

    // A frame whose CRC is good but whose value has a tag this version does
    // not know, as a newer version could write it.
    static QByteArray newerFormatFrame(quint32 key)
    {
        QByteArray frame(4, '\0');
        QByteArray body = QByteArray::fromHex("00") + QByteArray(4, '\0') + QByteArray::fromHex("ee") +
                          QByteArray("payload of a newer version");
        qToLittleEndian<quint32>(key, body.data() + 1);
        qToLittleEndian<quint32>(quint32(4 + body.size() + 4), frame.data());
        frame += body;
        QByteArray crc(4, '\0');
        qToLittleEndian<quint32>(
            quint32(crc32(0, reinterpret_cast<const Bytef *>(frame.constData()), uInt(frame.size()))),
            crc.data());
        return frame + crc;
    }

    std::shared_ptr<Box> reopen(const QString &name)
    {
        _store = newStore();
        return _store->openBox(name);
    }

private slots:
    void init()
    {
        _dir = std::make_unique<QTemporaryDir>();
        _store = newStore();
        g_messages.clear();
        _previousHandler = qInstallMessageHandler(recordMessage);
    }
    void cleanup()
    {
        qInstallMessageHandler(_previousHandler);
        _store.reset();
        _dir.reset();
        TestCase::cleanup();
    }

    void emptyFileIsEmptyBox()
    {
        boxtest::writeFile(boxPath("empty"), QByteArray());
        QCOMPARE(_store->openBox("empty")->length(), 0);
        QVERIFY(g_messages.isEmpty());
    }

    void damagedFrameCutsTheFile_data()
    {
        // 0 torn tail, 1 CRC mismatch, 2 impossible length, 3 length near 4 GiB
        QTest::addColumn<int>("damage");
        QTest::addColumn<int>("keptFrames");
        QTest::newRow("torn tail") << 0 << 2;
        QTest::newRow("crc mismatch in frame 2 of 3") << 1 << 1;
        QTest::newRow("length below 8 in frame 2") << 2 << 1;
        QTest::newRow("length near 4 GiB in frame 2") << 3 << 1;
    }

    void damagedFrameCutsTheFile()
    {
        QFETCH(int, damage);
        QFETCH(int, keptFrames);
        const std::vector<qint64> ends = writeThreeFrames("damaged");
        QByteArray bytes = boxtest::readFile(boxPath("damaged"));
        if (damage == 0)
            bytes.chop(3);
        else if (damage == 1)
            bytes[ends[0] + 12] = char(bytes[ends[0] + 12] ^ 0x20);
        else if (damage == 2)
            qToLittleEndian<quint32>(3, bytes.data() + ends[0]);
        else
            qToLittleEndian<quint32>(0xFFFFFFF0u, bytes.data() + ends[0]);
        boxtest::writeFile(boxPath("damaged"), bytes);

        auto box = reopen("damaged");
        QCOMPARE(g_messages.size(), 1);
        QVERIFY2(g_messages.first().startsWith(QStringLiteral("Recovering corrupted box \"damaged\"")),
                 qPrintable(g_messages.first()));
        QCOMPARE(cutFiles("damaged").size(), 1);
        QCOMPARE(box->length(), keptFrames);
        QCOMPARE(box->get(1).toText(), QStringLiteral("first"));
        QCOMPARE(box->containsKey(3), false);
        QCOMPARE(QFileInfo(boxPath("damaged")).size(), ends[keptFrames - 1]);
        QCOMPARE(box->writeOffset(), ends[keptFrames - 1]);
        box->put(9, "after repair");
        QCOMPARE(reopen("damaged")->get(9).toText(), QStringLiteral("after repair"));
    }

    // In a folder that takes no new file (its lock file left from before),
    // the cut bytes cannot be kept: nothing is cut, the file stays byte for
    // byte and the opening fails naming the folder and the system's reason.
    // Short tails are copied, long ones kept under a second name: neither works.
    void damageThatCannotBeKeptIsNotCut_data()
    {
        QTest::addColumn<bool>("longTail");
        QTest::newRow("short tail") << false;
        QTest::newRow("long tail") << true;
    }
    void damageThatCannotBeKeptIsNotCut()
    {
        QFETCH(bool, longTail);
        const std::vector<qint64> ends = writeThreeFrames("locked");
        _store.reset();
        QByteArray bytes = boxtest::readFile(boxPath("locked"));
        const qint64 at = longTail ? 12 : ends[1] + 12;
        bytes[at] = char(bytes[at] ^ 0x20);
        boxtest::writeFile(boxPath("locked"), bytes);
        QFile lock(lockFilePath(_dir->path(), "locked"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        const QFile::Permissions mode = QFile::permissions(_dir->path());
        std::optional<BoxError> failure;
        {
            testsupport::ScopedOwnerChecks checks;
            if (!checks.active())
                QSKIP("file modes cannot be made to count for this user");
            QVERIFY(QFile::setPermissions(_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
            try {
                newStore()->openBox("locked");
            } catch (const BoxError &error) {
                failure = error;
            }
        }
        QVERIFY(QFile::setPermissions(_dir->path(), mode));
        QVERIFY(failure);
        QCOMPARE(failure->action(), BoxError::Action::keepCutBytes);
        QCOMPARE(failure->box(), QStringLiteral("locked"));
        QCOMPARE(failure->path(), QFileInfo(_dir->path()).absoluteFilePath());
        QVERIFY2(!failure->reason().isEmpty(), qPrintable(failure->message()));
        QCOMPARE(boxtest::readFile(boxPath("locked")), bytes);
        QVERIFY(cutFiles("locked").isEmpty());
        // With the folder writable again the repair runs and keeps the cut bytes.
        _store = newStore();
        QCOMPARE(_store->openBox("locked")->length(), longTail ? 0 : 2);
        QCOMPARE(cutFiles("locked").size(), 1);
    }

    void cutAtEveryOffsetKeepsEveryWholeFrame()
    {
        // Frames of several kinds; after each one, what a box of that prefix holds.
        auto box = _store->openBox("source");
        std::vector<std::pair<qint64, Snapshot>> prefixes{{0, {}}};
        auto step = [&](const std::function<void()> &change) {
            change();
            prefixes.emplace_back(box->writeOffset(), snapshotOf(*box, _store->adapters()));
        };
        step([&] { box->put(1, "one"); });
        step([&] { box->put("text key", 2.5); });
        step([&] { box->put(2, boxtest::sample(7, "record")); });
        step([&] { box->put(1, ValueList{1, Value(), "x"}); });
        step([&] { box->remove("text key"); });
        step([&] { box->put(3, ValueMap{{"a", true}}); });
        step([&] { box->put(4, Value()); });
        step([&] { box->put(5, QStringList{"p", "q"}); });
        step([&] { box->put(6, QByteArray("\x01\x02")); });
        box->close();
        const QByteArray whole = boxtest::readFile(boxPath("source"));
        QCOMPARE(whole.size(), prefixes.back().first);

        for (qint64 cut = 0; cut <= whole.size(); ++cut) {
            boxtest::writeFile(boxPath("cut"), whole.left(cut));
            g_messages.clear();
            auto store = newStore();
            auto cutBox = store->openBox("cut");
            // The longest prefix of whole frames that fits before the cut.
            auto kept =
                std::prev(std::upper_bound(prefixes.begin(), prefixes.end(), cut,
                                           [](qint64 at, const auto &prefix) { return at < prefix.first; }));
            QCOMPARE(snapshotOf(*cutBox, store->adapters()), kept->second);
            QCOMPARE(QFileInfo(boxPath("cut")).size(), kept->first);
            QCOMPARE(g_messages.size(), kept->first == cut ? 0 : 1);
        }
    }

    void randomDamageNeverFailsOpening()
    {
        auto box = _store->openBox("source");
        std::vector<std::pair<qint64, Snapshot>> prefixes{{0, {}}};
        for (int i = 0; i < 40; ++i) {
            box->put(i % 13, QString(i * 3, QChar('a' + i % 26)));
            prefixes.emplace_back(box->writeOffset(), snapshotOf(*box, _store->adapters()));
        }
        box->close();
        const QByteArray whole = boxtest::readFile(boxPath("source"));
        QRandomGenerator random(20261214);
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes = whole;
            const int at = random.bounded(int(bytes.size()));
            bytes[at] = char(bytes[at] ^ (1 + random.bounded(255)));
            boxtest::writeFile(boxPath("cut"), bytes);
            auto store = newStore();
            auto damaged = store->openBox("cut");
            // Every frame before the damaged byte survives, nothing after it.
            auto kept = std::prev(
                std::upper_bound(prefixes.begin(), prefixes.end(), qint64(at),
                                 [](qint64 pos, const auto &prefix) { return pos < prefix.first; }));
            QCOMPARE(snapshotOf(*damaged, store->adapters()), kept->second);
        }
    }

    void damageInLargeFileKeepsFramesBefore_data()
    {
        QTest::addColumn<double>("where"); // fraction of the file
        QTest::newRow("none") << -1.0;
        QTest::newRow("first frame") << 0.0;
        QTest::newRow("a tenth in") << 0.1;
        QTest::newRow("middle") << 0.5;
        QTest::newRow("last byte") << 1.0;
    }

    void damageInLargeFileKeepsFramesBefore()
    {
        QFETCH(double, where);
        // Far larger than one read-ahead group of frames.
        auto box = _store->openBox("large");
        std::vector<qint64> ends{0};
        for (int i = 0; i < 3000; ++i) {
            box->put(i, QString(60 + i % 50, QChar('a' + i % 26)));
            ends.push_back(box->writeOffset());
        }
        box->close();
        QByteArray bytes = boxtest::readFile(boxPath("large"));
        qint64 at = bytes.size();
        if (where >= 0) {
            at = std::min<qint64>(bytes.size() - 1, qint64(where * bytes.size()));
            bytes[at] = char(bytes[at] ^ 0x01);
        }
        boxtest::writeFile(boxPath("large"), bytes);
        box = reopen("large");
        const int kept = std::prev(std::upper_bound(ends.begin(), ends.end(), at)) - ends.begin();
        QCOMPARE(box->length(), qsizetype(where >= 0 ? kept : 3000));
        QCOMPARE(box->writeOffset(), ends[where >= 0 ? kept : 3000]);
        if (kept > 0)
            QCOMPARE(box->get(kept - 1).toText(),
                     QString(60 + (kept - 1) % 50, QChar('a' + (kept - 1) % 26)));
    }

    // A large box (its values read from the file when first read) whose file
    // is damaged after the opening: a read of a damaged value, on this
    // thread or ahead on another, fails as a damaged stored copy, told apart
    // from other failures. Set aside, the damage is dealt with as an opening
    // deals with it: the file is cut at the damaged frame, every byte from
    // there is kept in a cut file of the owner's, the box holds the frames
    // before it (the keys that went are told), and reads and writes go on.
    // Where more is cut than stays, the file as it was is kept whole under
    // the cut name, not copied.
    void damageAfterTheOpeningIsSetAsideAsAtOpening_data()
    {
        QTest::addColumn<int>("damaged"); // the row whose value is damaged
        QTest::addColumn<bool>("ahead");  // read ahead first, as the app's worker does
        QTest::newRow("a row in the middle") << 1200 << false;
        QTest::newRow("a row in the middle, read ahead") << 1200 << true;
        QTest::newRow("a row near the start") << 300 << false;
        QTest::newRow("the first row") << 0 << false;
        QTest::newRow("the last row") << 2199 << false;
    }
    void damageAfterTheOpeningIsSetAsideAsAtOpening()
    {
        QFETCH(int, damaged);
        QFETCH(bool, ahead);
        constexpr int kRows = 2200; // 16 KB each: past what an opening reads whole
        const auto textOf = [](int row) { return QString(16000, QChar('a' + row % 26)); };
        std::vector<qint64> starts;
        {
            auto box = _store->openBox("large");
            std::vector<std::pair<Key, Value>> rows;
            for (int row = 0; row < kRows; ++row)
                rows.emplace_back(row, textOf(row));
            box->putAll(rows);
            box->close();
        }
        auto box = reopen("large");
        QVERIFY(QFileInfo(boxPath("large")).size() > Box::kWholeReadBytes);
        QCOMPARE(box->unbuiltCount(), qsizetype(kRows));
        const QByteArray before = boxtest::readFile(boxPath("large"));
        // The frames' starts, as a walk of the file finds them.
        for (qint64 at = 0; at < before.size(); at += qFromLittleEndian<quint32>(before.constData() + at))
            starts.push_back(at);
        QCOMPARE(starts.size(), size_t(kRows));
        const qint64 start = starts[size_t(damaged)];
        struct stat opened {};
        QCOMPARE(::stat(QFile::encodeName(boxPath("large")).constData(), &opened), 0);
        {
            QFile file(boxPath("large"));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(start + 100));
            QCOMPARE(file.write("\xff", 1), qint64(1));
        }
        std::vector<Key> told;
        connect(box.get(), &Box::changed, this, [&told](const BoxEvent &event) {
            if (event.deleted)
                told.push_back(event.key);
        });
        if (ahead) {
            UnbuiltValues unbuilt = box->unbuiltValues({damaged});
            try {
                unbuilt.build();
                QFAIL("the damaged value was built");
            } catch (const BoxError &error) {
                QCOMPARE(error.kind(), BoxError::Kind::damaged);
            }
        }
        try {
            box->get(damaged);
            QFAIL("the damaged value was read");
        } catch (const BoxError &error) {
            QCOMPARE(error.kind(), BoxError::Kind::damaged);
            QVERIFY2(error.message().contains(QStringLiteral("large")), qPrintable(error.message()));
        }

        QVERIFY(box->setDamageAside());
        QCOMPARE(box->length(), qsizetype(damaged));
        QCOMPARE(box->writeOffset(), start);
        QCOMPARE(boxtest::readFile(boxPath("large")), before.left(start));
        QCOMPARE(told.size(), size_t(kRows - damaged));
        const QStringList kept = cutFiles("large");
        QCOMPARE(kept.size(), 1);
        const QString cutPath = _dir->filePath(kept.first());
        QCOMPARE(modeOf(cutPath), QFile::ReadOwner | QFile::WriteOwner);
        // As at opening: the tail alone, or the file as it was where the tail is the longer part.
        QByteArray damagedBytes = before;
        damagedBytes[start + 100] = char(0xff);
        const bool whole = before.size() - start > start;
        QCOMPARE(boxtest::readFile(cutPath), whole ? damagedBytes : damagedBytes.mid(start));
        struct stat cut {};
        QCOMPARE(::stat(QFile::encodeName(cutPath).constData(), &cut), 0);
        QCOMPARE(cut.st_ino == opened.st_ino, whole);
        if (damaged > 0)
            QCOMPARE(box->get(damaged - 1).toText(), textOf(damaged - 1));
        QVERIFY(!box->setDamageAside());
        box->put(damaged, QStringLiteral("written again"));
        box = reopen("large");
        QCOMPARE(box->length(), qsizetype(damaged + 1));
        QCOMPARE(box->get(damaged).toText(), QStringLiteral("written again"));
        QCOMPARE(cutFiles("large").size(), 1);
    }

    // A frame with a good CRC that does not decode was written whole, by a
    // version that knows more than this one: the opening fails, naming the
    // box, and the file stays byte for byte as it was; nothing is cut.
    void undecodableFrameFailsTheOpening_data()
    {
        QTest::addColumn<QByteArray>("body");
        const QByteArray intKey = QByteArray::fromHex("0001000000");
        QTest::newRow("unknown key kind") << QByteArray::fromHex("0701000000");
        QTest::newRow("unknown value tag") << QByteArray::fromHex("0001000000ee");
        QTest::newRow("text length beyond the frame") << intKey + QByteArray::fromHex("04ffffff7f6162");
        QTest::newRow("text list length beyond the frame")
            << intKey + QByteArray::fromHex("090100000010000000616263");
        QTest::newRow("list count near 4 Gi") << intKey + QByteArray::fromHex("0afeffffff00");
        QTest::newRow("bad UTF-8 in a text list") << intKey + QByteArray::fromHex("090100000002000000c328");
        QTest::newRow("record field past the frame") << intKey + QByteArray::fromHex("25020001000000");
        // 100,000 lists, each holding the next: deeper than any reader goes.
        QTest::newRow("deep nesting") << intKey + QByteArray::fromHex("0a01000000").repeated(100000) + '\0';
        QTest::newRow("one level too deep")
            << intKey + QByteArray::fromHex("0a01000000").repeated(kMaxNesting + 1) + '\0';
        QTest::newRow("maps nested too deep") << intKey +
                                                     QByteArray::fromHex("0b010000000401000000"
                                                                         "61")
                                                         .repeated(kMaxNesting + 1) +
                                                     '\0';
    }
    void undecodableFrameFailsTheOpening()
    {
        QFETCH(QByteArray, body);
        writeThreeFrames("bad");
        const QByteArray good = boxtest::readFile(boxPath("bad"));
        QByteArray frame(4, '\0');
        qToLittleEndian<quint32>(quint32(4 + body.size() + 4), frame.data());
        frame += body;
        QByteArray crc(4, '\0');
        qToLittleEndian<quint32>(
            quint32(crc32(0, reinterpret_cast<const Bytef *>(frame.constData()), uInt(frame.size()))),
            crc.data());
        BinaryWriter after;
        after.writeFrame(Frame{9, Value("after it")});
        // A torn tail behind it changes nothing: the file is not repaired either.
        const QByteArray whole = good + frame + crc + after.toByteArray() + QByteArray("torn");
        boxtest::writeFile(boxPath("bad"), whole);

        boxtest::refusesUnreadableFrame([this] { return newStore(); }, _store, _dir->path(), "bad", whole,
                                        good.size());
        if (QTest::currentTestFailed())
            return;
        // The other boxes of the store open as before.
        writeThreeFrames("other");
        QCOMPARE(reopen("other")->length(), 3);
        QVERIFY(g_messages.isEmpty());
    }

    // Each repair keeps the bytes it cut under a name of its own, the
    // owner's only, and the log says where: a later repair of the same box,
    // within the same second or not, leaves the earlier cut file as it was.
    void everyRepairKeepsItsOwnCutFile()
    {
        writeThreeFrames("torn");
        const QByteArray good = boxtest::readFile(boxPath("torn"));
        QStringList keptPaths;
        const QList<QByteArray> tails{QByteArray("first tear"), QByteArray::fromHex("ff00ff"),
                                      QByteArray("third tear")};
        for (const QByteArray &tail : tails) {
            g_messages.clear();
            boxtest::writeFile(boxPath("torn"), good + tail);
            QCOMPARE(reopen("torn")->length(), 3);
            QCOMPARE(boxtest::readFile(boxPath("torn")), good);
            const QStringList kept = cutFiles("torn");
            QCOMPARE(kept.size(), keptPaths.size() + 1);
            QString added;
            for (const QString &name : kept)
                if (!keptPaths.contains(_dir->filePath(name)))
                    added = _dir->filePath(name);
            QVERIFY(!added.isEmpty());
            keptPaths << added;
            QCOMPARE(modeOf(added), QFile::ReadOwner | QFile::WriteOwner);
            QCOMPARE(g_messages.size(), 1);
            QVERIFY(g_messages.first().contains(QString::number(tail.size()) + QStringLiteral(" bytes")));
            QVERIFY(g_messages.first().contains(added));
            _store.reset();
        }
        for (int i = 0; i < tails.size(); ++i)
            QCOMPARE(boxtest::readFile(keptPaths.at(i)), tails.at(i));
        // A whole box leaves nothing beside it.
        _store = newStore();
        writeThreeFrames("whole");
        reopen("whole");
        QVERIFY(cutFiles("whole").isEmpty());
    }

    // A box file that ends in a long run of zeros (a sparse file, or one a
    // crash extended by zeros it really wrote): the repair neither reads nor
    // copies the tail. The file as it was keeps its bytes under the cut name
    // (the same file: its holes stay holes), and a new box file holds the
    // frames before the damage, byte for byte.
    void aLongTailIsKeptWithoutACopy_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("sparse");
        QTest::newRow("2 GiB sparse") << (qint64(2) << 30) << true;
        QTest::newRow("8 MiB of written zeros") << (qint64(8) << 20) << false;
    }
    void aLongTailIsKeptWithoutACopy()
    {
        QFETCH(qint64, size);
        QFETCH(bool, sparse);
        writeThreeFrames("zeros");
        const QByteArray good = boxtest::readFile(boxPath("zeros"));
        const QByteArray marker("bytes in the middle of the zeros");
        const qint64 markerAt = size / 2;
        {
            QFile file(boxPath("zeros"));
            QVERIFY(file.open(QIODevice::ReadWrite));
            if (sparse) {
                QVERIFY(file.resize(size));
            } else {
                QVERIFY(file.seek(good.size()));
                QCOMPARE(file.write(QByteArray(size - good.size(), '\0')), size - good.size());
            }
            QVERIFY(file.seek(markerAt));
            QCOMPARE(file.write(marker), marker.size());
        }
        if (sparse && allocatedBytes(boxPath("zeros")) > 16 << 20)
            QSKIP("this file system does not keep holes");
        const QString probe = _dir->filePath(QStringLiteral("probe"));
        boxtest::writeFile(probe, QByteArray("x"));
        if (::link(QFile::encodeName(probe).constData(), QFile::encodeName(probe + "-2").constData()) != 0)
            QSKIP("this file system keeps no second name for a file");
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(boxPath("zeros")).constData(), &before), 0);

        auto box = reopen("zeros");
        QCOMPARE(box->length(), 3);
        QCOMPARE(box->get(1).toText(), QStringLiteral("first"));
        QCOMPARE(boxtest::readFile(boxPath("zeros")), good);
        QCOMPARE(modeOf(boxPath("zeros")), QFile::ReadOwner | QFile::WriteOwner);
        const QStringList kept = cutFiles("zeros");
        QCOMPARE(kept.size(), 1);
        const QString cutPath = _dir->filePath(kept.first());
        // The file as it was, not a copy of it.
        struct stat cut {};
        QCOMPARE(::stat(QFile::encodeName(cutPath).constData(), &cut), 0);
        QCOMPARE(cut.st_ino, before.st_ino);
        QCOMPARE(qint64(cut.st_size), size);
        QCOMPARE(modeOf(cutPath), QFile::ReadOwner | QFile::WriteOwner);
        QFile file(cutPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(good.size()), good);
        QCOMPARE(file.read(64), QByteArray(64, '\0'));
        QVERIFY(file.seek(markerAt - 4));
        QCOMPARE(file.read(marker.size() + 8), QByteArray(4, '\0') + marker + QByteArray(4, '\0'));
        QVERIFY(file.seek(size - 64));
        QCOMPARE(file.read(100), QByteArray(64, '\0'));
        QCOMPARE(g_messages.size(), 1);
        QVERIFY2(g_messages.first().contains(QStringLiteral("from offset %1").arg(good.size())),
                 qPrintable(g_messages.first()));
        QVERIFY(g_messages.first().contains(cutPath));
        QVERIFY(!QFile::exists(compactionFilePath(_dir->path(), "zeros")));

        // The new file takes writes, and the next opening finds it whole.
        box->put(9, "after repair");
        g_messages.clear();
        QCOMPARE(reopen("zeros")->get(9).toText(), QStringLiteral("after repair"));
        QVERIFY(g_messages.isEmpty());
        QCOMPARE(cutFiles("zeros").size(), 1);
    }

    // A box file above the size read at once is read in pieces: the same
    // content, the same repair, a frame larger than a piece included.
    void largeFilesAreReadInPieces_data()
    {
        QTest::addColumn<int>("damage"); // 0 none, 1 torn tail, 2 length claiming the rest
        QTest::newRow("whole") << 0;
        QTest::newRow("torn tail") << 1;
        QTest::newRow("length that claims the rest of the file") << 2;
    }
    void largeFilesAreReadInPieces()
    {
        QFETCH(int, damage);
        auto box = _store->openBox("huge");
        const QString big(3 * 1024 * 1024, QChar('b')); // larger than a piece
        std::vector<std::pair<Key, Value>> rows;
        const int count = int(Box::kWholeReadBytes / (150 * 1024)) + 8; // texts are stored as UTF-8
        for (int i = 0; i < count; ++i)
            rows.emplace_back(Key(i), Value(QString(150 * 1024, QChar('a' + i % 26))));
        box->putAll(rows);
        box->put(count, Value(big));
        const qint64 goodEnd = box->writeOffset();
        box->close();
        QVERIFY(goodEnd > Box::kWholeReadBytes);
        QByteArray tail;
        if (damage == 1)
            tail = QByteArray::fromHex("ff00");
        else if (damage == 2) {
            // A damaged length that claims the rest of the file: checked in pieces.
            tail = QByteArray(4, '\0') + QByteArray(5 * 1024 * 1024, 'x');
            qToLittleEndian<quint32>(quint32(tail.size()), tail.data());
        }
        {
            QFile file(boxPath("huge"));
            QVERIFY(file.open(QIODevice::Append));
            file.write(tail);
        }

        box = reopen("huge");
        QCOMPARE(box->length(), qsizetype(count + 1));
        QCOMPARE(box->get(3).toText(), QString(150 * 1024, QChar('a' + 3)));
        QCOMPARE(box->get(count).toText(), big);
        QCOMPARE(QFileInfo(boxPath("huge")).size(), goodEnd);
        QCOMPARE(cutFiles("huge").size(), damage == 0 ? 0 : 1);
        if (damage != 0)
            QCOMPARE(boxtest::readFile(_dir->filePath(cutFiles("huge").first())), tail);
        // Values read from the file after a compaction moved their frames.
        for (int i = 0; i < 100; ++i)
            box->put(count + 1, Value(QString::number(i)));
        box->put(5, Value("changed"));
        // Started by the 61st overwrite; the 39 after it stay superseded in the new file.
        QTRY_VERIFY(!box->isCompacting());
        QCOMPARE(box->supersededCount(), 39);
        QCOMPARE(box->get(7).toText(), QString(150 * 1024, QChar('a' + 7)));
        QCOMPARE(reopen("huge")->get(5).toText(), QStringLiteral("changed"));
    }

    // Read in pieces, a frame this version cannot read fails the opening
    // the same way and leaves the large file as it was.
    void aNewerFrameInALargeFileFailsTheOpening()
    {
        auto box = _store->openBox("huge");
        std::vector<std::pair<Key, Value>> rows;
        const int count = int(Box::kWholeReadBytes / (150 * 1024)) + 8;
        for (int i = 0; i < count; ++i)
            rows.emplace_back(Key(i), Value(QString(150 * 1024, QChar('a' + i % 26))));
        box->putAll(rows);
        box->close();
        {
            QFile file(boxPath("huge"));
            QVERIFY(file.open(QIODevice::Append));
            file.write(newerFormatFrame(99) + QByteArray("torn"));
        }
        const QByteArray before = boxtest::readFile(boxPath("huge"));
        QVERIFY(before.size() > Box::kWholeReadBytes);
        _store = newStore();
        QVERIFY_THROWS_EXCEPTION(BoxError, _store->openBox("huge"));
        QCOMPARE(boxtest::readFile(boxPath("huge")), before);
        QVERIFY(cutFiles("huge").isEmpty());
    }

    // Box files are the owner's only, also one an earlier version made for
    // everyone to read; the folder too, and the lock file while it exists.
    void filesAreTheOwnersOnly()
    {
        const QString folder = _dir->filePath("boxes");
        BoxStore store(folder);
        auto box = store.openBox("fresh");
        box->put(1, "one");
        constexpr QFile::Permissions kFile = QFile::ReadOwner | QFile::WriteOwner;
        QCOMPARE(modeOf(folder), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(modeOf(folder + "/fresh" + kBoxFileExtension), kFile);
        QCOMPARE(modeOf(lockFilePath(folder, "fresh")), kFile);
        box->close();

        boxtest::writeFile(folder + "/older" + kBoxFileExtension, QByteArray());
        QVERIFY(QFile::setPermissions(folder + "/older" + kBoxFileExtension,
                                      kFile | QFile::ReadGroup | QFile::ReadOther));
        store.openBox("older")->put(1, "one");
        QCOMPARE(modeOf(folder + "/older" + kBoxFileExtension), kFile);
    }

    // The deepest value that may be stored is written and read back; one
    // level more cannot be written, so no box ever holds one.
    void nestingLimit()
    {
        auto nestedLists = [](int depth) {
            Value value = boxtest::sample(1, "inner");
            for (int level = 1; level < depth; ++level)
                value = ValueList{value};
            return value;
        };
        auto box = _store->openBox("nested");
        box->put(1, nestedLists(kMaxNesting));
        QVERIFY_THROWS_EXCEPTION(BoxError, box->put(2, nestedLists(kMaxNesting + 1)));
        QCOMPARE(box->containsKey(2), false);
        box->close();
        auto reopened = reopen("nested");
        QVERIFY(g_messages.isEmpty());
        const Value *value = reopened->find(1);
        QVERIFY(value);
        for (int level = 1; level < kMaxNesting; ++level) {
            QCOMPARE(value->toList().size(), size_t(1));
            value = &value->toList().front();
        }
        QCOMPARE(value->as<boxtest::Sample>()->name, QStringLiteral("inner"));
    }

    void onlyCompactionFileIsRestored()
    {
        writeThreeFrames("crash");
        const QByteArray bytes = boxtest::readFile(boxPath("crash"));
        const QString compaction = _dir->path() + "/crash" + kCompactionFileExtension;
        QVERIFY(QFile::rename(boxPath("crash"), compaction));
        auto box = reopen("crash");
        QCOMPARE(g_messages, QStringList{"Restoring compacted file."});
        QCOMPARE(box->length(), 3);
        QVERIFY(!QFile::exists(compaction));
        QCOMPARE(boxtest::readFile(boxPath("crash")), bytes);
    }

    void boxFileWinsOverCompactionFile()
    {
        writeThreeFrames("crash");
        const QString compaction = _dir->path() + "/crash" + kCompactionFileExtension;
        BinaryWriter partial;
        partial.writeFrame(Frame{1, Value("half-copied")});
        boxtest::writeFile(compaction, partial.toByteArray());
        auto box = reopen("crash");
        QVERIFY(g_messages.isEmpty());
        QVERIFY(!QFile::exists(compaction));
        QCOMPARE(box->length(), 3);
        QCOMPARE(box->get(1).toText(), QStringLiteral("first"));
    }
};

QTEST_GUILESS_MAIN(TestBoxRecovery)
#include "test_box_recovery.moc"
