#include "platform/share_service.h"

#include "platform/dialog_host.h"
#include "platform/platform_services.h"
#include "platform/saved_to_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

Q_LOGGING_CATEGORY(lcShare, "brevalo.share")

namespace platform {

namespace {

constexpr QFileDevice::Permissions kUserFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kUserFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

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
    // A link left in the folder is replaced, never written through.
    if (QFileInfo(target).isSymLink())
        QFile::remove(target);
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcShare) << "Cannot write share file" << fileName << file.errorString();
        return {};
    }
    file.setPermissions(kUserFile);
    if (file.write(data) != data.size() || !file.commit()) {
        qCWarning(lcShare) << "Cannot write share file" << fileName << file.errorString();
        return {};
    }
    QFile::setPermissions(target, kUserFile);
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
    QFile::setPermissions(dir, kUserFolder);
    return dir;
}

bool ShareService::clearFolder()
{
    const QString dir = folderPath();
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
