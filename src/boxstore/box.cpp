#include "box.h"

#include "adapter_registry.h"
#include "binary_reader.h"
#include "binary_writer.h"
#include "box_error.h"
#include "box_file.h"
#include "box_paths.h"
#include "compaction_job.h"
#include "frame_copier.h"
#include "frame_loader.h"
#include "let_go.h"
#include "prepared_frames.h"
#include "side_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMetaMethod>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <numeric>
#include <set>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace boxstore {

namespace {

constexpr QIODevice::OpenMode kBoxMode = QIODevice::ReadWrite | QIODevice::Unbuffered;

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

// Puts a file holding text under path: written as a new file of the
// owner's beside it, then renamed into place, so that whatever stood under
// that name (a FIFO, a link to another file) is replaced, never opened
// through the name: a FIFO cannot hold the write, a link cannot point it at
// another file. The reason where it could not be done (a directory in the
// way, say).
std::optional<QString> putNewFile(const QString &path, const QByteArray &text)
{
    QTemporaryFile fresh(path + QStringLiteral(".XXXXXX"));
    if (!fresh.open() || fresh.write(text) != text.size() || !fresh.flush())
        return fresh.errorString();
    std::error_code error;
    std::filesystem::rename(fsPath(fresh.fileName()), fsPath(path), error);
    if (error)
        return QString::fromStdString(error.message());
    fresh.setAutoRemove(false);
    return std::nullopt;
}

// "<start> <length>" as a ".sliced" file holds it: the file's length when
// the write began and the most the write may have added to it, two decimal
// numbers and one space, nothing else. Only a file of its own names the
// write: anything else under that name (a FIFO, a link, a second name of
// another file, a directory, more bytes than two numbers take) proves
// nothing, and is never waited on. A file of an older version names the
// start alone, which cannot tell the write from damage at that offset.
std::optional<std::pair<qint64, qint64>> readSlicedMark(const QString &path)
{
    constexpr int kDigits = 18; // within qint64
    QFile mark;
    if (openOwnSideFile(mark, path, QIODevice::ReadOnly, 2 * kDigits + 1))
        return std::nullopt;
    const QByteArray text = mark.read(2 * kDigits + 2);
    if (text.isEmpty())
        return std::nullopt; // empty or unreadable
    const qsizetype space = text.indexOf(' ');
    const auto number = [](QByteArrayView digits) -> std::optional<qint64> {
        if (digits.isEmpty() || digits.size() > kDigits ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return digits.toLongLong();
    };
    if (space < 0)
        return std::nullopt;
    const std::optional<qint64> start = number(QByteArrayView(text).first(space));
    const std::optional<qint64> length = number(QByteArrayView(text).sliced(space + 1));
    if (!start || !length)
        return std::nullopt;
    return std::make_pair(*start, *length);
}

// Every name in a folder: links to nothing, FIFOs and hidden ones too.
constexpr QDir::Filters kEveryEntry = QDir::AllEntries | QDir::System | QDir::Hidden;

// "yyyyMMdd-HHmmss" in a cut file's name.
constexpr qsizetype kCutStampLength = 15;

// The number of a cut file's name from what follows its time: "" is 1,
// "-<n>" is n, either with the suffix of an unfinished write; nothing for
// any other name.
std::optional<int> cutNumber(QStringView afterStamp)
{
    if (afterStamp.endsWith(kUnfinishedWriteCutSuffix))
        afterStamp.chop(kUnfinishedWriteCutSuffix.size());
    if (afterStamp.isEmpty())
        return 1;
    bool ok = false;
    const int number = afterStamp.startsWith(QLatin1Char('-')) ? afterStamp.sliced(1).toInt(&ok) : 0;
    return ok && number > 0 ? std::optional<int>(number) : std::nullopt;
}

// Appends source's bytes [from, to) to target in pieces of 1 MB.
bool appendBytes(QFile &source, qint64 from, qint64 to, QFile &target)
{
    constexpr qint64 kPiece = 1 << 20;
    QByteArray piece;
    for (qint64 at = from; at < to; at += kPiece) {
        piece.resize(qMin(kPiece, to - at));
        if (!source.seek(at) || source.read(piece.data(), piece.size()) != piece.size() ||
            target.write(piece) != piece.size())
            return false;
    }
    return true;
}

} // namespace

struct Box::SlicedWrite {
    SlicedWrite(std::shared_ptr<const PreparedFrames> frames, std::function<void(std::exception_ptr)> done,
                std::function<bool()> wanted, qint64 flushed)
        : frames(std::move(frames)), done(std::move(done)), wanted(std::move(wanted)), start(flushed),
          flushed(flushed)
    {
    }
    ~SlicedWrite()
    {
        // A growing batch's producer never waits for a write that has ended
        // (one given up has stopped them, and let them go, already).
        if (frames)
            frames->stop(BoxError(QStringLiteral("The write has ended.")));
    }
    SlicedWrite(const SlicedWrite &) = delete;
    SlicedWrite &operator=(const SlicedWrite &) = delete;

    std::shared_ptr<const PreparedFrames> frames;
    std::function<void(std::exception_ptr)> done;
    std::function<bool()> wanted;
    size_t nextPiece = 0;  // of a whole batch
    qint64 start = 0;      // where its first frame begins
    qint64 flushed = 0;    // the file holds the slices' bytes up to here
    QByteArray head;       // the first frame's length field, kept back until the end
    qint64 markedEnd = 0;  // the end of the file that its ".sliced" file allows for (0: none written)
    bool allTaken = false; // of a growing batch: sealed, and every piece written
    // A replace's deletions: the keys given, then, once decided (at the
    // first slice), those it removes, their frames' bytes (written after
    // the last slice) and each frame's length.
    struct Removals {
        std::vector<Key> keys;
        bool decided = true;
        QByteArray frames;
        std::vector<quint32> lengths;
    } removals;

