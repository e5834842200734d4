#include "box_file.h"

#include "box_error.h"
#include "side_file.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThreadPool>

#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace boxstore {

namespace {

constexpr QIODevice::OpenMode kBoxMode = QIODevice::ReadWrite | QIODevice::Unbuffered;

BoxError cannotOpen(const QString &path, const QString &reason)
{
    return BoxError(QStringLiteral("Could not open the box file %1: %2").arg(path, reason))
        .at(BoxError::Action::openFile, path, reason);
}

#ifdef Q_OS_UNIX

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What the log calls an entry that is no box file of the user's.
QString kindOf(const struct stat &status)
{
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("A link");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("A FIFO");
    if (S_ISREG(status.st_mode))
        return QStringLiteral("Another user's file");
    return QStringLiteral("Something other than a file");
}

bool isUsersFile(const struct stat &status)
{
    return S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
}

void setAside(const QString &path, const struct stat &status)
{
    if (const std::optional<QString> failed = setAsideWithNotice(path, kindOf(status)))
        throw cannotOpen(path, QStringLiteral("%1 stands there and could not be set aside (%2)")
                                   .arg(kindOf(status).toLower(), *failed));
}

#endif

} // namespace

#ifdef Q_OS_UNIX

BoxFileFound openBoxFile(QFile &file, const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = openSideEntry(AT_FDCWD, native, O_RDWR);
    struct stat status {};
    if (fd < 0) {
        const int refused = errno;
        if (refused == ENOENT)
            return BoxFileFound::none;
        // Told apart by name only to choose between setting it aside and
        // failing: whatever stands there now, nothing of it is opened.
        if (::lstat(native.constData(), &status) != 0) {
            if (errno == ENOENT)
                return BoxFileFound::none;
            throw cannotOpen(path, errnoText(refused));
        }
        // The user's own file that may not be opened (made read-only, say)
        // stays as it is, and so does a folder: nothing is written through
        // either, and the box stays closed, telling why.
        if (isUsersFile(status) || S_ISDIR(status.st_mode))
            throw cannotOpen(path, errnoText(refused));
        setAside(path, status);
        return BoxFileFound::none;
    }
    if (::fstat(fd, &status) != 0) {
        const int failed = errno;
        ::close(fd);
        throw cannotOpen(path, errnoText(failed));
    }
    if (!isUsersFile(status)) {
        ::close(fd);
        setAside(path, status);
        return BoxFileFound::none;
    }
    file.setFileName(path);
    if (!file.open(fd, kBoxMode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw cannotOpen(path, file.errorString());
    }
    if (status.st_nlink != 1)
        return BoxFileFound::shared;
    // Boxes hold alerts, dashboards and session data: the owner's only, also
    // when an earlier version created them for everyone to read. The
    // owner's rights stay as they are (a box made read-only stays so).
    if (!keepOpenToOwner(fd, status))
        qWarning().noquote() << "Could not make" << path << "the owner's only:" << errnoText(errno);
    return BoxFileFound::own;
}

std::optional<FileId> fileIdOf(const QFile &file)
{
    struct stat status {};
    if (::fstat(file.handle(), &status) != 0)
        return std::nullopt;
    return FileId{quint64(status.st_dev), quint64(status.st_ino)};
}

std::optional<QString> openSameFile(QFile &file, const QString &path, const std::optional<FileId> &id)
{
    const int fd = openSideEntry(AT_FDCWD, QFile::encodeName(path), O_RDONLY);
    if (fd < 0)
        return QStringLiteral("%1: %2").arg(path, errnoText(errno));
    struct stat status {};
    if (!id || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        FileId{quint64(status.st_dev), quint64(status.st_ino)} != *id) {
        ::close(fd);
        return QStringLiteral("%1 is no longer the box's file").arg(path);
    }
    file.setFileName(path);
    if (file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        return std::nullopt;
    ::close(fd);
    return file.errorString();
}

HeldFile::HeldFile(const QFile &file) : _fd(::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0)) {}

HeldFile::~HeldFile()
{
    if (_fd >= 0)
        ::close(_fd);
}

bool HeldFile::isHeld() const
{
    return _fd >= 0;
}

void HeldFile::moveInto(QFile &file, const QString &path)
{
    file.close();
    file.setFileName(path);
    // From its start, as a file opened by name is read: the handle's
    // position is that of the writes that made the file.
    if (_fd < 0 || ::lseek(_fd, 0, SEEK_SET) != 0 || !file.open(_fd, kBoxMode, QFileDevice::AutoCloseHandle))
        throw cannotOpen(path, _fd < 0 ? QStringLiteral("no handle is held") : file.errorString());
    _fd = -1;
}

void HeldFile::closeElsewhere()
{
    if (_fd < 0 || !QCoreApplication::instance())
        return;
    QThreadPool::globalInstance()->start([fd = std::exchange(_fd, -1)] { ::close(fd); });
}

#else

// Elsewhere the box file is opened by name, as the platform allows.

BoxFileFound openBoxFile(QFile &file, const QString &path)
{
    if (!QFile::exists(path))
        return BoxFileFound::none;
    file.setFileName(path);
    if (!file.open(kBoxMode))
        throw cannotOpen(path, file.errorString());
    return BoxFileFound::own;
}

std::optional<FileId> fileIdOf(const QFile &)
{
    return std::nullopt;
}

std::optional<QString> openSameFile(QFile &file, const QString &path, const std::optional<FileId> &)
{
    file.setFileName(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    return file.errorString();
}

HeldFile::HeldFile(const QFile &) {}

HeldFile::~HeldFile() = default;

bool HeldFile::isHeld() const
{
    return true;
}

void HeldFile::moveInto(QFile &file, const QString &path)
{
    file.close();
    file.setFileName(path);
    if (!file.open(kBoxMode))
        throw cannotOpen(path, file.errorString());
}

void HeldFile::closeElsewhere() {}

#endif

} // namespace boxstore
