// A sliced write cut off by a crash: the next opening finds the old rows or
// all the new ones, never a part of each. A child process (this program,
// started again) writes the slices and is killed by the kernel when its
// file reaches a given size, in the middle of a piece; the test then opens
// what it left. The file that an unfinished write leaves is also checked
// at opening: its bytes are dropped from the box and kept in a cut file, as
// other damage is; it is written so that nothing put under its name while
// the box is open can hold or redirect it.
#include "box_test_support.h"
#include "support/child_main.h"
#include "support/test_case.h"

#include "boxstore/box_error.h"
#include "boxstore/prepared_frames.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <map>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace boxstore;
using boxtest::Sample;
using boxtest::SampleAdapter;

namespace {

const char *const kChildFolder = "BOXTEST_SLICED_FOLDER";
const char *const kChildKind = "BOXTEST_SLICED_KIND";
const char *const kChildLimit = "BOXTEST_SLICED_LIMIT";
const char *const kBoxName = "history";

// The box holds keys 0 .. kOldRows-1; the write puts kNewRows rows from
// kFirstNew down (newest first, as an answer lists them), over several
// slices; a replace also removes the old rows.
constexpr int kOldRows = 2000;
constexpr int kFirstNew = 100000;
constexpr int kNewRows = int(3 * Box::kSliceBytes / 1000);

std::vector<std::pair<Key, Value>> oldRows()
{
    std::vector<std::pair<Key, Value>> rows;
    for (int key = 0; key < kOldRows; ++key)
        rows.emplace_back(key, boxtest::sample(key, QStringLiteral("old %1").arg(key)));
    return rows;
}

std::vector<std::pair<Key, Value>> newRows()
{
    std::vector<std::pair<Key, Value>> rows;
    for (int i = 0; i < kNewRows; ++i)
        rows.emplace_back(kFirstNew - i, boxtest::sample(i, QString(1000, QChar('a' + i % 26))));
    return rows;
}

std::vector<Key> oldKeys()
{
    std::vector<Key> keys;
    for (int key = 0; key < kOldRows; ++key)
        keys.emplace_back(key);
    return keys;
}

std::unique_ptr<BoxStore> newStore(const QString &folder)
{
    auto store = std::make_unique<BoxStore>(folder);
    store->registerAdapter(std::make_shared<SampleAdapter>());
    return store;
}

// Every key with its name, in key order (a long name by its first letter
// and length), so that a difference names the row.
QStringList contentOf(const Box &box)
{
    QStringList content;
    const std::vector<Key> keys = box.keys();
    const std::vector<Value> values = box.values();
    for (size_t i = 0; i < keys.size(); ++i) {
        const QString name = values[i].as<Sample>()->name;
        content << keys[i].toDebugString() + QLatin1Char('=') +
                       (name.size() > 16 ? name.left(1) + QLatin1Char('/') + QString::number(name.size())
                                         : name);
    }
    return content;
}

// The same listing for rows that are put in this order over what a box holds.
QStringList contentOf(std::vector<std::pair<Key, Value>> rows, bool replaced)
{
    std::map<Key, Value> model;
    if (!replaced) {
        for (auto &[key, value] : oldRows())
            model.insert_or_assign(key, value);
    }
    for (auto &[key, value] : rows)
        model.insert_or_assign(key, value);
    QStringList content;
    for (const auto &[key, value] : model) {
        const QString name = value.as<Sample>()->name;
        content << key.toDebugString() + QLatin1Char('=') +
                       (name.size() > 16 ? name.left(1) + QLatin1Char('/') + QString::number(name.size())
                                         : name);
    }
    return content;
}

// The child: opens the box, lets the kernel kill it (SIGXFSZ) once a write
// would take a file past the limit, and writes the new rows in slices:
// "put" a whole batch, "replace" a whole batch that also removes the old
// rows, "growing" a batch that a worker encodes while the box writes it.
int writeInSlices(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = qEnvironmentVariable(kChildFolder);
    const QString kind = qEnvironmentVariable(kChildKind);
    auto store = newStore(folder);
    std::shared_ptr<Box> box = store->openBox(kBoxName);
    const std::vector<std::pair<Key, Value>> rows = newRows();

    if (const qint64 limit = qEnvironmentVariableIntValue(kChildLimit); limit > 0) {
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit size{};
        getrlimit(RLIMIT_FSIZE, &size);
        size.rlim_cur = rlim_t(limit);
        setrlimit(RLIMIT_FSIZE, &size);
    }
    int result = 2;
    const auto done = [&](std::exception_ptr error) {
        result = error ? 1 : 0;
        app.quit();
    };
    std::thread producer;
    if (kind == QLatin1String("growing")) {
        auto frames = PreparedFrames::growing(box->registry());
        producer = std::thread([frames, &rows] {
            try {
                for (const auto &[key, value] : rows)
                    frames->put(key, value);
                frames->seal();
            } catch (...) {
                frames->fail(std::current_exception());
            }
        });
        box->putPreparedInSlices(frames, done);
    } else {
        auto frames = std::make_shared<PreparedFrames>(box->registry());
        for (const auto &[key, value] : rows)
            frames->put(key, value);
        box->replaceInSlices(kind == QLatin1String("replace") ? oldKeys() : std::vector<Key>{}, frames, done);
    }
    app.exec();
    if (producer.joinable())
        producer.join();
    box->close();
    return result;
}

} // namespace