    bool givenUp() const { return wanted && !wanted(); }
    bool written() const { return frames->isGrowing() ? allTaken : nextPiece == frames->pieceCount(); }
};

Box::Box(const QString &name, const QString &folder, std::optional<std::type_index> recordType,
         std::shared_ptr<const AdapterRegistry> registry)
    : _name(name), _path(boxFilePath(folder, name)), _compactionPath(compactionFilePath(folder, name)),
      _lockPath(lockFilePath(folder, name)), _slicedPath(slicedWriteFilePath(folder, name)),
      _recordType(recordType), _registry(std::move(registry))
{
}

Box::~Box()
{
    _onClose = nullptr;
    close();
}

void Box::open()
{
    // Lock before touching any file: another process may be compacting.
    _lock.acquire(_lockPath);
    try {
        openFile();
        load();
    } catch (...) {
        _file.close();
        _entries.clear();
        _pendingCount = 0;
        _image = QByteArray();
        _lock.release();
        throw;
    }
    _open = true;
}

void Box::openFile()
{
    BoxFileFound found = openBoxFile(_file, _path);
    // Only a copy of the store's own becomes the box: a link would make the
    // box a file elsewhere, a FIFO would hold its reads, a second name
    // would share it with another file.
    if (found == BoxFileFound::none && isOwnSideFile(_compactionPath)) {
        qInfo().noquote() << "Restoring compacted file.";
        std::error_code error;
        std::filesystem::rename(fsPath(_compactionPath), fsPath(_path), error);
        if (error) {
            const QString reason = QString::fromStdString(error.message());
            throw BoxError(
                QStringLiteral("Could not restore the compacted file %1: %2").arg(_compactionPath, reason))
                .at(BoxError::Action::openFile, _compactionPath, reason);
        }
        found = openBoxFile(_file, _path);
    }
    switch (found) {
    case BoxFileFound::none:
        if (const std::optional<QString> failed = createSideFile(_file, _path, TakenName::refuse, kBoxMode))
            throw BoxError(QStringLiteral("Could not create the box file %1: %2").arg(_path, *failed))
                .at(BoxError::Action::openFile, _path, *failed);
        return;
    case BoxFileFound::shared:
        copyIntoFileOfItsOwn();
        break;
    case BoxFileFound::own:
        break;
    }
    // A cut-off compaction, or anything else under its name: the box file is whole.
    if (!removeSideName(_compactionPath))
        qWarning().noquote() << "Could not remove" << _compactionPath;
}

void Box::copyIntoFileOfItsOwn()
{
    // Written through, a file with other names would change under them
    // too. Its bytes go to a new file, which takes the box's name in one
    // rename: the other names keep the file, its bytes and its mode, and
    // nothing is lost wherever this stops (the cut file and the box of a
    // repair cut off between its two steps are such names).
    QFile copy;
    std::optional<QString> failed = createSideFile(copy, _compactionPath, TakenName::setAside, kBoxMode);
    if (!failed && !copyTail(0, _file.size(), copy))
        failed = copy.errorString();
    if (!failed)
        failed = syncToDisk(copy);
    HeldFile held(copy);
    if (!failed && !held.isHeld())
        failed = QStringLiteral("no handle is left for the copy");
    copy.close();
    std::error_code error;
    if (!failed)
        std::filesystem::rename(fsPath(_compactionPath), fsPath(_path), error);
    if (error)
        failed = QString::fromStdString(error.message());
    if (failed) {
        removeSideName(_compactionPath);
        throw BoxError(QStringLiteral("Could not open the box file %1: it has other names too, and could "
                                      "not be copied into a file of its own (%2).")
                           .arg(_path, *failed))
            .at(BoxError::Action::openFile, _path, *failed);
    }
    held.moveInto(_file, _path);
    qInfo().noquote() << _path << "had other names too: the box goes on in a copy of its own.";
}

void Box::load()
{
    const qint64 size = _file.size();
    const auto apply = [this](LoadedFrame &&loaded) { loadFrame(std::move(loaded)); };
    qint64 goodEnd = 0;
    if (size <= kWholeReadBytes) {
        // One read into one buffer of the file's size; the values stay in it
        // until they are first read.
        _image = QByteArray(size, Qt::Uninitialized);
        qint64 got = 0;
        while (got < size) {
            const qint64 n = _file.read(_image.data() + got, size - got);
            if (n <= 0)
                break;
            got += n;
        }
        if (got != size || _file.error() != QFileDevice::NoError)
            throw BoxError(
                QStringLiteral("Could not read the box file %1: %2").arg(_path, _file.errorString()))
                .at(BoxError::Action::openFile, _path, _file.errorString());
    }
    try {
        goodEnd = size <= kWholeReadBytes ? loadFrames(_image, *_registry, apply)
                                          : loadFramesFrom(_file, size, *_registry, apply);
    } catch (const BoxError &error) {
        if (error.kind() != BoxError::Kind::unreadable)
            throw;
        // Nothing is cut: the opening fails and the file stays as it is.
        throw BoxError(QStringLiteral("The box \"%1\" (%2) holds data that this version cannot read; it may "
                                      "have been written by a newer version. The file is left as it is. %3")
                           .arg(_name, _path, error.message()),
                       BoxError::Kind::unreadable, _name);
    }
    bool keptUnfinished = false;
    if (goodEnd < size) {
        const CutTail why =
            isUnfinishedSlicedWrite(goodEnd, size) ? CutTail::unfinishedWrite : CutTail::damage;
        // Whatever is dropped is kept, a write that did not end too: the
        // ".sliced" file may be one left behind, naming real frames whose
        // length other damage has zeroed. Only zeros (a write cut off
        // before its first frame's bytes) are nothing to keep.
        const bool keep = why == CutTail::damage || tailHoldsData(goodEnd, size);
        if (!keep)
            qInfo().noquote() << QStringLiteral("Box \"%1\": dropping %2 bytes from offset %3, a write that "
                                                "did not end (zeros only).")
                                     .arg(_name)
                                     .arg(size - goodEnd)
                                     .arg(goodEnd);
        keptUnfinished = keep && why == CutTail::unfinishedWrite;
        if (!keep || !keepWholeFileAsCut(goodEnd, size, why)) {
            if (keep)
                keepCutBytes(goodEnd, size, why);
            if (!_file.resize(goodEnd))
                throw BoxError(
                    QStringLiteral("Could not repair the box file %1: %2").arg(_path, _file.errorString()))
                    .at(BoxError::Action::repairFile, _path, _file.errorString());
        }
    }
    if (keptUnfinished)
        dropOldUnfinishedCuts();
    // Whatever it named is dealt with: a write that ended, or its bytes gone.
    if (!removeSideName(_slicedPath))
        qWarning().noquote() << "Could not remove" << _slicedPath;
    _writeOffset = goodEnd;
    releaseImageWhenBuilt();
}

bool Box::isUnfinishedSlicedWrite(qint64 goodEnd, qint64 size)
{
    const std::optional<std::pair<qint64, qint64>> mark = readSlicedMark(_slicedPath);
    if (!mark)
        return false;
    const auto [start, length] = *mark;
    if (start != goodEnd || length <= 0 || size - start > length)
        return false;
    // A frame is never zero bytes long: zeros there (as many as the crash
    // left) are the length field that the write keeps back until its end.
    // Anything else is damage of another kind, repaired as such.
    const qint64 count = qMin<qint64>(kFrameLengthBytes, size - goodEnd);
    char head[kFrameLengthBytes] = {};
    if (!_image.isEmpty()) {
        std::copy_n(_image.constData() + goodEnd, count, head);
    } else if (!_file.seek(goodEnd) || _file.read(head, count) != count) {
        return false;
    }
    return std::all_of(head, head + count, [](char c) { return c == 0; });
}

bool Box::tailHoldsData(qint64 from, qint64 to) const
{
    const auto zeros = [](const char *bytes, qint64 n) {
        return std::all_of(bytes, bytes + n, [](char c) { return c == 0; });
    };
    if (!_image.isEmpty())
        return !zeros(_image.constData() + from, to - from);
    constexpr qint64 kPiece = 1 << 20;
    QByteArray piece;
    for (qint64 at = nextData(from, to); at < to; at = nextData(at, to)) {
        piece.resize(qMin(to - at, kPiece));
        // What cannot be read is kept, to be safe.
        if (!_file.seek(at) || _file.read(piece.data(), piece.size()) != piece.size() ||
            !zeros(piece.constData(), piece.size()))
            return true;
        at += piece.size();
    }
    return false;
}

void Box::keepCutBytes(qint64 goodEnd, qint64 size, CutTail why)
{
    QFile cut;
    QString reason;
    const QString cutPath = createCutFile(cut, why, reason);
    const bool kept = !cutPath.isEmpty() && copyTail(goodEnd, size, cut) && cut.flush();
    if (kept) {
        reportCut(goodEnd, size, why, cutPath, false);
        return;
    }
    // Where no cut file could be made, its last try says why the folder refused it.
    if (!cutPath.isEmpty())
        reason = cut.errorString();
    cut.close();
    if (!cutPath.isEmpty())
        removeSideName(cutPath);
    // Cutting now would lose the bytes for good: the file stays as it is and
    // the box stays closed until they can be kept.
    const QString folder = QFileInfo(_path).absolutePath();
    throw BoxError(
        QStringLiteral("Recovering corrupted box \"%1\": %2 bytes from offset %3 could not be read, "
                       "and could not be kept in %4 (%5); nothing is cut and the box is not opened.")
            .arg(_name)
            .arg(size - goodEnd)
            .arg(goodEnd)
            .arg(folder, reason),
        BoxError::Kind::other, _name)
        .at(BoxError::Action::keepCutBytes, folder, reason);
}

void Box::reportCut(qint64 goodEnd, qint64 size, CutTail why, const QString &cutPath, bool wholeFile) const
{
    // One line for the bytes: what they were, and where they are kept.
    const QString what =
        why == CutTail::unfinishedWrite
            ? QStringLiteral("Box \"%1\": %2 bytes from offset %3, a write that did not end, are dropped")
            : QStringLiteral("Recovering corrupted box \"%1\": %2 bytes from offset %3 could not be read "
                             "and are cut");
    const QString where =
        wholeFile ? QStringLiteral("; the file as it was is kept in %1 (those bytes from offset %2 on).")
                        .arg(cutPath)
                        .arg(goodEnd)
                  : QStringLiteral("; they are kept in %1.").arg(cutPath);
    const QString line = what.arg(_name).arg(size - goodEnd).arg(goodEnd) + where;
    if (why == CutTail::unfinishedWrite)
        qInfo().noquote() << line;
    else
        qWarning().noquote() << line;
}

QString Box::createCutFile(QFile &cut, CutTail why, QString &refusal) const
{
    return newCutPath(why, [&cut, &refusal](const QString &path) {
        const std::optional<QString> failed = createSideFile(cut, path, TakenName::refuse);
        refusal = failed.value_or(QString());
        return !failed;
    });
}

QString Box::newCutPath(CutTail why, const std::function<bool(const QString &)> &create) const
{
    // Every repair keeps its bytes under a name of its own: a second repair
    // within the same second gets a number after the time, above every one
    // taken in that second, so that a name freed since is not taken again
    // and the names sort in the order the files were made.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString suffix = why == CutTail::unfinishedWrite ? kUnfinishedWriteCutSuffix : QString();
    const QFileInfo box(_path);
    const QString prefix = box.fileName() + kCutFileInfix + stamp;
    int first = 1;
    for (const QString &name : box.dir().entryList({prefix + QLatin1Char('*')}, kEveryEntry)) {
        if (const std::optional<int> number = cutNumber(QStringView(name).sliced(prefix.size())))
            first = std::max(first, *number + 1);
    }
    for (int attempt = first; attempt < first + kMaxCutFilesPerSecond; ++attempt) {
        QString path = _path + kCutFileInfix + stamp;
        if (attempt > 1)
            path += QLatin1Char('-') + QString::number(attempt);
        path += suffix;
        if (create(path))
            return path;
        // Taken by anything at all (a link to nothing too): the next number.
        if (sideNameTaken(path))
            continue;
        return {}; // the folder refuses new files
    }
    return {};
}

void Box::dropOldUnfinishedCuts() const
{
    // "<box>.cut-<yyyyMMdd-HHmmss>[-<n>].unfinished": newest last by time,
    // then by number. Only the store's own files are counted and removed:
    // anything else under such a name is left alone.
    const QFileInfo box(_path);
    const QString prefix = box.fileName() + kCutFileInfix;
    std::vector<std::tuple<QString, int, QString>> cuts;
    const QStringList names =
        box.dir().entryList({prefix + QLatin1Char('*') + kUnfinishedWriteCutSuffix}, kEveryEntry);
    for (const QString &name : names) {
        const QString path = box.dir().filePath(name);
        const QStringView stamped = QStringView(name).sliced(prefix.size());
        if (stamped.size() < kCutStampLength || !isOwnSideFile(path))
            continue;
        if (const std::optional<int> number = cutNumber(stamped.sliced(kCutStampLength)))
            cuts.emplace_back(stamped.first(kCutStampLength).toString(), *number, path);
    }
    if (cuts.size() <= size_t(kKeptUnfinishedWriteCuts))
        return;
    std::sort(cuts.begin(), cuts.end());
    for (size_t i = 0; i + kKeptUnfinishedWriteCuts < cuts.size(); ++i) {
        if (!removeSideName(std::get<2>(cuts[i])))
            qWarning().noquote() << "Could not remove" << std::get<2>(cuts[i]);
    }
}

bool Box::keepWholeFileAsCut(qint64 goodEnd, qint64 size, CutTail why)
{
#ifdef Q_OS_UNIX
    // Copying the tail costs what the tail holds; writing the box anew costs
    // what stays. A long tail (a file a crash extended by gigabytes of zeros)
    // is neither read nor copied: the damaged file keeps its bytes under the
    // cut name (a second name for the same file), and the frames before the
    // damage go to a new box file, which replaces the old name in one rename.
    if (size - goodEnd <= goodEnd)
        return false;
    QFile fresh;
    if (!writePrefix(goodEnd, fresh))
        return false;
    HeldFile held(fresh);
    fresh.close();
    if (!held.isHeld()) {
        removeSideName(_compactionPath);
        return false;
    }
    // The cut name goes to the file the box has open, through its descriptor,
    // not to whatever may stand under the box's name by now.
    const QByteArray boxFile = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(_file.handle());
    const QString cutPath = newCutPath(why, [&boxFile](const QString &path) {
        return ::linkat(AT_FDCWD, boxFile.constData(), AT_FDCWD, QFile::encodeName(path).constData(),
                        AT_SYMLINK_FOLLOW) == 0;
    });
    std::error_code error;
    if (!cutPath.isEmpty())
        std::filesystem::rename(fsPath(_compactionPath), fsPath(_path), error);
    if (cutPath.isEmpty() || error) {
        // The box file is still whole: the tail is copied instead.
        if (!cutPath.isEmpty())
            removeSideName(cutPath);
        removeSideName(_compactionPath);
        return false;
    }
    held.moveInto(_file, _path);
    reportCut(goodEnd, size, why, cutPath, true);
    return true;
#else
    Q_UNUSED(goodEnd);
    Q_UNUSED(size);
    Q_UNUSED(why);
    return false;
#endif
}

bool Box::writePrefix(qint64 goodEnd, QFile &fresh)
{
    if (createSideFile(fresh, _compactionPath, TakenName::replace, kBoxMode))
        return false;
    bool written = _image.isEmpty() ? appendBytes(_file, 0, goodEnd, fresh)
                                    : fresh.write(_image.constData(), goodEnd) == goodEnd;
    written = written && !syncToDisk(fresh);
    if (!written) {
        fresh.close();
        removeSideName(_compactionPath);
    }
    return written;
}

bool Box::copyTail(qint64 from, qint64 to, QFile &cut)
{
    // A damaged tail is often a long run of zeros (a file extended by a crash
    // or a sparse file): zeros are not written but left as holes, and holes
    // of the box file are not even read, so the copy costs what the tail
    // really holds, not its length.
    constexpr qint64 kPiece = 1 << 20;
    constexpr qint64 kBlock = 64 << 10;
    QByteArray piece;
    for (qint64 at = from; at < to;) {
        const qint64 data = nextData(at, to);
        if (data >= to)
            break;
        at = data;
        piece.resize(qMin(to - at, kPiece));
        if (!_file.seek(at) || _file.read(piece.data(), piece.size()) != piece.size())
            return false;
        for (qint64 block = 0; block < piece.size(); block += kBlock) {
            const qint64 n = qMin(kBlock, piece.size() - block);
            const char *bytes = piece.constData() + block;
            if (std::all_of(bytes, bytes + n, [](char c) { return c == 0; }))
                continue;
            if (!cut.seek(at - from + block) || cut.write(bytes, n) != n)
                return false;
        }
        at += piece.size();
    }
    // The zeros at the end are the file's length.
    return cut.resize(to - from);
}

qint64 Box::nextData(qint64 at, qint64 end) const
{
#if defined(SEEK_DATA)
    const off_t data = ::lseek(_file.handle(), off_t(at), SEEK_DATA);
    if (data < 0)
        return errno == ENXIO ? end : at; // ENXIO: only a hole is left; else the file system cannot tell
    return qMin(end, qint64(data));
#else
    Q_UNUSED(end);
    return at;
#endif
}

void Box::loadFrame(LoadedFrame &&loaded)
{
    FrameBody &body = loaded.body;
    if (body.isDeletion()) {
        if (const Entry *old = _entries.find(body.key)) {
            dropPending(*old);
            _entries.erase(body.key);
            ++_superseded;
        }
        return;
    }
    // Files mostly hold ascending keys: the end is the usual place, found
    // without a search.
    const auto [at, added] = _entries.tryEmplace(body.key);
    if (!added) {
        ++_superseded;
        dropPending(*at);
    }
    Entry &entry = *at;
    entry.value = Value();
    entry.offset = loaded.offset;
    entry.length = loaded.length;
    entry.pendingAt = body.valueAt;
    entry.pendingSize = body.valueSize;
    if (entry.pendingAt)
        ++_pendingCount;
}

namespace {

// Reads run on workers too: the watcher is swapped and taken under a lock,
// looked for without one.
struct Watching {
    std::atomic<bool> set{false};
    std::mutex lock;
    std::shared_ptr<const Box::ReadWatcher> watcher;
};

Watching &watching()
{
    static Watching shared;
    return shared;
}

} // namespace

void Box::watchStoredReads(ReadWatcher watcher)
{
    Watching &shared = watching();
    const std::lock_guard<std::mutex> locked(shared.lock);
    shared.watcher = watcher ? std::make_shared<const ReadWatcher>(std::move(watcher)) : nullptr;
    shared.set = bool(shared.watcher);
}

bool Box::watchingStoredReads()
{
    return watching().set.load(std::memory_order_relaxed);
}

void Box::tellStoredRead(const QString &box)
{
    Watching &shared = watching();
    if (!shared.set.load(std::memory_order_relaxed))
        return;
    std::shared_ptr<const ReadWatcher> watcher;
    {
        const std::lock_guard<std::mutex> locked(shared.lock);
        watcher = shared.watcher;
    }
    if (watcher)
        (*watcher)(box);
}

const Value &Box::valueOf(const Entry &entry) const
{
    if (entry.pendingAt) {
        tellStoredRead(_name);
        const qint64 at = entry.offset + entry.pendingAt;
        QByteArray read;
        const char *bytes = nullptr;
        if (!_image.isEmpty()) {
            bytes = _image.constData() + at;
        } else {
            read.resize(entry.pendingSize);
            if (!_file.seek(at) || _file.read(read.data(), read.size()) != read.size())
                throw BoxError(
                    QStringLiteral("Could not read from box \"%1\": %2").arg(_name, _file.errorString()));
            bytes = read.constData();
        }
        BinaryReader reader(bytes, entry.pendingSize, _registry.get());
        // Checked at opening: it fails only where the file was damaged since.
        try {
            entry.value = reader.readValue();
        } catch (const BoxError &error) {
            throw damagedError(error);
        }
        entry.pendingAt = 0;
        --_pendingCount;
        releaseImageWhenBuilt();
    }
    return entry.value;
}

void Box::dropPending(const Entry &entry)
{
    if (entry.pendingAt) {
        entry.pendingAt = 0;
        --_pendingCount;
    }
}

void Box::releaseImageWhenBuilt() const
{
    if (_pendingCount == 0)
        _image = QByteArray();
}

BoxError Box::damagedError(const BoxError &cause) const
{
    return BoxError(QStringLiteral("The stored copy of box \"%1\" (%2) could not be read: %3")
                        .arg(_name, _path, cause.message()),
                    BoxError::Kind::damaged, _name);
}

bool Box::setDamageAside()
{
    ensureOpen();
    if (_sliced)
        failSlices(
            BoxError(QStringLiteral("The file of box \"%1\" was damaged during the write.").arg(_name)));
    cancelCompaction();
    const qint64 end = _writeOffset;
    // The walk of an opening, over the file as it is now: where it stops,
    // the damage begins.
    const qint64 goodEnd = loadFramesFrom(_file, end, *_registry, [](LoadedFrame &&) {});
    if (goodEnd >= end)
        return false;
    // The bytes held at opening were read before the damage: from now on
    // the values are read from the file, as the walk found it.
    _image = QByteArray();
    if (!keepWholeFileAsCut(goodEnd, end, CutTail::damage)) {
        keepCutBytes(goodEnd, end, CutTail::damage);
        if (!_file.resize(goodEnd))
            throw BoxError(
                QStringLiteral("Could not repair the box file %1: %2").arg(_path, _file.errorString()))
                .at(BoxError::Action::repairFile, _path, _file.errorString());
    }
    // What each key held, to tell the keys that changed.
    std::map<Key, qint64> before;
    _entries.forEach([&](const auto &entry) { before.emplace(entry.first, entry.second.offset); });
    _entries.clear();
    _pendingCount = 0;
    _superseded = 0;
    loadFramesFrom(_file, goodEnd, *_registry,
                   [this](LoadedFrame &&loaded) { loadFrame(std::move(loaded)); });
    _writeOffset = goodEnd;
    std::vector<Key> changed;
    for (const auto &[key, offset] : before) {
        const Entry *now = _entries.find(key);
        if (!now || now->offset != offset)
            changed.push_back(key);
    }
    for (const Key &key : changed)
        notify(key);
    return true;
}

void Box::ensureOpen() const
{
    if (!_open)
        throw BoxError(QStringLiteral("Box \"%1\" is closed.").arg(_name));
}

Value Box::get(const Key &key, const Value &fallback) const
{
    const Value *value = find(key);
    return value ? *value : fallback;
}

const Value *Box::find(const Key &key) const
{
    ensureOpen();
    const Entry *entry = _entries.find(key);
    return entry ? &valueOf(*entry) : nullptr;
}

bool Box::containsKey(const Key &key) const
{
    ensureOpen();
    return _entries.contains(key);
}

qsizetype Box::length() const
{
    ensureOpen();
    return static_cast<qsizetype>(_entries.size());
}

std::vector<Key> Box::keys() const
{
    ensureOpen();
    std::vector<Key> result;
    result.reserve(_entries.size());
    _entries.forEach([&](const auto &entry) { result.push_back(entry.first); });
    return result;
}

std::vector<Value> Box::values() const
{
    ensureOpen();
    std::vector<Value> result;
    result.reserve(_entries.size());
    _entries.forEach([&](const auto &entry) { result.push_back(valueOf(entry.second)); });
    return result;
}

UnbuiltValues Box::unbuiltValues(const std::vector<Key> &keys) const
{
    ensureOpen();
    UnbuiltValues unbuilt;
    if (_pendingCount == 0)
        return unbuilt;
    // Read from the bytes held of the file, or from a handle of its own on
    // the file as it is now (a compaction renames another file over it).
    if (!_image.isEmpty()) {
        unbuilt._image = _image;
    } else {
#ifdef Q_OS_UNIX
        unbuilt._file = ::dup(_file.handle());
#endif
        if (unbuilt._file < 0)
            return unbuilt; // read here when asked, as before
    }
    unbuilt._box = this;
    unbuilt._boxName = _name;
    unbuilt._registry = _registry;
    const auto take = [&](const Key &key, const Entry &entry) {
        if (entry.pendingAt)
            unbuilt._items.push_back({key, entry.offset + entry.pendingAt, entry.pendingSize});
    };
    if (keys.empty()) {
        unbuilt._items.reserve(size_t(_pendingCount));
        _entries.forEach([&](const auto &entry) { take(entry.first, entry.second); });
    } else {
        for (const Key &key : keys)
            if (const Entry *entry = _entries.find(key))
                take(key, *entry);
        std::sort(unbuilt._items.begin(), unbuilt._items.end(),
                  [](const auto &a, const auto &b) { return a.key < b.key; });
    }
    return unbuilt;
}

size_t Box::adoptBuilt(UnbuiltValues::Built &built)
{
    if (!_open || built.box != this)
        return 0;
    size_t kept = 0;
    for (auto &[key, value] : built.values) {
        // Still unbuilt, an entry holds the bytes the value was built from:
        // a change would have built or dropped it, a compaction only moved it.
        const Entry *entry = _entries.find(key);
        if (!entry || !entry->pendingAt)
            continue;
        entry->value = std::move(value);
        entry->pendingAt = 0;
        --_pendingCount;
        ++kept;
    }
    releaseImageWhenBuilt();
    return kept;
}

void Box::put(const Key &key, const Value &value)
{
    write(1, [&](size_t) { return FrameRef{key, &value}; });
}

void Box::putAll(const std::vector<std::pair<Key, Value>> &entries)
{
    write(entries.size(), [&](size_t i) { return FrameRef{entries[i].first, &entries[i].second}; });
}

void Box::remove(const Key &key)
{
    removeAll({key});
}

void Box::removeAll(const std::vector<Key> &keys)
{
    replace(keys, {});
}

void Box::putPrepared(const PreparedFrames &frames)
{
    write(
        frames.size(),
        [&](size_t i) {
            return FrameRef{frames.frame(i).key, &frames.frame(i).value};
        },
        &frames);
}

void Box::replace(const std::vector<Key> &removed, const std::vector<std::pair<Key, Value>> &entries)
{
    ensureOpen();
    std::set<Key> put;
    for (const auto &entry : entries)
        put.insert(entry.first);
    const std::vector<const Key *> gone = removedKeys(removed, put);
    write(gone.size() + entries.size(), [&](size_t i) {
        return i < gone.size() ? FrameRef{*gone[i], nullptr}
                               : FrameRef{entries[i - gone.size()].first, &entries[i - gone.size()].second};
    });
}

void Box::replace(const std::vector<Key> &removed, const PreparedFrames &entries)
{
    ensureOpen();
    std::set<Key> put;
    for (size_t i = 0; i < entries.size(); ++i)
        put.insert(entries.frame(i).key);
    const std::vector<const Key *> gone = removedKeys(removed, put);
    write(
        gone.size() + entries.size(),
        [&](size_t i) {
            if (i < gone.size())
                return FrameRef{*gone[i], nullptr};
            const PreparedFrames::Frame &frame = entries.frame(i - gone.size());
            return FrameRef{frame.key, &frame.value};
        },
        &entries);
}

std::vector<const Key *> Box::removedKeys(const std::vector<Key> &removed, const std::set<Key> &put) const
{
    std::vector<const Key *> gone;
    for (const Key &key : removed) {
        if (_entries.contains(key) && !put.contains(key))
            gone.push_back(&key);
    }
    return gone;
}

void Box::write(size_t count, const std::function<FrameRef(size_t)> &frameAt, const PreparedFrames *prepared)
{
    ensureOpen();
    finishSlices();
    if (prepared) {
        checkPrepared(*prepared);
        // Its pieces go to a sliced write alone: here its frames would be taken without their bytes.
        if (prepared->isGrowing())
            throw BoxError(
                QStringLiteral("Box \"%1\" writes a growing batch only a slice at a time.").arg(_name));
    }
    if (count == 0)
        return;
    const size_t encoded = count - (prepared ? prepared->size() : 0);
    // One pass: each frame is encoded and taken into memory while its record
    // is still in the cache, and the encoded bytes go to the file a piece at
    // a time. A batch of a million records then costs one piece of buffer, not
    // a buffer of the batch's size touched for the first time (and read back
    // from memory by the write), nor a second walk over the records.
    // Room for a piece and the frame that ends it, taken once.
    BinaryWriter writer(_registry.get(), std::min<qsizetype>(kWritePieceBytes + kWritePieceBytes / 4,
                                                             BinaryWriter::kInitialCapacity *
                                                                 qsizetype(std::max<size_t>(encoded, 1))));
    const int supersededBefore = _superseded;
    // The entries that the call replaced or removed, by frame index; keys
    // that were new have none.
    std::vector<std::pair<size_t, Entry>> replaced;
    qint64 offset = _writeOffset;  // where the next frame starts
    qint64 flushed = _writeOffset; // the file holds the frames up to here
    std::optional<BoxError> error;
    size_t done = 0;
    const auto append = [&](const char *bytes, qsizetype size) {
        // After a failed write the rest is still taken in: a value that
        // cannot be written is reported before the file's failure, and the
        // roll-back undoes every frame of the call.
        if (!error)
            error = writeAt(flushed, bytes, size);
        flushed += size;
    };
    const auto flush = [&] {
        append(writer.data(), writer.size());
        writer.clear();
    };
    const auto take = [&](const FrameRef &frame, quint32 length) {
        if (std::optional<Entry> previous = apply(frame.key, frame.value, offset, length))
            replaced.emplace_back(done, std::move(*previous));
        offset += length;
    };
    try {
        for (; done < encoded; ++done) {
            const FrameRef frame = frameAt(done);
            take(frame, writer.writeFrame(frame.key, frame.value));
            if (writer.size() >= kWritePieceBytes)
                flush();
        }
        if (writer.size() > 0)
            flush();
        // Prepared frames: their bytes a piece at a time, then their entries.
        for (size_t piece = 0; prepared && piece < prepared->pieceCount(); ++piece) {
            const QByteArrayView bytes = prepared->piece(piece);
            append(bytes.data(), bytes.size());
            for (const size_t end = encoded + prepared->pieceEnd(piece); done < end; ++done)
                take(frameAt(done), prepared->frame(done - encoded).length);
        }
    } catch (...) {
        // A value that cannot be written changes nothing, in memory or in the
        // file; no listener heard of the frames before it.
        rollBack(done, frameAt, replaced, supersededBefore, false);
        cutBack();
        throw;
    }
    if (error) {
        cutBack();
        rollBack(count, frameAt, replaced, supersededBefore, true);
        throw *error;
    }
    endWrite(offset, count, frameAt);
}

void Box::checkPrepared(const PreparedFrames &frames) const
{
    // Frames encoded with other adapters could give a type id another meaning.
    if (frames.registry() != _registry.get())
        throw BoxError(
            QStringLiteral("Box \"%1\" cannot write frames prepared for another store.").arg(_name));
}

void Box::endWrite(qint64 end, size_t count, const std::function<FrameRef(size_t)> &frameAt)
{
    _writeOffset = end;
    // Without listeners a batch of a million frames builds no events.
    if (isSignalConnected(QMetaMethod::fromSignal(&Box::changed))) {
        for (size_t i = 0; i < count; ++i) {
            const FrameRef frame = frameAt(i);
            emit changed(BoxEvent{frame.key, frame.value ? *frame.value : Value(), frame.value == nullptr});
        }
    }
    releaseImageWhenBuilt();
    compactIfDue();
}

void Box::putPreparedInSlices(std::shared_ptr<const PreparedFrames> frames,
                              std::function<void(std::exception_ptr)> done, std::function<bool()> wanted)
{
    const bool growing = frames->isGrowing();
    try {
        ensureOpen();
        finishSlices();
        checkPrepared(*frames);
    } catch (const BoxError &error) {
        // Refused: a producer still putting is not kept waiting for it.
        frames->stop(error);
        throw;
    }
    if (!growing && frames->empty()) {
        reportLater(std::move(done), nullptr);
        return;
    }
    _sliced =
        std::make_unique<SlicedWrite>(std::move(frames), std::move(done), std::move(wanted), _writeOffset);
    if (growing) {
        // The producer's next piece wakes a write that has caught up with it,
        // as a queued call: the producer never runs the box's code.
        const quint64 run = ++_slicedRun;
        _sliced->frames->attach([this, run] {
            QMetaObject::invokeMethod(
                this,
                [this, run] {
                    if (_sliced && _slicedRun == run)
                        writeSlice();
                },
                Qt::QueuedConnection);
        });
    }
    nextSliceLater();
}

void Box::replaceInSlices(std::vector<Key> removed, std::shared_ptr<const PreparedFrames> frames,
                          std::function<void(std::exception_ptr)> done, std::function<bool()> wanted)
{
    if (removed.empty()) {
        putPreparedInSlices(std::move(frames), std::move(done), std::move(wanted));
        return;
    }
    // Which keys go is decided over every frame it puts. Refused, a producer
    // still putting is not kept waiting for it.
    if (frames->isGrowing()) {
        const BoxError error(QStringLiteral("Box \"%1\" replaces only with a whole batch.").arg(_name));
        frames->stop(error);
        throw error;
    }
    ensureOpen();
    finishSlices();
    checkPrepared(*frames);
    // Decided at the first slice, in a turn of its own: until the write ends
    // the box holds what it holds now.
    _sliced =
        std::make_unique<SlicedWrite>(std::move(frames), std::move(done), std::move(wanted), _writeOffset);
    _sliced->removals = {std::move(removed), false, {}, {}};
    nextSliceLater();
}

void Box::decideRemovals()
{
    SlicedWrite::Removals &removals = _sliced->removals;
    if (removals.decided)
        return;
    removals.decided = true;
    const PreparedFrames &frames = *_sliced->frames;
    std::set<Key> put;
    for (size_t i = 0; i < frames.size(); ++i)
        put.insert(frames.frame(i).key);
    std::vector<Key> gone;
    BinaryWriter writer(_registry.get());
    for (const Key *key : removedKeys(removals.keys, put)) {
        gone.push_back(*key);
        removals.lengths.push_back(writer.writeFrame(*key, nullptr));
    }
    removals.keys = std::move(gone);
    removals.frames = writer.takeBytes();
}

void Box::completeSlices()
{
    ensureOpen();
    finishSlices();
}

void Box::nextSliceLater()
{
    // A timer, not a posted call: posted calls that post the next one may
    // all run in one pass of the event loop, before any input or paint.
    if (!_sliceTimer) {
        _sliceTimer = std::make_unique<QTimer>();
        _sliceTimer->setSingleShot(true);
        _sliceTimer->setInterval(0);
        connect(_sliceTimer.get(), &QTimer::timeout, this, &Box::writeSlice);
    }
    _sliceTimer->start();
}

void Box::writeSlice()
{
    // Completed meanwhile by another change, or abandoned.
    if (!_sliced)
        return;
    if (_sliced->givenUp()) {
        failSlices(givenUpError());
        return;
    }
    if (!writeSlicePieces(kSliceBytes, false))
        return;
    if (_sliced->written())
        commitSlices();
    else if (!_sliced->frames->isGrowing() || !_sliced->frames->park())
        nextSliceLater();
    // else parked: the producer's next piece wakes it
}

bool Box::writeSlicePieces(qsizetype bytes, bool waitForProducer)
{
    decideRemovals();
    SlicedWrite &sliced = *_sliced;
    const PreparedFrames &frames = *sliced.frames;
    for (qsizetype written = 0; written < bytes && !sliced.written();) {
        // A growing batch's piece is the write's alone: its bytes go once written.
        QByteArray taken;
        QByteArrayView piece;
        if (frames.isGrowing()) {
            const PreparedFrames::Next next = frames.takePiece(taken, waitForProducer);
            if (next == PreparedFrames::Next::failed) {
                failSlices(frames.failure());
                return false;
            }
            sliced.allTaken = next == PreparedFrames::Next::sealed;
            if (next != PreparedFrames::Next::piece)
                break;
            piece = taken;
        } else {
            piece = frames.piece(sliced.nextPiece++);
        }
        if (std::optional<BoxError> error = writeSliceBytes(piece.data(), piece.size())) {
            failSlices(*error);
            return false;
        }
        written += piece.size();
    }
    return true;
}

void Box::finishSlices()
{
    // A growing batch's producer runs: waited for, its pieces written as they come.
    if (!_sliced || !writeSlicePieces(std::numeric_limits<qsizetype>::max(), true))
        return;
    if (_sliced->written())
        commitSlices();
    else
        failSlices(BoxError(QStringLiteral("The write to box \"%1\" was stopped.").arg(_name)));
}

void Box::commitSlices()
{
    // Asked last here: the write may have been given up while the rest of
    // it went to the file.
    if (_sliced->givenUp()) {
        failSlices(givenUpError());
        return;
    }
    // A replace's deletions go after the last slice, in the same turn.
    if (!_sliced->removals.frames.isEmpty()) {
        const QByteArray &removals = _sliced->removals.frames;
        if (std::optional<BoxError> error = writeSliceBytes(removals.constData(), removals.size())) {
            failSlices(*error);
            return;
        }
    }
    // The one step that puts all of it in: the first frame's length.
    if (!_sliced->head.isEmpty()) {
        if (std::optional<BoxError> error =
                writeAt(_sliced->start, _sliced->head.constData(), _sliced->head.size())) {
            failSlices(*error);
            return;
        }
    }
    unmarkSlicedWrite();
    const std::unique_ptr<SlicedWrite> sliced = std::move(_sliced);
    const PreparedFrames &frames = *sliced->frames;
    std::vector<Value> superseded;
    qint64 offset = takeInKeyOrder(frames, _writeOffset, superseded);
    const SlicedWrite::Removals &removed = sliced->removals;
    removeInKeyOrder(removed.keys, superseded);
    for (const quint32 length : removed.lengths)
        offset += length;
    endWrite(offset, frames.size() + removed.keys.size(), [&](size_t i) {
        return i < frames.size() ? FrameRef{frames.frame(i).key, &frames.frame(i).value}
                                 : FrameRef{removed.keys[i - frames.size()], nullptr};
    });
    dropElsewhere(std::move(superseded));
    reportLater(std::move(sliced->done), nullptr);
    if (_compaction && _compaction->isDone())
        finishCompaction();
}

namespace {

// The indices of count keys in key order, the last of equal keys only (they
// are replaced by it), and how many were left out. Answers list their rows
// newest first: mostly the given order backwards, found without a sort.
template <class KeyOf> std::pair<std::vector<size_t>, size_t> keyOrder(size_t count, const KeyOf &keyOf)
{
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t(0));
    const auto below = [&](size_t a, size_t b) { return keyOf(a) < keyOf(b); };
    const auto strictly = [&](const auto &before) {
        return std::adjacent_find(order.begin(), order.end(),
                                  [&](size_t a, size_t b) { return !before(a, b); }) == order.end();
    };
    if (strictly([&](size_t a, size_t b) { return below(b, a); })) {
        std::reverse(order.begin(), order.end());
        return {std::move(order), 0};
    }
    if (strictly(below))
        return {std::move(order), 0};
    std::stable_sort(order.begin(), order.end(), below);
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i + 1 < count && keyOf(order[i]) == keyOf(order[i + 1]))
            continue;
        order[kept++] = order[i];
    }
    order.resize(kept);
    return {std::move(order), count - kept};
}

} // namespace

