/*
 * Saves bytes under a plain file name in a chosen folder and, if asked, opens the file with the
 * desktop. The path is checked first, then the write runs on a pool thread while the coroutine
 * waits, and a failure comes back as a value that is thrown as an exception after the wait. Writes
 * to the same path are chained through a shared table, so they land in the order they were asked
 * for. The launcher and the folder lookup can be replaced, with the platform's own as defaults.
 */
#include "gallery/samples/pdf/helper/save_file_mobile.h"

#include <QCoroFuture>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace {

struct WriteOutcome {
    bool ok = false;
    QString error;
};

// Runs on a pool thread; never throws.
WriteOutcome writeAtomically(const QString &path, const QByteArray &bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return {false, QStringLiteral("cannot create the folder %1").arg(folder)};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    // A short write counts as a failure too. The error text is copied before the write is
    // cancelled, and a file already at the path keeps its old content.
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return {false, error};
    }
    // commit() syncs the temporary file to the disk before renaming it.
    if (!file.commit())
        return {false, file.errorString()};
    return {true, {}};
}

// The serial tells a save whether the table entry is still its own when it resumes.
struct PendingWrite {
    QFuture<WriteOutcome> future;
    quint64 serial = 0;
};

// The last write queued per path (touched on the UI thread only).
QHash<QString, PendingWrite> &pendingWrites()
{
    static QHash<QString, PendingWrite> pending;
    return pending;
}

std::shared_ptr<FileLauncher> &launcherSlot()
{
    static std::shared_ptr<FileLauncher> launcher;
    return launcher;
}

std::function<QString(SaveFolder)> &folderLocator()
{
    static std::function<QString(SaveFolder)> locator;
    return locator;
}

} // namespace

bool DesktopFileLauncher::openFile(const QString &path)
{
    // fromLocalFile escapes characters such as # that would otherwise be read as URL syntax. True
    // means the request was accepted, not that the document is showing.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString FileSaveHelper::folderPath(SaveFolder folder)
{
    // A locator that was set decides alone; setting an empty one brings back the standard folders.
    if (const auto &locator = folderLocator())
        return locator(folder);
    return QStandardPaths::writableLocation(folder == SaveFolder::Documents
                                                ? QStandardPaths::DocumentsLocation
                                                : QStandardPaths::AppDataLocation);
}

QString FileSaveHelper::filePath(SaveFolder folder, const QString &fileName)
{
    // A plain name only: a separator or a dot name would leave the folder.
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..") ||
        fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
        fileName.contains(QChar(0)))
        throw FileSaveError(QStringLiteral("\"%1\" is not a plain file name").arg(fileName).toStdString());
    const QString base = folderPath(folder);
    if (base.isEmpty())
        throw FileSaveError("no folder to save into");
    // The cleaned path is also the key of the pending writes, so one file has one spelling.
    return QDir::cleanPath(QDir(base).absoluteFilePath(fileName));
}

QCoro::Task<QString> FileSaveHelper::saveFile(QByteArray bytes, QString fileName, SaveFolder folder)
{
    const QString path = filePath(folder, fileName);

    static quint64 lastSerial = 0;
    const quint64 serial = ++lastSerial;
    auto &pending = pendingWrites();
    QFuture<WriteOutcome> write;
    if (pending.contains(path)) {
        // After the earlier write of this name, whatever its outcome.
        QFuture<WriteOutcome> earlier = pending.value(path).future;
        write = earlier.then(QtFuture::Launch::Async,
                             [path, bytes](WriteOutcome) { return writeAtomically(path, bytes); });
    } else {
        write = QtConcurrent::run(writeAtomically, path, bytes);
    }
    pending.insert(path, {write, serial});

    const WriteOutcome outcome = co_await write;
    auto &after = pendingWrites();
    // Suppose saves 1 and 2 share a path. Save 1 resumes, finds serial 2 and leaves the entry;
    // removing it would let a third save start beside the second. Serials begin at 1, so a missing
    // entry, which reads as 0, never matches.
    if (after.value(path).serial == serial)
        after.remove(path);
    if (!outcome.ok)
        throw FileSaveError(
            QStringLiteral("%1 could not be saved: %2").arg(fileName, outcome.error).toStdString());
    co_return path;
}

QCoro::Task<> FileSaveHelper::saveAndLaunchFile(QByteArray bytes, QString fileName, SaveFolder folder)
{
    // The name is copied, not moved, because the message below needs it. A failed save throws
    // here, before the launcher is asked.
    const QString path = co_await saveFile(std::move(bytes), fileName, folder);
    if (!launcher().openFile(path))
        throw FileNotOpenedError(QStringLiteral("%1 was saved in %2 but could not be opened")
                                     .arg(fileName, QDir::toNativeSeparators(QFileInfo(path).absolutePath()))
                                     .toStdString());
}

void FileSaveHelper::setLauncher(std::shared_ptr<FileLauncher> launcher)
{
    launcherSlot() = std::move(launcher);
}

FileLauncher &FileSaveHelper::launcher()
{
    // Created on first use, and again after setLauncher was given null. The reference holds only
    // until the launcher is replaced.
    auto &slot = launcherSlot();
    if (!slot)
        slot = std::make_shared<DesktopFileLauncher>();
    return *slot;
}

void FileSaveHelper::setFolderLocator(std::function<QString(SaveFolder)> locator)
{
    folderLocator() = std::move(locator);
}
