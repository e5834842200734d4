/*
 * Reads a bundled asset on a worker thread and gives its bytes, or nothing on failure.
 */
#include "gallery/samples/sample_assets.h"

#include "gallery/samples/sample_pictures.h"

#include <QDir>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

namespace sample_assets {

namespace {

std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // readAll() returns whatever it got before an error, so this check tells a failed read from an
    // empty file.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

QFuture<std::optional<QByteArray>> readAsync(const QString &assetPath)
{
    // The path is resolved before the task starts, so a later change of root does not affect it.
    return QtConcurrent::run(readFile, QDir(sample_pictures::root()).filePath(assetPath));
}

} // namespace sample_assets