qint64 Box::takeInKeyOrder(const PreparedFrames &frames, qint64 offset, std::vector<Value> &superseded)
{
    const size_t count = frames.size();
    std::vector<qint64> offsets(count);
    for (size_t i = 0; i < count; ++i) {
        offsets[i] = offset;
        offset += frames.frame(i).length;
    }
    const auto keyOf = [&](size_t i) -> const Key & { return frames.frame(i).key; };
    const std::pair<std::vector<size_t>, size_t> sorted = keyOrder(count, keyOf);
    const std::vector<size_t> &order = sorted.first;
    // Each frame of a key that a later one of the batch replaces is superseded.
    _superseded += int(sorted.second);
    const auto entryOf = [&](size_t j) {
        const PreparedFrames::Frame &frame = frames.frame(order[j]);
        return Entry{frame.value, offsets[order[j]], frame.length};
    };
    _entries.putSorted(
        order.size(), [&](size_t j) -> const Key & { return keyOf(order[j]); }, entryOf,
        [&](size_t j, Entry &stored) {
            dropPending(stored);
            ++_superseded;
            superseded.push_back(std::move(stored.value));
            stored = entryOf(j);
        });
    return offset;
}

void Box::removeInKeyOrder(const std::vector<Key> &keys, std::vector<Value> &superseded)
{
    // A key given twice is removed once; its second deletion finds nothing.
    const auto keyOf = [&](size_t i) -> const Key & { return keys[i]; };
    const std::vector<size_t> order = keyOrder(keys.size(), keyOf).first;
    _entries.eraseSorted(
        order.size(), [&](size_t j) -> const Key & { return keyOf(order[j]); },
        [&](size_t, Entry &gone) {
            dropPending(gone);
            ++_superseded;
            superseded.push_back(std::move(gone.value));
        });
}

