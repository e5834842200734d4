#include "app/data/box/owed_removals.h"

#include "boxstore/box_error.h"
#include "boxstore/crc32.h"
#include "boxstore/side_file.h"
#include "boxstore/utf8_text.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <optional>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

Q_LOGGING_CATEGORY(lcOwed, "brevalo.boxes.owed")

// The file: "<body length> <body CRC-32 in hex>\n", then the body, then zeros
// up to the room kept. The body holds one line a run of keys: "i <integer>",
// "i <first>-<last>" for integers that run on, "t <text, percent-encoded
// UTF-8>"; or the line "all" alone, where the whole list is owed. It is
// written in place, over bytes it already has: a full disk cannot refuse
// that. A file with nothing written (empty, or zeros) owes nothing; one
// whose body does not match its CRC (a write cut off by a crash) could have
// owed anything, so it owes the whole list.
const QByteArray kAll = QByteArrayLiteral("all");

QByteArray framed(const QByteArray &body)
{
    return QByteArray::number(body.size()) + ' ' +
           QByteArray::number(boxstore::crc32(body.constData(), size_t(body.size())), 16) + '\n' + body;
}

QByteArray bodyOf(const std::set<boxstore::Key> &keys)
{
    QByteArray body;
    std::optional<quint32> first;
    quint32 last = 0;
    const auto endRun = [&] {
        if (!first)
            return;
        body += "i " + QByteArray::number(*first);
        if (last != *first)
            body += '-' + QByteArray::number(last);
        body += '\n';
        first.reset();
    };
    for (const boxstore::Key &key : keys) {
        if (key.isText()) {
            endRun();
            body += "t " + key.toText().toUtf8().toPercentEncoding() + '\n';
            continue;
        }
        if (first && key.toInt() == last + 1) {
            last = key.toInt();
            continue;
        }
        endRun();
        first = last = key.toInt();
    }
    endRun();
    return body;
}

// What is owed as the file says it; the whole list where the keys do not fit the room.
QByteArray encode(bool all, const std::set<boxstore::Key> &keys, bool *wholeList)
{
    if (!all) {
        QByteArray bytes = framed(bodyOf(keys));
        if (bytes.size() <= OwedRemovals::kReservedBytes) {
            *wholeList = false;
            return bytes;
        }
    }
    *wholeList = true;
    return framed(kAll + '\n');
}

struct Decoded {
    bool all = false;
    std::set<boxstore::Key> keys;
};

// The keys the box holds that the file owes: a key it no longer holds owes
// nothing, and a range costs no more than the rows it covers. Nothing where
// the file cannot be read.
std::optional<Decoded> decode(const QByteArray &bytes, const boxstore::Box &box)
{
    const qsizetype headEnd = bytes.indexOf('\n');
    if (headEnd < 0)
        return std::nullopt;
    const QList<QByteArray> head = bytes.first(headEnd).split(' ');
    bool lengthRead = false;
    bool crcRead = false;
    const qint64 length = head.size() == 2 ? head[0].toLongLong(&lengthRead) : 0;
    const quint32 crc = head.size() == 2 ? head[1].toUInt(&crcRead, 16) : 0;
    if (!lengthRead || !crcRead || length < 0 || length > bytes.size() - headEnd - 1)
        return std::nullopt;
    const QByteArray body = bytes.sliced(headEnd + 1, length);
    if (boxstore::crc32(body.constData(), size_t(body.size())) != crc)
        return std::nullopt;
    const std::vector<boxstore::Key> held = box.keys();
    Decoded decoded;
    for (const QByteArray &line : body.split('\n')) {
        if (line.isEmpty())
            continue;
        if (line == kAll) {
            decoded.all = true;
        } else if (line.startsWith("i ")) {
            const QList<QByteArray> ends = line.sliced(2).split('-');
            bool firstRead = false;
            bool lastRead = ends.size() == 1;
            const quint32 first = ends.first().toUInt(&firstRead);
            const quint32 last = ends.size() == 2 ? ends.last().toUInt(&lastRead) : first;
            if (!firstRead || !lastRead || ends.size() > 2 || last < first)
                return std::nullopt;
            for (auto at = std::lower_bound(held.begin(), held.end(), boxstore::Key(first));
                 at != held.end() && at->isInt() && at->toInt() <= last; ++at)
                decoded.keys.insert(*at);
        } else if (line.startsWith("t ")) {
            const boxstore::Key key(boxstore::textOfUtf8(QByteArray::fromPercentEncoding(line.sliced(2))));
            if (box.containsKey(key))
                decoded.keys.insert(key);
        } else {
            return std::nullopt;
        }
    }
    return decoded;
}