class TestBoxSlicedCrash : public testsupport::TestCase {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> _dir;
    std::map<QString, qint64> _wholeSizes;

    QString folder() const { return _dir->path() + "/boxes"; }
    QString boxPath() const { return boxFilePath(folder(), kBoxName); }
    QString slicedPath() const { return slicedWriteFilePath(folder(), kBoxName); }

    // Opens the box; an opening that waits on a FIFO under the ".sliced" name
    // is let go, and fails the test.
    std::shared_ptr<Box> openUnheld(BoxStore &store)
    {
        std::shared_ptr<Box> box;
        const bool unheld = boxtest::endsWithoutWaitingOn(slicedPath(), [&] {
            try {
                box = store.openBox(kBoxName);
            } catch (...) {
            }
        });
        return unheld ? box : nullptr;
    }

    // A box of the old rows only, closed again; its file's bytes.
    QByteArray writeOldRows()
    {
        auto store = newStore(folder());
        store->openBox(kBoxName)->putAll(oldRows());
        return boxtest::readFile(boxPath());
    }

    // Runs the child on the box in boxes (no limit: 0); its exit: whether it
    // crashed, and its code. A child that hangs is killed and counts as
    // neither a crash nor an end: (false, kHung).
    static constexpr int kHung = -1;
    static std::pair<bool, int> runChild(const QString &boxes, const QString &kind, qint64 limit)
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kChildFolder, boxes);
        environment.insert(kChildKind, kind);
        environment.insert(kChildLimit, QString::number(limit));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {});
        if (!child.waitForFinished(120000)) {
            qWarning("The child writing \"%s\" hung and was killed", qPrintable(kind));
            child.kill();
            child.waitForFinished();
            return {false, kHung};
        }
        return {child.exitStatus() == QProcess::CrashExit, child.exitCode()};
    }