void Box::failSlices(const BoxError &error)
{
    // Memory never changed: the file is cut back and the listeners hear
    // nothing. Telling them the touched keys as they are would build each
    // stored value the write would have replaced (thousands, unread since
    // the opening) to say what they already know.
    const std::unique_ptr<SlicedWrite> sliced = std::move(_sliced);
    // A growing batch's producer stops: its frames so far are all there are.
    sliced->frames->stop(error);
    cutBack();
    if (sliced->markedEnd > 0)
        unmarkSlicedWrite();
    reportLater(std::move(sliced->done), std::make_exception_ptr(error));
    letGoElsewhere(std::move(sliced->frames));
    if (_compaction && _compaction->isDone())
        finishCompaction();
}

std::optional<BoxError> Box::writeSliceBytes(const char *data, qsizetype size)
{
    SlicedWrite &sliced = *_sliced;
    // The ".sliced" file allows for every byte before it reaches the box
    // file: a whole batch's length at once, a growing one's as it comes.
    if (sliced.flushed + size > sliced.markedEnd) {
        const qint64 whole = sliced.frames->isGrowing()
                                 ? 0
                                 : qint64(sliced.frames->byteSize()) + sliced.removals.frames.size();
        sliced.markedEnd = std::max(sliced.flushed + size, sliced.start + whole);
        markSlicedWrite(sliced.start, sliced.markedEnd - sliced.start);
    }
    // Zeros take the length field's place: until the end the file reads as
    // the old rows followed by a damaged tail.
    const qsizetype held =
        std::clamp<qsizetype>(kFrameLengthBytes - (sliced.flushed - sliced.start), 0, size);
    if (held > 0) {
        static constexpr char kZeros[kFrameLengthBytes] = {};
        if (std::optional<BoxError> error = writeAt(sliced.flushed, kZeros, held))
            return error;
        sliced.head.append(data, held);
        sliced.flushed += held;
    }
    if (size > held) {
        if (std::optional<BoxError> error = writeAt(sliced.flushed, data + held, size - held))
            return error;
        sliced.flushed += size - held;
    }
    return std::nullopt;
}