bool nothingWritten(const QByteArray &bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return byte == '\0'; });
}

// The file found at path, read, with room open on it, where it is the
// store's own (a regular file of this user, one name) and fits the room: a
// pipe is not waited on, a link not followed, anything else not read.
struct Found {
    bool present = false; // something stands under the name, the store's or not
    QByteArray bytes;
};
Found openFound(QFile &room, const QString &path)
{
    Found found;
    found.present = boxstore::sideNameTaken(path);
    if (!found.present || boxstore::openOwnSideFile(room, path, QIODevice::ReadWrite | QIODevice::Unbuffered,
                                                    OwedRemovals::kReservedBytes))
        return found;
    found.bytes = room.readAll();
    if (found.bytes.size() != room.size())
        room.close();
#ifdef Q_OS_UNIX
    else // the owner's only, whatever an earlier version left
        ::fchmod(room.handle(), 0600);
#endif
    return found;
}

#ifdef Q_OS_UNIX

bool writeAll(int fd, const char *data, qint64 size, qint64 at)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(size), off_t(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
        at += n;
    }
    return true;
}

// Writes bytes at the start of the file, over what it has: a full disk
// cannot refuse that.
bool writeInPlace(QFile &room, const QByteArray &bytes)
{
    return room.isOpen() && writeAll(room.handle(), bytes.constData(), bytes.size(), 0) &&
           ::fdatasync(room.handle()) == 0;
}

// Zeros from the file's end up to the room: real bytes on the disk, not a
// hole, so that later writes over them need no new room. The size it has
// after, whatever of them could be written.
qint64 takeRoom(QFile &room, qint64 size)
{
    if (size < OwedRemovals::kReservedBytes) {
        const QByteArray zeros(OwedRemovals::kReservedBytes - size, '\0');
        if (writeAll(room.handle(), zeros.constData(), zeros.size(), size) && ::fdatasync(room.handle()) == 0)
            return OwedRemovals::kReservedBytes;
    }
    struct stat status {};
    return ::fstat(room.handle(), &status) == 0
               ? std::min<qint64>(status.st_size, OwedRemovals::kReservedBytes)
               : size;
}

// The new name of a file reaches the disk.
void syncFolderOf(const QString &path)
{
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    ::fsync(folder);
    ::close(folder);
}

// Renames from over to: whatever stands there loses its name only (a link's
// target, a second name's file and a pipe's reader are never touched); a
// folder cannot be renamed over, so it is set aside, whole.
bool renameOver(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::rename(source.constData(), target.constData()) == 0)
        return true;
    return (errno == EISDIR || errno == ENOTEMPTY || errno == EEXIST) && !boxstore::setNameAside(to).failed &&
           ::rename(source.constData(), target.constData()) == 0;
}

#else

bool writeInPlace(QFile &, const QByteArray &)
{
    return false;
}
qint64 takeRoom(QFile &, qint64 size)
{
    return size;
}
void syncFolderOf(const QString &) {}
bool renameOver(const QString &, const QString &)
{
    return false;
}

#endif

// A new file at path with the room taken, made under another name and
// renamed over whatever stands at path; room is left closed where it cannot be.
void createRoom(QFile &room, const QString &path)
{
    const QString made = path + QStringLiteral(".new");
    // A file left by a run that ended while making it goes (its name only).
    if (boxstore::createSideFile(room, made, boxstore::TakenName::replace,
                                 QIODevice::ReadWrite | QIODevice::Unbuffered))
        return;
    if (takeRoom(room, 0) < OwedRemovals::kReservedBytes || !renameOver(made, path)) {
        room.close();
        boxstore::removeSideName(made);
        return;
    }
    syncFolderOf(path);
}

// An empty file: a name takes no room on the disk.
bool setMark(const QString &mark)
{
    if (boxstore::isOwnSideFile(mark))
        return true;
    QFile file;
    if (boxstore::createSideFile(file, mark, boxstore::TakenName::replace))
        return false;
    file.close();
    syncFolderOf(mark);
    return true;
}

void clearMark(const QString &mark)
{
    if (boxstore::sideNameTaken(mark) && boxstore::removeSideName(mark))
        syncFolderOf(mark);
}

} // namespace

QString OwedRemovals::pathOf(const boxstore::Box &box)
{
    return box.path() + QStringLiteral(".owed");
}

QString OwedRemovals::listMarkOf(const boxstore::Box &box)
{
    return box.path() + QStringLiteral(".owed-list");
}

OwedRemovals::OwedRemovals() : _room(std::make_unique<QFile>()) {}

OwedRemovals::~OwedRemovals() = default;

void OwedRemovals::closeRoom()
{
    _room->close();
    _roomSize = 0;
}

