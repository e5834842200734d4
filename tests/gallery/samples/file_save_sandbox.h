#pragma once

#include "gallery/samples/pdf/helper/save_file_mobile.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Opens nothing: remembers each file it is asked to open.
class RecordingLauncher : public FileLauncher {
public:
    QStringList opened;
    bool refuse = false; // answer as a viewer that cannot open the file
    bool openFile(const QString &path) override
    {
        opened << path;
        return !refuse;
    }
};

// While it lives, the gallery's file saves go to a temporary folder (with
// "documents" and "support" below it, or both in the folder itself) and
// what would be opened is recorded.
//
//     FileSaveSandbox files;
//     ... export ...
//     QCOMPARE(files.launcher->opened, {files.path("support/chart.pdf")});
class FileSaveSandbox {
public:
    enum class Folders { Separate, One };

    explicit FileSaveSandbox(Folders folders = Folders::Separate) : launcher(std::make_shared<RecordingLauncher>())
    {
        const QString root = folder.path();
        FileSaveHelper::setFolderLocator([root, folders](SaveFolder which) {
            if (folders == Folders::One)
                return root;
            return QDir(root).filePath(which == SaveFolder::Documents ? "documents" : "support");
        });
        FileSaveHelper::setLauncher(launcher);
    }
    ~FileSaveSandbox()
    {
        FileSaveHelper::setLauncher(nullptr);
        FileSaveHelper::setFolderLocator({});
    }
    FileSaveSandbox(const FileSaveSandbox &) = delete;
    FileSaveSandbox &operator=(const FileSaveSandbox &) = delete;

    QString root() const { return folder.path(); }
    QString path(const QString &relative) const { return QDir(folder.path()).filePath(relative); }
    QByteArray read(const QString &relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    std::shared_ptr<RecordingLauncher> launcher;
};