void Box::markSlicedWrite(qint64 start, qint64 length)
{
    // Without it a crash still leaves the old rows: the next opening then
    // keeps the unfinished write in a cut file, as any damaged tail.
    const QByteArray text = QByteArray::number(start) + ' ' + QByteArray::number(length);
    if (const std::optional<QString> failed = putNewFile(_slicedPath, text))
        qWarning().noquote() << "Could not write" << _slicedPath << *failed;
}

void Box::unmarkSlicedWrite()
{
    if (removeSideName(_slicedPath))
        return;
    // One left behind must not name the write any more: emptied, it names nothing.
    if (const std::optional<QString> failed = putNewFile(_slicedPath, QByteArray()))
        qWarning().noquote() << "Could not remove" << _slicedPath << *failed;
}

BoxError Box::givenUpError() const
{
    return BoxError(
        QStringLiteral("The write to box \"%1\" was given up: it was no longer wanted.").arg(_name));
}

void Box::dropElsewhere(std::vector<Value> values)
{
    // A few are freed here, with the parameter.
    if (values.size() >= kDropElsewhereCount)
        letGoElsewhere(std::move(values));
}

void Box::reportLater(std::function<void(std::exception_ptr)> done, std::exception_ptr error)
{
    if (!done)
        return;
    // Without an application (a box closed at the process's end) nothing
    // is left to resume.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // What the report holds (a streamed write's state, its encoded frames:
    // tens of MB) is let go on a worker: freed here, it held the window for
    // 70 ms after a write given up at a sign-out.
    QMetaObject::invokeMethod(
        app,
        [done = std::move(done), error]() mutable {
            done(error);
            letGoElsewhere(std::move(done));
        },
        Qt::QueuedConnection);
}

