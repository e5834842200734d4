#include "platform/share_service.h"

#include "platform/dialog_host.h"
#include "platform/folder_names.h"
#include "platform/platform_services.h"
#include "platform/saved_to_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcShare, "brevalo.share")

namespace platform {

namespace {

constexpr QFileDevice::Permissions kUserFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

#ifdef Q_OS_UNIX
// Removes everything below the folder open as fd, each entry through the
// descriptor of its folder: a link is removed itself, and a folder is
// entered only as opened without following a link, so nothing swapped in
// meanwhile leads the removal outside. False where anything stayed.
bool removeBelow(int folder)
{
    QList<QByteArray> names;
    if (!namesIn(folder, names))
        return false;
    bool removed = true;
    for (const QByteArray &name : std::as_const(names)) {
        if (::unlinkat(folder, name.constData(), 0) == 0 || errno == ENOENT)
            continue;
        const int below = ::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (below < 0) {
            removed = false;
            continue;
        }
        removed = removeBelow(below) && removed;
        ::close(below);
        removed = ::unlinkat(folder, name.constData(), AT_REMOVEDIR) == 0 && removed;
    }
    return removed;
}
#endif

} // namespace

QString defaultShareFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/share");
}

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name.size() > 128 || name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : name) {
        const bool allowed = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('_') ||
                             c == QLatin1Char('-') || c == QLatin1Char('.');
        if (!allowed)
            return false;
    }
    return true;
}

QString ShareService::writeFile(const QString &fileName, const QByteArray &data)
{
    if (!isPlainFileName(fileName)) {
        qCWarning(lcShare) << "Refused share file name" << fileName.left(64);
        return {};
    }
    const QString dir = folder();
    if (dir.isEmpty())
        return {};
    const QString target = QDir(dir).absoluteFilePath(fileName);
    // Written to a file created new (the user's only), then put in place by a
    // rename, which replaces whatever stands under the name (a link itself,
    // never what it names): nothing there is written through or checked first.
    QTemporaryFile file(target + QStringLiteral(".XXXXXX"));
    if (!file.open()) {
        qCWarning(lcShare) << "Cannot write share file" << fileName << file.errorString();
        return {};
    }
    file.setPermissions(kUserFile);
    if (file.write(data) != data.size() || !file.flush()) {
        qCWarning(lcShare) << "Cannot write share file" << fileName << file.errorString();
        return {};
    }
    file.close();
#ifdef Q_OS_UNIX
    const bool placed =
        ::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target).constData()) == 0;
#else
    QFile::remove(target);
    const bool placed = QFile::rename(file.fileName(), target);
#endif
    if (!placed) {
        qCWarning(lcShare) << "Cannot write share file" << fileName;
        return {};
    }
    file.setAutoRemove(false);
    return target;
}

QString ShareService::shareFile(const QString &fileName, const QByteArray &data, const QString &text,
                                const QRect &origin)
{
    const QString path = writeFile(fileName, data);
    if (!path.isEmpty())
        offer({path}, text, origin);
    return path;
}

QString ShareService::folder()
{
    const QString dir = folderPath();
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return {};
#ifdef Q_OS_UNIX
    // Through the folder itself, opened without following a link: a folder
    // elsewhere that a link under the name leads to keeps its mode.
    const int fd =
        ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        struct stat status {};
        if (::fstat(fd, &status) == 0 && status.st_uid == ::geteuid() && (status.st_mode & 07777) != 0700)
            ::fchmod(fd, 0700);
        ::close(fd);
    }
#else
    QFile::setPermissions(dir, kUserFile | QFileDevice::ExeOwner);
#endif
    return dir;
}

bool ShareService::clearFolder()
{
    const QString dir = folderPath();
#ifdef Q_OS_UNIX
    // The folder itself may be a link (the user put the cache elsewhere);
    // below it, nothing is followed.
    const int fd =
        dir.isEmpty() ? -1 : ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool cleared = removeBelow(fd);
    ::close(fd);
#else
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return true;
    bool cleared = true;
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const bool removed = (entry.isDir() && !entry.isSymLink())
                                 ? QDir(entry.absoluteFilePath()).removeRecursively()
                                 : QFile::remove(entry.absoluteFilePath());
        cleared = cleared && removed;
    }
#endif
    if (!cleared)
        qCWarning(lcShare) << "Share folder not fully emptied";
    return cleared;
}

bool clearShareFolder()
{
    return services().share().clearFolder();
}

DesktopShareService::DesktopShareService(QString folder) : _folder(std::move(folder)) {}

QString DesktopShareService::folderPath() const
{
    return _folder.isEmpty() ? defaultShareFolder() : _folder;
}

void DesktopShareService::offer(const QStringList &paths, const QString &, const QRect &)
{
    if (std::all_of(paths.begin(), paths.end(), [](const QString &path) { return path.isEmpty(); }))
        return;
    // One "Saved to" at a time: a new share replaces the answer to the last one.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *open = qobject_cast<SavedToDialog *>(window); open && open->isVisible())
            open->reject();
    for (const QString &path : paths)
        if (!path.isEmpty())
            showDialog(new SavedToDialog(path));
}

} // namespace platform
