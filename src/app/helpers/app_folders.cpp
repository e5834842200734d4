#include "app/helpers/app_folders.h"

#include "boxstore/side_file.h"
#include "platform/folder_names.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>
#endif

namespace {

Q_LOGGING_CATEGORY(lcFolders, "brevalo.folders")

// The name of an entry up to its last dot: a box's ".box", ".compact" and
// ".lock" files share it, and move or stay together.
QString stemOf(const QFileInfo &entry)
{
    const QString name = entry.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

// Moves into the folder `to`, which exists, every entry of `from` whose stem
// it lacks; a sub-folder both have is merged the same way. What `to` holds
// is never replaced. Returns what stays behind in `from`.
QStringList mergeInto(const QString &from, const QString &to)
{
    QStringList stayed;
    const QDir target(to);
    QSet<QString> taken;
    for (const QFileInfo &entry :
         target.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        taken.insert(entry.isDir() ? entry.fileName() : stemOf(entry));
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString destination = target.filePath(entry.fileName());
        const QFileInfo there(destination);
        if (entry.isDir() && !entry.isSymLink() && there.isDir() && !there.isSymLink()) {
            stayed << mergeInto(entry.filePath(), destination);
            QDir().rmdir(entry.filePath()); // only when it has become empty
            continue;
        }
        if (there.exists() || there.isSymLink() ||
            taken.contains(entry.isDir() ? entry.fileName() : stemOf(entry))) {
            stayed << entry.filePath();
            continue;
        }
        if (QDir().rename(entry.filePath(), destination))
            qCInfo(lcFolders) << "Moved" << entry.filePath() << "to" << destination;
        else
            stayed << entry.filePath();
    }
    return stayed;
}

#ifdef Q_OS_UNIX

// Takes the rights of group and others from the entry open as fd; the
// owner's stay. Only a regular file of the user's with one name or a folder
// of the user's is changed: a second name of a file elsewhere, or another
// user's file, is not the application's to change.
void keepToOwner(int fd, const struct stat &status, const QString &path)
{
    if (!(status.st_mode & (S_IRWXG | S_IRWXO)))
        return;
    if (!boxstore::isOwnFile(status) && !boxstore::isOwnFolder(status))
        qCWarning(lcFolders) << "Left" << path
                             << "as it is: no file or folder of the user's own with one name";
    else if (!boxstore::keepOpenToOwner(fd, status))
        qCWarning(lcFolders) << "Could not make" << path << "its owner's only:" << ::strerror(errno);
}

// Everything below the folder open as fd: each entry opened from its folder's
// descriptor, never through a link, never waiting on a FIFO, so nothing put
// in the tree or swapped in meanwhile leads the sweep outside it. Only the
// user's own folders are entered; a tree of any depth costs no stack.
void keepBelowToOwner(int top, const QString &topPath)
{
    struct Level {
        int fd;
        QString path;
        QList<QByteArray> names;
        qsizetype next = 0;
    };
    std::vector<Level> levels;
    levels.push_back({top, topPath, {}});
    if (!platform::namesIn(top, levels.back().names))
        qCWarning(lcFolders) << "Could not read" << topPath << ":" << ::strerror(errno);
    while (!levels.empty()) {
        Level &level = levels.back();
        if (level.next == level.names.size()) {
            if (level.fd != top)
                ::close(level.fd);
            levels.pop_back();
            continue;
        }
        const QByteArray &name = level.names.at(level.next++);
        const int fd = boxstore::openSideEntry(level.fd, name, O_RDONLY | O_NOCTTY);
        if (fd < 0)
            continue; // a link, a socket, or gone meanwhile
        const QString path = level.path + QLatin1Char('/') + QFile::decodeName(name);
        struct stat status {};
        if (::fstat(fd, &status) == 0) {
            keepToOwner(fd, status, path);
            Level below{fd, path, {}};
            if (boxstore::isOwnFolder(status) && platform::namesIn(fd, below.names)) {
                levels.push_back(std::move(below));
                continue;
            }
        }
        ::close(fd);
    }
}

// The entry under path, a link not followed.
void keepToOwner(const QString &path)
{
    const int fd = boxstore::openSideEntry(AT_FDCWD, QFile::encodeName(path), O_RDONLY | O_NOCTTY);
    if (fd < 0)
        return;
    struct stat status {};
    if (::fstat(fd, &status) == 0)
        keepToOwner(fd, status, path);
    ::close(fd);
}

// The folder and everything below it, links below it not followed. Where the
// folder itself is a link (the user put the data elsewhere), what it names
// is swept below, and keeps its own mode.
void keepTreeToOwner(const QString &folder)
{
    const QByteArray native = QFile::encodeName(folder);
    int fd = boxstore::openSideEntry(AT_FDCWD, native, O_RDONLY | O_NOCTTY);
    const bool linked = fd < 0 && errno == ELOOP;
    if (linked)
        fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && boxstore::isOwnFolder(status)) {
        if (!linked)
            keepToOwner(fd, status, folder);
        keepBelowToOwner(fd, folder);
    }
    ::close(fd);
}

#else

void keepToOwner(const QString &path)
{
    if (!boxstore::keepEntryToOwner(path))
        qCWarning(lcFolders) << "Could not make" << path << "its owner's only";
}

void keepTreeToOwner(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return;
    keepToOwner(folder);
    QDirIterator below(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (below.hasNext())
        keepToOwner(below.next());
}

#endif

// Makes the folder and any missing one above it, each of them the owner's only.
void makeOwnersPath(const QString &folder)
{
    QStringList missing;
    for (QString path = QDir::cleanPath(folder); !QFileInfo::exists(path);
         path = QFileInfo(path).absolutePath())
        missing.prepend(path);
    if (!QDir().mkpath(folder))
        return; // the move fails and says so
    for (const QString &made : missing)
        keepToOwner(made);
}

void moveOnce(const QString &from, const QString &to)
{
    const QFileInfo earlier(from);
    if (from == to || !earlier.exists())
        return;
    const QFileInfo later(to);
    if (!later.exists()) {
        // What an earlier build left readable to others becomes the user's
        // only, as the files and folders this build makes are.
        makeOwnersPath(later.absolutePath());
        if (QDir().rename(from, to)) {
            keepToOwner(to);
            qCInfo(lcFolders) << "Moved" << from << "to" << to;
        } else
            qCWarning(lcFolders) << "Could not move" << from << "to" << to << "- it stays where it is";
        return;
    }
    // Both places exist (a newer build ran before the files of an earlier
    // one came back, or a move was cut short). The newer files win; what
    // only the earlier place has still moves, and what stays is named.
    if (earlier.isDir() && later.isDir()) {
        const QStringList stayed = mergeInto(from, to);
        QDir().rmdir(from);
        if (!stayed.isEmpty())
            qCWarning(lcFolders) << "Kept at the earlier place, since" << to
                                 << "has files of the same names:" << stayed;
        return;
    }
    qCWarning(lcFolders) << "Kept" << from << "where it is, since" << to << "exists";
}

} // namespace

namespace app_folders {

void restrictToOwner()
{
#ifdef Q_OS_UNIX
    ::umask(S_IRWXG | S_IRWXO);
#endif
    const QStringList ownFolders = {
        dataFolder(kOrganisation),
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
    };
    for (const QString &folder : ownFolders) {
        if (folder.isEmpty())
            continue;
        keepTreeToOwner(folder);
        // The organisation's folder above it was made for this application too.
        keepToOwner(QFileInfo(folder).absolutePath());
    }
    keepToOwner(QFileInfo(preferencesFile(kOrganisation)).absolutePath());
}

QString preferencesFile(const QString &organisation)
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, organisation, kApplication).fileName();
}

QString dataFolder(const QString &organisation)
{
    const QString savedOrganisation = QCoreApplication::organizationName();
    const QString savedApplication = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(kApplication);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setOrganizationName(savedOrganisation);
    QCoreApplication::setApplicationName(savedApplication);
    return folder;
}

void setNames()
{
    moveOnce(preferencesFile(kEarlierOrganisation), preferencesFile(kOrganisation));
    moveOnce(dataFolder(kEarlierOrganisation), dataFolder(kOrganisation));
    QCoreApplication::setOrganizationName(kOrganisation);
    QCoreApplication::setOrganizationDomain(kOrganisationDomain);
    QCoreApplication::setApplicationName(kApplication);
    restrictToOwner();
}

} // namespace app_folders