std::optional<Box::Entry> Box::apply(const Key &key, const Value *value, qint64 offset, quint32 length)
{
    std::optional<Entry> previous;
    if (!value) {
        if (Entry *old = _entries.find(key)) {
            previous = std::move(*old);
            // The undo keeps the unbuilt value; a roll-back counts it again.
            dropPending(*old);
            ++_superseded;
            _entries.erase(key);
        }
        return previous;
    }
    // Batches mostly come in ascending key order: a key after the last one
    // is new and goes to the end without a search. The entry is built before
    // the map changes: the value may be the stored one itself.
    Entry next{*value, offset, length};
    const auto [at, added] = _entries.tryEmplace(key, std::move(next));
    if (!added) {
        previous = std::move(*at);
        dropPending(*at);
        ++_superseded;
        *at = std::move(next);
    }
    return previous;
}

void Box::rollBack(size_t count, const std::function<FrameRef(size_t)> &frameAt,
                   std::vector<std::pair<size_t, Entry>> &replaced, int supersededBefore, bool report)
{
    // Backwards, so a key changed twice in the call ends at its first state.
    for (size_t i = count; i-- > 0;) {
        const Key &key = frameAt(i).key;
        if (!replaced.empty() && replaced.back().first == i) {
            Entry &previous = replaced.back().second;
            if (previous.pendingAt)
                ++_pendingCount;
            _entries.insertOrAssign(key, std::move(previous));
            replaced.pop_back();
        } else {
            _entries.erase(key);
        }
    }
    _superseded = supersededBefore;
    if (!report)
        return;
    std::set<Key> reported;
    for (size_t i = 0; i < count; ++i) {
        const Key &key = frameAt(i).key;
        if (reported.insert(key).second)
            notify(key);
    }
}

