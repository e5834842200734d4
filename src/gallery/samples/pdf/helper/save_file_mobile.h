#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

// Opens a saved file with the application associated with its type. Tests
// install a recording one, so no viewer is ever started by a test.
class FileLauncher {
public:
    virtual ~FileLauncher() = default;
    // Hands the file to the desktop; false when it refused. No shell is involved:
    // the path goes to the desktop service as a file address, as it is.
    virtual bool openFile(const QString &path) = 0;
};

class DesktopFileLauncher : public FileLauncher {
public:
    bool openFile(const QString &path) override;
};

// Why a file could not be saved or opened; the message names the file.
class FileSaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file was written but nothing opened it (no viewer for its kind): the
// save itself succeeded, so callers tell it apart from a failed save.
class FileNotOpenedError : public FileSaveError {
public:
    using FileSaveError::FileSaveError;
};

enum class SaveFolder {
    Support,   // the application's own per-user data folder
    Documents, // the user's documents folder
};

// Saves what a sample produced (a PDF, a chart picture) and opens it.
//
//     co_await FileSaveHelper::saveAndLaunchFile(pdfBytes, QStringLiteral("Invoice.pdf"));
//
// The bytes are written atomically (a temporary file, flushed to the disk, then
// renamed over the old one) off the UI thread; writes to one name run one after
// the other in call order, so the last call's bytes are what stays. Success is
// reported only once the file is in place. Failures throw FileSaveError: a name
// that is not a plain file name, a folder or file that cannot be written (then
// nothing is opened), or, as FileNotOpenedError, a launcher that refuses (the
// file stays).
class FileSaveHelper {
public:
    FileSaveHelper() = delete;

    static QCoro::Task<> saveAndLaunchFile(QByteArray bytes, QString fileName,
                                           SaveFolder folder = SaveFolder::Support);
    // Only the write; gives the full path.
    static QCoro::Task<QString> saveFile(QByteArray bytes, QString fileName,
                                         SaveFolder folder = SaveFolder::Support);

    static QString folderPath(SaveFolder folder);
    // folder joined with fileName by the platform's rules; throws FileSaveError
    // when fileName is empty, "." or "..", or holds a separator.
    static QString filePath(SaveFolder folder, const QString &fileName);

    // null: the desktop's.
    static void setLauncher(std::shared_ptr<FileLauncher> launcher);
    static FileLauncher &launcher();
    // Where the folders are; an empty function: the platform's standard folders.
    static void setFolderLocator(std::function<QString(SaveFolder)> locator);
};
