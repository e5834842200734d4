#include "file_lock.h"

#include "box_error.h"
#include "side_file.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace boxstore {

namespace {

BoxError lockedError(const QString &path)
{
    return BoxError(QStringLiteral("The box is open in another process (lock file %1 is held).").arg(path),
                    BoxError::Kind::locked);
}

} // namespace

#ifdef Q_OS_WIN

void FileLock::acquire(const QString &path)
{
    release();
    HANDLE handle = CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw BoxError(QStringLiteral("Could not open the lock file %1.").arg(path))
            .at(BoxError::Action::openLockFile, path);
    OVERLAPPED whole = {};
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                    &whole)) {
        CloseHandle(handle);
        throw lockedError(path);
    }
    SetEndOfFile(handle);
    _handle = handle;
    _path = path;
}

void FileLock::release()
{
    if (!_handle)
        return;
    QFile::remove(_path);
    CloseHandle(static_cast<HANDLE>(_handle));
    _handle = nullptr;
}

bool FileLock::isHeld() const
{
    return _handle != nullptr;
}

#else

void FileLock::acquire(const QString &path)
{
    release();
    const QByteArray native = QFile::encodeName(path);
    const auto cannotOpen = [&path](const QString &reason) {
        return BoxError(QStringLiteral("Could not open the lock file %1: %2.").arg(path, reason))
            .at(BoxError::Action::openLockFile, path, reason);
    };
    // A holder that closes deletes the file after we opened it; then our lock
    // sits on a file nobody else will see, so try again on the new one.
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Never through a link, never waiting on a FIFO.
        const int fd =
            ::open(native.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0 && errno == ELOOP && removeSideName(path))
            continue; // a link under the name, removed (what it names stays as it is)
        if (fd < 0 && errno == EACCES) {
            // A file this user may not open is no lock file of ours (ours are
            // the user's, 0600): another user's, say. The folder is the
            // user's: the name goes, and a new lock file takes it.
            const int refused = errno;
            if (sideNameTaken(path)) {
                if (!removeSideName(path))
                    throw cannotOpen(QString::fromLocal8Bit(strerror(errno)));
                continue;
            }
            errno = refused;
        }
        if (fd < 0)
            throw cannotOpen(QString::fromLocal8Bit(strerror(errno)));
        struct stat held {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || held.st_uid != ::geteuid() ||
            held.st_nlink != 1) {
            // No lock file of ours: a FIFO, another user's file, a second
            // name of another file (a box, say), which emptying would empty.
            // A lock file of another holder is always ours.
            ::close(fd);
            if (!removeSideName(path))
                throw cannotOpen(QString::fromLocal8Bit(strerror(errno)));
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            throw lockedError(path);
        }
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::lstat(native.constData(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            ::fchmod(fd, S_IRUSR | S_IWUSR); // one left by an earlier version may be 0644
            if (::ftruncate(fd, 0) != 0) {
                // An empty lock file is only tidiness; the lock itself is held.
            }
            _fd = fd;
            _path = path;
            return;
        }
        ::close(fd);
    }
    throw lockedError(path);
}

void FileLock::release()
{
    if (_fd < 0)
        return;
    // Delete while still locked, so nobody locks a file that is about to go.
    ::unlink(QFile::encodeName(_path).constData());
    ::close(_fd);
    _fd = -1;
}

bool FileLock::isHeld() const
{
    return _fd >= 0;
}

#endif

} // namespace boxstore