void Box::notify(const Key &key)
{
    const Value *value = find(key);
    emit changed(BoxEvent{key, value ? *value : Value(), value == nullptr});
}

std::optional<BoxError> Box::writeAt(qint64 at, const char *data, qsizetype size)
{
    errno = 0;
    if (_file.seek(at) && _file.write(data, size) == size)
        return std::nullopt;
    // Qt tells a full disk apart only when nothing was written; a short
    // write leaves its cause in errno.
    const bool full = _file.error() == QFileDevice::ResourceError || errno == ENOSPC
#ifdef EDQUOT
                      || errno == EDQUOT
#endif
        ;
    const QString reason = _file.errorString();
    _file.unsetError();
    return BoxError(QStringLiteral("Could not write to box \"%1\": %2").arg(_name, reason),
                    full ? BoxError::Kind::diskFull : BoxError::Kind::other);
}

void Box::cutBack()
{
    // A partial frame left behind would lose every later frame as a damaged
    // tail at the next opening.
    if (_file.size() > _writeOffset)
        _file.resize(_writeOffset);
}

bool Box::isCompactionDue() const
{
    if (_superseded <= kCompactionMinSuperseded)
        return false;
    return _entries.empty() || double(_superseded) / double(_entries.size()) > kCompactionMinRatio;
}

