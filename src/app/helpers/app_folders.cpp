#include "app/helpers/app_folders.h"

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
#include <sys/stat.h>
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

// Group and others lose their rights; the owner's stay as they are.
void restrictToOwner(const QString &path)
{
    const QFile::Permissions now = QFile::permissions(path);
    const QFile::Permissions owner = now & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    if (now != owner && !QFile::setPermissions(path, owner))
        qCWarning(lcFolders) << "Could not make" << path << "the owner's only";
}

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
        QFile::setPermissions(made, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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
            restrictToOwner(to);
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

constexpr QFile::Permissions kOwnerRights = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;

// Takes the rights of group and others from the entry; the owner's stay.
void keepToOwner(const QString &path)
{
    const QFileInfo entry(path);
    if (!entry.exists() || entry.isSymLink())
        return;
    const QFile::Permissions now = QFile::permissions(path);
    if ((now & ~kOwnerRights) && !QFile::setPermissions(path, now & kOwnerRights))
        qCWarning(lcFolders) << "Could not make" << path << "its owner's only";
}

// The folder and everything below it, links not followed.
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
