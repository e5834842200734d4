#pragma once

#include <QFile>
#include <QString>

#include <optional>

#ifdef Q_OS_UNIX
struct stat;
#endif

namespace boxstore {

// The files the store keeps beside a box (the compaction file, the
// sliced-write mark, cut files) live in a folder where anything may stand
// under their names: a FIFO, a link to a file elsewhere, a second name of
// another box, a directory, a file of gigabytes. None of it may hold the
// store (a FIFO blocks its opener), lead a write to another file, or be read
// as the store's own. So a file the store writes there is always created new,
// never opened through a name that exists, and a file it reads there is read
// only when it is a regular file of this user with one name and within the
// size it may have.
//
// Each returns the reason where it could not be done, nothing on success.

// What createSideFile does with whatever already stands under the name.
enum class TakenName {
    replace,  // removed first (a link itself, never what it points to); a directory stays and fails it
    refuse,   // fails the creation: the caller picks another name (sideNameTaken tells)
    setAside, // as replace, but a directory is set aside whole (setNameAside)
};

// Opens file on a new, empty file under path, readable and writable by its
// owner only, with mode (a write mode; QIODevice::Unbuffered is kept).
std::optional<QString> createSideFile(QFile &file, const QString &path, TakenName taken,
                                      QIODevice::OpenMode mode = QIODevice::WriteOnly);

// Opens file with mode on the file under path only when it is a regular file
// of this user with one name and at most maxBytes long. Never waits: a FIFO
// is refused at once.
std::optional<QString> openOwnSideFile(QFile &file, const QString &path, QIODevice::OpenMode mode,
                                       qint64 maxBytes);

// Whether anything stands under the name, a link to nothing included.
bool sideNameTaken(const QString &path);

// Whether path names a regular file of this user with one name; a link is
// not followed.
bool isOwnSideFile(const QString &path);

// Removes whatever stands under the name (a link itself, never what it
// points to). A directory stays: the user's, and nothing to remove here.
// True when the name is free afterwards.
bool removeSideName(const QString &path);

// Moves whatever stands under the name, whole, to the first free name of
// "<path>.set-aside", "<path>.set-aside-2", ... beside it; nothing standing
// under those names is replaced. The name it went to, or the reason.
struct SetAside {
    QString name;
    std::optional<QString> failed;
};
SetAside setNameAside(const QString &path);
// Sets the name aside as setNameAside does, and says so once in the log,
// calling what stood there what ("A folder"). The reason where it could not.
std::optional<QString> setAsideWithNotice(const QString &path, const QString &what);

#ifdef Q_OS_UNIX
// Opens the entry name in the folder open as the descriptor folder (AT_FDCWD:
// name is a path) with flags (O_RDONLY, O_RDWR, O_DIRECTORY, ...) as side
// files are opened: never through a link (a link there fails it with ELOOP),
// never waiting on a FIFO. The descriptor (close-on-exec), or -1 with errno set.
int openSideEntry(int folder, const QByteArray &name, int flags);

// Whether the status is that of a regular file of this user with one name.
bool isOwnFile(const struct stat &status);
// Whether the status is that of a folder of this user.
bool isOwnFolder(const struct stat &status);
// Takes the rights of group and others from the entry open as fd, whose
// status is given; the owner's stay as they are. False only where a change
// was due and failed (errno says why).
bool keepOpenToOwner(int fd, const struct stat &status);
#endif

// Takes the rights of group and others from the entry under path (the
// owner's stay) through a descriptor opened as side files are: only a folder
// of this user or a regular file of this user with one name changes; a link
// there, and whatever it names, stays as it is. False only where a change
// was due and failed.
bool keepEntryToOwner(const QString &path);

} // namespace boxstore