void Box::compactIfDue()
{
    if (!_open || _compaction || !isCompactionDue())
        return;
    std::unique_ptr<CompactionJob> job = newCompaction();
    if (!QCoreApplication::instance()) {
        // No event loop to hand a copy back to: compacted here and now.
        try {
            job->run();
            replaceFileWith(*job);
        } catch (const BoxError &error) {
            qWarning().noquote() << error.message();
        }
        return;
    }
    _compaction = std::move(job);
    const quint64 run = ++_compactionRun;
    // Queued to this box's thread; a box destroyed meanwhile gets nothing
    // (its destruction waits for the worker, and drops what it posted).
    _compaction->start([this, run] {
        QMetaObject::invokeMethod(
            this,
            [this, run] {
                if (_compaction && _compactionRun == run)
                    compactionCopied();
            },
            Qt::QueuedConnection);
    });
}

std::unique_ptr<CompactionJob> Box::newCompaction() const
{
    std::vector<FrameSpan> live;
    live.reserve(_entries.size());
    _entries.forEach([&](const auto &entry) {
        live.push_back(FrameSpan{entry.second.offset, entry.second.length});
    });
    return std::make_unique<CompactionJob>(_path, fileIdOf(_file), _compactionPath, std::move(live),
                                           _writeOffset, _superseded);
}

void Box::compactionCopied()
{
    if (!_sliced)
        finishCompaction();
}

void Box::finishCompaction()
{
    const std::unique_ptr<CompactionJob> job = std::move(_compaction);
    job->wait();
    try {
        if (job->error())
            throw *job->error();
        replaceFileWith(*job);
    } catch (const BoxError &error) {
        // The writes themselves succeeded; the next due write tries again.
        qWarning().noquote() << error.message();
        return;
    }
    // Frames superseded during the copy are in the new file: they may make
    // the next compaction due already.
    compactIfDue();
}

void Box::compact()
{
    ensureOpen();
    finishSlices();
    cancelCompaction();
    if (_superseded == 0)
        return;
    const std::unique_ptr<CompactionJob> job = newCompaction();
    job->run();
    replaceFileWith(*job);
}

void Box::replaceFileWith(const CompactionJob &job)
{
    // The copy as the job left it, and nothing put in its place since. The
    // box goes on in it through its handle, never opening it by name.
    const qint64 since = _writeOffset - job.end();
    QFile copy;
    std::optional<QString> failed = openOwnSideFile(copy, _compactionPath, kBoxMode, job.copiedSize());
    if (!failed && copy.size() != job.copiedSize())
        failed = QStringLiteral("%1 is no longer its copy").arg(_compactionPath);
    // Everything written since the copy began, deletions and superseded
    // frames too: read again in order, they give what the box holds now.
    if (!failed && since > 0) {
        if (!copy.seek(job.copiedSize()) || !appendBytes(_file, job.end(), _writeOffset, copy))
            failed = copy.errorString();
        else
            failed = syncToDisk(copy);
    }
    HeldFile copied(copy);
    HeldFile replaced(_file);
    if (!failed && (!copied.isHeld() || !replaced.isHeld()))
        failed = QStringLiteral("no handle is left for the files");
    copy.close();
    if (failed) {
        removeSideName(_compactionPath);
        throw BoxError(QStringLiteral("Could not compact box: %1").arg(*failed));
    }
    _file.close();
    std::error_code error;
    std::filesystem::rename(fsPath(_compactionPath), fsPath(_path), error);
    if (error) {
        removeSideName(_compactionPath);
        replaced.moveInto(_file, _path);
        throw BoxError(
            QStringLiteral("Could not compact box: %1").arg(QString::fromStdString(error.message())));
    }
    // The rename is done: whatever follows, the file is the copy.
    copied.moveInto(_file, _path);
    replaced.closeElsewhere();
    _entries.forEach([&](auto &entry) {
        Entry &at = entry.second;
        at.offset =
            at.offset < job.end() ? job.newOffset(at.offset) : at.offset - job.end() + job.copiedSize();
    });
    _writeOffset = job.copiedSize() + since;
    _superseded -= job.superseded();
    // The image holds the frames at their old places: unbuilt values are
    // read from the new file from now on.
    _image = QByteArray();
}

void Box::cancelCompaction()
{
    if (const std::unique_ptr<CompactionJob> job = std::move(_compaction))
        job->cancel();
}

int Box::clear()
{
    ensureOpen();
    finishSlices();
    cancelCompaction();
    if (!_file.resize(0))
        throw BoxError(QStringLiteral("Could not clear box \"%1\": %2").arg(_name, _file.errorString()));
    _writeOffset = 0;
    _superseded = 0;
    std::vector<Key> removed;
    removed.reserve(_entries.size());
    _entries.forEach([&](const auto &entry) { removed.push_back(entry.first); });
    _entries.clear();
    _pendingCount = 0;
    _image = QByteArray();
    for (const Key &key : removed)
        emit changed(BoxEvent{key, Value(), true});
    return static_cast<int>(removed.size());
}

void Box::close()
{
    if (!_open)
        return;
    if (std::unique_ptr<SlicedWrite> sliced = std::move(_sliced)) {
        // Abandoned: what its slices wrote is cut off again, and a growing
        // batch's producer stops.
        const BoxError closed(QStringLiteral("Box \"%1\" was closed before the write ended.").arg(_name));
        sliced->frames->stop(closed);
        cutBack();
        if (sliced->markedEnd > 0)
            unmarkSlicedWrite();
        reportLater(std::move(sliced->done), std::make_exception_ptr(closed));
    }
    cancelCompaction();
    _open = false;
    _file.close();
    _lock.release();
    // Unregistering may drop the store's reference to this box: do it last.
    const auto unregister = std::exchange(_onClose, nullptr);
    if (unregister)
        unregister();
}

} // namespace boxstore
