/*
 * Creates, opens, checks, removes and renames the entries beside a box, once with Unix calls and
 * once with QFile and std::filesystem. Creating a file clears the name as the caller asked, then
 * opens exclusively, and starts over when the name was taken again in between. On Unix, a file to
 * be read is opened first and then judged by its descriptor, so the check and the later reads
 * concern the same file. There the helpers leave their reason in errno, which has to be read
 * before another call changes it.
 */
#include "side_file.h"

#include <QDebug>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>

#include <filesystem>
#endif

namespace boxstore {

namespace {

// Whatever removes or replaces the name between our removal and our
// creation only costs another try, a few at most.
constexpr int kCreateAttempts = 3;

// Names tried for what is set aside: a folder that keeps taking them is
// not worth more.
constexpr int kAsideNames = 100;

// The number in the name is one above the attempt: attempt 0 gives "x.set-aside", attempt 1
// "x.set-aside-2", and the last one, 99, "x.set-aside-100".
QString asideName(const QString &path, int attempt)
{
    const QString name = path + QStringLiteral(".set-aside");
    return attempt == 0 ? name : name + QLatin1Char('-') + QString::number(attempt + 1);
}

// Sets aside the directory under the name: it is the user's, and stays whole.
bool setDirectoryAside(const QString &path)
{
    // The callee returns a reason on failure and an empty optional on success, hence the negation.
    return !setAsideWithNotice(path, QStringLiteral("A folder"));
}

#ifdef Q_OS_UNIX

// Must run before any other call that may set errno, or the text tells of the wrong failure.
QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

int accessFlags(QIODevice::OpenMode mode)
{
    // ReadWrite is made of both bits, so it is tested first; the WriteOnly test below would match
    // it too. Only the access bits become open flags, the rest of mode reaches the QFile through
    // adopt().
    if ((mode & QIODevice::ReadWrite) == QIODevice::ReadWrite)
        return O_RDWR;
    return (mode & QIODevice::WriteOnly) ? O_WRONLY : O_RDONLY;
}

// The QFile takes the handle over (and closes it), keeping the name for its messages.
std::optional<QString> adopt(QFile &file, const QString &path, int fd, QIODevice::OpenMode mode)
{
    file.setFileName(path);
    // From a successful open on, the QFile owns fd. On failure it still belongs to this function,
    // which closes it, so the caller never has to.
    if (file.open(fd, mode, QFileDevice::AutoCloseHandle))
        return std::nullopt;
    ::close(fd);
    return file.errorString();
}

#else

// Goes through UTF-16, so the name does not depend on the local 8-bit encoding.
std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

#endif

} // namespace

#ifdef Q_OS_UNIX

int openSideEntry(int folder, const QByteArray &name, int flags)
{
    // O_NONBLOCK: opening a FIFO would wait for its other end.
    return ::openat(folder, name.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// A link count above 1 means the same file has another name somewhere, and a write or a change of
// rights here would reach it there as well.
bool isOwnFile(const struct stat &status)
{
    return S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && status.st_nlink == 1;
}

// The link count says nothing for a folder: its own "." entry and its subfolders may add to it.
bool isOwnFolder(const struct stat &status)
{
    return S_ISDIR(status.st_mode) && status.st_uid == ::geteuid();
}

bool keepOpenToOwner(int fd, const struct stat &status)
{
    // The first test spares the call when there is nothing to take away. For 0644 a group or other
    // bit is set, and the mask leaves 0600; 0700 passes without a change.
    return !(status.st_mode & (S_IRWXG | S_IRWXO)) || ::fchmod(fd, status.st_mode & S_IRWXU) == 0;
}

bool keepEntryToOwner(const QString &path)
{
    // O_NOCTTY keeps a terminal standing under the name from becoming the controlling one.
    // O_RDONLY opens folders as well as files.
    const int fd = openSideEntry(AT_FDCWD, QFile::encodeName(path), O_RDONLY | O_NOCTTY);
    if (fd < 0)
        return true; // a link, or nothing there
    struct stat status {};
    bool kept = true;
    // Status and change both go through fd, so they concern one entry even if the name is replaced
    // meanwhile. What is not this user's own is left alone and still counts as kept.
    if (::fstat(fd, &status) == 0 && (isOwnFile(status) || isOwnFolder(status)))
        kept = keepOpenToOwner(fd, status);
    ::close(fd);
    return kept;
}

// The rights 0600 are given in the creating call itself, so the file never exists with wider ones.
std::optional<QString> createSideFile(QFile &file, const QString &path, TakenName taken,
                                      QIODevice::OpenMode mode)
{
    const QByteArray native = QFile::encodeName(path);
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        // When removal fails, errno still holds the reason from unlink(). EISDIR, which Linux
        // gives for a directory, is the one reason that setAside answers by moving the entry; with
        // replace it ends here.
        if (taken != TakenName::refuse && !removeSideName(path) &&
            !(taken == TakenName::setAside && errno == EISDIR && setDirectoryAside(path)))
            return QStringLiteral("%1 stands in the way: %2").arg(path, errnoText());
        // O_EXCL never opens what exists, nor follows a link planted meanwhile.
        const int fd =
            ::open(native.constData(), accessFlags(mode) | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
            return adopt(file, path, fd, mode);
        // EEXIST after a removal means the name was taken again in between, which the next attempt
        // clears. With refuse it is the answer the caller waits for, so there is no second
        // attempt.
        if (errno != EEXIST || taken == TakenName::refuse)
            return errnoText();
    }
    return QStringLiteral("%1 keeps being taken").arg(path);
}

std::optional<QString> openOwnSideFile(QFile &file, const QString &path, QIODevice::OpenMode mode,
                                       qint64 maxBytes)
{
    const int fd = openSideEntry(AT_FDCWD, QFile::encodeName(path), accessFlags(mode));
    if (fd < 0)
        return errnoText();
    struct stat status {};
    std::optional<QString> refused;
    // A length of exactly maxBytes is still accepted.
    if (::fstat(fd, &status) != 0)
        refused = errnoText();
    else if (!isOwnFile(status))
        refused = QStringLiteral("%1 is not a file of this user's own").arg(path);
    else if (status.st_size > maxBytes)
        refused = QStringLiteral("%1 is longer than %2 bytes").arg(path).arg(maxBytes);
    // The reason is already kept as text, so close() may change errno.
    if (refused) {
        ::close(fd);
        return refused;
    }
    return adopt(file, path, fd, mode);
}

bool sideNameTaken(const QString &path)
{
    // Only ENOENT proves the name free. Any other failure, such as a folder that may not be
    // searched, counts as taken.
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 || errno != ENOENT;
}

bool isOwnSideFile(const QString &path)
{
    // lstat() describes a link itself, which is no regular file, so a link gives false whatever it
    // points to.
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && isOwnFile(status);
}

bool removeSideName(const QString &path)
{
    // A name that was free already is a success too. For a directory unlink() fails, and
    // createSideFile() goes by the errno left here.
    return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
}

SetAside setNameAside(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // RENAME_NOREPLACE makes looking and moving one step, so nothing can take the target name
    // between them.
    for (int attempt = 0; attempt < kAsideNames; ++attempt) {
        const QString aside = asideName(path, attempt);
        const QByteArray target = QFile::encodeName(aside);
        // Never over what stands there: an empty folder or a link would go.
        if (::renameat2(AT_FDCWD, native.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
            return {aside, std::nullopt};
        // Only a taken target is worth the next name; other errors, such as nothing standing under
        // path, would come back for each one.
        if (errno != EEXIST)
            return {QString(), errnoText()};
    }
    return {QString(), QStringLiteral("no free name beside %1").arg(path)};
}

#else

bool keepEntryToOwner(const QString &path)
{
    const QFileInfo entry(path);
    // exists() follows links and is false for a link to nothing; isSymLink() catches the links
    // that lead somewhere.
    if (!entry.exists() || entry.isSymLink())
        return true;
    const QFile::Permissions now = QFile::permissions(path);
    // Qt reports the rights of the owner and of the current user in separate flags, so both sets
    // are kept. Rights are set only when the mask took something away.
    const QFile::Permissions owner = now & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    return now == owner || QFile::setPermissions(path, owner);
}

std::optional<QString> createSideFile(QFile &file, const QString &path, TakenName taken,
                                      QIODevice::OpenMode mode)
{
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        // removeSideName() turns directories down by itself, and with setAside that leads on to
        // the move.
        if (taken != TakenName::refuse && !removeSideName(path) &&
            !(taken == TakenName::setAside && setDirectoryAside(path)))
            return QStringLiteral("%1 stands in the way").arg(path);
        file.setFileName(path);
        // NewOnly makes the open fail when the name exists, as O_EXCL does.
        if (file.open(mode | QIODevice::NewOnly)) {
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            return std::nullopt;
        }
        // A name that is still free shows that the open failed for another reason, which trying
        // again would not change.
        if (!sideNameTaken(path) || taken == TakenName::refuse)
            return file.errorString();
    }
    return QStringLiteral("%1 keeps being taken").arg(path);
}

std::optional<QString> openOwnSideFile(QFile &file, const QString &path, QIODevice::OpenMode mode,
                                       qint64 maxBytes)
{
    if (!isOwnSideFile(path))
        return QStringLiteral("%1 is not a file of this user's own").arg(path);
    file.setFileName(path);
    if (!file.open(mode))
        return file.errorString();
    if (file.size() > maxBytes) {
        file.close();
        return QStringLiteral("%1 is longer than %2 bytes").arg(path).arg(maxBytes);
    }
    return std::nullopt;
}

bool sideNameTaken(const QString &path)
{
    // symlink_status() does not follow a link, and on an error its type is none, not not_found, so
    // a name that cannot be looked at counts as taken.
    std::error_code error;
    return std::filesystem::symlink_status(fsPath(path), error).type() !=
           std::filesystem::file_type::not_found;
}

bool isOwnSideFile(const QString &path)
{
    // The type is tested first because hard_link_count() follows links. On an error it gives a
    // huge number, which is not 1.
    std::error_code error;
    return std::filesystem::symlink_status(fsPath(path), error).type() ==
               std::filesystem::file_type::regular &&
           std::filesystem::hard_link_count(fsPath(path), error) == 1;
}

bool removeSideName(const QString &path)
{
    // The directory test has to come first: remove() would delete an empty one. Removing what is
    // not there sets no error, so a free name gives true.
    std::error_code error;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(fsPath(path), error)))
        return false;
    std::filesystem::remove(fsPath(path), error);
    return !error;
}

SetAside setNameAside(const QString &path)
{
    for (int attempt = 0; attempt < kAsideNames; ++attempt) {
        const QString aside = asideName(path, attempt);
        // Looked at before the move, because rename() may replace a file standing under the
        // target.
        if (sideNameTaken(aside))
            continue;
        std::error_code error;
        std::filesystem::rename(fsPath(path), fsPath(aside), error);
        if (error)
            return {QString(), QString::fromStdString(error.message())};
        return {aside, std::nullopt};
    }
    return {QString(), QStringLiteral("no free name beside %1").arg(path)};
}

#endif

std::optional<QString> setAsideWithNotice(const QString &path, const QString &what)
{
    // The log line waits for the move, which decides the new name. A failure is not logged here
    // but handed to the caller.
    const SetAside aside = setNameAside(path);
    if (aside.failed)
        return aside.failed;
    qWarning().noquote() << what << "stood at" << path << "- set aside as" << aside.name;
    return std::nullopt;
}

} // namespace boxstore
