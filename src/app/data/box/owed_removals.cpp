#include "app/data/box/owed_removals.h"

#include "boxstore/box_error.h"
#include "boxstore/crc32.h"
#include "boxstore/utf8_text.h"

#include <QByteArray>
#include <QFile>
#include <QLoggingCategory>

#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

Q_LOGGING_CATEGORY(lcOwed, "brevalo.boxes.owed")

// The file: "<body length> <body CRC-32 in hex>\n", then the body, one key a
// line ("i <integer>" or "t <text, percent-encoded UTF-8>"), then zeros up to
// the room kept. It is written in place, over bytes it already has: a full
// disk cannot refuse that. A file whose body does not match its CRC (a write
// cut off by a crash) owes nothing.
QByteArray encode(const std::set<boxstore::Key> &keys)
{
    QByteArray body;
    for (const boxstore::Key &key : keys)
        body += key.isInt() ? "i " + QByteArray::number(key.toInt()) + '\n'
                            : "t " + key.toText().toUtf8().toPercentEncoding() + '\n';
    return QByteArray::number(body.size()) + ' ' +
           QByteArray::number(boxstore::crc32(body.constData(), size_t(body.size())), 16) + '\n' + body;
}

std::optional<std::set<boxstore::Key>> decode(const QByteArray &bytes)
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
    std::set<boxstore::Key> keys;
    for (const QByteArray &line : body.split('\n')) {
        if (line.isEmpty())
            continue;
        if (line.startsWith("i ")) {
            bool read = false;
            const quint32 key = line.sliced(2).toUInt(&read);
            if (!read)
                return std::nullopt;
            keys.emplace(key);
        } else if (line.startsWith("t ")) {
            keys.emplace(boxstore::textOfUtf8(QByteArray::fromPercentEncoding(line.sliced(2))));
        } else {
            return std::nullopt;
        }
    }
    return keys;
}

// The file, opened for reading and writing (created where missing), never
// through a link and only where it is a regular file; -1 where it cannot be.
int openOwned(const QString &path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
#else
    Q_UNUSED(path);
    return -1;
#endif
}

#ifdef Q_OS_UNIX
bool writeAll(int fd, const char *data, qint64 size, qint64 at)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(size), off_t(at));
        if (n <= 0)
            return false;
        data += n;
        size -= n;
        at += n;
    }
    return true;
}
#endif

// Writes bytes at the start of the file, zeros after them up to the room
// kept; the file grows only where they need more room than it has.
bool writeFile(const QString &path, const QByteArray &bytes, qint64 room)
{
#ifdef Q_OS_UNIX
    const int fd = openOwned(path);
    if (fd < 0)
        return false;
    struct stat status {};
    bool written = ::fstat(fd, &status) == 0;
    const qint64 size = written ? qint64(status.st_size) : 0;
    // Zeros first where the file is short of its room: real bytes on the
    // disk, not a hole, so that later writes over them need no new room.
    if (written && size < room) {
        const QByteArray zeros(room - size, '\0');
        written = writeAll(fd, zeros.constData(), zeros.size(), size);
    }
    written = written && writeAll(fd, bytes.constData(), bytes.size(), 0) && ::fdatasync(fd) == 0;
    ::close(fd);
    return written;
#else
    Q_UNUSED(path);
    Q_UNUSED(bytes);
    Q_UNUSED(room);
    return false;
#endif
}

QByteArray readFile(const QString &path)
{
    QByteArray bytes;
#ifdef Q_OS_UNIX
    if (!QFile::exists(path))
        return bytes;
    const int fd = openOwned(path);
    if (fd < 0)
        return bytes;
    char piece[16 << 10];
    for (ssize_t n = 0; (n = ::read(fd, piece, sizeof piece)) > 0;)
        bytes.append(piece, n);
    ::close(fd);
#else
    Q_UNUSED(path);
#endif
    return bytes;
}

} // namespace

QString OwedRemovals::pathOf(const boxstore::Box &box)
{
    return box.path() + QStringLiteral(".owed");
}

void OwedRemovals::add(const std::shared_ptr<boxstore::Box> &box, const std::vector<boxstore::Key> &keys)
{
    if (_box.lock() != box) {
        _keys.clear();
        _box = box;
    }
    _keys.insert(keys.begin(), keys.end());
    save();
}

void OwedRemovals::restore(const std::shared_ptr<boxstore::Box> &box)
{
    _box = box;
    _keys.clear();
    const QString path = pathOf(*box);
    const QByteArray bytes = readFile(path);
    std::optional<std::set<boxstore::Key>> keys = decode(bytes);
    if (keys)
        _keys = std::move(*keys);
    else if (!bytes.isEmpty())
        qCWarning(lcOwed).noquote() << "The rows owed to box" << box->name() << "could not be read from"
                                    << path;
    // The room is taken now, while the disk may have some.
    if (!keys || bytes.size() < kReservedBytes)
        save();
    pay(*box);
}

void OwedRemovals::paid(const std::vector<boxstore::Key> &keys)
{
    bool changed = false;
    for (const boxstore::Key &key : keys)
        changed = _keys.erase(key) > 0 || changed;
    if (changed)
        save();
}

void OwedRemovals::pay(boxstore::Box &box)
{
    const std::vector<boxstore::Key> owed = keys(box);
    if (owed.empty())
        return;
    try {
        box.removeAll(owed);
        paid(owed);
    } catch (const boxstore::BoxError &error) {
        qCWarning(lcOwed).noquote() << "The rows deleted on the server are still not removed from box"
                                    << box.name() << "-" << error.message();
    }
}

bool OwedRemovals::save() const
{
    const std::shared_ptr<boxstore::Box> box = _box.lock();
    if (!box)
        return false;
    const QString path = pathOf(*box);
    if (writeFile(path, encode(_keys), kReservedBytes))
        return true;
    // Kept for this run: the reads leave the rows out all the same.
    qCWarning(lcOwed).noquote() << "The rows owed to box" << box->name() << "could not be written to" << path;
    return false;
}