private slots:
    void init()
    {
        _dir = std::make_unique<QTemporaryDir>();
        QVERIFY(_dir->isValid());
    }
    void cleanup()
    {
        _dir.reset();
        TestCase::cleanup();
    }

    // The child is killed where its file would grow past the old bytes and
    // `past` more: from the first bytes of the write to the last one, in
    // the middle of a frame and of a slice.
    void aKilledWriteLeavesTheOldRowsOrAllTheNewOnes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("past");
        for (const char *kind : {"put", "replace", "growing"}) {
            for (const qint64 past : {qint64(0), qint64(2), qint64(4), qint64(5), qint64(700),
                                      qint64(Box::kSliceBytes + 17), qint64(2 * Box::kSliceBytes + 3)})
                QTest::addRow("%s, killed %lld bytes in", kind, past) << QString(kind) << past;
            // -1: at the last byte of the write.
            QTest::addRow("%s, killed at its last byte", kind) << QString(kind) << qint64(-1);
        }
    }
    void aKilledWriteLeavesTheOldRowsOrAllTheNewOnes()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, past);
        const QByteArray old = writeOldRows();
        const QStringList oldContent = contentOf({}, false);
        const QStringList newContent = contentOf(newRows(), kind == "replace");
        // The write run whole once per kind, in a folder of its own: the
        // size of the file it leaves.
        qint64 &whole = _wholeSizes[kind];
        if (whole == 0) {
            const QString wholeFolder = _dir->path() + "/whole";
            QVERIFY(QDir().mkpath(wholeFolder));
            QVERIFY(QFile::copy(boxPath(), boxFilePath(wholeFolder, kBoxName)));
            QCOMPARE(runChild(wholeFolder, kind, 0), std::make_pair(false, 0));
            auto store = newStore(wholeFolder);
            QCOMPARE(contentOf(*store->openBox(kBoxName)), newContent);
            whole = QFileInfo(boxFilePath(wholeFolder, kBoxName)).size();
        }
        const qint64 limit = past < 0 ? whole - 1 : old.size() + past;
        QVERIFY(limit < whole);

        const auto [crashed, code] = runChild(folder(), kind, limit);
        QVERIFY2(crashed, qPrintable(code == kHung ? QStringLiteral("the child hung")
                                                   : QStringLiteral("the child ended with %1").arg(code)));
        QVERIFY(QFileInfo(boxPath()).size() > old.size() || past == 0);
        const QByteArray killed = boxtest::readFile(boxPath());
        const QByteArray dropped = killed.mid(old.size());

        auto store = newStore(folder());
        const std::shared_ptr<Box> box = store->openBox(kBoxName);
        QCOMPARE(contentOf(*box), oldContent);
        // The write's bytes are dropped from the box, and nothing names them
        // any more; unless they are zeros only, they are kept in a cut file
        // (with the file as it was, where they are longer than what stays).
        QCOMPARE(boxtest::readFile(boxPath()), old);
        const QStringList cut = boxtest::cutFiles(folder(), kBoxName);
        const bool data = std::any_of(dropped.begin(), dropped.end(), [](char c) { return c != 0; });
        QCOMPARE(cut.size(), data ? 1 : 0);
        if (data) {
            QVERIFY2(cut.first().endsWith(kUnfinishedWriteCutSuffix), qPrintable(cut.first()));
            QCOMPARE(boxtest::readFile(folder() + QLatin1Char('/') + cut.first()),
                     dropped.size() > old.size() ? killed : dropped);
        }
        QVERIFY(!QFile::exists(slicedPath()));
        // The same write run again puts all its rows.
        store.reset();
        QCOMPARE(runChild(folder(), kind, 0), std::make_pair(false, 0));
        // Its size is not compared: a replace leaves a compaction due, which may
        // end before the child closes the box, or be given up by the close.
        store = newStore(folder());
        QCOMPARE(contentOf(*store->openBox(kBoxName)), newContent);
        QVERIFY(!QFile::exists(slicedPath()));
    }

    // While a write runs, its first frame's length is zeros and the
    // ".sliced" file names where it begins; once it has ended, either way,
    // the file is gone and the box file holds the new rows or the old bytes.
    void theSlicedFileLastsAsLongAsTheWrite_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("ended") << "ended";
        QTest::newRow("given up") << "given up";
        QTest::newRow("box closed") << "closed";
        QTest::newRow("failed at a later slice") << "failed";
    }
    void theSlicedFileLastsAsLongAsTheWrite()
    {
        QFETCH(QString, end);
        const QByteArray old = writeOldRows();
        auto store = newStore(folder());
        std::shared_ptr<Box> box = store->openBox(kBoxName);
        auto frames = std::make_shared<PreparedFrames>(box->registry());
        for (const auto &[key, value] : newRows())
            frames->put(key, value);
        // The first slice fits, the second does not.
        std::optional<boxtest::FileSizeLimit> limit;
        if (end == "failed")
            limit.emplace(rlim_t(old.size() + Box::kSliceBytes * 3 / 2));
        bool wanted = true;
        std::optional<std::exception_ptr> outcome;
        box->putPreparedInSlices(
            frames, [&](std::exception_ptr error) { outcome = error; }, [&] { return wanted; });
        QVERIFY(!QFile::exists(slicedPath()));
        QCoreApplication::processEvents();
        QVERIFY(box->isWritingSlices());
        // Where the write begins, and how far it may reach.
        QCOMPARE(boxtest::readFile(slicedPath()),
                 QByteArray::number(old.size()) + ' ' + QByteArray::number(frames->byteSize()));
        const QByteArray writing = boxtest::readFile(boxPath());
        QVERIFY(writing.size() > old.size() + Box::kSliceBytes / 2);
        QCOMPARE(writing.left(old.size()), old);
        QCOMPARE(writing.mid(old.size(), 4), QByteArray(4, '\0'));

        if (end == "given up")
            wanted = false;
        else if (end == "closed")
            box->close();
        QTRY_VERIFY(outcome);
        QCOMPARE(*outcome == nullptr, end == "ended");
        QVERIFY(!QFile::exists(slicedPath()));
        const QByteArray after = boxtest::readFile(boxPath());
        if (end == "ended") {
            QCOMPARE(after.size(), old.size() + frames->byteSize());
            QCOMPARE(contentOf(*box), contentOf(newRows(), false));
        } else {
            QCOMPARE(after, old);
        }
        limit.reset();
        box.reset();
        store = newStore(folder());
        QCOMPARE(contentOf(*store->openBox(kBoxName)),
                 end == "ended" ? contentOf(newRows(), false) : contentOf({}, false));
    }

    // What a crash may leave beside and in the box, at the next opening:
    // an unfinished write (its first frame's length still zero) at the
    // offset that the ".sliced" file names, no longer than the write it
    // names, is dropped, its bytes kept in a cut file all the same; a
    // ".sliced" file left after the write ended, one that names another
    // offset or a shorter write, one of an older version (the offset
    // alone), one that is no regular file, or damage of another kind at its
    // offset, changes nothing: the box opens as without it, damage kept in
    // a cut file.
    void theOpeningDropsOnlyTheUnfinishedWrite_data()
    {
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QString>("sliced");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<bool>("large"); // a box read in pieces, not whole
        for (const bool large : {false, true}) {
            const char *size = large ? "a large box" : "a small box";
            QTest::addRow("%s: unfinished, named", size) << "unfinished"
                                                         << "at" << true << large;
            QTest::addRow("%s: unfinished, not named", size) << "unfinished"
                                                             << "none" << true << large;
            QTest::addRow("%s: unfinished, another offset named", size) << "unfinished"
                                                                        << "before" << true << large;
            QTest::addRow("%s: unfinished, an unreadable name", size) << "unfinished"
                                                                      << "garbage" << true << large;
            QTest::addRow("%s: unfinished, named by an older version", size)
                << "unfinished"
                << "offset alone" << true << large;
            QTest::addRow("%s: unfinished, a shorter write named", size) << "unfinished"
                                                                         << "shorter" << true << large;
            QTest::addRow("%s: unfinished, named by a FIFO", size) << "unfinished"
                                                                   << "fifo" << true << large;
            // The mark's own text, in a file outside the folder.
            QTest::addRow("%s: unfinished, named by a link", size) << "unfinished"
                                                                   << "link" << true << large;
            QTest::addRow("%s: unfinished, named by a second name of a file", size)
                << "unfinished"
                << "hard link" << true << large;
            QTest::addRow("%s: unfinished, named by a huge file", size) << "unfinished"
                                                                        << "huge" << true << large;
            QTest::addRow("%s: torn frame, named", size) << "torn"
                                                         << "at" << true << large;
            QTest::addRow("%s: ended, still named", size) << "ended"
                                                          << "at" << false << large;
        }
        QTest::newRow("nothing written yet, named") << "none"
                                                    << "at" << false << false;
    }
    void theOpeningDropsOnlyTheUnfinishedWrite()
    {
        QFETCH(QString, tail);
        QFETCH(QString, sliced);
        QFETCH(bool, cut);
        QFETCH(bool, large);
        QByteArray old = writeOldRows();
        // Past the size that opening reads whole: rows of 1,000 letters.
        int largeRows = 0;
        for (BinaryWriter writer(nullptr); large && old.size() <= Box::kWholeReadBytes; ++largeRows) {
            const Value value(QString(1000, QChar('a' + largeRows % 26)));
            writer.writeFrame(kFirstNew + 1 + largeRows, &value);
            old += writer.takeBytes();
        }
        // The frames of a write: a small one, so that the tail is shorter
        // than what stays (a cut then copies the tail).
        BinaryWriter writer(nullptr);
        for (int key = kFirstNew; key > kFirstNew - 50; --key) {
            const Value value(QStringLiteral("new %1").arg(key));
            writer.writeFrame(key, &value);
        }
        QByteArray frames = writer.takeBytes();
        if (tail == "unfinished")
            frames.replace(0, 4, QByteArray(4, '\0'));
        else if (tail == "torn")
            frames[10] = char(frames[10] ^ 0x5a);
        else if (tail == "none")
            frames.clear();
        boxtest::writeFile(boxPath(), old + frames);
        const QByteArray length = ' ' + QByteArray::number(frames.size());
        if (sliced == "at")
            boxtest::writeFile(slicedPath(), QByteArray::number(old.size()) + length);
        else if (sliced == "before")
            boxtest::writeFile(slicedPath(), QByteArray::number(old.size() - 4) + length);
        else if (sliced == "garbage")
            boxtest::writeFile(slicedPath(), "\x01\x02");
        else if (sliced == "offset alone")
            boxtest::writeFile(slicedPath(), QByteArray::number(old.size()));
        else if (sliced == "shorter")
            boxtest::writeFile(slicedPath(),
                               QByteArray::number(old.size()) + ' ' + QByteArray::number(frames.size() - 1));
        else if (sliced == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(slicedPath()).constData(), 0600), 0);
        const QString outside = _dir->path() + "/outside.sliced";
        const QByteArray outsideMark = QByteArray::number(old.size()) + length;
        if (sliced == "link" || sliced == "hard link" || sliced == "huge") {
            boxtest::writeFile(outside, outsideMark);
            QVERIFY(boxtest::plant(slicedPath(), sliced, outside));
        }

        auto store = newStore(folder());
        const std::shared_ptr<Box> box = openUnheld(*store);
        QVERIFY(box);
        const bool keepsOld = tail != "ended";
        QCOMPARE(box->length(), qsizetype(kOldRows + largeRows + (keepsOld ? 0 : 50)));
        QCOMPARE(box->get(kFirstNew).toText(),
                 keepsOld ? QString() : QStringLiteral("new %1").arg(kFirstNew));
        QCOMPARE(boxtest::readFile(boxPath()), keepsOld ? old : old + frames);
        const QStringList cutFiles = boxtest::cutFiles(folder(), kBoxName);
        QCOMPARE(cutFiles.size(), cut ? 1 : 0);
        // The tail is shorter than what stays: the cut file holds its bytes.
        if (cut) {
            QCOMPARE(boxtest::readFile(folder() + QLatin1Char('/') + cutFiles.first()), frames);
            QCOMPARE(cutFiles.first().endsWith(kUnfinishedWriteCutSuffix),
                     tail == "unfinished" && sliced == "at");
        }
        QCOMPARE(boxtest::typeAt(slicedPath()), std::filesystem::file_type::not_found);
        if (QFile::exists(outside))
            QCOMPARE(boxtest::readFile(outside), outsideMark);
    }

    // The ".sliced" file names a write in exactly one form: two decimal
    // numbers and one space. Only then is a tail of zeros at its offset (a
    // write cut off before its first frame's bytes) dropped without a cut
    // file; any other text names nothing, and the zeros are kept as damage.
    void theMarkIsTwoDecimalNumbersAndNothingElse_data()
    {
        QTest::addColumn<QByteArray>("mark"); // "o" and "L" stand for the offset and the length
        QTest::addColumn<bool>("names");
        QTest::newRow("the two numbers") << QByteArray("o L") << true;
        QTest::newRow("on two lines") << QByteArray("o\nL") << false;
        QTest::newRow("with signs") << QByteArray("+o +L") << false;
        QTest::newRow("more bytes after them") << QByteArray("o L") + QByteArray(70, ' ') + "junk" << false;
        QTest::newRow("a line end after them") << QByteArray("o L\n") << false;
        QTest::newRow("a space before them") << QByteArray(" o L") << false;
        QTest::newRow("two spaces between") << QByteArray("o  L") << false;
        QTest::newRow("a tab between") << QByteArray("o\tL") << false;
        QTest::newRow("a third number") << QByteArray("o L 1") << false;
        QTest::newRow("a hexadecimal length") << QByteArray("o 0x10") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void theMarkIsTwoDecimalNumbersAndNothingElse()
    {
        QFETCH(QByteArray, mark);
        QFETCH(bool, names);
        const QByteArray old = writeOldRows();
        boxtest::writeFile(boxPath(), old + QByteArray(4, '\0'));
        mark.replace('o', QByteArray::number(old.size()));
        mark.replace('L', "16");
        boxtest::writeFile(slicedPath(), mark);

        auto store = newStore(folder());
        const std::shared_ptr<Box> box = openUnheld(*store);
        QVERIFY(box);
        QCOMPARE(contentOf(*box), contentOf({}, false));
        QCOMPARE(boxtest::readFile(boxPath()), old);
        QCOMPARE(boxtest::cutFiles(folder(), kBoxName).size(), names ? 0 : 1);
        QVERIFY(!QFile::exists(slicedPath()));
    }

    // A FIFO, a link to another file or a directory put under the
    // ".sliced" name while the box is open: the next sliced write neither
    // waits on the FIFO (a reader is there, so that a write into it would
    // not hang the test but be read back) nor writes through the link; the
    // name then holds a file of the box's own for as long as the write
    // runs (the directory stays: the write runs unnamed), and the write ends.
    void aNamePutInThePlaceOfTheMarkNeitherHoldsNorRedirectsIt_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a link to another box") << "link";
        QTest::newRow("a link to nothing") << "dangling link";
        QTest::newRow("a second name of another box") << "hard link";
        QTest::newRow("a huge file") << "huge";
        QTest::newRow("a directory") << "directory";
    }
    void aNamePutInThePlaceOfTheMarkNeitherHoldsNorRedirectsIt()
    {
        QFETCH(QString, planted);
        const QByteArray old = writeOldRows();
        auto store = newStore(folder());
        std::shared_ptr<Box> box = store->openBox(kBoxName);
        const QByteArray slicedName = QFile::encodeName(slicedPath());
        const QString other = boxFilePath(folder(), QStringLiteral("other"));
        const QByteArray otherBytes("the other box's bytes");
        int reader = -1;
        const auto closeReader = qScopeGuard([&reader] {
            if (reader >= 0)
                ::close(reader);
        });
        boxtest::writeFile(other, otherBytes);
        QVERIFY(boxtest::plant(slicedPath(), planted, other));
        if (planted == "fifo") {
            reader = ::open(slicedName.constData(), O_RDWR | O_NONBLOCK);
            QVERIFY(reader >= 0);
        }

        auto frames = std::make_shared<PreparedFrames>(box->registry());
        for (const auto &[key, value] : newRows())
            frames->put(key, value);
        std::optional<std::exception_ptr> outcome;
        box->putPreparedInSlices(frames, [&](std::exception_ptr error) { outcome = error; });
        QCoreApplication::processEvents();
        QVERIFY(box->isWritingSlices());
        std::error_code error;
        const std::filesystem::file_type type =
            std::filesystem::symlink_status(slicedName.constData(), error).type();
        if (planted == "directory") {
            QCOMPARE(type, std::filesystem::file_type::directory);
        } else {
            QCOMPARE(type, std::filesystem::file_type::regular);
            QCOMPARE(boxtest::readFile(slicedPath()),
                     QByteArray::number(old.size()) + ' ' + QByteArray::number(frames->byteSize()));
        }
        if (reader >= 0) {
            char byte = 0;
            QCOMPARE(::read(reader, &byte, 1), ssize_t(-1));
            QCOMPARE(errno, EAGAIN);
        }
        QTRY_VERIFY(outcome);
        QVERIFY(*outcome == nullptr);
        QCOMPARE(contentOf(*box), contentOf(newRows(), false));
        QCOMPARE(std::filesystem::exists(std::filesystem::symlink_status(slicedName.constData(), error)),
                 planted == "directory");
        QCOMPARE(boxtest::readFile(other), otherBytes);
        box.reset();
        store = newStore(folder());
        QCOMPARE(contentOf(*store->openBox(kBoxName)), contentOf(newRows(), false));
        QVERIFY(boxtest::cutFiles(folder(), kBoxName).isEmpty());
    }

    // A ".sliced" file left behind that names the offset of a real frame
    // whose length other damage has zeroed never drops that frame or those
    // after it: they are damage, cut off and kept in a cut file, the frames
    // before them in the box. Nor does an unfinished write that ended
    // short of the damage.
    void aLeftBehindMarkNeverDropsRealFrames_data()
    {
        QTest::addColumn<int>("damaged"); // the frame whose length is zeroed
        QTest::addColumn<QString>("sliced");
        for (const int damaged : {0, 1500}) {
            QTest::addRow("frame %d, an older version's offset", damaged) << damaged << "offset alone";
            QTest::addRow("frame %d, a write of one frame", damaged) << damaged << "one frame";
            QTest::addRow("frame %d, a write of all but the last frame", damaged) << damaged << "all but one";
            // Long enough for the tail: the mark fits, and still drops nothing without a copy.
            QTest::addRow("frame %d, a write of the whole tail", damaged) << damaged << "whole tail";
            QTest::addRow("frame %d, a write longer than the tail", damaged) << damaged << "longer";
            QTest::addRow("frame %d, a FIFO", damaged) << damaged << "fifo";
        }
    }
    void aLeftBehindMarkNeverDropsRealFrames()
    {
        QFETCH(int, damaged);
        QFETCH(QString, sliced);
        constexpr int kRows = 2000;
        BinaryWriter writer(nullptr);
        std::vector<qint64> offsets;
        qint64 at = 0;
        for (int key = 0; key < kRows; ++key) {
            const Value value(QStringLiteral("row %1").arg(key));
            offsets.push_back(at);
            at += writer.writeFrame(key, &value);
        }
        QByteArray bytes = writer.takeBytes();
        const qint64 offset = offsets[size_t(damaged)];
        bytes.replace(offset, 4, QByteArray(4, '\0'));
        QVERIFY(QDir().mkpath(folder()));
        boxtest::writeFile(boxPath(), bytes);
        const QByteArray start = QByteArray::number(offset);
        if (sliced == "offset alone")
            boxtest::writeFile(slicedPath(), start);
        else if (sliced == "one frame")
            boxtest::writeFile(slicedPath(),
                               start + ' ' + QByteArray::number(offsets[size_t(damaged) + 1] - offset));
        else if (sliced == "all but one")
            boxtest::writeFile(slicedPath(), start + ' ' + QByteArray::number(offsets.back() - offset));
        else if (sliced == "whole tail")
            boxtest::writeFile(slicedPath(), start + ' ' + QByteArray::number(bytes.size() - offset));
        else if (sliced == "longer")
            boxtest::writeFile(slicedPath(), start + ' ' + QByteArray::number(2 * bytes.size()));
        else if (sliced == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(slicedPath()).constData(), 0600), 0);

        auto store = newStore(folder());
        const std::shared_ptr<Box> box = openUnheld(*store);
        QVERIFY(box);
        QCOMPARE(box->length(), qsizetype(damaged));
        QCOMPARE(boxtest::readFile(boxPath()), bytes.left(offset));
        const QStringList cut = boxtest::cutFiles(folder(), kBoxName);
        QCOMPARE(cut.size(), 1);
        // Where the mark fits, the tail is taken for an unfinished write, and its cut file named so.
        QCOMPARE(cut.first().endsWith(kUnfinishedWriteCutSuffix),
                 sliced == "whole tail" || sliced == "longer");
        // A tail longer than what stays is kept with the file as it was (its bytes from the offset on).
        const QByteArray kept = boxtest::readFile(folder() + QLatin1Char('/') + cut.first());
        QCOMPARE(kept, bytes.size() - offset > offset ? bytes : bytes.mid(offset));
        QVERIFY(!QFile::exists(slicedPath()));
    }
};

int main(int argc, char **argv)
{
    return testsupport::testOrChildMain<TestBoxSlicedCrash>(argc, argv, kChildFolder, writeInSlices);
}
#include "test_box_sliced_crash.moc"
