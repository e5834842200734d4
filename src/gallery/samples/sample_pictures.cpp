/*
 * Loads the gallery's pictures from a root folder that can be changed, and makes tinted copies and
 * a placeholder tile. Loaded pictures share one pixel format, and a failed load gives a null
 * image, which tinted() passes through.
 */
#include "gallery/samples/sample_pictures.h"

#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

namespace sample_pictures {

namespace {

const QString kBundled = QStringLiteral(":/gallery");

QString &rootSetting()
{
    static QString value;
    return value;
}

QString fullPath(const QString &assetPath)
{
    return QDir(root()).filePath(assetPath);
}

QImage readImage(const QString &path)
{
    QImageReader reader(path);
    // The gallery's own pictures are small; a larger file is not one of them.
    reader.setAllocationLimit(64);
    QImage image = reader.read();
    return image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QImage load(const QString &assetPath)
{
    return readImage(fullPath(assetPath));
}

QFuture<QImage> loadAsync(const QString &assetPath)
{
    // The root is read on the calling thread; the worker gets a finished path.
    return QtConcurrent::run(readImage, fullPath(assetPath));
}

QImage tinted(const QImage &picture, const QColor &color)
{
    if (picture.isNull())
        return {};
    QImage out = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&out);
    // SourceIn replaces the colour but keeps the picture's transparency: a half-transparent pixel
    // tinted with opaque red becomes half-transparent red.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(out.rect(), color);
    return out;
}

QImage placeholderTile()
{
    QImage tile(40, 40, QImage::Format_ARGB32_Premultiplied);
    tile.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter painter(&tile);
    painter.fillRect(QRect(0, 0, 20, 20), QColor(0xC8, 0xC8, 0xC8));
    painter.fillRect(QRect(20, 20, 20, 20), QColor(0xC8, 0xC8, 0xC8));
    return tile;
}

void setRoot(const QString &root)
{
    rootSetting() = root;
}

QString root()
{
    // Setting an empty root brings back the bundled pictures.
    return rootSetting().isEmpty() ? kBundled : rootSetting();
}

} // namespace sample_pictures