void OwedRemovals::add(const std::shared_ptr<boxstore::Box> &box, const std::vector<boxstore::Key> &keys)
{
    if (_box.lock() != box) {
        // Not the box the room was made for.
        closeRoom();
        _owed = {};
        _rowsDropped = false;
        _box = box;
    }
    _owed._keys.insert(keys.begin(), keys.end());
    save();
}

void OwedRemovals::restore(const std::shared_ptr<boxstore::Box> &box)
{
    closeRoom();
    _box = box;
    _owed = {};
    _rowsDropped = false;
    const QString path = pathOf(*box);
    const Found found = openFound(*_room, path);
    if (_room->isOpen()) {
        std::optional<Decoded> decoded = decode(found.bytes, *box);
        if (decoded) {
            _owed._all = decoded->all;
            _owed._keys = std::move(decoded->keys);
        } else if (!nothingWritten(found.bytes)) {
            qCWarning(lcOwed).noquote() << "The rows owed to box" << box->name() << "could not be read from"
                                        << path << "- its list is taken from the server again";
            _owed._all = true;
        }
        // The room is taken now, while the disk may have some.
        _roomSize = takeRoom(*_room, found.bytes.size());
    } else {
        if (found.present)
            qCWarning(lcOwed).noquote() << path << "is not a file of this store: it is replaced, not read";
        createRoom(*_room, path);
        _roomSize = _room->isOpen() ? kReservedBytes : 0;
    }
    if (boxstore::isOwnSideFile(listMarkOf(*box)))
        _owed._all = true;
    save();
    pay(*box);
}

std::vector<boxstore::Key> OwedRemovals::keys(const boxstore::Box &box) const
{
    const Owed *owed = of(box);
    if (!owed)
        return {};
    if (owed->_all)
        return box.keys();
    return std::vector<boxstore::Key>(owed->_keys.begin(), owed->_keys.end());
}

void OwedRemovals::paid(const std::vector<boxstore::Key> &keys)
{
    if (_owed._all) {
        // They were every row of the box.
        _rowsDropped = true;
        return;
    }
    bool changed = false;
    for (const boxstore::Key &key : keys)
        changed = _owed._keys.erase(key) > 0 || changed;
    if (changed)
        save();
}

void OwedRemovals::listTaken(const boxstore::Box &box)
{
    if (!listOwed(box) || !_rowsDropped)
        return;
    _owed._all = false;
    _rowsDropped = false;
    save();
}

void OwedRemovals::pay(boxstore::Box &box)
{
    const std::vector<boxstore::Key> owed = keys(box);
    if (owed.empty()) {
        if (listOwed(box))
            _rowsDropped = true;
        return;
    }
    try {
        box.removeAll(owed);
        paid(owed);
    } catch (const boxstore::BoxError &error) {
        qCWarning(lcOwed).noquote() << "The rows deleted on the server are still not removed from box"
                                    << box.name() << "-" << error.message();
    }
}

bool OwedRemovals::save()
{
    const std::shared_ptr<boxstore::Box> box = _box.lock();
    if (!box)
        return false;
    const QString path = pathOf(*box);
    const QString mark = listMarkOf(*box);
    const bool nothingOwed = !_owed._all && _owed._keys.empty();
    bool wholeList = false;
    const QByteArray bytes = encode(_owed._all, _owed._keys, &wholeList);
    // Taken where it could not be when the box was opened, if the disk has room now.
    if (!_room->isOpen()) {
        createRoom(*_room, path);
        _roomSize = _room->isOpen() ? kReservedBytes : 0;
    } else if (_roomSize < kReservedBytes) {
        _roomSize = takeRoom(*_room, _roomSize);
    }
    const bool inRoom = writeInPlace(*_room, bytes);
    if (nothingOwed || (inRoom && !wholeList)) {
        // A mark left from before no longer holds; a room not written then
        // names rows no longer in the box, which owe nothing.
        clearMark(mark);
        return inRoom || nothingOwed;
    }
    if (inRoom) {
        if (!_owed._all)
            qCWarning(lcOwed).noquote()
                << _owed._keys.size() << "rows owed to box" << box->name() << "do not fit" << path
                << "- owed still at the next start, the box's list is taken again";
        return true;
    }
    if (setMark(mark)) {
        qCWarning(lcOwed).noquote() << "The rows owed to box" << box->name() << "could not be written to"
                                    << path << "- the box's list is to be taken from the server again";
        return true;
    }
    // Kept for this run: the reads leave the rows out all the same.
    qCWarning(lcOwed).noquote() << "The rows owed to box" << box->name() << "could not be written to" << path;
    return false;
}
